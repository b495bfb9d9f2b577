// The demo leaves its December unnumbered: the journal file cannot be sent
// until the month is numbered, and the numbering command fixes that.

#include "cli/comando_sequencia.h"
#include "cli/comando_siapc.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "schema/demo/demo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SequenciaNaDemo, TheJournalWaitsForDecemberToBeNumbered)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    qputenv("KLAV_DIR", pasta.path().toUtf8());
    // The list ends at "--saida" so that each run appends its own output folder.
    const QStringList siapc = {"--bimestre",       "6",      "--entidade", "1", "--arquivos",
                               "EMPENHO,TCE_4111", "--saida"};

    QTemporaryDir antes;
    // Before numbering, exit code 3 and an empty folder: the unnumbered journal stops the whole
    // run, EMPENHO included, not only TCE_4111.
    EXPECT_EQ(ComandoSiapc(siapc + QStringList{antes.path()}), 3);
    EXPECT_TRUE(QDir(antes.path()).isEmpty());

    EXPECT_EQ(ComandoSequencia({"--mes", "12", "--entidade", "1"}), 0);

    // Opens the demo's 2017 database directly to check what the numbering command wrote.
    ConfigConexao config;
    config.banco = pasta.filePath("ARQ2017/KLAV2017.FDB");
    config.usuario = QStringLiteral("QVRKLAV8");
    config.senha = QStringLiteral("wotz");
    {
        Conexao cx(config);
        Consulta q(cx);
        // Three values: unnumbered rows of UG 1, unnumbered rows of the other UGs, and the first
        // December number of UG 1 minus its last number before December.
        q.abre(
            "SELECT (SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 1 AND SEQ_SAGRES IS NULL), "
            "(SELECT COUNT(*) FROM CONDIA_TCE WHERE UG <> 1 AND SEQ_SAGRES IS NULL), "
            "(SELECT MIN(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = 1 AND DATAE >= '01.12.2017') - "
            "(SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = 1 AND DATAE < '01.12.2017') FROM "
            "RDB$DATABASE");
        EXPECT_EQ(q.campo(0).asInteger(), 0);
        EXPECT_GT(q.campo(1).asInteger(), 0);  // the other entities' Decembers still wait
        EXPECT_EQ(q.campo(2).asInteger(), 1);  // December goes on from November
    }

    QTemporaryDir depois;
    // The same arguments now succeed and write EMPENHO.txt.
    EXPECT_EQ(ComandoSiapc(siapc + QStringList{depois.path()}), 0);
    EXPECT_TRUE(QDir(depois.path()).entryList(QDir::Files).contains("EMPENHO.txt"));
    qunsetenv("KLAV_DIR");
}

}  // namespace
