/*
 * Maps a stored legal-ground text to its court code through a table built once. montaTabela writes
 * each known text as a code plus a parenthesised reference, and stores the full text as key with
 * the part before '(' as value. CodigoFundamentacao only looks the text up, so a text differing in
 * spacing or sign gives ''.
 */
#include "licitacon/files/fundamentacao.h"

#include <QHash>
#include <QStringList>

namespace {

// The stored texts. Their ordinal signs differ on purpose: "nº" (masculine
// ordinal) in the references to laws 8.666/93 and 13.019/14, "n°" (degree
// sign) in those to law 13.303/2016 and in LF13019, as the suite stores them.
QHash<QString, QString> montaTabela()
{
    const QString nOrd = QStringLiteral("n\u00BA");
    const QString nGrau = QStringLiteral("n\u00B0");
    QStringList textos;
    for (const char* r : {"I", "II", "IV", "V", "VII", "VIII", "X", "XI", "XII", "XIII", "XVI", "XX", "XXII"})
        textos
            << QStringLiteral("A24%1(Art. 24, inc. %1, da Lei %2 8.666/93)").arg(QLatin1StringView(r), nOrd);
    for (const char* r : {"I", "II"})
        textos << QStringLiteral("A28%1(Art. 28, \u00A7 3\u00BA, inc. %1, da Lei %2 13.303/2016)")
                      .arg(QLatin1StringView(r), nGrau);
    for (const char* r : {"I", "II", "III", "IV", "IX", "V", "VI", "VII", "VIII", "X", "XI", "XII", "XIII",
                          "XIV", "XVI", "XVII", "XVIII"})
        textos << QStringLiteral("A29%1(Art. 29, inc. %1, da Lei %2 13.303/2016)")
                      .arg(QLatin1StringView(r), nGrau);
    // Written apart because its reference has no space after 'inc.'.
    textos << QStringLiteral("A29XV(Art. 29, inc.XV, da Lei %1 13.303/2016)").arg(nGrau);
    textos << QStringLiteral("A30(Art. 30 da Lei %1 13.019/14)").arg(nOrd);
    textos << QStringLiteral("LF13019(Lei Federal %1 13.019/14)").arg(nGrau);
    textos << QStringLiteral("A25CAPT(Art. 25, \"caput\", da Lei %1 8.666/93)").arg(nOrd);
    for (const char* r : {"I", "II", "III"})
        textos << QStringLiteral("A25%1(Art. 25, \"inc. %1\", da Lei %2 8.666/93)")
                      .arg(QLatin1StringView(r), nOrd);
    textos << QStringLiteral("A30I(Art. 30, inc. I da Lei %1 13.303/2016)").arg(nGrau);
    // Letter a gives code A30IIA and 'alínea "a"' in the text. The chained arg calls fill %1, %2
    // and %3 in turn.
    for (char letra = 'a'; letra <= 'g'; ++letra)
        textos << QStringLiteral("A30II%1(Art. 30, inc. II, al\u00EDnea \"%2\" da Lei %3 13.303/2016)")
                      .arg(QChar::fromLatin1(letra).toUpper())
                      .arg(QChar::fromLatin1(letra))
                      .arg(nGrau);
    textos << QStringLiteral("A31(Art.31 da Lei %1 13.019/14)").arg(nOrd);

    QHash<QString, QString> t;
    for (const QString& texto : textos)
        t.insert(texto, texto.left(texto.indexOf(QLatin1Char('('))));
    // The only entry whose code is not the text before a parenthesis.
    t.insert(QStringLiteral("Chamada Publica - Lei Federal 11.947/2009"), QStringLiteral("OUTC"));
    return t;
}

}  // namespace

QString CodigoFundamentacao(const QString& artigoInciso)
{
    // As a static local, the table is built at the first call and kept; C++ makes that first
    // initialization thread-safe.
    static const QHash<QString, QString> tabela = montaTabela();
    return tabela.value(artigoInciso);
}
