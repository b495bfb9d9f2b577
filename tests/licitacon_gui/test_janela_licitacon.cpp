// Runs started from the LICITACON window: the status list and the result,
// the error pane and its report, cancelling, what is remembered on reopening,
// and releasing a procurement already sent so that the next run reports it.

#include "app/arquivo_ini.h"
#include "app/configuracao.h"
#include "app/gui/principal.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/janela/selecao_licit.h"
#include "tests/licitacon_gui/janela_licitacon_teste.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using Estado = ObservadorGeracao::Estado;

// Adds readers of the window's state for the run tests.
class JanelaLicitacon : public JanelaLicitaconTeste {
protected:
    // "file state" per row of the status list.
    QStringList status() const
    {
        // Each row becomes its file name, a blank and the number stored under kPapelEstado, for
        // example "LICITACAO.txt 3".
        QStringList r;
        const auto* lista = controle<QTreeWidget>("lstStatus");
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lista->topLevelItem(i);
            r << it->text(0) + QLatin1Char(' ') +
                     QString::number(it->data(0, TfrmGeraArquivoTXTLicitaCon::kPapelEstado).toInt());
        }
        return r;
    }
    // After a run, the window must be back to idle: the button enabled, no run flagged, an empty
    // progress bar and status label, and the entity field editable again.
    void esperaOcioso() const
    {
        EXPECT_TRUE(controle<QPushButton>("btnGeraArq")->isEnabled());
        EXPECT_FALSE(janela->executando());
        EXPECT_EQ(controle<QProgressBar>("GTodos")->value(), 0);
        EXPECT_EQ(controle<QLabel>("lblStatus")->text(), QString());
        EXPECT_TRUE(controle<QLineEdit>("edEmpresa")->isEnabled());
    }
    QString parametro(const char* chave) const
    {
        // Reads a key of the TCERS section of TCERSPARAM.INI, found from the base path of the
        // year's data, which is where the window stores its settings.
        return ArquivoIni(
                   ArquivoIni::localiza(CaminhoBase(QStringLiteral("D")), QStringLiteral("TCERSPARAM.INI")))
            .le(QStringLiteral("TCERS"), QString::fromLatin1(chave));
    }
};

TEST_F(JanelaLicitacon, OpeningShowsTheYearAndTheEntityMode)
{
    // The title shows the year from KLAV.INI. The window opens in entity mode with the log pane
    // hidden, so the status list takes 100 %.
    abre();
    EXPECT_EQ(controle<QLabel>("pTitulo")->text(), QStringLiteral("L I C I T A C O N .::: 2017 :::. "));
    EXPECT_EQ(controle<QComboBox>("cbGeraLicitaconPor")->currentIndex(), 0);
    EXPECT_TRUE(controle<QGroupBox>("PAINELEMPRESA")->isVisible());
    EXPECT_FALSE(controle<QGroupBox>("PAINELGRUPO")->isVisible());
    EXPECT_EQ(janela->percentualStatus(), 100);
    EXPECT_FALSE(controle<QPushButton>("btnVisualizar")->isVisible());
}

// Every file without data shows state 3. The expected rows follow ItensLicitacon's order, skipping
// items without a writer.
TEST_F(JanelaLicitacon, ARunWithoutDataFillsTheStatusListAndSaysSo)
{
    prepara();
    gera();
    // One row per file the program writes, in the order of the run.
    QStringList esperado;
    for (const ItemLicitacon& item : ItensLicitacon())
        if (item.escritor)
            esperado << QString::fromLatin1(item.item) + QStringLiteral(".txt 3");
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(status(), esperado);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Resultado: Nenhum Arquivo para Ser Exportado!")});
    // LICITACAO.txt still holds its header line.
    EXPECT_EQ(linhasDe(QStringLiteral("LICITACAO.txt")).size(), 1);
    EXPECT_EQ(janela->percentualStatus(), 100);
    esperaOcioso();
}

TEST_F(JanelaLicitacon, ARunWithAProcurementEndsWithItsResult)
{
    licitacao(1);
    prepara();
    gera();
    // With one closed procurement, LICITACAO.txt has a detail line, so its header counts 2 and its
    // row is no longer in state 3.
    EXPECT_FALSE(status().contains(QStringLiteral("LICITACAO.txt 3")));
    ASSERT_EQ(linhasDe(QStringLiteral("LICITACAO.txt")).size(), 2);
    EXPECT_TRUE(linhasDe(QStringLiteral("LICITACAO.txt")).first().endsWith(QStringLiteral("|2")));
    // Only the final result message is shown, with a successful-result caption.
    ASSERT_EQ(gravador.mensagens.size(), 1);
    EXPECT_EQ(gravador.mensagens[0].titulo, QStringLiteral("Resultado..."));
    esperaOcioso();
}

TEST_F(JanelaLicitacon, AnErrorOpensTheLogPaneAndItsReport)
{
    // The LICITACAO writer is replaced by one that logs an error and writes "1|" as its only
    // detail line, so the run ends with an error.
    lc.DefineEscritor(u"LICITACAO", [](const ContextoLicitacon&, EscritaLC& e) {
        e.escreveCom([&](Emissor& emissor) {
            e.RegistraErroLC(QStringLiteral("LIC02"), QStringLiteral("LICITAÇÃO: 000001/17"),
                             QStringLiteral("Modalidade não informada"),
                             QStringLiteral("Informe a modalidade."));
            emissor.escreve(QStringLiteral("1|"));
        });
    });
    prepara();
    gera();
    // The file that has an error shows state 0 in the status list.
    EXPECT_TRUE(status().contains(QStringLiteral("LICITACAO.txt 0")));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    // No split stored: the log takes 30 % of the height.
    EXPECT_EQ(janela->percentualStatus(), 70);
    // The broken line is what the check of the folder shows beside the log.
    const auto* paginasLog = controle<QTabWidget>("paginasLog");
    EXPECT_TRUE(paginasLog->isTabVisible(1));
    EXPECT_EQ(paginasLog->currentIndex(), 1);
    EXPECT_TRUE(
        controle<QLabel>("lblResumoVerificacao")->text().contains(QStringLiteral("erro(s) encontrado(s)")));
    EXPECT_TRUE(controle<QPlainTextEdit>("memoAchados")
                    ->toPlainText()
                    .startsWith(QStringLiteral("LICITACAO.txt:2:")));
    // The log grid holds one row per logged error. The columns are kind, code, file, key, message
    // and the fourth argument of RegistraErroLC.
    auto* log = controle<QTableWidget>("DBGridLog");
    ASSERT_EQ(log->rowCount(), 1);
    QStringList linha;
    for (int c = 0; c < log->columnCount(); ++c)
        linha << log->item(0, c)->text();
    EXPECT_EQ(linha, (QStringList{"E", "LIC02", "LICITACAO", "LICITAÇÃO: 000001/17",
                                  "Modalidade não informada", "Informe a modalidade."}));
    ASSERT_TRUE(controle<QPushButton>("btnVisualizar")->isVisible());
    // The report opens as a print preview, which the dialog hook records and rejects.
    QTest::mouseClick(controle<QPushButton>("btnVisualizar"), Qt::LeftButton);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("QPrintPreviewDialog")});
    esperaOcioso();

    // The split is kept on closing and used by the next first error.
    fecha();
    // Closing stores the split that was in effect, 70, as PNLERRO.
    EXPECT_EQ(parametro("PNLERRO"), QStringLiteral("70"));
}

TEST_F(JanelaLicitacon, CancelStopsAfterTheCurrentFileAndMarksNothing)
{
    // Cancel is clicked as soon as the first status row appears.
    licitacao(1);
    prepara();
    auto* lista = controle<QTreeWidget>("lstStatus");
    QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, janela.get(),
                     [this] { QTest::mouseClick(controle<QPushButton>("BitParar"), Qt::LeftButton); });
    gera();

    // The file being written when "Cancelar" was pressed is finished; the
    // next one is never started.
    QStringList escritos;
    for (const ItemLicitacon& item : ItensLicitacon())
        if (item.escritor)
            escritos << QString::fromLatin1(item.item) + QStringLiteral(".txt");
    ASSERT_GE(escritos.size(), 2);
    ASSERT_EQ(status().size(), 1);
    // Only the first file gets a row, and its state is not 2.
    EXPECT_TRUE(status()[0].startsWith(escritos[0] + QLatin1Char(' ')));
    EXPECT_FALSE(status()[0].endsWith(QStringLiteral(" 2")));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Gerando Arquivo: Operação Cancelada pelo Usuário!")});
    // The first file exists on disk; the second was never started.
    EXPECT_TRUE(QFile::exists(saida.filePath(escritos[0])));
    EXPECT_FALSE(QFile::exists(saida.filePath(escritos[1])));
    // A cancelled run marks no procurement as sent: ENVIOU_TCE stays null and reads as "-".
    EXPECT_EQ(valor(QStringLiteral("select coalesce(ENVIOU_TCE, '-') from CADLICITACAO")),
              QStringLiteral("-"));
    esperaOcioso();
}

TEST_F(JanelaLicitacon, FolderModeAndSplitAreRememberedAfterReopening)
{
    prepara();
    // Group mode with group 10, which holds entities 1 and 2; neither has data, so the run exports
    // nothing.
    controle<QComboBox>("cbGeraLicitaconPor")->setCurrentIndex(1);
    controle<QLineEdit>("edgrupo")->setText(QStringLiteral("10"));
    gera();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Resultado: Nenhum Arquivo para Ser Exportado!")});
    // The folder is stored by the run, before the window closes.
    EXPECT_EQ(parametro("CAMINHOLC"), saida.path());
    fecha();
    // A run without errors leaves the log pane hidden, so 100 is stored.
    EXPECT_EQ(parametro("PNLERRO"), QStringLiteral("100"));

    abre();
    EXPECT_EQ(controle<QLineEdit>("edCaminho")->text(), saida.path());
    EXPECT_EQ(controle<QComboBox>("cbGeraLicitaconPor")->currentText(), QStringLiteral("GRUPO DE ENTIDADE"));
    EXPECT_TRUE(controle<QGroupBox>("PAINELGRUPO")->isVisible());

    // A folder typed but never used for a run is not remembered.
    controle<QLineEdit>("edCaminho")->setText(QStringLiteral("/outro"));
    // The entity mode chosen before closing is kept, but the typed folder was never used by a run,
    // so reopening shows the stored one.
    controle<QComboBox>("cbGeraLicitaconPor")->setCurrentIndex(0);
    fecha();
    abre();
    EXPECT_EQ(controle<QLineEdit>("edCaminho")->text(), saida.path());
    EXPECT_EQ(controle<QComboBox>("cbGeraLicitaconPor")->currentIndex(), 0);
}

TEST_F(JanelaLicitacon, AReleasedProcurementIsReportedAgainByTheNextRun)
{
    licitacao(1);
    prepara();
    // The procurement closed in June, inside the period, so the run writes it and sets ENVIOU_TCE
    // to "S".
    gera();  // reported, and marked as sent: it closed in June
    EXPECT_EQ(linhasDe(QStringLiteral("LICITACAO.txt")).size(), 2);
    EXPECT_EQ(valor(QStringLiteral("select ENVIOU_TCE from CADLICITACAO")), QStringLiteral("S"));
    // Once sent, it is left out, and LICITACAO.txt holds only its header.
    gera();  // sent: no longer reported
    EXPECT_EQ(linhasDe(QStringLiteral("LICITACAO.txt")).size(), 1);

    QStringList listadas;
    // The release dialog is driven by hand: it is loaded, its listed PROCLIC values are collected,
    // the first row is released, and the dialog is rejected.
    responde = [&](QDialog& d) {
        auto& selecao = dynamic_cast<TFrmSelecaoLicit&>(d);
        selecao.FormShow();
        for (const QVariantMap& l : selecao.licitacoes())
            listadas << l.value(QStringLiteral("PROCLIC")).toString();
        auto* grade = selecao.findChild<QTableWidget*>(QStringLiteral("gridLic"));
        grade->selectRow(0);
        selecao.DesbloquearLicitacao();
        EXPECT_TRUE(selecao.licitacoes().isEmpty());  // gone from the list after the reload
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(controle<QPushButton>("btnLiberar"), Qt::LeftButton);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("TFrmSelecaoLicit")});
    EXPECT_EQ(listadas, QStringList{QStringLiteral("000001/17")});
    // Releasing clears ENVIOU_TCE to null, read as "-", while the CADLIC column reads "S".
    EXPECT_EQ(valor(QStringLiteral("select coalesce(ENVIOU_TCE, '-') || CADLIC from CADLICITACAO")),
              QStringLiteral("-S"));

    // Earlier messages are cleared so only this run's messages are recorded.
    gravador.mensagens.clear();
    gera();  // reported again, and marked again
    EXPECT_EQ(linhasDe(QStringLiteral("LICITACAO.txt")).size(), 2);
    // DTENVIO_TCE takes the period end, 31/12/2017.
    EXPECT_EQ(valor(QStringLiteral("select ENVIOU_TCE || ' ' || DTENVIO_TCE from CADLICITACAO")),
              QStringLiteral("S 2017-12-31"));
}

// A TAB kept in the procurement's object is a warning of the final check:
// the run still ends as a success, the closed procurement is marked as sent,
// and the warning is listed apart on the check's page.
TEST_F(JanelaLicitacon, AWarningOfTheCheckNeitherFailsTheRunNorStopsTheMarking)
{
    licitacao(1);
    // ASCII_CHAR(9) puts a TAB into the object text, which reaches LICITACAO.txt's detail line.
    db.executa(QStringLiteral("UPDATE CADLIC SET DISCR = 'AQUISICAO' || ASCII_CHAR(9) || 'DE MATERIAL'"));
    prepara();
    gera();
    EXPECT_EQ(mensagens().last(), QStringLiteral("Resultado...: Arquivos Gerados Com Sucesso!"));
    EXPECT_EQ(valor(QStringLiteral("select ENVIOU_TCE || ' ' || DTENVIO_TCE from CADLICITACAO")),
              QStringLiteral("S 2017-12-31"));
    EXPECT_TRUE(controle<QTabWidget>("paginasLog")->isTabVisible(1));
    EXPECT_TRUE(controle<QLabel>("lblResumoVerificacao")
                    ->text()
                    .endsWith(QStringLiteral("Nenhum erro; 1 aviso(s) para conferir.")))
        << controle<QLabel>("lblResumoVerificacao")->text().toStdString();
    const QStringList memo = controle<QPlainTextEdit>("memoAchados")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(memo.size(), 2);
    EXPECT_EQ(memo[0], QStringLiteral("Avisos (podem vir de dados corretos; confira):"));
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("LICITACAO.txt:2: caractere de controle 0x09")))
        << memo[1].toStdString();
    esperaOcioso();
}

TEST_F(JanelaLicitacon, TheReleaseWindowNeedsAKnownEntity)
{
    abre();
    // With no entity typed, and then with the unknown entity 99, releasing is refused with the
    // same message, and no dialog opens either time.
    QTest::mouseClick(controle<QPushButton>("btnLiberar"), Qt::LeftButton);
    controle<QLineEdit>("edEmpresa")->setText(QStringLiteral("99"));
    QTest::mouseClick(controle<QPushButton>("btnLiberar"), Qt::LeftButton);
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: Informe a Entidade Contábil!"),
                                        QStringLiteral("Atenção: Informe a Entidade Contábil!")}));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(JanelaLicitacon, TheMainWindowOpensItAsItsChild)
{
    TFrmPrincipalRS principal(dm, gravador);
    // The main window builds the LICITACON window through this factory, so the child is a fixture
    // window with the dialog hook installed.
    principal.defineJanelaLicitacon([this] { return nova(); });
    principal.show();
    QTest::mouseClick(principal.findChild<QPushButton*>(QStringLiteral("btnLicitacon")), Qt::LeftButton);
    // One click opens exactly one MDI child, which wraps the LICITACON window.
    const auto filhas = principal.areaFilhas()->subWindowList();
    ASSERT_EQ(filhas.size(), 1);
    EXPECT_NE(qobject_cast<TfrmGeraArquivoTXTLicitaCon*>(filhas[0]->widget()), nullptr);
}

}  // namespace
