// The search windows offscreen, on a small database of creditors, entities
// and groups.

#include "db/campo.h"
#include "maintenance/grade_pesquisa.h"
#include "maintenance/localiza_emp_grupo.h"
#include "maintenance/localiza_empresa.h"
#include "maintenance/pesq_fornec.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Lets gtest print QString values as quoted text in failure messages. Both overloads are declared
// again in test_relacionamentos.cpp, so they stay outside the anonymous namespace.
void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
// Prints a list as { "a" "b" }.
void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

namespace {

// The database is shared by every test of the suite and built once. Each test gets its own
// connection, recorder and creditor window.
class Pesquisas : public ::testing::Test {
protected:
    // The creditors cover apostrophes in names, a word at the start of one name and in the middle
    // of another, and a tax number written as a CPF, as a CNPJ and left blank.
    static void SetUpTestSuite()
    {
        banco = std::make_unique<BancoTeste>(QStringLiteral(
            "CREATE TABLE DESFOR (CODIF INTEGER NOT NULL, NOME VARCHAR(100), INSMF VARCHAR(18),\n"
            "  ENDER VARCHAR(100), CEPCI VARCHAR(60));\n"
            "CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL, NOME VARCHAR(100), CODMUNTCE VARCHAR(10));\n"
            "CREATE TABLE TABEMPGRUPO (GRUPO INTEGER NOT NULL, DESCRICAO VARCHAR(60));\n"));
        const std::pair<const char*, const char*> credores[] = {
            {"COMERCIAL D'AVILA LTDA", "12.345.678/0001-90"},
            {"D'AVILA MATERIAIS", "529.982.247-25"},
            {"PAPELARIA CENTRAL", "11.444.777/0001-61"},
            {"CENTRAL DE OBRAS", ""},
        };
        // Codes follow the list order, so D'AVILA MATERIAIS is code 2, which the Enter search
        // expects.
        int codigo = 1;
        for (const auto& [nome, insmf] : credores)
            banco->linha("DESFOR", {{"CODIF", codigo++}, {"NOME", nome}, {"INSMF", insmf}});
        // Enough creditors for the grid to fetch them in batches.
        for (int i = 0; i < 120; ++i)
            banco->linha("DESFOR", {{"CODIF", 1000 + i},
                                    {"NOME", QStringLiteral("FORNECEDOR %1").arg(i, 3, 10, QChar(u'0'))}});
        // The entities are inserted out of order (2 before 1). The entity window's listing "1",
        // "2" therefore shows that it sorts by code.
        banco->linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA"}});
        banco->linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}});
        // This is the only group, so the group window has it as the current row without any click.
        banco->linha("TABEMPGRUPO", {{"GRUPO", 5}, {"DESCRICAO", "CONSOLIDADO"}});
    }
    // Drops the shared database after the last test of the suite.
    static void TearDownTestSuite() { banco.reset(); }

    Pesquisas() { conexao.setConfig(banco->config()); }

    // The creditor window shown and active, focus in the name field.
    TFrmpesqFor& credores()
    {
        // Replaces any earlier window. Waiting until the window is active matters because the tax
        // number field reacts to focus changes, which only arrive in an active window.
        janela = std::make_unique<TFrmpesqFor>(conexao, gravador);
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return *janela;
    }
    QLineEdit* campo(const char* nome) const
    {
        return janela->findChild<QLineEdit*>(QString::fromLatin1(nome));
    }
    // Reads only the rows the model has fetched so far (rowCount). For that reason the batch test
    // sees 50 before a title click.
    QStringList coluna(const GradePesquisa& grade, const char* campo) const
    {
        QStringList r;
        for (int i = 0; i < grade.model()->rowCount(); ++i)
            r << TextoDoValor(grade.modelo().valor(i, campo)).trimmed();
        return r;
    }
    // Return in the name field runs the search; the names found are returned in grid order.
    QStringList nomesAchados(const QString& digitado)
    {
        campo("ednome")->setText(digitado);
        QTest::keyClick(campo("ednome"), Qt::Key_Return);
        return coluna(janela->grade(), "NOME");
    }

    static std::unique_ptr<BancoTeste> banco;
    Conexao conexao;
    MensageiroGravador gravador;
    std::unique_ptr<TFrmpesqFor> janela;
};

std::unique_ptr<BancoTeste> Pesquisas::banco;

TEST_F(Pesquisas, NameSearchMatchesTheStartOrWithASemicolonAnywhere)
{
    credores();
    campo("ednome")->setFocus();
    struct Caso {
        const char* digitado;
        QStringList nomes;
    };
    // Plain text matches only the start of a name, so "CENTRAL" misses PAPELARIA CENTRAL. A
    // leading semicolon lets the text match anywhere. "PAPELARIA;CENTRAL" needs both parts.
    // Quote-laden input matches no row at all.
    const Caso casos[] = {
        {"D'AVILA", {"D'AVILA MATERIAIS"}},
        {";D'AVILA", {"COMERCIAL D'AVILA LTDA", "D'AVILA MATERIAIS"}},
        {"CENTRAL", {"CENTRAL DE OBRAS"}},
        {"PAPELARIA;CENTRAL", {"PAPELARIA CENTRAL"}},
        {"x' OR '1'='1", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The input is uppercased, and the result is sorted because only which names match is
        // checked.
        QStringList achados = nomesAchados(QString::fromUtf8(c.digitado).toUpper());
        achados.sort();
        EXPECT_EQ(achados, c.nomes);
    }
    // After a search, focus moves to the grid.
    EXPECT_TRUE(janela->grade().hasFocus());
}

TEST_F(Pesquisas, TheTaxNumberLosesItsPunctuationInTheFieldAndGetsItBackOnLeaving)
{
    credores();
    QLineEdit* cnpj = campo("EDTCNPJ");
    struct Caso {
        const char* guardado;
        const char* aoEntrar;
        const char* aoSair;
    };
    // On entering the field the text is stripped to digits. On leaving, it is punctuated by
    // length: 11 digits as a CPF, 14 as a CNPJ. Blanks end up empty. All these values are valid,
    // so no message may appear.
    const Caso casos[] = {
        {"529.982.247-25", "52998224725", "529.982.247-25"},
        {"11.444.777/0001-61", "11444777000161", "11.444.777/0001-61"},
        {"  ", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        campo("ednome")->setFocus();
        cnpj->setText(QString::fromLatin1(c.guardado));
        cnpj->setFocus();
        EXPECT_EQ(cnpj->text(), QString::fromLatin1(c.aoEntrar));
        campo("ednome")->setFocus();
        EXPECT_EQ(cnpj->text(), QString::fromLatin1(c.aoSair));
    }
    // Runs queued events so that any check posted on leaving the field shows up before the
    // recorder is inspected.
    QCoreApplication::processEvents();
    EXPECT_TRUE(gravador.mensagens.isEmpty());

    // Only digits can be typed.
    cnpj->setFocus();
    cnpj->clear();
    // The field drops typed punctuation and keeps only the 11 digits.
    QTest::keyClicks(cnpj, QStringLiteral("529.982-247/25"));
    EXPECT_EQ(cnpj->text(), QStringLiteral("52998224725"));
}

// Wrong check digits give an error titled "Atenção". The message names a CPF for 11 digits and a
// CNPJ for 14. The text is kept, and focus comes back to the field.
TEST_F(Pesquisas, AnInvalidTaxNumberIsToldAndKeepsTheFocus)
{
    credores();
    QLineEdit* cnpj = campo("EDTCNPJ");
    const std::pair<const char*, const char*> casos[] = {{"52998224724", "CPF Inválido !!!"},
                                                         {"12345678000199", "CNPJ Inválido !!!"}};
    for (const auto& [digitado, mensagem] : casos) {
        SCOPED_TRACE(digitado);
        gravador.mensagens.clear();
        cnpj->setFocus();
        cnpj->setText(QString::fromLatin1(digitado));
        campo("ednome")->setFocus();
        // The focus is returned after the field is left, so the check waits for it instead of
        // testing at once.
        QTRY_VERIFY(cnpj->hasFocus());
        ASSERT_EQ(gravador.mensagens.size(), 1);
        EXPECT_EQ(gravador.mensagens[0].icone, Mensageiro::Icone::Erro);
        EXPECT_EQ(gravador.mensagens[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(gravador.mensagens[0].texto, QString::fromUtf8(mensagem));
        EXPECT_EQ(cnpj->text(), QString::fromLatin1(digitado));
    }
}

// Typing only digits still finds creditor 2, whose INSMF is stored punctuated as 529.982.247-25.
TEST_F(Pesquisas, EnterInTheTaxNumberSearchesByThePunctuatedNumber)
{
    credores();
    QLineEdit* cnpj = campo("EDTCNPJ");
    cnpj->setFocus();
    QTest::keyClicks(cnpj, QStringLiteral("52998224725"));
    QTest::keyClick(cnpj, Qt::Key_Return);
    EXPECT_EQ(coluna(janela->grade(), "CODIF"), QStringList{QStringLiteral("2")});

    // Enter in the grid chooses the row.
    QTest::keyClick(&janela->grade(), Qt::Key_Return);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(janela->codif(), QStringLiteral("2"));
    EXPECT_EQ(janela->nome(), QStringLiteral("D'AVILA MATERIAIS"));
}

// An empty search loads the first batch of 50 rows. A title click fetches all 124 rows (4 named
// plus 120) before sorting and makes the first row current: code 1 ascending, then 1119
// descending. Column 1 ascending puts CENTRAL DE OBRAS first, since "CE" sorts before "CO".
TEST_F(Pesquisas, TheGridFetchesInBatchesAndATitleClickOrdersEveryRow)
{
    credores();
    nomesAchados(QString());
    GradePesquisa& grade = janela->grade();
    EXPECT_EQ(grade.model()->rowCount(), 50);

    // Ascending first, the same title again reverses; the first row is current.
    const auto titulo = [&grade](int secao) {
        // The click lands 5 pixels inside the section's left edge and 5 pixels down, well within
        // the header.
        const int x = grade.horizontalHeader()->sectionViewportPosition(secao) + 5;
        QTest::mouseClick(grade.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    titulo(0);
    EXPECT_EQ(grade.model()->rowCount(), 124);
    EXPECT_EQ(janela->codif(), QStringLiteral("1"));
    titulo(0);
    EXPECT_EQ(janela->codif(), QStringLiteral("1119"));
    titulo(1);
    EXPECT_EQ(janela->nome(), QStringLiteral("CENTRAL DE OBRAS"));
}

// Entities are listed by code, so row 1 is CAMARA, and the double click accepts it.
TEST_F(Pesquisas, EntityAndGroupWindowsListTheirRowsAndADoubleClickChooses)
{
    TFrmPesquisaEmpresa entidades(conexao);
    entidades.show();
    EXPECT_EQ(coluna(entidades.grade(), "EMPRESA"), (QStringList{"1", "2"}));
    GradePesquisa& grade = entidades.grade();
    const QPoint linha = grade.visualRect(grade.model()->index(1, 1)).center();
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, linha);  // the press a double click begins with
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, linha);
    EXPECT_EQ(entidades.result(), QDialog::Accepted);
    EXPECT_EQ(entidades.empresa(), QStringLiteral("2"));
    EXPECT_EQ(entidades.nome(), QStringLiteral("CAMARA"));

    TFLocalizaEmpGrupo grupos(conexao);
    grupos.show();
    EXPECT_EQ(grupos.windowTitle(), QStringLiteral("Entidades Contábeis Grupo"));
    EXPECT_EQ(grupos.grupo(), QStringLiteral("5"));
    EXPECT_EQ(grupos.descricao(), QStringLiteral("CONSOLIDADO"));
}

}  // namespace
