// The budget-execution files of the demo through the headless command: the
// default entity writes them all with data; the chamber, which keeps the
// faulty decrees, writes them too and ends with its errors listed.

#include "cli/comando_siapc.h"
#include "schema/demo/demo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kArquivos = QStringLiteral("EMPENHO,LIQUIDAC,PAGAMENT,BAL_DESP,DECRETO");

class ExecucaoNaDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        CriaDemo({pasta_->path(), 2017, 1, 1});
    }
    static void TearDownTestSuite() { pasta_.reset(); }

    ExecucaoNaDemo() { qputenv("KLAV_DIR", pasta_->path().toUtf8()); }
    ~ExecucaoNaDemo() override { qunsetenv("KLAV_DIR"); }

    // Runs the command for the entity, keeping what it printed.
    int gera(const char* entidade)
    {
        ::testing::internal::CaptureStdout();
        const int r = ComandoSiapc(
            {"--bimestre", "2", "--entidade", entidade, "--saida", saida.path(), "--arquivos", kArquivos});
        impresso = QString::fromStdString(::testing::internal::GetCapturedStdout());
        return r;
    }

    // Detail lines of a file, each checked against its layout's length.
    QList<QByteArray> detalhes(const QString& arquivo, int tamanho) const
    {
        QFile f(saida.filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << arquivo.toStdString() << " missing";
            return {};
        }
        QList<QByteArray> linhas = f.readAll().split('\n');
        if (linhas.size() < 2 || !linhas.last().startsWith("FINALIZADOR")) {
            ADD_FAILURE() << arquivo.toStdString() << ": no trailer";
            return {};
        }
        linhas = linhas.mid(1, linhas.size() - 2);
        for (const QByteArray& l : linhas)
            EXPECT_EQ(l.size(), tamanho + 1) << arquivo.toStdString();  // and its CR
        return linhas;
    }

    QTemporaryDir saida;
    QString impresso;

private:
    static inline std::unique_ptr<QTemporaryDir> pasta_;
};

struct Layout {
    const char* arquivo;
    int tamanho;
};
const Layout kLayouts[] = {
    {"EMPENHO.txt", 707},  {"LIQUIDAC.txt", 708}, {"PAGAMENT.txt", 673},
    {"BAL_DESP.txt", 213}, {"DECRETO.txt", 84},
};

TEST_F(ExecucaoNaDemo, DefaultEntityWritesEveryFileWithData)
{
    EXPECT_EQ(gera("1"), 0) << impresso.toStdString();
    for (const Layout& l : kLayouts)
        EXPECT_FALSE(detalhes(l.arquivo, l.tamanho).isEmpty()) << l.arquivo;
    EXPECT_TRUE(impresso.contains("Arquivos Gerados Com Sucesso!"));
}

// The run ends by checking its whole folder: an old broken file left there
// turns a clean run into exit 1, and the finding is printed.
TEST_F(ExecucaoNaDemo, AFindingOfTheFinalCheckMakesACleanRunExitOne)
{
    QFile antigo(saida.filePath(QStringLiteral("CREDOR.TXT")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("arquivo antigo, sem cabecalho\r\n");
    antigo.close();
    EXPECT_EQ(gera("1"), 1) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("Arquivos Gerados Com Sucesso!"));
    EXPECT_TRUE(impresso.contains("CREDOR.TXT:1: ")) << impresso.toStdString();
}

TEST_F(ExecucaoNaDemo, ChamberWritesItsFilesAndListsTheFaultyDecrees)
{
    EXPECT_EQ(gera("2"), 1) << impresso.toStdString();
    for (const Layout& l : kLayouts)
        EXPECT_FALSE(detalhes(l.arquivo, l.tamanho).isEmpty()) << l.arquivo;
    EXPECT_TRUE(impresso.contains("DECRETO.txt: Dados incorretos no arquivo"));
    EXPECT_TRUE(impresso.contains("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    for (const char* codigo : {"DEC_04", "DEC_05", "DEC_06", "DEC_07", "DEC_08", "DEC_10"})
        EXPECT_TRUE(impresso.contains(QLatin1String(codigo) + " DECRETO: ")) << codigo;
}

}  // namespace
