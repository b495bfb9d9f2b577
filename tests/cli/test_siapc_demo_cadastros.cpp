// The registry files of the demo through the headless command, with last
// December's files that the demo command prepares: codes of two years ago
// and of last year come from those files, the year's own from the database.

#include "cli/comando_siapc.h"
#include "cli/demo_auxiliares.h"
#include "schema/demo/demo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Layout {
    const char* item;
    const char* arquivo;
    int tamanho;
};
const Layout kLayouts[] = {
    {"ORGAO", "ORGAO.TXT", 86},      {"UNIORCAM", "UNIORCAM.TXT", 104}, {"FUNCAO", "FUNCAO.TXT", 86},
    {"SUBFUNC", "SUBFUNC.TXT", 87},  {"PROGRAMA", "PROGRAMA.TXT", 88},  {"PROJATIV", "PROJATIV.TXT", 91},
    {"RUBRICA", "RUBRICA.txt", 132}, {"RECURSO", "RECURSO.txt", 244},   {"CREDOR", "CREDOR.TXT", 236},
};

class CadastrosNaDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        CriaDemo({pasta_->path(), 2017, 1, 1});
        auxiliares_ = GravaArquivosAuxiliaresDemo(pasta_->path(), 2017);
    }
    static void TearDownTestSuite() { pasta_.reset(); }

    CadastrosNaDemo() { qputenv("KLAV_DIR", pasta_->path().toUtf8()); }
    ~CadastrosNaDemo() override { qunsetenv("KLAV_DIR"); }

    // The detail lines of a file of folder, each checked against its width,
    // the trailer checked against their count.
    static QStringList detalhes(const QString& pasta, const Layout& l)
    {
        QFile f(QDir(pasta).filePath(QString::fromLatin1(l.arquivo)));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << l.arquivo << " missing in " << pasta.toStdString();
            return {};
        }
        QStringDecoder ansi("windows-1252");
        const QStringList linhas = QString(ansi.decode(f.readAll())).split(QStringLiteral("\r\n"));
        if (linhas.size() < 2 ||
            linhas.last() != "FINALIZADOR" + QString::number(linhas.size() - 2).rightJustified(10, '0')) {
            ADD_FAILURE() << l.arquivo << ": bad trailer";
            return {};
        }
        const QStringList d = linhas.mid(1, linhas.size() - 2);
        for (const QString& s : d)
            EXPECT_EQ(s.size(), l.tamanho) << l.arquivo << ": " << s.toStdString();
        return d;
    }

    static inline std::unique_ptr<QTemporaryDir> pasta_;
    static inline QString auxiliares_;
    QTemporaryDir saida;
};

TEST_F(CadastrosNaDemo, RegistriesOfEveryYearThroughTheCommandWithLastDecembersFiles)
{
    for (const Layout& l : kLayouts)
        EXPECT_FALSE(detalhes(auxiliares_, l).isEmpty()) << "December 2016: " << l.arquivo;

    QStringList itens;
    for (const Layout& l : kLayouts)
        itens << QString::fromLatin1(l.item);
    ::testing::internal::CaptureStdout();
    const int r = ComandoSiapc({"--bimestre", "2", "--entidade", "1", "--saida", saida.path(), "--anterior",
                                auxiliares_, "--arquivos", itens.join(',')});
    const QString impresso = QString::fromStdString(::testing::internal::GetCapturedStdout());
    ASSERT_EQ(r, 0) << impresso.toStdString();
    for (const Layout& l : kLayouts)
        EXPECT_FALSE(detalhes(saida.path(), l).isEmpty()) << l.arquivo;

    // Closed two years ago, closed last year, opened this year; the rest in every year.
    const QStringList programas = detalhes(saida.path(), kLayouts[4]);
    const auto com = [&](const QString& inicio) {
        return programas.filter(QRegularExpression("^" + inicio));
    };
    EXPECT_EQ(com("20150095").size(), 1);
    EXPECT_EQ(com("20160080").size(), 1);
    EXPECT_EQ(com("20170080").size(), 0);
    EXPECT_EQ(com("20160100").size(), 0);
    EXPECT_EQ(com("20170100").size(), 1);
    EXPECT_EQ(com("20160002").size(), 1);
    EXPECT_EQ(com("20170002").size(), 1);
    // Earlier years first.
    EXPECT_TRUE(programas.first().startsWith("2015"));
    EXPECT_TRUE(programas.last().startsWith("2017"));

    // The prefecture's unit without a court code is listed, the chamber's is not.
    const QStringList unidades = detalhes(saida.path(), kLayouts[1]);
    EXPECT_EQ(unidades.filter(QRegularExpression("^20170402")).size(), 1);
    EXPECT_EQ(unidades.filter(QRegularExpression("^20170101")).size(), 0);
}

// Last year's expense balance and trial balance, rebuilt from the December
// files the demo writes by running this program on last year's database.
TEST_F(CadastrosNaDemo, PreviousPeriodFilesFromLastDecembersExecutionAndTrialBalance)
{
    const Layout dezembro[] = {{"EMPENHO", "EMPENHO.txt", 707},
                               {"LIQUIDAC", "LIQUIDAC.txt", 708},
                               {"PAGAMENT", "PAGAMENT.txt", 673},
                               {"BAL_VER", "BAL_VER.txt", 261}};
    for (const Layout& l : dezembro)
        EXPECT_FALSE(detalhes(auxiliares_, l).isEmpty()) << "December 2016: " << l.arquivo;

    ::testing::internal::CaptureStdout();
    const int r = ComandoSiapc({"--bimestre", "6", "--entidade", "1", "--saida", saida.path(), "--anterior",
                                auxiliares_, "--arquivos", "BRUB_ANT,BVER_ANT"});
    const QString impresso = QString::fromStdString(::testing::internal::GetCapturedStdout());
    ASSERT_EQ(r, 0) << impresso.toStdString();
    EXPECT_FALSE(detalhes(saida.path(), {"BRUB_ANT", "BRUB_ANT.txt", 238}).isEmpty());
    EXPECT_EQ(detalhes(saida.path(), {"BVER_ANT", "BVER_ANT.txt", 260}).size(),
              detalhes(auxiliares_, dezembro[3]).size());
}

// Last year's revenue balance and revenue by month, copied from the December
// files the demo writes, beside the expense balance.
TEST_F(CadastrosNaDemo, PreviousPeriodRevenueFilesFromLastDecembersRevenueFiles)
{
    const Layout dezembro[] = {{"BAL_REC", "BAL_REC.txt", 243}, {"RECEITA", "RECEITA.txt", 259}};
    for (const Layout& l : dezembro)
        EXPECT_FALSE(detalhes(auxiliares_, l).isEmpty()) << "December 2016: " << l.arquivo;

    ::testing::internal::CaptureStdout();
    const int r = ComandoSiapc({"--bimestre", "6", "--entidade", "1", "--saida", saida.path(), "--anterior",
                                auxiliares_, "--arquivos", "BREC_ANT,REC_ANT,BRUB_ANT"});
    const QString impresso = QString::fromStdString(::testing::internal::GetCapturedStdout());
    ASSERT_EQ(r, 0) << impresso.toStdString();
    EXPECT_EQ(detalhes(saida.path(), {"BREC_ANT", "BREC_ANT.TXT", 230}).size(),
              detalhes(auxiliares_, dezembro[0]).size());
    EXPECT_EQ(detalhes(saida.path(), {"REC_ANT", "REC_ANT.txt", 187}).size(),
              detalhes(auxiliares_, dezembro[1]).size());
    EXPECT_FALSE(detalhes(saida.path(), {"BRUB_ANT", "BRUB_ANT.txt", 238}).isEmpty());
}

}  // namespace
