// The headless SIAPC command end to end, on a fresh demo municipality.

#include "cli/comando_siapc.h"
#include "schema/demo/demo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SiapcNaDemo, CommitmentsOfTheDefaultEntity)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    qputenv("KLAV_DIR", pasta.path().toUtf8());
    QTemporaryDir saida;

    EXPECT_EQ(ComandoSiapc({"--bimestre", "2", "--entidade", "1", "--saida", saida.path(), "--arquivos", "EMPENHO"}),
              0);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList({"EMPENHO.txt"}));
    QFile f(saida.filePath("EMPENHO.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_GT(linhas.size(), 2);
    EXPECT_TRUE(linhas.front().mid(14, 24) == "010120173004201730042017");
    EXPECT_TRUE(linhas.back().startsWith("FINALIZADOR"));
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i)
        ASSERT_EQ(linhas[i].size(), 708) << "line " << i;  // 707 + CR

    // The entity holding the liquidations with two invoices is stopped by the pre-check.
    QTemporaryDir outra;
    EXPECT_EQ(ComandoSiapc({"--bimestre", "2", "--entidade", "3", "--saida", outra.path(), "--arquivos", "EMPENHO"}),
              3);
    EXPECT_TRUE(QDir(outra.path()).isEmpty());
    qunsetenv("KLAV_DIR");
}

}  // namespace
