// The journal numbering window offscreen: the checks it shows, a numbering
// that closes it, and a cancel that leaves nothing numbered.

#include "app/gui/aplicacao.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "maintenance/num_contabil.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QComboBox>
#include <QDate>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture rebuilt for each test: three entities and three journal rows of entity 1 in February
// 2017, then the window is built and shown. Each test starts with no numbers stored.
class NumContabil : public ::testing::Test {
protected:
    // The rows are inserted before the connection is configured and the window is built, because
    // the first test reads the entity combo as soon as the window is up.
    NumContabil()
    {
        db.linha("TABEMPRESA",
                 {{"EMPRESA", 1}, {"NOME", "Prefeitura"}, {"TIPO", 1}, {"TRAVA", QDate(2017, 12, 31)}});
        db.linha("TABEMPRESA",
                 {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"TIPO", 2}, {"TRAVA", QDate(2017, 3, 31)}});
        // Entity 3 is marked as incorporated and has no TRAVA. The combo in the first test lists
        // only 0002 and 0001, so this entity is left out.
        db.linha("TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "ANTIGA"}, {"TIPO", 1}, {"INCORPORADO", "S"}});
        // UG 1, SEQUENCIA 1 to 3 and dates 1 to 3 February. SEQ_SAGRES is left unset, so numeros()
        // reads "0 0 0" until a numbering succeeds.
        for (int i = 1; i <= 3; ++i)
            db.linha("CONDIA_TCE", {{"UG", 1},
                                    {"SEQUENCIA", i},
                                    {"DATAE", QDate(2017, 2, i)},
                                    {"IE", 2},
                                    {"EVENTO", "3.R.004"},
                                    {"CHAVE", "EMP"}});
        dm.Conexao.setConfig(db.config());
        app()->setMensageiro(&gravador);
        janela = std::make_unique<TFrmNumContabil>(dm, gravador);
        janela->show();
    }
    // The messenger is cleared here so that the application never keeps a pointer to the recorder
    // once the fixture is gone.
    ~NumContabil() override { app()->setMensageiro(nullptr); }

    static AplicacaoRor* app() { return static_cast<AplicacaoRor*>(QCoreApplication::instance()); }
    QPushButton* botao(const char* nome) { return janela->findChild<QPushButton*>(nome); }
    QStringList itens(const QComboBox& c)
    {
        QStringList r;
        for (int i = 0; i < c.count(); ++i)
            r << c.itemText(i);
        return r;
    }
    // Returns an empty string when nothing was recorded, so a step that shows no message fails
    // against its expected text instead of crashing.
    QString ultimaMensagem()
    {
        return gravador.mensagens.isEmpty() ? QString() : gravador.mensagens.last().texto;
    }
    // Reads SEQ_SAGRES of every row in SEQUENCIA order, with null shown as 0, joined by spaces.
    // After a full numbering it reads "1 2 3".
    QString numeros()
    {
        Consulta q(dm.Conexao);
        q.abre(
            "SELECT LIST(COALESCE(SEQ_SAGRES, 0), ' ') FROM (SELECT SEQ_SAGRES FROM CONDIA_TCE ORDER BY "
            "SEQUENCIA)");
        return q.campo(0).asString();
    }

    BancoTeste db = BancoTeste::suite();
    Tdm dm;
    MensageiroGravador gravador;
    std::unique_ptr<TFrmNumContabil> janela;
};

TEST_F(NumContabil, ChecksThenNumbersAndCloses)
{
    EXPECT_EQ(itens(janela->comboEntidade()), (QStringList{"0002-CAMARA", "0001-PREFEITURA"}));
    EXPECT_EQ(janela->ComboMes().count(), 12);
    EXPECT_EQ(janela->ComboMes().itemText(2), QStringLiteral("03 - MARÇO"));
    EXPECT_EQ(janela->ComboMes().itemText(11), QStringLiteral("12 - DEZEMBRO"));

    // Index -1 clears the combo's selection, which is how a step leaves the month or the entity
    // unchosen.
    struct Passo {
        int mes;       // combo position, -1 none
        int entidade;  // combo position, -1 none
        const char* mensagem;
    };
    // Each step adds one more choice. The third picks April (index 3) for 0002-CAMARA, which none
    // of the seeded rows cover, so the window refuses that too.
    const Passo passos[] = {
        {-1, -1, "Informe o Mês!!!"},
        {1, -1, "Informe a Entidade!!!"},
        {3, 0, "Diário Razão não Lançado para o Mês"},
    };
    // Each refusal must leave the window open and must not number anything; the numeros() check
    // after the loop confirms it.
    for (const Passo& p : passos) {
        janela->ComboMes().setCurrentIndex(p.mes);
        janela->comboEntidade().setCurrentIndex(p.entidade);
        QTest::mouseClick(botao("btnConfirmar"), Qt::LeftButton);
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(p.mensagem));
        EXPECT_TRUE(janela->isVisible());
    }
    EXPECT_EQ(numeros(), "0 0 0");

    // Index 1 is February and entity index 1 is 0001-PREFEITURA, which match the seeded rows. The
    // window numbers them 1, 2, 3, keeps Mes "02" and Ug "1", and closes as accepted.
    janela->ComboMes().setCurrentIndex(1);
    janela->comboEntidade().setCurrentIndex(1);
    QTest::mouseClick(botao("btnConfirmar"), Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!"));
    EXPECT_EQ(janela->Mes, "02");
    EXPECT_EQ(janela->Ug, "1");
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(numeros(), "1 2 3");
}

TEST_F(NumContabil, CancelWhileNumberingLeavesNothingNumbered)
{
    janela->ComboMes().setCurrentIndex(1);
    janela->comboEntidade().setCurrentIndex(1);
    bool travada = false;
    // The callback runs inside the Confirm click after each row, with 3 as the total. At the
    // second row it records whether the month combo and Confirm are locked, then presses Cancel.
    janela->setAoProgredir([&](int feitos, int total) {
        EXPECT_EQ(total, 3);
        EXPECT_EQ(janela->progresso().value(), feitos);
        if (feitos == 2) {
            travada = !janela->ComboMes().isEnabled() && !botao("btnConfirmar")->isEnabled();
            QTest::mouseClick(botao("btnCancelar"), Qt::LeftButton);
        }
    });
    // The click returns only once numbering has stopped. After the cancel, no row may keep a
    // number, and the controls must be enabled again.
    QTest::mouseClick(botao("btnConfirmar"), Qt::LeftButton);
    EXPECT_TRUE(travada);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Numeração cancelada; nenhum lançamento foi numerado."));
    EXPECT_EQ(numeros(), "0 0 0");
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(botao("btnConfirmar")->isEnabled());
    EXPECT_TRUE(janela->ComboMes().isEnabled());

    // With nothing running, Cancel closes the window.
    QTest::mouseClick(botao("btnCancelar"), Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
}

}  // namespace
