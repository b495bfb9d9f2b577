// The SIAPC window's controls: opening, period, mode, folders, look-ups.

#include "app/arquivo_ini.h"
#include "app/gui/principal.h"
#include "maintenance/grade_pesquisa.h"
#include "maintenance/localiza_emp_grupo.h"
#include "maintenance/localiza_empresa.h"
#include "tests/siapc_gui/janela_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using JanelaSiapc = JanelaSiapcTeste;

QStringList marcados(const QListWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            r << lista->item(i)->text();
    return r;
}

TEST_F(JanelaSiapc, OpensWithTheYearAndEveryFileButTheJournalTicked)
{
    abre();
    EXPECT_EQ(controle<QLabel>("pnlTitulo")->text(), QStringLiteral("          S I A P C .::: 2016 :::. "));
    const auto* itens = controle<QListWidget>("ckItens");
    ASSERT_EQ(itens->count(), kItensChecklist);
    QStringList esperados;
    for (const ItemSiapc& item : ChecklistSiapc())
        if (!item.tem(Diario))
            esperados << QString::fromLatin1(item.item);
    EXPECT_EQ(marcados(itens), esperados);
    // No TCERSPARAM.INI yet: empty folders, entity mode, no bimester, no period.
    EXPECT_EQ(controle<QLineEdit>("edCaminho")->text(), QString());
    EXPECT_EQ(controle<QComboBox>("cbGeraPadPor")->currentText(), QStringLiteral("ENTIDADE"));
    EXPECT_TRUE(controle<QGroupBox>("grpEntidade")->isVisible());
    EXPECT_FALSE(controle<QGroupBox>("grpGrupo")->isVisible());
    EXPECT_EQ(controle<QComboBox>("CboMesSIAPC")->currentIndex(), -1);
    EXPECT_EQ(dataDe("edIni"), QString());
    EXPECT_FALSE(controle<QPushButton>("btnVisualizar")->isVisible());
    EXPECT_FALSE(controle<QTabWidget>("paginas")->isTabVisible(2));
}

TEST_F(JanelaSiapc, TheBimesterFillsThePeriodOfTheDatabaseYear)
{
    struct Caso {
        const char* ano;
        int item;
        const char* ini;
        const char* fim;
    };
    const Caso casos[] = {
        {"2016", 0, "01/01/2016", "29/02/2016"}, {"2017", 0, "01/01/2017", "28/02/2017"},
        {"2017", 1, "01/03/2017", "30/04/2017"}, {"2017", 3, "01/07/2017", "31/08/2017"},
        {"2017", 5, "01/11/2017", "31/12/2017"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ano) + " bimestre " + std::to_string(c.item + 1));
        db.executa(QStringLiteral("update CADCLI set MEXER = ?"), {QString::fromLatin1(c.ano)});
        abre();
        controle<QComboBox>("CboMesSIAPC")->setCurrentIndex(c.item);
        EXPECT_EQ(dataDe("edIni"), QString::fromLatin1(c.ini));
        EXPECT_EQ(dataDe("edFim"), QString::fromLatin1(c.fim));
    }
}

TEST_F(JanelaSiapc, ChangingTheModeSwapsTheGroupsAndFillsThePeriodAgain)
{
    abre();
    auto* modo = controle<QComboBox>("cbGeraPadPor");
    auto* ini = controle<QDateEdit>("edIni");

    // No bimester chosen: the dates stay as they are.
    modo->setCurrentIndex(1);
    EXPECT_EQ(dataDe("edIni"), QString());
    EXPECT_FALSE(controle<QGroupBox>("grpEntidade")->isVisible());
    EXPECT_TRUE(controle<QGroupBox>("grpGrupo")->isVisible());

    controle<QComboBox>("CboMesSIAPC")->setCurrentIndex(1);
    ini->setDate(QDate(2016, 3, 15));
    modo->setCurrentIndex(0);
    EXPECT_EQ(dataDe("edIni"), QStringLiteral("01/03/2016"));
    EXPECT_TRUE(controle<QGroupBox>("grpEntidade")->isVisible());
    EXPECT_FALSE(controle<QGroupBox>("grpGrupo")->isVisible());
}

TEST_F(JanelaSiapc, ClosingAndOpeningAgainRestoresTheFoldersAndTheMode)
{
    abre();
    controle<QLineEdit>("edCaminho")->setText(QStringLiteral("/dados/siapc/"));
    controle<QLineEdit>("edCaminhoAnt")->setText(QStringLiteral("/dados/dezembro/"));
    controle<QComboBox>("cbGeraPadPor")->setCurrentIndex(1);
    fecha();

    const ArquivoIni ini(pastaDados() + QStringLiteral("TCERSPARAM.INI"));
    EXPECT_EQ(ini.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO")), QStringLiteral("/dados/siapc/"));
    EXPECT_EQ(ini.le(QStringLiteral("TCERS"), QStringLiteral("GERAPADPOR")),
              QStringLiteral("GRUPO DE ENTIDADE"));

    abre();
    EXPECT_EQ(controle<QLineEdit>("edCaminho")->text(), QStringLiteral("/dados/siapc/"));
    EXPECT_EQ(controle<QLineEdit>("edCaminhoAnt")->text(), QStringLiteral("/dados/dezembro/"));
    EXPECT_EQ(controle<QComboBox>("cbGeraPadPor")->currentText(), QStringLiteral("GRUPO DE ENTIDADE"));
    EXPECT_TRUE(controle<QGroupBox>("grpGrupo")->isVisible());
}

TEST_F(JanelaSiapc, TheFolderButtonWritesTheFolderWithASeparator)
{
    abre();
    janela->setEscolhePasta([](const QString&) { return QStringLiteral("/tmp/saida"); });
    QTest::mouseClick(controle<QPushButton>("btnPasta1"), Qt::LeftButton);
    EXPECT_EQ(controle<QLineEdit>("edCaminhoAnt")->text(), QStringLiteral("/tmp/saida/"));
}

TEST_F(JanelaSiapc, LeavingTheEntityFieldLooksTheCodeUp)
{
    abre();
    auto* campo = controle<QLineEdit>("edEmpresa");
    auto* nome = controle<QLabel>("lblNomeEmpresa");
    struct Caso {
        const char* digitado;
        const char* campo;
        const char* nome;
        bool pesquisa;
    };
    const Caso casos[] = {
        {"1", "1", "PREFEITURA MUNICIPAL DE VALE VERDE", false},
        {"99", "", "", true},  // unknown: cleared, and the search opens
        {"", "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        dialogos.clear();
        nome->setText(QStringLiteral("anterior"));
        campo->setText(QString::fromLatin1(c.digitado));
        saiDe(campo);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.campo));
        EXPECT_EQ(nome->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(dialogos, c.pesquisa ? QStringList{QStringLiteral("TFrmPesquisaEmpresa")} : QStringList{});
    }
    EXPECT_TRUE(gravador.mensagens.isEmpty());
}

TEST_F(JanelaSiapc, AnEntityWithoutKindIsShownWithAWarning)
{
    abre();
    auto* campo = controle<QLineEdit>("edEmpresa");
    campo->setText(QStringLiteral("2"));
    saiDe(campo);
    EXPECT_EQ(controle<QLabel>("lblNomeEmpresa")->text(), QStringLiteral("CAMARA DE VEREADORES"));
    ASSERT_EQ(gravador.mensagens.size(), 1);
    EXPECT_EQ(gravador.mensagens[0].titulo, QStringLiteral("Geração de Arquivos Texto Interrompido!!!"));
    EXPECT_TRUE(gravador.mensagens[0].texto.startsWith(QStringLiteral("Tipo da Entidade Não Definido!\r")));
}

TEST_F(JanelaSiapc, TheEntityChosenInTheSearchFillsTheField)
{
    abre();
    responde = [](QDialog& d) {
        auto& pesquisa = dynamic_cast<TFrmPesquisaEmpresa&>(d);
        pesquisa.show();
        pesquisa.grade().selectRow(1);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(controle<QPushButton>("btnPesqEmpresa"), Qt::LeftButton);
    EXPECT_EQ(controle<QLineEdit>("edEmpresa")->text(), QStringLiteral("2"));
    EXPECT_EQ(controle<QLabel>("lblNomeEmpresa")->text(), QStringLiteral("CAMARA DE VEREADORES"));
}

TEST_F(JanelaSiapc, AnUnknownGroupOpensTheGroupSearchWhereADoubleClickChooses)
{
    abre();
    controle<QComboBox>("cbGeraPadPor")->setCurrentIndex(1);
    responde = [](QDialog& d) {
        auto& pesquisa = dynamic_cast<TFLocalizaEmpGrupo&>(d);
        pesquisa.show();
        GradePesquisa& grade = pesquisa.grade();
        const QRect linha = grade.visualRect(grade.model()->index(1, 1));
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, linha.center());
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, linha.center());
        return pesquisa.result();
    };
    auto* campo = controle<QLineEdit>("edgrupo");
    campo->setText(QStringLiteral("77"));
    saiDe(campo);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("TFLocalizaEmpGrupo")});
    EXPECT_EQ(campo->text(), QStringLiteral("20"));
    EXPECT_EQ(controle<QLabel>("lblDescGrupo")->text(), QStringLiteral("SO A CAMARA"));

    campo->setText(QStringLiteral("10"));
    saiDe(campo);
    EXPECT_EQ(controle<QLabel>("lblDescGrupo")->text(), QStringLiteral("CONSOLIDADO"));
    EXPECT_EQ(dialogos.size(), 1);
}

TEST_F(JanelaSiapc, MarkingAllNeverTouchesTheJournal)
{
    abre();
    auto* itens = controle<QListWidget>("ckItens");
    auto* todos = controle<QCheckBox>("ckMarcarTodos");
    auto* diario = itens->findItems(QStringLiteral("TCE_4111"), Qt::MatchExactly).value(0);
    ASSERT_NE(diario, nullptr);
    diario->setCheckState(Qt::Checked);
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_EQ(marcados(itens), QStringList{QStringLiteral("TCE_4111")});

    diario->setCheckState(Qt::Unchecked);
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_EQ(marcados(itens).size(), kItensChecklist - 1);
    EXPECT_FALSE(marcados(itens).contains(QStringLiteral("TCE_4111")));
}

TEST_F(JanelaSiapc, TheMainWindowKeepsOneChildWhenAnotherOpens)
{
    TFrmPrincipalRS principal(dm, gravador);
    principal.defineJanelaSiapc([this] { return nova(); });
    principal.show();
    QTest::mouseClick(principal.findChild<QPushButton*>(QStringLiteral("btnSiapc")), Qt::LeftButton);
    ASSERT_EQ(principal.areaFilhas()->subWindowList().size(), 1);
    EXPECT_EQ(principal.areaFilhas()->subWindowList()[0]->widget()->objectName(),
              QStringLiteral("frmGeraArquivoTXT"));

    QTest::mouseClick(principal.findChild<QPushButton*>(QStringLiteral("btnLicitacon")), Qt::LeftButton);
    QStringList visiveis;
    for (const QMdiSubWindow* sub : principal.areaFilhas()->subWindowList())
        if (sub->isVisible())
            visiveis << sub->widget()->objectName();
    EXPECT_EQ(visiveis, QStringList{QStringLiteral("janelaLicitacon")});
    // Closing saved the SIAPC window's settings.
    EXPECT_TRUE(QFile::exists(pastaDados() + QStringLiteral("TCERSPARAM.INI")));
}

}  // namespace
