// Amount columns of the types a customer's database may declare for them,
// read as the decimal they hold: exactly for exact numerics, to the digits
// the format holds for binary floats.

#include "db/conexao.h"
#include "db/conjunto_cache.h"
#include "db/consulta.h"
#include "format/funcoes.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {

const QString kDdl = QStringLiteral(
    "CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, N4 NUMERIC(18,4), N2 NUMERIC(18,2),\n"
    "  N0 NUMERIC(18,0), D DOUBLE PRECISION, F FLOAT, I INTEGER);\n");

TEST(Campo, AmountsOfEveryColumnTypeReadAsTheirDecimal)
{
    BancoTeste db(kDdl);
    db.executa(
        "INSERT INTO V (ID, N4, N2, N0, D, F, I) VALUES (1, 10.0040, 10.01, 999999999999999999, 0.1, "
        "1234.56, 7)");
    db.executa("INSERT INTO V (ID, N4, N2, N0, D, F, I) VALUES (2, 10.0040, -0.01, -2, 0.2, 0.1, -7)");
    db.executa("INSERT INTO V (ID, N4, D) VALUES (3, -0.0040, 10000000000000)");
    db.executa("INSERT INTO V (ID, N4, D) VALUES (4, 2.5000, 2.675)");
    db.executa("INSERT INTO V (ID, N4, D) VALUES (5, -2.5000, -10.004)");

    const struct {
        const char* sql;
        Decimal decimal;
        const char* valorFixo;
    } casos[] = {
        {"SELECT N4 FROM V WHERE ID = 1", {100040, 4}, "10,00"},
        {"SELECT SUM(N4) FROM V WHERE ID <= 2", {200080, 4}, "20,01"},  // the cents of the exact sum
        {"SELECT N4 FROM V WHERE ID = 3", {-40, 4}, "0,00"},
        {"SELECT N2 FROM V WHERE ID = 2", {-1, 2}, "-0,01"},
        {"SELECT N0 FROM V WHERE ID = 1", {999999999999999999, 0}, "999999999999999999,00"},
        {"SELECT I FROM V WHERE ID = 2", {-7, 0}, "-7,00"},
        {"SELECT D FROM V WHERE ID = 1", {1, 1}, "0,10"},
        {"SELECT SUM(D) FROM V WHERE ID <= 2", {3, 1}, "0,30"},  // 0.30000000000000004 in binary
        {"SELECT D FROM V WHERE ID = 3", {10000000000000, 0}, "10000000000000,00"},
        {"SELECT D FROM V WHERE ID = 4", {2675, 3}, "2,68"},  // 2.67499999999999982 in binary
        {"SELECT D FROM V WHERE ID = 5", {-10004, 3}, "-10,00"},
        {"SELECT F FROM V WHERE ID = 1", {123456, 2}, "1234,56"},  // 1234.56005859375 in binary
        {"SELECT F FROM V WHERE ID = 2", {1, 1}, "0,10"},
    };
    Conexao cx(db.config());
    Consulta q(cx);
    for (const auto& c : casos) {
        q.abre(QString::fromLatin1(c.sql));
        ASSERT_FALSE(q.eof()) << c.sql;
        const Decimal d = q.campo(0).asDecimal();
        EXPECT_EQ(d, c.decimal) << c.sql << ": " << d.unscaled << "e-" << d.scale;
        EXPECT_EQ(ValorFixo(2, d), QString::fromLatin1(c.valorFixo)) << c.sql;
    }
}

// Whole numbers from exact columns are rounded half away from zero without
// passing through a double, which would lose the last digits of 18.
TEST(Campo, IntegersFromExactColumnsAreExact)
{
    BancoTeste db(kDdl);
    db.executa("INSERT INTO V (ID, N4, N2) VALUES (1, 2.5000, 9999999999999997.49)");
    db.executa("INSERT INTO V (ID, N4, N2) VALUES (2, -2.5000, -9999999999999997.50)");
    db.executa("INSERT INTO V (ID, N4, N2) VALUES (3, 2.4999, 0)");
    const struct {
        const char* sql;
        qint64 esperado;
    } casos[] = {
        {"SELECT N2 FROM V WHERE ID = 1", 9999999999999997},
        {"SELECT N2 FROM V WHERE ID = 2", -9999999999999998},
        {"SELECT N4 FROM V WHERE ID = 1", 3},
        {"SELECT N4 FROM V WHERE ID = 2", -3},
        {"SELECT N4 FROM V WHERE ID = 3", 2},
    };
    Conexao cx(db.config());
    Consulta q(cx);
    for (const auto& c : casos) {
        q.abre(QString::fromLatin1(c.sql));
        ASSERT_FALSE(q.eof()) << c.sql;
        EXPECT_EQ(q.campo(0).asInteger(), c.esperado) << c.sql;
    }
}

// The cached datasets of the maintenance windows keep the same values:
// amounts a double cannot tell apart still sort, a binary float reads as the
// decimal it stands for.
TEST(Campo, CachedRowsKeepAmountsExact)
{
    BancoTeste db(kDdl);
    db.executa("INSERT INTO V (ID, N4, D) VALUES (1, 99999999999999.9999, 10000000000000)");
    db.executa("INSERT INTO V (ID, N4, D) VALUES (2, 99999999999999.9998, 0.1)");
    db.executa("INSERT INTO V (ID, N4, D) VALUES (3, 99999999999999.9997, NULL)");
    Conexao cx(db.config());
    ConjuntoCache cds(&cx, "cdsV");
    cds.abre("SELECT * FROM V");
    cds.setCamposIndice("N4");
    QList<qint64> ordem;
    for (cds.primeiro(); !cds.eof(); cds.proximo())
        ordem << cds.inteiro(u"ID");
    EXPECT_EQ(ordem, (QList<qint64>{3, 2, 1}));
    cds.setCamposIndice("ID");
    ASSERT_TRUE(cds.achaChave({1}));
    EXPECT_EQ(cds.decimal(u"D"), (Decimal{10000000000000, 0}));
    EXPECT_EQ(cds.decimal(u"N4"), (Decimal{999999999999999999, 4}));
    ASSERT_TRUE(cds.achaChave({2}));
    EXPECT_EQ(cds.decimal(u"D"), (Decimal{1, 1}));
}

}  // namespace
