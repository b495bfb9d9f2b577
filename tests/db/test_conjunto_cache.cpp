// Cached result sets: searching, ordering, filtering, editing and writing back.

#include "db/conexao.h"
#include "db/conjunto_cache.h"
#include "db/consulta.h"
#include "db/comando.h"
#include "db/erro_banco.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {

const QString kDdl = QStringLiteral(
    "CREATE TABLE UNID (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA VARCHAR(6),\n"
    "  VALOR NUMERIC(15,2), CONSTRAINT CK_UNID_VALOR CHECK (VALOR IS NULL OR VALOR >= 0));\n");

class ConjuntoCacheTest : public ::testing::Test {
protected:
    ConjuntoCacheTest() : db(kDdl), cx(db.config())
    {
        db.linha("UNID", {{"CODIGO", 3}, {"NOME", "Metro"}, {"SIGLA", "M"}});
        db.linha("UNID", {{"CODIGO", 1}, {"NOME", "Quilograma"}, {"SIGLA", "KG"}});
        db.linha("UNID", {{"CODIGO", 2}, {"NOME", "Litro"}, {"SIGLA", "L"}});
    }
    QString nomeNoBanco(int codigo)
    {
        Consulta q(cx);
        q.abre("SELECT NOME FROM UNID WHERE CODIGO = ?", {codigo});
        return q.eof() ? QStringLiteral("<none>") : q.campo("NOME").asString();
    }
    BancoTeste db;
    Conexao cx;
};

TEST_F(ConjuntoCacheTest, LocatesSortsAndFilters)
{
    ConjuntoCache cds(&cx, "cdsUnid");
    cds.abre("SELECT * FROM UNID");
    EXPECT_EQ(cds.quantidade(), 3);

    EXPECT_TRUE(cds.localiza({"NOME"}, {"LITRO"}));  // case-insensitive by default
    EXPECT_EQ(cds.inteiro(u"CODIGO"), 2);
    EXPECT_FALSE(cds.localiza({"NOME"}, {"LITRO"}, false));
    EXPECT_TRUE(cds.localiza({"NOME"}, {"quilo"}, true, true));
    EXPECT_EQ(cds.texto(u"SIGLA"), QStringLiteral("KG"));
    EXPECT_TRUE(cds.localiza({"CODIGO", "SIGLA"}, {"3", "m"}));  // text converted to the column's type

    cds.setCamposIndice("CODIGO");
    QStringList ordem;
    for (cds.primeiro(); !cds.eof(); cds.proximo())
        ordem << cds.texto(u"SIGLA");
    EXPECT_EQ(ordem, QStringList({"KG", "L", "M"}));
    EXPECT_TRUE(cds.achaChave({2}));
    EXPECT_EQ(cds.texto(u"NOME"), QStringLiteral("Litro"));
    EXPECT_FALSE(cds.achaChave({9}));

    cds.setCamposIndice("NOME", true);
    cds.primeiro();
    EXPECT_EQ(cds.texto(u"NOME"), QStringLiteral("Quilograma"));

    cds.setFiltro([](const ConjuntoCache& c) { return c.inteiro(u"CODIGO") >= 2; });
    EXPECT_EQ(cds.quantidade(), 2);
    cds.setFiltro(nullptr);
    EXPECT_EQ(cds.quantidade(), 3);

    EXPECT_THROW(cds.valor(u"NADA"), ErroConjunto);
    EXPECT_THROW(cds.setValor(u"NOME", "x"), ErroConjunto);  // not editing
}

TEST_F(ConjuntoCacheTest, AppliesEditsInsertsAndDeletes)
{
    ConjuntoCache cds(&cx, "cdsUnid");
    cds.abre("SELECT * FROM UNID");
    ASSERT_TRUE(cds.localiza({"CODIGO"}, {1}));
    cds.edita();
    cds.setValor(u"NOME", "Quilo");
    cds.setValor(u"VALOR", "12,5");
    cds.grava();
    cds.insere();
    cds.setValor(u"CODIGO", 4);
    cds.setValor(u"NOME", "Caixa");
    cds.grava();
    ASSERT_TRUE(cds.localiza({"CODIGO"}, {3}));
    cds.exclui();
    EXPECT_EQ(cds.alteracoesPendentes(), 3);

    EXPECT_EQ(cds.aplicaAtualizacoes(0), 0);
    EXPECT_EQ(cds.alteracoesPendentes(), 0);
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("Quilo"));
    EXPECT_EQ(nomeNoBanco(4), QStringLiteral("Caixa"));
    EXPECT_EQ(nomeNoBanco(3), QStringLiteral("<none>"));
    Consulta q(cx);
    q.abre("SELECT VALOR FROM UNID WHERE CODIGO = 1");
    EXPECT_EQ(q.campo("VALOR").asDecimal(), (Decimal{1250, 2}));
}

TEST_F(ConjuntoCacheTest, RefusedRowsAreCountedAndReported)
{
    ConjuntoCache cds(&cx, "cdsUnid");
    QStringList erros;
    cds.setAoErroReconciliacao([&](const QString& e) { erros << e; });
    cds.abre("SELECT * FROM UNID");
    cds.setCamposIndice("CODIGO");
    cds.achaChave({1});
    cds.edita();
    cds.setValor(u"VALOR", -1);  // refused by the check constraint
    cds.grava();
    cds.achaChave({2});
    cds.edita();
    cds.setValor(u"NOME", "Litros");
    cds.grava();

    EXPECT_EQ(cds.aplicaAtualizacoes(-1), 1);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("CK_UNID_VALOR")) << erros[0].toStdString();
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Litros"));  // no limit: the good row is kept
    EXPECT_EQ(cds.alteracoesPendentes(), 1);              // the refused one stays pending
}

TEST_F(ConjuntoCacheTest, AllValuesConditionNoticesAChangeByAnotherUser)
{
    ConjuntoCache cds(&cx, "cdsUnid");
    cds.setModoAtualizacao(ModoAtualizacao::TodosValores);
    int falhas = 0;
    cds.setAoErroReconciliacao([&](const QString&) { ++falhas; });
    cds.abre("SELECT * FROM UNID");
    Conexao outra(db.config());
    Comando(outra).executa("UPDATE UNID SET SIGLA = 'KGS' WHERE CODIGO = 1");

    cds.localiza({"CODIGO"}, {1});
    cds.edita();
    cds.setValor(u"NOME", "Quilo");
    cds.grava();
    EXPECT_EQ(cds.aplicaAtualizacoes(-1), 1);
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("Quilograma"));

    // The key-only condition writes over the other user's row.
    ConjuntoCache porChave(&cx, "cdsUnid");
    porChave.abre("SELECT * FROM UNID WHERE CODIGO = 1");
    Comando(outra).executa("UPDATE UNID SET SIGLA = 'K' WHERE CODIGO = 1");
    porChave.edita();
    porChave.setValor(u"NOME", "Quilo");
    EXPECT_EQ(porChave.aplicaAtualizacoes(0), 0);
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("Quilo"));
}

TEST(ConjuntoCacheMemoria, BuiltFromFieldDefinitions)
{
    ConjuntoCache cds(nullptr, "cdsXML_Erros");
    cds.defineCampos(
        {{"SEQ", TipoCampo::Inteiro}, {"TIPO", TipoCampo::Texto, 30}, {"ID", TipoCampo::Texto, 20}});
    cds.criaConjunto();
    EXPECT_TRUE(cds.vazio());
    for (int i = 1; i <= 3; ++i) {
        cds.insere();
        cds.setValor(u"SEQ", i);
        cds.setValor(u"TIPO", i == 2 ? "EMPENHO" : "DECRETO");
        cds.setValor(u"ID", QString::number(10 * i));
        cds.grava();
    }
    EXPECT_EQ(cds.quantidade(), 3);
    EXPECT_TRUE(cds.localiza({"TIPO", "ID"}, {"empenho", "20"}));
    EXPECT_EQ(cds.inteiro(u"SEQ"), 2);
    cds.esvazia();
    EXPECT_EQ(cds.quantidade(), 0);
}

}  // namespace
