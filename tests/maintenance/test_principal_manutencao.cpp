// The main window's relationship, configuration and register buttons open
// the maintenance windows.

#include "app/gui/aplicacao.h"
#include "app/gui/fundo_modal.h"
#include "app/gui/principal.h"
#include "db/tdm.h"
#include "maintenance/instala_manutencao.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Builds the main window on a database holding one client row and one entity, installs the
// maintenance windows on it, then clicks each button in turn.
TEST(PrincipalManutencao, TheMaintenanceButtonsOpenTheirWindows)
{
    BancoTeste db = BancoTeste::suite();
    db.linha("CADCLI", {{"MEXER", "2017"}, {"EMPRESA", 1}, {"CLNT1", "MUNICIPIO DE VALE VERDE"}});
    db.linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
    Tdm dm;
    dm.Conexao.setConfig(db.config());
    MensageiroGravador gravador;
    auto* app = static_cast<AplicacaoRor*>(QCoreApplication::instance());
    app->setMensageiro(&gravador);
    TFrmPrincipalRS principal(dm, gravador);
    InstalaJanelasManutencao(principal, dm, gravador);
    principal.show();

    struct Caso {
        const char* botao;
        const char* janela;
        // Counted by NiveisDeFundoAbertos while the window is up. Only the three relationship
        // windows expect one background.
        int fundos;  // dimmed backgrounds open while it is shown
    };
    const Caso casos[] = {
        {"btnUnidMedida", "FrmCadastroMaterial", 0},
        {"btnOrgaos", "FrmRelacionaUniOrcam", 1},
        {"btnUnidOrcReceitas", "FrmRelacionaRecUniOrcam", 1},
        {"btnUnidOrcEntidades", "FrmRelacionaEntUniOrcam", 1},
        {"btnSequenciaContabil", "FrmNumContabil", 0},
        {"btnArqSuplementares", "FrmCadastro", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        QString aberta;
        // Stays -1 if no window named "Frm..." ever appeared, so a button that opens nothing fails
        // both checks.
        int fundos = -1;
        // Closes the window as soon as it is up, noting what it was.
        QTimer vigia;
        // The click blocks while the modal window runs. This timer fires every 10 ms inside the
        // window's event loop, ignores any other dialog, records the window's name and background
        // count, then rejects it.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->objectName().startsWith(QLatin1String("Frm")))
                return;
            aberta = dialogo->objectName();
            fundos = NiveisDeFundoAbertos();
            dialogo->reject();
        });
        vigia.start(10);
        QTest::mouseClick(principal.findChild<QAbstractButton*>(QString::fromLatin1(c.botao)),
                          Qt::LeftButton);
        EXPECT_EQ(aberta, QString::fromLatin1(c.janela));
        EXPECT_EQ(fundos, c.fundos);
        // Once the window is closed, no dimmed background may be left open.
        EXPECT_EQ(NiveisDeFundoAbertos(), 0);
    }
    EXPECT_TRUE(gravador.mensagens.isEmpty());
    app->setMensageiro(nullptr);
}

}  // namespace
