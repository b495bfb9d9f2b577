// Text: cleaning for the files, accents, line breaks and blanks.

#include "format/funcoes.h"
#include "tests/format/impressao.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// The cleaning rules written step by step, the slow obvious way. The helpers
// do all of it in one pass and must give exactly the same text.
QString trimControl(QString s)
{
    while (!s.isEmpty() && s.front().unicode() <= 32)
        s.remove(0, 1);
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

QString limpaTextoStepByStep(QString s)
{
    for (const QChar c : {u'\'', u'"', u'\\', u'/', u'\r'})
        s.replace(c, u' ');
    for (const char16_t c : {u'-', u'`', u'\u00B4', u'"', u'\'', u'\u2013', u'_', u'/', u'.'})
        s.remove(QChar(c));
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.remove(u' ');
    s = RemoveAcentos(s);
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return trimControl(s);
}

QString campoNumericoStepByStep(QString s, int n, bool keepX)
{
    s.remove(u'.');
    s.remove(u'.');
    s = RemoveEspacos(trimControl(limpaTextoStepByStep(s)));
    QString kept;
    for (const QChar c : s)
        if ((c >= u'0' && c <= u'9') || (keepX && (c == u'x' || c == u'X')))
            kept += c;
    kept = QString(qMax(n - kept.size(), qsizetype(0)), u'0') + kept;
    return n > 0 ? kept.right(n) : QString();
}

// Texts built from the characters the cleaning treats specially, plus
// ordinary ones, so that every order and neighbourhood of them occurs.
QStringList trickyTexts()
{
    const QString alphabet = QStringLiteral("aZ09 .-_/\\'\"`\u00B4\u2013\r\n\t\x01çÇáÃéÊíÓõúÜñýÿÝºªßøŸ€x X");
    QRandomGenerator random(1234);  // fixed seed: the same texts on every run
    QStringList texts = {QString(), QStringLiteral("   "), QStringLiteral("\n \t"), QStringLiteral(" - . ")};
    for (int i = 0; i < 3000; ++i) {
        QString t;
        const int length = random.bounded(12);
        for (int k = 0; k < length; ++k)
            t += alphabet[random.bounded(int(alphabet.size()))];
        texts << t;
    }
    return texts;
}

TEST(LimpaTexto, KnownTexts)
{
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {" Água-Viva / d'Oeste. ", "AGUAVIVADOESTE"},
        {"PAGAMENTO DE PESSOAL", "PAGAMENTODEPESSOAL"},
        {"Ação nº 12ª", "ACAONº12ª"},  // º and ª are kept, not upper-cased
        {"São João – Norte_1", "SAOJOAONORTE1"},
        {"C:\\dir/\"x\" `y´", "C:DIRXY"},
        {"linha1\r\nlinha2", "LINHA1\nLINHA2"},  // CR goes, LF stays
        {"a\tb", "A\tB"},
        {"\n\t abc \t\n", "ABC"},
        {"\n-\tx-\n", "X"},     // the ends are trimmed after the removals
        {"ÿý Ÿ ø ß", "YYŸøß"},  // only the listed accents go, only a-z change case
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimpaTexto(c.text), c.expected) << c.text.toStdString();
}

TEST(LimpaTexto, SameAsTheRulesAppliedStepByStep)
{
    for (const QString& t : trickyTexts())
        ASSERT_EQ(LimpaTexto(t), limpaTextoStepByStep(t)) << t.toStdString();
}

TEST(CampoNumerico, SameAsTheRulesAppliedStepByStep)
{
    for (const QString& t : trickyTexts()) {
        for (const int n : {0, 1, 5, 13}) {
            ASSERT_EQ(CampoNumerico(t, n), campoNumericoStepByStep(t, n, false))
                << t.toStdString() << " " << n;
            ASSERT_EQ(CampoValor(t, n), campoNumericoStepByStep(t, n, false)) << t.toStdString() << " " << n;
            ASSERT_EQ(CampoNumericoX(t, n), campoNumericoStepByStep(t, n, true))
                << t.toStdString() << " " << n;
        }
    }
}

TEST(RemoveAcentos, EveryListedLetterAndNothingElse)
{
    EXPECT_EQ(RemoveAcentos("áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ çÇ ñÑ ýÿÝ"),
              "aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU cC nN yyY");
    EXPECT_EQ(RemoveAcentos("Ÿ ø Æ ß º ª ' - Abc"), "Ÿ ø Æ ß º ª ' - Abc");
}

TEST(RemoveQuebras, DropsLineBreaksOnly)
{
    EXPECT_EQ(RemoveQuebras("a\r\nb\nc\rd\te f"), "abcd\te f");
    EXPECT_EQ(RemoveQuebras(""), "");
}

TEST(RemoveEspacos, DropsBlanksOnly)
{
    EXPECT_EQ(RemoveEspacos(" a b\tc  "), "ab\tc");
}

TEST(SoEspacos, NothingButBlanks)
{
    EXPECT_TRUE(SoEspacos(""));
    EXPECT_TRUE(SoEspacos("   "));
    EXPECT_FALSE(SoEspacos(" a "));
    EXPECT_FALSE(SoEspacos("\t"));  // only the blank counts
}

TEST(EhDigito, OneAsciiDigit)
{
    for (const char* d : {"0", "5", "9"})
        EXPECT_TRUE(EhDigito(d)) << d;
    for (const char* t : {"", " ", "a", "x", "-", "²"})
        EXPECT_FALSE(EhDigito(t)) << t;
}

}  // namespace
