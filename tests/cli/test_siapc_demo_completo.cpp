// A whole sixth bimester of the demo's default entity through the headless
// command: every item of the checklist, the journal included once December
// is numbered, with last December's files the demo prepares. Each file is
// there, framed, and every detail line has its layout's width.

#include "cli/comando_sequencia.h"
#include "cli/comando_siapc.h"
#include "cli/demo_auxiliares.h"
#include "schema/demo/demo.h"
#include "siapc/itens_siapc.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Detail-line width of every file; LEIAME's one line is 1024 with a note,
// 100 with "Sem Informações".
const std::map<QString, int> kLarguras = {
    {"EMPENHO.txt", 707},  {"LIQUIDAC.txt", 708}, {"PAGAMENT.txt", 673}, {"BAL_REC.txt", 243},
    {"RECEITA.txt", 259},  {"BAL_DESP.txt", 213}, {"BAL_VER.txt", 261},  {"BVER_ENC.txt", 261},
    {"RD_EXTRA.txt", 40},  {"DECRETO.txt", 84},   {"ORGAO.TXT", 86},     {"UNIORCAM.TXT", 104},
    {"FUNCAO.TXT", 86},    {"SUBFUNC.TXT", 87},   {"PROGRAMA.TXT", 88},  {"PROJATIV.TXT", 91},
    {"RUBRICA.txt", 132},  {"RECURSO.txt", 244},  {"CREDOR.TXT", 236},   {"CTA_DISP.txt", 60},
    {"CTA_OPER.txt", 0},   {"BREC_ANT.TXT", 230}, {"REC_ANT.txt", 187},  {"BRUB_ANT.txt", 238},
    {"BVER_ANT.txt", 260}, {"TCE_4111.txt", 254}, {"CADASTRO.txt", 468}, {"LEIAME.txt", 1024},
};

TEST(SiapcCompletoNaDemo, EveryFileOfTheSixthBimesterWithTheJournal)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    const QString auxiliares = GravaArquivosAuxiliaresDemo(pasta.path(), 2017);
    qputenv("KLAV_DIR", pasta.path().toUtf8());

    QStringList todos;
    for (const ItemSiapc& item : ChecklistSiapc())  // CADASTRO and LEIAME come with the journal
        todos << QString::fromLatin1(item.item);
    ASSERT_EQ(todos.size(), 26);
    const QStringList opcoes = {"--bimestre", "6",          "--entidade",    "1",      "--anterior",
                                auxiliares,   "--arquivos", todos.join(','), "--saida"};

    // December's journal is not numbered yet: the run stops before any file.
    QTemporaryDir antes;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(ComandoSiapc(opcoes + QStringList{antes.path()}), 3);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("acerto do sequencial"), std::string::npos);
    EXPECT_TRUE(QDir(antes.path()).isEmpty());

    ASSERT_EQ(ComandoSequencia({"--mes", "12", "--entidade", "1"}), 0);
    QTemporaryDir saida;
    ::testing::internal::CaptureStdout();
    const int r = ComandoSiapc(opcoes + QStringList{saida.path()});
    const std::string impresso = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(r, 0) << impresso;

    EXPECT_EQ(QDir(saida.path()).entryList({"*.txt", "*.TXT"}, QDir::Files).size(), 28);
    QStringDecoder ansi("windows-1252");
    for (const auto& [arquivo, largura] : kLarguras) {
        QFile f(QDir(saida.path()).filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QStringList linhas = QString(ansi.decode(f.readAll())).split(QStringLiteral("\r\n"));
        ASSERT_GE(linhas.size(), 2) << arquivo.toStdString();
        const bool comRemessa =
            arquivo == "TCE_4111.txt" || arquivo == "CADASTRO.txt" || arquivo == "LEIAME.txt";
        EXPECT_EQ(linhas.front().size(), comRemessa ? 130 : 118) << arquivo.toStdString();
        EXPECT_EQ(linhas.last(), "FINALIZADOR" + QString::number(linhas.size() - 2).rightJustified(10, '0'))
            << arquivo.toStdString();
        for (qsizetype i = 1; i + 1 < linhas.size(); ++i)
            ASSERT_EQ(linhas[i].size(), largura) << arquivo.toStdString() << " line " << i;
        // CTA_OPER is always its frame alone: header and a trailer counting zero.
        if (largura > 0) {
            EXPECT_GT(linhas.size(), 2) << arquivo.toStdString() << " has no detail line";
        }
    }
    qunsetenv("KLAV_DIR");
}

}  // namespace
