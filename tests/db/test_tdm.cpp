// The data module's entity locks and save-edits sequence.

#include "db/consulta.h"
#include "db/tdm.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database in which entity 1 has TRAVA set and TRAVADIARIO null, and entity
// 2 has TRAVADIARIO set and TRAVA null. The module's connection is configured last, after the rows
// exist.
class TdmTest : public ::testing::Test {
protected:
    TdmTest()
    {
        // With this constraint, any write that sets NOME to RECUSADO is refused by the database.
        // The save tests use it to force a refusal on a chosen row.
        db.executa("ALTER TABLE TABEMPRESA ADD CONSTRAINT CK_NOME CHECK (NOME <> 'RECUSADO')");
        db.linha("CADCLI", {{"MEXER", "2017"}, {"CLNT1", "MUNICIPIO DE TESTE"}});
        db.linha("TABEMPRESA",
                 {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TRAVA", QDate(2018, 3, 15)}, {"TIPO", 1}});
        db.linha("TABEMPRESA",
                 {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"TIPO", 2}, {"TRAVADIARIO", QDate(2017, 6, 30)}});
        dm.Conexao.setConfig(db.config());
    }
    // Reads one date column of one entity through the module's own connection. The column name is
    // spliced into the SQL text because it is an identifier. The entity number is bound as a
    // parameter.
    QDate dataNoBanco(const char* coluna, int empresa)
    {
        Consulta q(dm.Conexao);
        q.abre(QStringLiteral("SELECT %1 AS D FROM TABEMPRESA WHERE EMPRESA = ?").arg(coluna), {empresa});
        return q.campo("D").asDate();
    }
    BancoTeste db;
    Tdm dm;
};

TEST_F(TdmTest, TakesTheFiscalYearFromCadcli)
{
    // It starts at a non-zero value so that the check below shows DataModuleCreate resets the
    // counter.
    dm.ErrosGravacao = 5;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.AnoExercicio, QStringLiteral("2017"));
    EXPECT_EQ(dm.ErrosGravacao, 0);
}

// The cases run in order on the same fixture, so later cases see earlier writes. The XYZ case
// expects 31/12/2017 for entity 2 only because the second case stored it.
TEST_F(TdmTest, LockOnlyMovesForward)
{
    struct Caso {
        const char* tipo;
        int empresa;
        const char* data;
        const char* coluna;
        QDate esperada;
    };
    const Caso casos[] = {
        {"TRA", 1, "31/12/2017", "TRAVA", QDate(2018, 3, 15)},        // later stored date stays
        {"TRA", 2, "31/12/2017", "TRAVA", QDate(2017, 12, 31)},       // empty is set
        {"TDO", 2, "31/07/2017", "TRAVADIARIO", QDate(2017, 7, 31)},  // earlier stored date moves
        {"TDO", 1, "", "TRAVADIARIO", QDate()},                       // empty text does nothing
        {"XYZ", 2, "01/01/2019", "TRAVA", QDate(2017, 12, 31)},       // unknown kind does nothing
        {"TRA", 99, "01/01/2019", "TRAVA", QDate()},                  // unknown entity changes nothing
    };
    for (const Caso& c : casos) {
        // Dates are passed as dd/MM/yyyy text and the entity number as text.
        dm.RestauraTrava(c.tipo, QString::number(c.empresa), c.data);
        // Entity 99 has no row to read back. That case only needs the call to run without failing
        // the test.
        if (c.empresa != 99) {
            EXPECT_EQ(dataNoBanco(c.coluna, c.empresa), c.esperada) << c.tipo << " " << c.empresa;
        }
    }
}

// Each lock is cleared by its kind, and an unknown kind clears nothing. Restoring the dates held
// before then brings them back: the columns are empty at that point, so RestauraTrava sets them.
TEST_F(TdmTest, ReleaseAndRestoreAroundAnUpdate)
{
    dm.LiberaTrava("TRA", "1");
    dm.LiberaTrava("TDO", "2");
    dm.LiberaTrava("OUTRO", "1");
    EXPECT_EQ(dataNoBanco("TRAVA", 1), QDate());
    EXPECT_EQ(dataNoBanco("TRAVADIARIO", 2), QDate());
    dm.RestauraTrava("TRA", "1", "15/03/2018");
    dm.RestauraTrava("TDO", "2", "30/06/2017");
    EXPECT_EQ(dataNoBanco("TRAVA", 1), QDate(2018, 3, 15));
    EXPECT_EQ(dataNoBanco("TRAVADIARIO", 2), QDate(2017, 6, 30));
}

// In the default mode, one refused row makes the whole save fail. The return value and
// ErrosGravacao both count the refused rows. Nothing reaches the table, and the dataset is
// reloaded from the database.
TEST_F(TdmTest, SaveWithOneRefusedRowStoresNeither)
{
    ConjuntoCache cds(&dm.Conexao, "cdsEntidade");
    cds.abre("SELECT EMPRESA, NOME FROM TABEMPRESA");
    cds.setCamposIndice("EMPRESA");
    cds.achaChave({1});
    cds.edita();
    cds.setValor(u"NOME", "PREFEITURA MUNICIPAL");
    cds.grava();
    // Row 2's edit is left open without grava, yet it is the row refused below, so SalvaEdicoes
    // also writes an edit that is still open.
    cds.achaChave({2});
    cds.edita();
    cds.setValor(u"NOME", "RECUSADO");

    EXPECT_EQ(dm.SalvaEdicoes(cds), 1);
    EXPECT_EQ(dm.ErrosGravacao, 1);
    EXPECT_FALSE(dm.Conexao.emTransacao());
    Consulta q(dm.Conexao);
    q.abre("SELECT NOME FROM TABEMPRESA ORDER BY EMPRESA");
    // Entity 1's valid edit was undone together with the refused one.
    EXPECT_EQ(q.campo("NOME").asString(), QStringLiteral("PREFEITURA"));
    q.proximo();
    EXPECT_EQ(q.campo("NOME").asString(), QStringLiteral("CAMARA"));
    // The dataset shows the database again, with nothing pending.
    EXPECT_EQ(cds.alteracoesPendentes(), 0);
    cds.achaChave({1});
    EXPECT_EQ(cds.texto(u"NOME"), QStringLiteral("PREFEITURA"));

    // After the reload, the same valid edit saved on its own returns no refusals and is stored.
    cds.edita();
    cds.setValor(u"NOME", "PREFEITURA MUNICIPAL");
    EXPECT_EQ(dm.SalvaEdicoes(cds), 0);
    q.abre("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1");
    EXPECT_EQ(q.campo("NOME").asString(), QStringLiteral("PREFEITURA MUNICIPAL"));
}

// With MantemEdicoes the transaction is still rolled back, but the dataset keeps every edit. Only
// the refused row carries an error. The error callback runs with the cursor on that row.
TEST_F(TdmTest, ARefusedSaveCanKeepEveryEditPendingWithTheRefusedRowMarked)
{
    ConjuntoCache cds(&dm.Conexao, "cdsEntidade");
    QStringList recusadas;
    // The callback reads EMPRESA at the cursor when it is called. So the list records where the
    // cursor stood at the moment of each refusal.
    cds.setAoErroReconciliacao([&](const QString&) { recusadas << cds.texto(u"EMPRESA"); });
    cds.abre("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    // ORDER BY EMPRESA makes position 0 entity 1 and position 1 entity 2 for vaiPara and
    // valorNaLinha.
    cds.setCamposChave({"EMPRESA"});
    cds.vaiPara(0);
    cds.edita();
    cds.setValor(u"NOME", "PREFEITURA MUNICIPAL");
    cds.vaiPara(1);
    cds.edita();
    cds.setValor(u"NOME", "RECUSADO");
    cds.vaiPara(0);  // the cursor is elsewhere when the refusal is reported

    EXPECT_EQ(dm.SalvaEdicoes(cds, Tdm::AposRecusa::MantemEdicoes), 1);
    EXPECT_EQ(recusadas, QStringList{"2"});
    EXPECT_FALSE(dm.Conexao.emTransacao());
    Consulta q(dm.Conexao);
    q.abre("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1");
    EXPECT_EQ(q.campo("NOME").asString(), QStringLiteral("PREFEITURA"));
    // Both edits are still there, the written one included; only the refused row is marked.
    EXPECT_EQ(cds.alteracoesPendentes(), 2);
    // In valorNaLinha(row, column), column 1 is NOME, following the SELECT list.
    EXPECT_EQ(cds.valorNaLinha(0, 1).toString(), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(cds.valorNaLinha(1, 1).toString(), QStringLiteral("RECUSADO"));
    EXPECT_TRUE(cds.erroNaLinha(0).isEmpty());
    // The row's error text carries the database message, which names the constraint.
    EXPECT_TRUE(cds.erroNaLinha(1).contains("CK_NOME")) << cds.erroNaLinha(1).toStdString();

    cds.vaiPara(1);
    cds.edita();
    cds.setValor(u"NOME", "CAMARA MUNICIPAL");
    // Once the refused value is corrected, a second save writes both kept edits. This includes row
    // 0's edit, which the first save rolled back. The save also clears the pending count and the
    // error mark.
    EXPECT_EQ(dm.SalvaEdicoes(cds, Tdm::AposRecusa::MantemEdicoes), 0);
    EXPECT_EQ(cds.alteracoesPendentes(), 0);
    EXPECT_TRUE(cds.erroNaLinha(1).isEmpty());
    q.abre("SELECT NOME FROM TABEMPRESA ORDER BY EMPRESA");
    EXPECT_EQ(q.campo("NOME").asString(), QStringLiteral("PREFEITURA MUNICIPAL"));
    q.proximo();
    EXPECT_EQ(q.campo("NOME").asString(), QStringLiteral("CAMARA MUNICIPAL"));
}

}  // namespace
