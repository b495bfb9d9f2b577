// The transaction guard: own transactions end with the block, adopted ones
// are left to whoever started them.

#include "db/comando.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "db/transacao.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// cx does all the writes. outra is a second connection to the same database, so its count only
// includes committed rows.
class TransacaoGuardaTest : public ::testing::Test {
protected:
    // Rows seen from another connection, i.e. committed ones.
    int linhasConfirmadas()
    {
        Consulta q(outra);
        q.abre("SELECT COUNT(*) AS N FROM MOV");
        return q.campo("N").asInteger();
    }
    // Members are built in declaration order, so db exists before both connections read its
    // config.
    BancoTeste db{QStringLiteral("CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY);\n")};
    Conexao cx{db.config()};
    Conexao outra{db.config()};
    Comando cmd{cx};
};

TEST_F(TransacaoGuardaTest, LeavingTheBlockWithoutCommitRollsBack)
{
    {
        // No transaction is running yet, so the guard starts one of its own.
        TransacaoGuarda t(cx);
        EXPECT_TRUE(t.propria());
        EXPECT_TRUE(cx.emTransacao());
        cmd.executa("INSERT INTO MOV (ID) VALUES (1)");
    }
    EXPECT_FALSE(cx.emTransacao());
    EXPECT_EQ(linhasConfirmadas(), 0);

    // The exception leaves the block through the guard's destructor, which rolls back just as a
    // plain exit does.
    EXPECT_THROW(
        {
            TransacaoGuarda t(cx);
            cmd.executa("INSERT INTO MOV (ID) VALUES (2)");
            throw std::runtime_error("gave up");
        },
        std::runtime_error);
    EXPECT_FALSE(cx.emTransacao());
    EXPECT_EQ(linhasConfirmadas(), 0);
}

TEST_F(TransacaoGuardaTest, CommitKeepsTheRows)
{
    {
        TransacaoGuarda t(cx);
        cmd.executa("INSERT INTO MOV (ID) VALUES (1)");
        cmd.executa("INSERT INTO MOV (ID) VALUES (2)");
        EXPECT_EQ(linhasConfirmadas(), 0);  // not before the commit
        t.confirma();
        EXPECT_FALSE(cx.emTransacao());
    }
    EXPECT_EQ(linhasConfirmadas(), 2);
}

TEST_F(TransacaoGuardaTest, ARunningTransactionIsAdoptedAndLeftToItsOwner)
{
    // The transaction is started outside any guard, so the guards below adopt it. Neither their
    // confirma nor their destructors end it.
    cx.iniciaTransacao();
    {
        TransacaoGuarda t(cx);
        EXPECT_FALSE(t.propria());
        cmd.executa("INSERT INTO MOV (ID) VALUES (1)");
        t.confirma();  // not its own: commits nothing
        EXPECT_TRUE(cx.emTransacao());
    }
    {
        TransacaoGuarda t(cx);
        cmd.executa("INSERT INTO MOV (ID) VALUES (2)");
    }  // no rollback either
    EXPECT_TRUE(cx.emTransacao());
    // Neither insert is visible to the other connection until the owner commits. After that, both
    // are.
    EXPECT_EQ(linhasConfirmadas(), 0);
    cx.confirma();
    EXPECT_EQ(linhasConfirmadas(), 2);
}

}  // namespace
