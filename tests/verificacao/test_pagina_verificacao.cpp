// The verification page of the generation windows and its printed report, on
// a small delivery made from the layout table itself.

#include "app/gui/relatorio.h"
#include "tests/support/texto_pdf.h"
#include "verificacao/layout.h"
#include "verificacao/pagina_verificacao.h"
#include "verificacao/relatorio_verificacao.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A detail line every field of which holds a value its layout accepts.
QByteArray LinhaValida(const LayoutArquivo& layout)
{
    // Starts from blanks of the layout's full width, so Livre and Brancos fields and any unlisted
    // columns stay spaces. Each field is then written over its own columns.
    QByteArray linha(layout.tamanho, ' ');
    for (const CampoLayout& c : layout.campos) {
        QByteArray valor;
        switch (c.conteudo) {
            case Conteudo::Digitos:
            case Conteudo::Valor:
                // Digit and amount fields are zero-filled to their width. For an amount, the last
                // three columns become "150": an 8-wide field reads "00000150", which the page
                // shows as 1,50.
                valor = QByteArray(c.largura, '0');
                if (c.conteudo == Conteudo::Valor)
                    valor.replace(c.largura - 3, 3, "150");  // 1,50
                break;
            case Conteudo::Data:
                // A real date in the DDMMAAAA form that the fixed-width check accepts.
                valor = "31122017";
                break;
            case Conteudo::Sinal:
                valor = "+";
                break;
            case Conteudo::Lista:
                // Takes the first option of the "|"-separated list, e.g. "A" from "A|BC".
                valor = QByteArray(c.lista).split('|').value(0);
                break;
            case Conteudo::Fixo:
                valor = c.lista;
                break;
            case Conteudo::Livre:
            case Conteudo::Brancos:
                break;
        }
        // The layout's columns count from 1, hence the -1. Only valor.size() bytes are replaced,
        // so a value no wider than its field keeps the line at layout.tamanho.
        linha.replace(c.inicio - 1, valor.size(), valor);
    }
    return linha;
}

// Header of 118 columns: 14 CNPJ digits, "0101", the year, two dates and the entity name padded to
// 80.
QByteArray Cabecalho()
{
    return "12345678000190"
           "0101"
           "2017"
           "31122017"
           "31122017" +
           QByteArray("MUNICIPIO DE VALE VERDE").leftJustified(80, ' ');
}

class PaginaVerificacaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Uses the real SIAPC layout of EMPENHO. An ASSERT failing in SetUp ends the test before
        // its body runs.
        layout = LayoutSiapc(u"EMPENHO");
        ASSERT_NE(layout, nullptr);
        campo = nullptr;
        // Keeps the first Digitos field in layout order; the !campo test stops later ones from
        // replacing it.
        for (const CampoLayout& c : layout->campos)
            if (c.conteudo == Conteudo::Digitos && !campo)
                campo = &c;
        ASSERT_NE(campo, nullptr);
    }

    // quebrado: a digit field of the second detail line holds a letter (an
    // error); tab: the first line's text holds a TAB (a warning).
    void gravaEmpenho(bool quebrado, bool tab = false)
    {
        QByteArray primeira = LinhaValida(*layout), segunda = LinhaValida(*layout);
        if (quebrado)
            segunda[campo->inicio - 1] = 'X';
        if (tab)
            primeira[CampoPorNome(*layout, "HISTORICO")->inicio] = '\t';
        QFile f(pasta.filePath(QStringLiteral("EMPENHO.txt")));
        // WriteOnly truncates, so each call replaces the previous EMPENHO.txt in the same folder.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The trailer counts the two detail lines. No line break follows it, since a break after
        // the trailer is itself a finding.
        f.write(Cabecalho() + "\r\n" + primeira + "\r\n" + segunda + "\r\nFINALIZADOR0000000002");
    }

    QString memo() const
    {
        // Reads the findings box by its object name; the pointer is used without a null check.
        return pagina.findChild<QPlainTextEdit*>(QStringLiteral("memoAchados"))->toPlainText();
    }

    QTemporaryDir pasta;
    const LayoutArquivo* layout = nullptr;
    const CampoLayout* campo = nullptr;
    PaginaVerificacao pagina;
};

TEST_F(PaginaVerificacaoTeste, ShowsFindingsTotalsAndSavesThemAsCsv)
{
    gravaEmpenho(true);
    // verifica returns true when there is anything to show, whether errors or warnings, and false
    // for a sound delivery.
    EXPECT_TRUE(pagina.verifica(pasta.path(), Sistema::Siapc));
    EXPECT_TRUE(pagina.resumo().endsWith(QStringLiteral("1 erro(s) encontrado(s).")))
        << pagina.resumo().toStdString();
    EXPECT_TRUE(memo().startsWith(QStringLiteral("EMPENHO.txt:3:"))) << memo().toStdString();
    const auto* totais = pagina.findChild<QTreeWidget*>(QStringLiteral("lstTotais"));
    ASSERT_GT(totais->topLevelItemCount(), 0);
    EXPECT_EQ(totais->topLevelItem(0)->text(1), QStringLiteral("EMPENHO.txt"));
    // Column 3 holds the detail line count and column 4 the sum: two lines of 1,50 give 3,00.
    EXPECT_EQ(totais->topLevelItem(0)->text(3), QStringLiteral("2"));
    EXPECT_EQ(totais->topLevelItem(0)->text(4), QStringLiteral("3,00"));

    const QString csv = pasta.filePath(QStringLiteral("totais.csv"));
    QString sugerido;
    // Replaces the save dialog: the callback records the suggested path and returns the CSV path
    // to write.
    pagina.setEscolheArquivo([&](const QString& sugestao) {
        sugerido = sugestao;
        return csv;
    });
    pagina.findChild<QPushButton*>(QStringLiteral("btnCsvVerificacao"))->click();
    EXPECT_TRUE(sugerido.endsWith(QStringLiteral("TOTAIS_VERIFICACAO.csv")));
    // The suggestion must not be a path inside the delivery folder.
    EXPECT_FALSE(sugerido.startsWith(pasta.path() + QLatin1Char('/')))
        << "the delivery folder stays as written";
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file is byte for byte what TotaisCsv makes of the page's current result.
    EXPECT_EQ(f.readAll(), TotaisCsv(pagina.resultado()));

    // The same page is reused: a second verifica over a sound file replaces the earlier result and
    // summary.
    gravaEmpenho(false);
    EXPECT_FALSE(pagina.verifica(pasta.path(), Sistema::Siapc));
    EXPECT_TRUE(pagina.resumo().endsWith(QStringLiteral("Nenhum problema encontrado.")));
}

TEST_F(PaginaVerificacaoTeste, WarningsAreListedApartFromErrors)
{
    const QString tab = QStringLiteral("EMPENHO.txt:2: caractere de controle 0x09 na coluna %1")
                            .arg(CampoPorNome(*layout, "HISTORICO")->inicio + 1);
    const QString avisos = QStringLiteral("Avisos (podem vir de dados corretos; confira):");

    // Only a warning: worth showing, but no error.
    gravaEmpenho(false, true);
    EXPECT_TRUE(pagina.verifica(pasta.path(), Sistema::Siapc));
    EXPECT_FALSE(pagina.resultado().achados.temErros());
    EXPECT_TRUE(pagina.resumo().endsWith(QStringLiteral("Nenhum erro; 1 aviso(s) para conferir.")))
        << pagina.resumo().toStdString();
    // With warnings only, the memo has just the warnings title and the warning, with no blank line
    // before them.
    EXPECT_EQ(memo(), avisos + QLatin1Char('\n') + tab);

    // An error and a warning: the error first, the warning under its title.
    gravaEmpenho(true, true);
    EXPECT_TRUE(pagina.verifica(pasta.path(), Sistema::Siapc));
    EXPECT_TRUE(
        pagina.resumo().endsWith(QStringLiteral("1 erro(s) encontrado(s); 1 aviso(s) para conferir.")))
        << pagina.resumo().toStdString();
    const QStringList linhas = memo().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 4) << memo().toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("EMPENHO.txt:3: campo "))) << memo().toStdString();
    // After the single error line come a blank line, the warnings title and then the warning.
    EXPECT_EQ(linhas.mid(1), (QStringList{QString(), avisos, tab}));
}

TEST_F(PaginaVerificacaoTeste, TheReportListsTheFindingsAndTheTotalsPerEntity)
{
    gravaEmpenho(true, true);
    pagina.verifica(pasta.path(), Sistema::Siapc);
    // A fixed date string makes the report's "em …" line predictable.
    const RelatorioVerificacao relatorio(pagina.resultado(), pasta.path(),
                                         QStringLiteral("13/12/2026 10:00"));
    const QString pdf = pasta.filePath(QStringLiteral("verificacao.pdf"));
    ASSERT_TRUE(ExportaPdf(relatorio, pdf));
    const std::optional<QString> texto = TextoDoPdf(pdf);
    // The PDF is still exported and checked for success; only the text comparison is skipped when
    // TextoDoPdf returns nothing.
    if (!texto)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not checked";
    // The texts must appear in this order in the extracted text, not merely be present.
    EsperaNaOrdem(
        *texto,
        {QStringLiteral("VERIFICAÇÃO DOS ARQUIVOS"), QStringLiteral("em 13/12/2026 10:00"),
         QStringLiteral("1 erro(s) encontrado(s); 1 aviso(s) para conferir."), QStringLiteral("Erros"),
         QStringLiteral("EMPENHO.txt:3:"), QStringLiteral("Avisos"),
         QStringLiteral("EMPENHO.txt:2: caractere de controle 0x09"),
         QStringLiteral("Totais — 12345678000190"), QStringLiteral("EMPENHO.txt"), QStringLiteral("3,00")});
}

TEST(ValorVerificacao, AmountsWithThousandsAndCents)
{
    // Each case pairs an unscaled integer and its scale with the expected text. For example,
    // 123456789 at scale 2 is 1234567,89, which is printed with "." between thousands and ","
    // before the cents.
    const struct {
        qint64 unscaled;
        int scale;
        const char* texto;
    } casos[] = {{0, 2, "0,00"},   {5, 2, "0,05"},      {-150, 2, "-1,50"},  {123456789, 2, "1.234.567,89"},
                 {7, 0, "7,00"},   {12345, 3, "12,35"}, {12344, 3, "12,34"}, {-12345, 3, "-12,35"},
                 {-49, 4, "0,00"}, {-50, 4, "-0,01"}};
    // The checks show rounding to two decimals, half away from zero. 12345 at scale 3 (12,345)
    // gives 12,35 and -12345 gives -12,35. -49 at scale 4 (-0,0049) gives 0,00 without a sign,
    // while -50 gives -0,01. Scale 0 still prints ",00".
    for (const auto& c : casos)
        EXPECT_EQ(ValorVerificacao(Decimal{c.unscaled, c.scale}), QString::fromLatin1(c.texto)) << c.texto;
}

}  // namespace
