// Read queries and commands against a real embedded database.

#include "db/comando.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "db/erro_banco.h"
#include "format/funcoes.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {

const QString kDdl = QStringLiteral(
    "CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(15,2), NOME VARCHAR(40),\n"
    "  SIGLA CHAR(4), DATA DATE, QUANDO TIMESTAMP, TAXA DOUBLE PRECISION, OBS BLOB SUB_TYPE TEXT);\n");

TEST(Consulta, AmountsFormatExactlyFromNumeric)
{
    BancoTeste db(kDdl);
    db.executa("INSERT INTO MOV (ID, VALOR) VALUES (1, 1234.50)");
    db.executa("INSERT INTO MOV (ID, VALOR) VALUES (2, 9999999999999.99)");
    db.executa("INSERT INTO MOV (ID, VALOR) VALUES (3, -1234.50)");
    db.executa("INSERT INTO MOV (ID, VALOR) VALUES (4, 0)");
    db.executa("INSERT INTO MOV (ID, VALOR) VALUES (5, 0.01)");

    struct Caso {
        int id;
        const char* valorFixo;
        const char* campo13;
    };
    const Caso casos[] = {
        {1, "1234,50", "0000000123450"},
        {2, "9999999999999,99", "9999999999999"},  // the field keeps the last 13 digits
        {3, "-1234,50", "0000000123450"},          // the sign never reaches the field
        {4, "0,00", "0000000000000"},
        {5, "0,01", "0000000000001"},
    };
    Conexao cx(db.config());
    Consulta q(cx);
    for (const Caso& c : casos) {
        q.abre("SELECT VALOR FROM MOV WHERE ID = ?", {c.id});
        ASSERT_FALSE(q.eof());
        const Decimal v = q.campo("VALOR").asDecimal();
        EXPECT_EQ(ValorFixo(2, v), QString::fromLatin1(c.valorFixo)) << c.id;
        EXPECT_EQ(CampoValor(ValorFixo(2, v), 13), QString::fromLatin1(c.campo13)) << c.id;
    }
    q.abre("SELECT VALOR FROM MOV WHERE ID = 2");
    EXPECT_EQ(CampoValor(ValorFixo(2, q.campo("VALOR").asDecimal()), 15), QStringLiteral("999999999999999"));
}

TEST(Consulta, ValuesByNameWithTextForms)
{
    BancoTeste db(kDdl);
    db.linha("MOV", {{"ID", 1},
                     {"VALOR", QVariant::fromValue(Decimal{12345, 2})},
                     {"NOME", QStringLiteral("São João d'Oeste – Água")},
                     {"SIGLA", "AB"},
                     {"DATA", QDate(2017, 2, 28)},
                     {"QUANDO", QDateTime(QDate(2017, 3, 1), QTime(13, 45, 10))},
                     {"TAXA", 2.5},
                     {"OBS", QStringLiteral("linha 1\r\nlinha 2 ç")}});
    db.linha("MOV", {{"ID", 2}});

    Conexao cx(db.config());
    Consulta q(cx);
    q.abre("SELECT * FROM MOV ORDER BY ID");
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo("nome").asString(), QStringLiteral("São João d'Oeste – Água"));
    EXPECT_EQ(q.campo("SIGLA").asString(), QStringLiteral("AB  "));  // CHAR keeps its padding
    EXPECT_EQ(q.campo("VALOR").asString(), QStringLiteral("123,45"));
    EXPECT_EQ(q.campo("VALOR").asInteger(), 123);
    EXPECT_EQ(q.campo("DATA").asString(), QStringLiteral("28/02/2017"));
    EXPECT_EQ(q.campo("DATA").asDate(), QDate(2017, 2, 28));
    EXPECT_EQ(q.campo("QUANDO").asString(), QStringLiteral("01/03/2017 13:45:10"));
    EXPECT_DOUBLE_EQ(q.campo("TAXA").asFloat(), 2.5);
    EXPECT_EQ(q.campo("TAXA").asString(), QStringLiteral("2,5"));
    EXPECT_EQ(q.campo("OBS").asString(), QStringLiteral("linha 1\r\nlinha 2 ç"));
    EXPECT_EQ(q.campo("ID").asString(), QStringLiteral("1"));
    q.proximo();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.campo("VALOR").isNull());
    EXPECT_EQ(q.campo("VALOR").asString(), QString());
    EXPECT_EQ(q.campo("DATA").asDate(), QDate());
    q.proximo();
    EXPECT_TRUE(q.eof());

    try {
        q.abre("SELECT ID FROM MOV");
        q.campo("LINHA");
        FAIL() << "a missing column must raise";
    } catch (const ErroConjunto& e) {
        EXPECT_EQ(e.texto(), QStringLiteral("qrAux: Field 'LINHA' not found"));
    }
}

TEST(Consulta, TypedTextTravelsAsParameterOnly)
{
    BancoTeste db(kDdl);
    db.linha("MOV", {{"ID", 1}, {"NOME", "D'OESTE"}});
    db.linha("MOV", {{"ID", 2}, {"NOME", "OUTRO"}});
    Conexao cx(db.config());
    Consulta q(cx);
    q.abre("SELECT ID FROM MOV WHERE UPPER(NOME) LIKE ?", {QStringLiteral("D'OES%")});
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo("ID").asInteger(), 1);
    q.proximo();
    EXPECT_TRUE(q.eof());
    q.abre("SELECT COUNT(*) AS N FROM MOV WHERE NOME = ?", {QStringLiteral("x' OR '1'='1")});
    EXPECT_EQ(q.campo("N").asInteger(), 0);
}

TEST(Consulta, ErrorsCarryTheServerCode)
{
    BancoTeste db(kDdl);
    Conexao cx(db.config());
    Comando cmd(cx);
    cmd.executa("INSERT INTO MOV (ID) VALUES (1)");
    try {
        cmd.executa("INSERT INTO MOV (ID) VALUES (1)");
        FAIL();
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.codigo(), 335544665L);  // unique key violation
        EXPECT_TRUE(e.texto().contains("PRIMARY")) << e.texto().toStdString();
    }
    Consulta q(cx);
    try {
        q.abre("SELECT NADA FROM MOV");
        FAIL();
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.codigo(), 335544569L);  // dynamic SQL error
        EXPECT_TRUE(e.texto().toUpper().contains("COLUMN UNKNOWN")) << e.texto().toStdString();
    }
}

TEST(Comando, AutoCommitsUnlessInsideAnExplicitTransaction)
{
    BancoTeste db(kDdl);
    Conexao cx(db.config());
    Conexao outra(db.config());
    Comando cmd(cx);
    Consulta q(outra);
    auto conta = [&] {
        q.abre("SELECT COUNT(*) AS N FROM MOV");
        return q.campo("N").asInteger();
    };

    EXPECT_EQ(cmd.executa("INSERT INTO MOV (ID) VALUES (1)"), 1u);
    EXPECT_EQ(conta(), 1);  // visible to another connection at once

    cx.iniciaTransacao();
    cmd.executa("INSERT INTO MOV (ID) VALUES (2)");
    EXPECT_EQ(conta(), 1);
    cx.desfaz();
    EXPECT_EQ(conta(), 1);

    cx.iniciaTransacao();
    cmd.executa("INSERT INTO MOV (ID) VALUES (3)");
    cx.confirma();
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(cmd.executa("UPDATE MOV SET NOME = 'X'"), 2u);
}

TEST(Conexao, MissingDatabaseRaises)
{
    ConfigConexao c;
    c.banco = QStringLiteral("/nonexistent/folder/KLAV2017.FDB");
    c.usuario = QStringLiteral("QVRKLAV8");
    Conexao cx(c);
    EXPECT_THROW(cx.conecta(), ErroBanco);
    EXPECT_FALSE(cx.conectada());
}

}  // namespace
