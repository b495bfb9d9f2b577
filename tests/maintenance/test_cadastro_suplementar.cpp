// The supplementary files register offscreen: the checks of Confirmar in
// order, codes chosen through the real search windows, a code that is not a
// creditor refused, the entity field, and deleting.

#include "app/gui/aplicacao.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "maintenance/cadastro.h"
#include "maintenance/grade_pesquisa.h"
#include "maintenance/localiza_empresa.h"
#include "maintenance/pesq_fornec.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// These are the seven creditor-code columns of TCERS_CADASTRO, in the order that Confirmar checks
// them and that btnPesquisa1 to btnPesquisa7 fill them.
const char* const kCampos[] = {"CODIF_RESPENTE",      "CODIF_RESPENTE_EPOCA", "CODIF_EMPRESA_PREST",
                               "CODIF_RESPEMP_PREST", "CODIF_RESPGERADADOS",  "CODIF_CONTABILISTA",
                               "CODIF_CONTRINT"};

// Each test gets a fresh database with two entities and seven creditors, and a shown TFrmCadastro
// whose questions and search dialogs are answered by the hooks below.
class CadastroSuplementar : public ::testing::Test {
protected:
    CadastroSuplementar()
    {
        // Entity 1 has a TIPO, and entity 2 has none, which is the case the entity field warns
        // about.
        db.linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
        db.linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "SEM TIPO"}});
        const char* const pessoas[][3] = {{"ANA PREFEITA", "PREFEITA", ""},
                                          {"BRUNO EX PREFEITO", "PREFEITO", ""},
                                          {"CENTRO DE DADOS LTDA", "", "5133330000"},
                                          {"DANIEL TECNICO", "", ""},
                                          {"EVA GERENTE", "GERENTE", ""},
                                          {"FABIO CONTADOR", "CONTADOR", ""},
                                          {"GINA AUDITORA", "AUDITORA", ""}};
        // Creditors get codes 10 to 16 in list order, so ANA is 10 and GINA is 16.
        int codif = 10;
        for (const auto& p : pessoas)
            db.linha("DESFOR", {{"CODIF", codif++},
                                {"NOME", p[0]},
                                {"CARGO", *p[1] ? QVariant(p[1]) : QVariant()},
                                {"TELEF", *p[2] ? QVariant(p[2]) : QVariant()},
                                {"CRCINSC", codif == 16 ? QVariant("RS-1234") : QVariant()}});
        dm.Conexao.setConfig(db.config());
        app()->setMensageiro(&gravador);
        janela = std::make_unique<TFrmCadastro>(dm, gravador);
        // Each question is recorded as "title: text" and answered with the current value of
        // resposta.
        janela->setPergunta([this](const QString& titulo, const QString& texto) {
            perguntas << titulo + ": " + texto;
            return resposta;
        });
        // The search windows answer as the user would: the creditor whose
        // name starts with the next word of `escolhas`, the entity `entidade`.
        janela->setAbreDialogo([this](QDialog& d) {
            d.show();
            if (auto* f = qobject_cast<TFrmpesqFor*>(&d)) {
                // The next queued name is taken with takeFirst, so each creditor search needs one
                // in escolhas.
                f->findChild<QLineEdit*>("ednome")->setText(escolhas.takeFirst());
                f->btnProcurarClick();
                f->grade().setCurrentIndex(f->grade().model()->index(0, 0));
            } else if (auto* e = qobject_cast<TFrmPesquisaEmpresa*>(&d)) {
                ++pesquisasEmpresa;
                // A negative entidade rejects the entity search without choosing a row.
                if (entidade < 0)
                    return int(QDialog::Rejected);
                // Otherwise, grid row entidade is chosen; row 0 is entity 1.
                e->grade().setCurrentIndex(e->grade().model()->index(entidade, 0));
            }
            return int(QDialog::Accepted);
        });
        janela->show();
    }
    ~CadastroSuplementar() override { app()->setMensageiro(nullptr); }

    static AplicacaoRor* app() { return static_cast<AplicacaoRor*>(QCoreApplication::instance()); }
    template <typename T = QPushButton>
    T* w(const QString& nome)
    {
        return janela->findChild<T*>(nome);
    }
    void clica(const QString& nome) { QTest::mouseClick(w(nome), Qt::LeftButton); }
    // This returns the text of the latest message, or an empty string when none was recorded.
    QString ultima() { return gravador.mensagens.isEmpty() ? QString() : gravador.mensagens.last().texto; }
    // Every row of the table, one line each.
    QStringList tabela()
    {
        Consulta q(dm.Conexao);
        q.abre(
            "SELECT SEQUENCIA, EMPRESA, CODIF_RESPENTE, CODIF_RESPENTE_EPOCA, CODIF_EMPRESA_PREST, "
            "CODIF_RESPEMP_PREST, CODIF_RESPGERADADOS, CODIF_CONTABILISTA, CODIF_CONTRINT, OBS30, OBS "
            "FROM TCERS_CADASTRO ORDER BY SEQUENCIA");
        QStringList r;
        for (; !q.eof(); q.proximo()) {
            QStringList l;
            for (int i = 0; i < q.quantidadeCampos(); ++i)
                l << q.campo(i).asString();
            r << l.join('|');
        }
        return r;
    }
    QStringList linhaDaGrade(int linha)
    {
        QStringList r;
        for (int c = 0; c < janela->grade().columnCount(); ++c)
            r << (janela->grade().item(linha, c) ? janela->grade().item(linha, c)->text() : QString());
        return r;
    }

    BancoTeste db = BancoTeste::suite();
    Tdm dm;
    MensageiroGravador gravador;
    std::unique_ptr<TFrmCadastro> janela;
    QStringList perguntas;
    bool resposta = false;
    QStringList escolhas;
    int entidade = 0;
    int pesquisasEmpresa = 0;
};

TEST_F(CadastroSuplementar, ConfirmChecksEachFieldInOrderThenSaves)
{
    // Confirmar and the searches stay disabled until Inserir starts an edit.
    EXPECT_FALSE(w("btnConfirmar")->isEnabled());
    EXPECT_FALSE(w("btnPesquisa1")->isEnabled());
    clica("btnInserir");
    EXPECT_TRUE(janela->editando());
    EXPECT_FALSE(w("btnInserir")->isEnabled());

    // Each step fills one more field; Confirmar names the first one missing.
    struct Passo {
        std::function<void()> preenche;
        const char* mensagem;
    };
    const Passo passos[] = {
        {[] {}, "Sequência deve ser informado!"},
        {[&] { w<QLineEdit>("SEQUENCIA")->setText("1"); }, "Entidade deve ser informada!"},
        {[&] { clica("btnEntidade"); },
         "Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!"},
        {[&] {
             escolhas << "ANA";
             clica("btnPesquisa1");
         },
         "Informações do Titular Responsável pelo ente jurisdicionado na época das Informações deve ser "
         "informado!"},
        {[&] {
             escolhas << "BRUNO";
             clica("btnPesquisa2");
         },
         "Informações da Empresa Prestadora do Serviço de Informática deve ser informado!"},
        {[&] {
             escolhas << "CENTRO";
             clica("btnPesquisa3");
         },
         "Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!"},
        {[&] {
             escolhas << "DANIEL";
             clica("btnPesquisa4");
         },
         "Informações  do Responsável pela geração dos Dados e Informações deve ser informado!"},
        {[&] {
             escolhas << "EVA";
             clica("btnPesquisa5");
         },
         "Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!"},
        {[&] {
             escolhas << "FABIO";
             clica("btnPesquisa6");
         },
         "Informações do Responsável pelo Controle Interno deve ser informado!"},
    };
    for (const Passo& p : passos) {
        p.preenche();
        clica("btnConfirmar");
        EXPECT_EQ(ultima(), QString::fromUtf8(p.mensagem));
        // Each refusal comes with the title "Atenção", and the form stays in editing.
        EXPECT_EQ(gravador.mensagens.last().titulo, QStringLiteral("Atenção"));
        EXPECT_TRUE(janela->editando());
    }
    // No refused attempt wrote a row.
    EXPECT_TRUE(tabela().isEmpty());

    escolhas << "GINA";
    clica("btnPesquisa7");
    w<QLineEdit>("OBS30")->setText("OBSERVACAO CURTA");
    // The message count is kept, to show that a successful Confirmar adds no message.
    const int mensagens = int(gravador.mensagens.size());
    clica("btnConfirmar");
    EXPECT_EQ(gravador.mensagens.size(), mensagens);
    EXPECT_FALSE(janela->editando());
    // The seven codes are saved as 10 to 16 in field order, and the empty OBS stays empty.
    EXPECT_EQ(tabela(), QStringList{"1|1|10|11|12|13|14|15|16|OBSERVACAO CURTA|"});
    // The grid joins in the entity name and each creditor's name, and for some fields also the
    // creditor's CARGO.
    EXPECT_EQ(linhaDaGrade(0),
              (QStringList{"1", "1", "PREFEITURA", "ANA PREFEITA", "PREFEITA", "BRUNO EX PREFEITO",
                           "PREFEITO", "CENTRO DE DADOS LTDA", "DANIEL TECNICO", "EVA GERENTE", "GERENTE",
                           "FABIO CONTADOR", "GINA AUDITORA", "AUDITORA"}));
    EXPECT_EQ(janela->findChild<QLineEdit*>("CODIF_CONTABILISTA")->text(), "15");
}

TEST_F(CadastroSuplementar, ACodeThatIsNotACreditorIsNotSaved)
{
    // Code 99 matches no DESFOR row.
    db.linha("TCERS_CADASTRO", {{"SEQUENCIA", 5},
                                {"EMPRESA", 1},
                                {"CODIF_RESPENTE", 10},
                                {"CODIF_RESPENTE_EPOCA", 11},
                                {"CODIF_EMPRESA_PREST", 12},
                                {"CODIF_RESPEMP_PREST", 99},
                                {"CODIF_RESPGERADADOS", 14},
                                {"CODIF_CONTABILISTA", 15},
                                {"CODIF_CONTRINT", 16}});
    // A new window is made so that it loads the inserted row; it is not given the fixture's
    // question or dialog hooks.
    janela = std::make_unique<TFrmCadastro>(dm, gravador);
    janela->show();
    const QStringList antes = tabela();
    clica("btnAlterar");
    w<QLineEdit>("OBS30")->setText("MUDOU");
    clica("btnConfirmar");
    // The refusal names both the unknown code and the field that holds it.
    EXPECT_EQ(ultima(),
              QStringLiteral("O código 99 informado em \"Responsável pela Empresa Prestadora do Serviço "
                             "de Informática\" não é de um fornecedor cadastrado!"));
    EXPECT_TRUE(janela->editando());
    EXPECT_EQ(tabela(), antes);

    // Cancelar drops the edit, so the OBS30 field is empty again and the table is unchanged.
    clica("btnCancelar");
    EXPECT_FALSE(janela->editando());
    EXPECT_EQ(w<QLineEdit>("OBS30")->text(), "");
    EXPECT_EQ(tabela(), antes);
}

TEST_F(CadastroSuplementar, LeavingTheEntityField)
{
    clica("btnInserir");
    // An unknown code is cleared and the search opens.
    entidade = -1;
    w<QLineEdit>("EMPRESA")->setText("77");
    // saiEmpresa is called directly, as leaving the field would call it.
    janela->saiEmpresa();
    EXPECT_EQ(w<QLineEdit>("EMPRESA")->text(), "");
    EXPECT_EQ(pesquisasEmpresa, 1);
    // An entity without a type is kept, with a warning.
    w<QLineEdit>("EMPRESA")->setText("2");
    janela->saiEmpresa();
    EXPECT_EQ(w<QLineEdit>("EMPRESA")->text(), "2");
    // A known code opens no search, even when its entity has no type.
    EXPECT_EQ(pesquisasEmpresa, 1);
    ASSERT_FALSE(gravador.mensagens.isEmpty());
    EXPECT_EQ(gravador.mensagens.last().titulo, QStringLiteral("Geração de Arquivos Texto Interrompido!!!"));
    EXPECT_EQ(ultima(), QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu "
                                       "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE "
                                       "ENTIDADE\""));
}

TEST_F(CadastroSuplementar, DeletingAsksAndARefusalKeepsTheRow)
{
    for (int seq : {1, 2})
        db.linha("TCERS_CADASTRO", {{"SEQUENCIA", seq},
                                    {"EMPRESA", 1},
                                    {"CODIF_RESPENTE", 10},
                                    {"CODIF_RESPENTE_EPOCA", 11},
                                    {"CODIF_EMPRESA_PREST", 12},
                                    {"CODIF_RESPEMP_PREST", 13},
                                    {"CODIF_RESPGERADADOS", 14},
                                    {"CODIF_CONTABILISTA", 15},
                                    {"CODIF_CONTRINT", 16}});
    // The exception and trigger make the database refuse to delete sequence 1 and only that row.
    db.executa("CREATE EXCEPTION E_FICA 'registro protegido'");
    db.executa(
        "CREATE TRIGGER T_FICA FOR TCERS_CADASTRO BEFORE DELETE AS BEGIN "
        "IF (OLD.SEQUENCIA = 1) THEN EXCEPTION E_FICA; END");
    // A new window loads both rows, and its question handler is set again because a new window
    // lacks the fixture's.
    janela = std::make_unique<TFrmCadastro>(dm, gravador);
    janela->setPergunta([this](const QString& titulo, const QString& texto) {
        perguntas << titulo + ": " + texto;
        return resposta;
    });
    janela->show();
    ASSERT_EQ(janela->grade().rowCount(), 2);

    clica("btnExcluir");  // answered No
    EXPECT_EQ(perguntas, QStringList{"Aviso: Deseja excluir Registro ?"});
    EXPECT_EQ(tabela().size(), 2);

    resposta = true;
    // The current row is the first one, sequence 1, so the trigger refuses the deletion and the
    // error text is shown.
    clica("btnExcluir");  // row 1: refused
    EXPECT_TRUE(ultima().contains("registro protegido")) << ultima().toStdString();
    EXPECT_EQ(tabela().size(), 2);
    EXPECT_EQ(janela->grade().rowCount(), 2);

    // Grid row 1 holds sequence 2, which the trigger lets go.
    janela->grade().setCurrentCell(1, 0);
    clica("btnExcluir");
    EXPECT_EQ(tabela().size(), 1);
    EXPECT_EQ(janela->grade().rowCount(), 1);
    // Once the deleted row is gone, the form shows the remaining sequence 1.
    EXPECT_EQ(w<QLineEdit>("SEQUENCIA")->text(), "1");
}

}  // namespace
