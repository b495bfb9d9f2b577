// The main window offscreen, on a small database with the municipality row.

#include "app/gui/aplicacao.h"
#include "app/gui/principal.h"
#include "db/tdm.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

// gtest finds this overload for QString values, so a failed EXPECT_EQ prints the text in quotes
// instead of the object's raw bytes.
void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace {

// The database is built once for the whole suite, while each test gets its own data module,
// recorder and freshly shown main window.
class Principal : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The tables hold only the columns the status bar reads. The expected panels in the first
        // test come from these rows: MEXER "2017" becomes the year panel, and CLNT1 becomes the
        // municipality panel.
        banco = std::make_unique<BancoTeste>(QStringLiteral(
            "CREATE TABLE CADCLI (MEXER VARCHAR(4) NOT NULL, EMPRESA INTEGER, CLNT1 VARCHAR(100));\n"
            "CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL, NOME VARCHAR(100), TIPO SMALLINT);\n"));
        banco->linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA MUNICIPAL"}, {"TIPO", 1}});
        banco->linha("CADCLI", {{"MEXER", "2017"}, {"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO DE VALE VERDE"}});
    }
    static void TearDownTestSuite() { banco.reset(); }

    // The recorder is installed as the application's messenger before the window is built and
    // shown. Any message raised while showing, such as a connection error, is therefore captured
    // and not displayed.
    Principal()
    {
        dm.Conexao.setConfig(banco->config());
        app()->setMensageiro(&gravador);
        janela = std::make_unique<TFrmPrincipalRS>(dm, gravador);
        janela->show();
    }
    // Clears the messenger so the application keeps no pointer to this test's recorder once it is
    // destroyed.
    ~Principal() override { app()->setMensageiro(nullptr); }

    static AplicacaoRor* app() { return static_cast<AplicacaoRor*>(QCoreApplication::instance()); }

    // If no button has that object name, ASSERT_NE fails the test and returns from this helper
    // only, so the calling test keeps running without the click.
    void clica(const char* nome)
    {
        auto* botao = janela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(botao, nullptr) << nome;
        QTest::mouseClick(botao, Qt::LeftButton);
    }

    // A missing label yields a marker text, so the comparison fails with a readable value instead
    // of dereferencing null.
    QString painel(const char* nome) const
    {
        const auto* rotulo = janela->findChild<QLabel*>(QString::fromLatin1(nome));
        return rotulo ? rotulo->text() : QStringLiteral("<sem painel>");
    }

    // The children that are open, by the object name of their contents.
    QStringList filhas() const
    {
        // Only visible subwindows are counted, because a closed child can stay in the list until
        // its deferred deletion runs.
        QStringList nomes;
        for (const QMdiSubWindow* sub : janela->areaFilhas()->subWindowList())
            if (sub->isVisible())
                nomes << sub->widget()->objectName();
        return nomes;
    }

    static std::unique_ptr<BancoTeste> banco;
    Tdm dm;
    MensageiroGravador gravador;
    std::unique_ptr<TFrmPrincipalRS> janela;
};

std::unique_ptr<BancoTeste> Principal::banco;

TEST_F(Principal, StatusBarShowsYearMunicipalityAndVersion)
{
    EXPECT_EQ(painel("painelAno"), QStringLiteral("2017"));
    EXPECT_EQ(painel("painelMunicipio"), QStringLiteral("MUNICÍPIO DE VALE VERDE"));
    EXPECT_EQ(painel("painelVazio"), QString());
    EXPECT_EQ(painel("painelVersao"), QStringLiteral("Versão : 1.0.0.0"));
    EXPECT_TRUE(gravador.mensagens.isEmpty());
}

TEST_F(Principal, SairClosesTheChildFirstThenTheProgram)
{
    clica("btnSiapc");
    ASSERT_EQ(filhas(), QStringList{QStringLiteral("janelaSiapc")});
    EXPECT_TRUE(janela->areaFilhas()->subWindowList().first()->isMaximized());

    // With a child open, the first Sair closes only that child and the frame stays visible. The
    // second Sair closes the frame.
    clica("btnSair");
    EXPECT_TRUE(filhas().isEmpty());
    EXPECT_TRUE(janela->isVisible());

    clica("btnSair");
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(Principal, OpeningAChildClosesTheOneOpen)
{
    clica("btnSiapc");
    // The QPointer turns null once the subwindow object is deleted, which lets the test see that
    // the old child was destroyed and not just hidden.
    const QPointer<QWidget> siapc = janela->areaFilhas()->subWindowList().first();
    clica("btnLicitacon");
    EXPECT_EQ(filhas(), QStringList{QStringLiteral("janelaLicitacon")});
    // Closing deletes the child later, so pending DeferredDelete events are flushed here to let
    // that deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(siapc.isNull());
}

TEST_F(Principal, EscEndsTheProgramOnlyFromTheFrame)
{
    // Esc pressed in a child's field must leave the program open. The Sair click below closes that
    // child so Esc reaches the frame itself.
    auto* campo = new QLineEdit;
    janela->AbreFilha(campo);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());

    clica("btnSair");
    janela->setFocus();
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(Principal, MaintenanceButtonsSayTheirWindowIsNotAvailableYet)
{
    for (const char* nome : {"btnUnidMedida", "btnOrgaos", "btnUnidOrcReceitas", "btnUnidOrcEntidades",
                             "btnSequenciaContabil", "btnArqSuplementares"}) {
        SCOPED_TRACE(nome);
        // Cleared on each pass, so the single message checked belongs to the button just clicked.
        gravador.mensagens.clear();
        clica(nome);
        ASSERT_EQ(gravador.mensagens.size(), 1);
        EXPECT_EQ(gravador.mensagens[0].icone, Mensageiro::Icone::Informacao);
        EXPECT_TRUE(gravador.mensagens[0].texto.contains(QStringLiteral("ainda não está disponível")));
    }
    EXPECT_TRUE(filhas().isEmpty());
}

TEST_F(Principal, CaptionNamesTheUpdateOnlyWhenItsMarkerFileExists)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul"));

    QTemporaryDir pasta;
    // Legenda looks for a file with this name in the given folder. The date in the middle varies,
    // so only the start and end of the caption are compared.
    QFile marca(pasta.filePath(QStringLiteral("audrem2016.exe")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    const QString legenda = TFrmPrincipalRS::Legenda(pasta.path());
    EXPECT_TRUE(legenda.startsWith(QStringLiteral("KLAV 8.0 - MODULO ROR-AR - Atualizado dia ")))
        << legenda.toStdString();
    EXPECT_TRUE(legenda.endsWith(QStringLiteral("   Versão : 1.0.0.0"))) << legenda.toStdString();
}

TEST(PrincipalSemBanco, AFailedConnectionAtShowingLeavesTheWindowOpen)
{
    // The database file named here does not exist in the empty temporary folder, so connecting
    // fails while the window is shown.
    QTemporaryDir pasta;
    ConfigConexao config;
    config.banco = pasta.filePath(QStringLiteral("KLAV2017.FDB"));
    Tdm dm;
    dm.Conexao.setConfig(config);
    MensageiroGravador gravador;
    auto* app = static_cast<AplicacaoRor*>(QCoreApplication::instance());
    app->setMensageiro(&gravador);
    TFrmPrincipalRS janela(dm, gravador);
    EXPECT_NO_THROW(janela.show());  // the application's handler took the error
    app->setMensageiro(nullptr);
    EXPECT_TRUE(janela.isVisible());
    // After the failed connection, the year panel stays empty.
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("painelAno"))->text(), QString());
}

}  // namespace
