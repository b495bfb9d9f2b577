// The budget-unit relationship windows offscreen, on a small database with
// the suite's schema and a real foreign key on the revenue allocations.

#include "app/gui/aplicacao.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "maintenance/grade_edicao.h"
#include "maintenance/relaciona_uni_orcam.h"
#include "tests/maintenance/grade_teste.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Defined with the search windows' tests.
void PrintTo(const QString& texto, std::ostream* saida);
// Defined in test_pesquisas.cpp, so both files must be linked into the same test program.
void PrintTo(const QStringList& l, std::ostream* os);

namespace {

// Chooses which of the three relationship windows abre builds.
enum class Tipo { Unidades, Receitas, Entidades };

// Fixture rebuilt for each test. Its units, entities and revenue allocations mix filled, null and
// empty codes, which the unfilled filter and the save paths depend on.
class Relacionamentos : public ::testing::Test {
protected:
    Relacionamentos()
    {
        db.linha("CADCLI", {{"MEXER", "2017"},
                            {"EMPRESA", 1},
                            {"CLNT1", "MUNICIPIO DE VALE VERDE"},
                            {"ENDERE", "RUA DAS FLORES, 100"},
                            {"CGC", "12.345.678/0001-90"}});
        // CODTCE values cover null, filled and empty. Only four names are listed in the tests, so
        // the power 99 unit is never shown.
        const struct {
            int poder;
            const char *orgao, *unidade, *nome;
            QVariant codtce;
        } unidades[] = {{2, "04", "02", "DIVIDA ATIVA", QVariant()},
                        {1, "01", "01", "CAMARA", "02"},
                        {2, "04", "01", "FAZENDA", "01"},
                        {2, "05", "01", "ENSINO", ""},
                        {99, "99", "01", "EXTRAORCAMENTARIA", "01"}};
        for (const auto& u : unidades)
            db.linha(
                "TABUNIDADE",
                {{"PODER", u.poder},
                 {"ORGAO", u.orgao},
                 {"UNIDADE", u.unidade},
                 {"CODLO", QStringLiteral("%1%2%3").arg(u.poder, 2, 10, QChar(u'0')).arg(u.orgao, u.unidade)},
                 {"NOME", u.nome},
                 {"CODTCE", u.codtce}});
        // Entity 1 is filled, entity 2 is null and entity 3 is empty, so entities 2 and 3 are the
        // unfilled ones.
        db.linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}, {"TIPO_TCE4", "0401"}});
        db.linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"TIPO", 2}});
        db.linha("TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "FUNDO"}, {"TIPO", 5}, {"TIPO_TCE4", ""}});
        // The court's units that a revenue may name: a real foreign key.
        db.executa("CREATE TABLE UNIORC_TCE (CODIGO VARCHAR(4) NOT NULL PRIMARY KEY)");
        // The revenue window's legend expects these four codes, named after the units seeded above
        // with the same organ and unit.
        for (const char* c : {"0101", "0401", "0402", "0501"})
            db.linha("UNIORC_TCE", {{"CODIGO", c}});
        // With this key, a save with an unknown code such as 0999 is refused by the database
        // itself.
        db.executa(
            "ALTER TABLE RECDIS ADD CONSTRAINT FK_RECDIS_UNIORC FOREIGN KEY (TIPO_TCE) "
            "REFERENCES UNIORC_TCE (CODIGO)");
        // Allocations 1 and 4 belong to entity 1 and have unit 0401; 2 and 3 have none. Allocation
        // 3 is the only one of entity 2, which the replication test relies on.
        const struct {
            int ficha, empresa;
            const char* codre;
            QVariant unidade;
        } fichas[] = {{1, 1, "1112", "0401"},
                      {2, 1, "1113", QVariant()},
                      {3, 2, "1720", QVariant()},
                      {4, 1, "1910", "0401"}};
        for (const auto& f : fichas)
            db.linha(
                "RECDIS",
                {{"FICHA", f.ficha}, {"EMPRESA", f.empresa}, {"CODRE", f.codre}, {"TIPO_TCE", f.unidade}});
        db.linha("RECTAB", {{"CODRE", "1112"}, {"NOMRE", "IMPOSTOS"}, {"VALIDO", "S"}});
        db.linha("RECTAB", {{"CODRE", "1113"}, {"NOMRE", "TAXAS"}, {"VALIDO", "S"}});
        // 1720 is not valid, so its name shows empty in the grid.
        db.linha("RECTAB", {{"CODRE", "1720"}, {"NOMRE", "TRANSFERENCIAS"}, {"VALIDO", "N"}});
        db.linha("RECTAB", {{"CODRE", "1910"}, {"NOMRE", "MULTAS"}, {"VALIDO", "S"}});

        dm.Conexao.setConfig(db.config());
        app()->setMensageiro(&gravador);
    }
    ~Relacionamentos() override { app()->setMensageiro(nullptr); }

    static AplicacaoRor* app() { return static_cast<AplicacaoRor*>(QCoreApplication::instance()); }

    // Replaces any open window. Its question hook records each text and answers with the front of
    // respostas, or No when respostas is empty.
    JanelaRelacionamento& abre(Tipo tipo)
    {
        switch (tipo) {
            case Tipo::Unidades:
                janela = std::make_unique<TFrmRelacionaUniOrcam>(dm, gravador);
                break;
            case Tipo::Receitas:
                janela = std::make_unique<TFrmRelacionaRecUniOrcam>(dm, gravador);
                break;
            case Tipo::Entidades:
                janela = std::make_unique<TFrmRelacionaEntUniOrcam>(dm, gravador);
                break;
        }
        janela->setPergunta([this](const QString&, const QString& texto) {
            perguntas << texto;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        });
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return *janela;
    }
    void clica(const char* nome)
    {
        auto* b = janela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : gravador.mensagens)
            t << m.texto;
        return t;
    }
    // First column of the first row, trimmed; "<null>" when there is no row or the value is null.
    QString noBanco(const QString& sql)
    {
        Consulta q(dm.Conexao);
        q.abre(sql);
        return q.eof() || q.campo(0).isNull() ? QStringLiteral("<null>") : q.campo(0).asString().trimmed();
    }

    BancoTeste db = BancoTeste::suite();
    Tdm dm;
    MensageiroGravador gravador;
    std::unique_ptr<JanelaRelacionamento> janela;
    QStringList perguntas;
    QList<bool> respostas;
};

TEST_F(Relacionamentos, EachWindowListsItsRowsAndTheCheckBoxShowsOnlyTheUnfilled)
{
    struct Caso {
        Tipo tipo;
        const char* caption;
        const char* chave;  // a column that tells the rows apart
        QStringList todas;
        QStringList naoPreenchidas;
    };
    const Caso casos[] = {
        {Tipo::Unidades,
         "  Relacionamento dos Códigos da Unidade Orçamentária com os Códigos do SIAPC",
         "NOME",
         {"CAMARA", "FAZENDA", "DIVIDA ATIVA", "ENSINO"},
         {"DIVIDA ATIVA", "ENSINO"}},
        {Tipo::Receitas,
         "  Relacionamento dos Códigos da Receita com suas Respectivas Unidades Orçamentárias",
         "FICHA",
         {"1", "2", "3", "4"},
         {"2", "3"}},
        {Tipo::Entidades,
         "  Relacionamento das Entidades com suas Respectivas Unidades Orçamentárias",
         "EMPRESA",
         {"1", "2", "3"},
         {"2", "3"}},
    };
    // Toggling the check box twice must return the full listing, with no message along the way.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        JanelaRelacionamento& j = abre(c.tipo);
        EXPECT_EQ(j.windowTitle(), QString::fromUtf8(c.caption));
        auto* check = j.findChild<QCheckBox*>("CheckVazios");
        EXPECT_EQ(check->text(), QStringLiteral("Mostrar Somente os NÃO preenchidos"));
        EXPECT_EQ(Coluna(j.grade(), c.chave), c.todas);
        check->click();
        EXPECT_EQ(Coluna(j.grade(), c.chave), c.naoPreenchidas);
        check->click();
        EXPECT_EQ(Coluna(j.grade(), c.chave), c.todas);
        EXPECT_TRUE(gravador.mensagens.isEmpty());
    }
}

// The unit window's legend has twelve kinds, 01 to 12.
TEST_F(Relacionamentos, LegendsAndTheRevenueNameLookup)
{
    JanelaRelacionamento& unidades = abre(Tipo::Unidades);
    ASSERT_EQ(unidades.legendaLista().count(), 12);
    EXPECT_EQ(unidades.legendaLista().item(0)->text(), QStringLiteral("01 - Prefeitura Municipal"));
    EXPECT_EQ(unidades.legendaLista().item(11)->text(), QStringLiteral("12 - Outras"));

    JanelaRelacionamento& receitas = abre(Tipo::Receitas);
    QStringList legenda;
    for (int i = 0; i < receitas.legendaLista().count(); ++i)
        legenda << receitas.legendaLista().item(i)->text();
    EXPECT_EQ(legenda,
              QStringList({"0101 - CAMARA", "0401 - FAZENDA", "0402 - DIVIDA ATIVA", "0501 - ENSINO"}));
    // Only the valid codes of the chart give a name.
    EXPECT_EQ(Coluna(receitas.grade(), "NOMRE"), QStringList({"IMPOSTOS", "TAXAS", "", "MULTAS"}));
}

// 13 is refused at once: the cell goes back to its stored 01 and nothing stays pending. 04 is kept
// only in the grid until OK writes it. After OK the transaction is closed and the window stays
// open.
TEST_F(Relacionamentos, AnIdentifierOutsideOneToTwelveIsRefusedAndAValidOneIsSavedWithOk)
{
    JanelaRelacionamento& j = abre(Tipo::Unidades);
    const int fazenda = Linha(j.grade(), "NOME", "FAZENDA");
    const int codtce = j.modelo().colunaDoCampo("CODTCE");

    Digita(j.grade(), fazenda, codtce, "13");
    ASSERT_EQ(textos(), QStringList{"Intervalo de valor permitido é de: \"01\" à \"12\"!"});
    EXPECT_EQ(gravador.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(Coluna(j.grade(), "CODTCE")[fazenda], QStringLiteral("01"));
    EXPECT_EQ(j.CdsGrid().alteracoesPendentes(), 0);

    gravador.mensagens.clear();
    Digita(j.grade(), fazenda, codtce, "04");
    EXPECT_EQ(Coluna(j.grade(), "CODTCE")[fazenda], QStringLiteral("04"));
    EXPECT_EQ(noBanco("SELECT CODTCE FROM TABUNIDADE WHERE ORGAO = '04' AND UNIDADE = '01'"), "01");
    clica("btnOK");
    EXPECT_EQ(textos(), QStringList{"Alteração Salva Com Sucesso!"});
    EXPECT_EQ(noBanco("SELECT CODTCE FROM TABUNIDADE WHERE ORGAO = '04' AND UNIDADE = '01'"), "04");
    EXPECT_FALSE(dm.Conexao.emTransacao());
    EXPECT_TRUE(j.isVisible());  // the window stays open

    // Nothing pending: OK commits nothing and says the same.
    gravador.mensagens.clear();
    clica("btnOK");
    EXPECT_EQ(textos(), QStringList{"Alteração Salva Com Sucesso!"});
    EXPECT_FALSE(dm.Conexao.emTransacao());
}

// 0400 is refused before any question. 0402 triggers the replication question. Answering No, from
// the empty respostas, leaves the value unsaved until OK, and allocation 1 keeps 0401.
TEST_F(Relacionamentos, ARevenueUnitMustBeAnalyticAndMayBeCopiedToTheWholeEntity)
{
    JanelaRelacionamento& j = abre(Tipo::Receitas);
    const int coluna = j.modelo().colunaDoCampo("TIPO_TCE");
    const int ficha2 = Linha(j.grade(), "FICHA", "2");

    Digita(j.grade(), ficha2, coluna, "0400");
    EXPECT_EQ(textos(), QStringList{"A Unidade Orçamentária deve ser analítica!"});
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(Coluna(j.grade(), "TIPO_TCE")[ficha2], QString());

    // No: only this row changes, and only when OK is pressed.
    gravador.mensagens.clear();
    Digita(j.grade(), ficha2, coluna, "0402");
    EXPECT_EQ(perguntas,
              QStringList{"Deseja replicar a Unidade Orçamentária para outras Receitas da mesma entidade?"});
    EXPECT_EQ(noBanco("SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 2"), "<null>");
    clica("btnOK");
    EXPECT_EQ(noBanco("SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 2"), "0402");
    EXPECT_EQ(noBanco("SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 1"), "0401");

    // Yes: every allocation of the entity gets the unit at once; an edit of
    // another entity's row, not saved yet, survives the reload.
    const int ficha3 = Linha(j.grade(), "FICHA", "3");
    // The first answer (No) is for allocation 3 of entity 2. The second (Yes) makes 0501 be
    // written to every row of entity 1 straight away, without OK.
    respostas = {false, true};
    Digita(j.grade(), ficha3, coluna, "0101");
    Digita(j.grade(), Linha(j.grade(), "FICHA", "4"), coluna, "0501");
    // Lets any queued work from the replication finish before the database and the grid are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(noBanco("SELECT LIST(DISTINCT TIPO_TCE) FROM RECDIS WHERE EMPRESA = 1"), "0501");
    // After the reload, allocation 3's unsaved 0101 is still in the grid and still pending, and
    // the current cell is back on allocation 4.
    EXPECT_EQ(Coluna(j.grade(), "TIPO_TCE"), QStringList({"0501", "0501", "0101", "0501"}));
    EXPECT_EQ(noBanco("SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 3"), "<null>");
    EXPECT_EQ(j.CdsGrid().alteracoesPendentes(), 1);
    EXPECT_EQ(j.grade().currentIndex(), j.modelo().index(Linha(j.grade(), "FICHA", "4"), coluna));
}

TEST_F(Relacionamentos, ARefusedRowLosesNoEditAndIsNamedAndMarked)
{
    struct Caso {
        Tipo tipo;
        const char* chave;
        const char* certa;     // row whose edit the database accepts
        const char* recusada;  // row whose edit it refuses
        const char* valorCerto;
        const char* valorRecusado;
        const char* correcao;
        const char* linhaNomeada;
        const char* traducao;     // part of the translated database error
        const char* conferencia;  // statement reading the two rows' codes back
    };
    // Entities: 01011 is longer than the column and draws the generic translated message.
    // Revenues: 0999 is not in UNIORC_TCE and is reported as the foreign key error.
    const Caso casos[] = {
        // A code longer than the column.
        {Tipo::Entidades, "EMPRESA", "3", "2", "1201", "01011", "0101", "Empresa 2 (CAMARA)",
         "Ocorreram Problemas...",
         "SELECT LIST(COALESCE(TIPO_TCE4, '-'), ',') FROM (SELECT TIPO_TCE4 FROM TABEMPRESA ORDER BY "
         "EMPRESA)"},
        // A unit the court's table does not have (foreign key).
        {Tipo::Receitas, "FICHA", "3", "2", "0101", "0999", "0501", "Ficha 2 (receita 1113, entidade 1)",
         "Erro de chave estrangeira:FK_RECDIS_UNIORC",
         "SELECT LIST(COALESCE(TIPO_TCE, '-'), ',') FROM (SELECT TIPO_TCE FROM RECDIS ORDER BY FICHA)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhaNomeada);
        JanelaRelacionamento& j = abre(c.tipo);
        // The entity window edits TIPO_TCE4; the other two edit TIPO_TCE.
        const QString campo =
            c.tipo == Tipo::Entidades ? QStringLiteral("TIPO_TCE4") : QStringLiteral("TIPO_TCE");
        const int coluna = j.modelo().colunaDoCampo(campo);
        // The save is all or nothing. Even the accepted row must not reach the database, so the
        // codes are read before and compared after.
        const QString antes = noBanco(c.conferencia);
        gravador.mensagens.clear();
        Digita(j.grade(), Linha(j.grade(), c.chave, c.certa), coluna, c.valorCerto);
        Digita(j.grade(), Linha(j.grade(), c.chave, c.recusada), coluna, c.valorRecusado);
        clica("btnOK");

        // Nothing written, no transaction left open.
        EXPECT_EQ(noBanco(c.conferencia), antes);
        EXPECT_FALSE(dm.Conexao.emTransacao());
        // Both edits still in the grid; the refused row marked and current.
        const int certa = Linha(j.grade(), c.chave, c.certa);
        const int recusada = Linha(j.grade(), c.chave, c.recusada);
        EXPECT_EQ(Coluna(j.grade(), campo)[certa], QString::fromLatin1(c.valorCerto));
        EXPECT_EQ(Coluna(j.grade(), campo)[recusada], QString::fromLatin1(c.valorRecusado));
        // Both edits stay pending, but only the refused row carries an error. It is drawn in dark
        // red (170, 0, 0) and made the current row.
        EXPECT_EQ(j.CdsGrid().alteracoesPendentes(), 2);
        EXPECT_TRUE(j.CdsGrid().erroNaLinha(certa).isEmpty());
        EXPECT_FALSE(j.CdsGrid().erroNaLinha(recusada).isEmpty());
        EXPECT_EQ(j.grade().currentIndex().row(), recusada);
        EXPECT_EQ(j.modelo().data(j.modelo().index(recusada, 0), Qt::ForegroundRole).value<QColor>(),
                  QColor(170, 0, 0));
        // The database's words, translated, then which row.
        ASSERT_EQ(gravador.mensagens.size(), 2) << textos().join(" | ").toStdString();
        EXPECT_TRUE(gravador.mensagens[0].texto.contains(QString::fromUtf8(c.traducao)))
            << gravador.mensagens[0].texto.toStdString();
        EXPECT_EQ(gravador.mensagens[1].texto,
                  QStringLiteral("Alteração Não Salva!\r\rO banco de dados recusou a linha:\r   ") +
                      QString::fromUtf8(c.linhaNomeada) +
                      QStringLiteral("\r\rNada foi gravado. As alterações continuam na tela: corrija a linha "
                                     "marcada e clique em OK novamente."));

        // Corrected, both are saved together.
        gravador.mensagens.clear();
        // Correcting only the refused row is enough: one OK then writes both edits and clears the
        // row's error.
        Digita(j.grade(), recusada, coluna, c.correcao);
        clica("btnOK");
        EXPECT_EQ(textos(), QStringList{"Alteração Salva Com Sucesso!"});
        EXPECT_EQ(j.CdsGrid().alteracoesPendentes(), 0);
        EXPECT_TRUE(j.CdsGrid().erroNaLinha(recusada).isEmpty());
        const QString depois = noBanco(c.conferencia);
        EXPECT_TRUE(depois.contains(QString::fromLatin1(c.valorCerto))) << depois.toStdString();
        EXPECT_TRUE(depois.contains(QString::fromLatin1(c.correcao))) << depois.toStdString();
    }
}

// ENSINO's stored code is empty, so the filter keeps it visible even with 03 typed in. No question
// is asked, and the edit survives the filter being switched on and off.
TEST_F(Relacionamentos, FilteringKeepsUnsavedEditsAndAsksBeforeHidingAny)
{
    JanelaRelacionamento& j = abre(Tipo::Unidades);
    const int codtce = j.modelo().colunaDoCampo("CODTCE");
    auto* check = j.findChild<QCheckBox*>("CheckVazios");

    // An edit of an unfilled row stays through both filters.
    Digita(j.grade(), Linha(j.grade(), "NOME", "ENSINO"), codtce, "03");
    check->click();
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(Coluna(j.grade(), "CODTCE"), QStringList({"", "03"}));
    check->click();
    EXPECT_EQ(Coluna(j.grade(), "CODTCE"), QStringList({"02", "01", "", "03"}));

    // An edit of a filled row would be hidden: the user is asked; No keeps all.
    Digita(j.grade(), Linha(j.grade(), "NOME", "CAMARA"), codtce, "12");
    respostas = {false};
    check->click();
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(Coluna(j.grade(), "CODTCE"), QStringList({"12", "01", "", "03"}));
    EXPECT_EQ(j.CdsGrid().alteracoesPendentes(), 2);

    respostas = {true};
    check->click();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(Coluna(j.grade(), "CODTCE"), QStringList({"", "03"}));
    EXPECT_EQ(j.CdsGrid().alteracoesPendentes(), 1);
}

// Row 1 (entity 2) is edited but not saved. The preview hook records the dialog's title and
// rejects it. The report's lines show the unsaved 0101, and entity 3's empty code as an empty
// cell.
TEST_F(Relacionamentos, TheListingShowsTheGridUnderTheClientsHeader)
{
    JanelaRelacionamento& j = abre(Tipo::Entidades);
    Digita(j.grade(), 1, j.modelo().colunaDoCampo("TIPO_TCE4"), "0101");
    QStringList previas;
    j.setAbreDialogo([&](QDialog& d) {
        previas << d.windowTitle();
        return int(QDialog::Rejected);
    });
    clica("btnImprimir");
    EXPECT_EQ(previas.size(), 1);

    const RelatorioRelacionamento r = j.relatorio();
    EXPECT_EQ(r.titulo(), QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA ENTIDADE"));
    EXPECT_EQ(r.linhas(),
              QList<QStringList>({{"1 - PREFEITURA", "0401"}, {"2 - CAMARA", "0101"}, {"3 - FUNDO", ""}}));
    EXPECT_TRUE(gravador.mensagens.isEmpty()) << textos().join(" | ").toStdString();
}

}  // namespace
