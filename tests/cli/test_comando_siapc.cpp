// The headless SIAPC command: option checks, and a run on the demo municipality.

#include "cli/comando_siapc.h"
#include "cli/linha_comando.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

TEST(ComandoSiapc, BadOptionsStopBeforeTouchingAnything)
{
    QTemporaryDir saida;
    const QString s = saida.path();
    const QStringList casos[] = {
        {"--bimestre", "7", "--entidade", "1", "--saida", s},
        {"--bimestre", "0", "--entidade", "1", "--saida", s},
        {"--bimestre", "x", "--entidade", "1", "--saida", s},
        {"--entidade", "1", "--saida", s},
        {"--bimestre", "2", "--saida", s},
        {"--bimestre", "2", "--entidade", "1", "--grupo", "3", "--saida", s},
        {"--bimestre", "2", "--entidade", "1'--", "--saida", s},
        {"--bimestre", "2", "--entidade", "1", "--saida", s + "/nao/existe"},
        {"--bimestre", "2", "--entidade", "1"},
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--de", "31/02/2017", "--ate", "28/02/2017"},
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--de", "01/01/2017"},
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--arquivos", "EMPENHO,NADA"},
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--anterior", s + "/falta"},
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--auxiliar", s + "/falta"},
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--colorido"},
        {"--bimestre", "2", "--entidade", "--saida", s},
        {"--bimestre", "2", "--grupo", "9223372036854775807", "--saida", s},
        {"--bimestre", "2", "--entidade", "2147483648", "--saida", s},
        {"--bimestre", "2", "--entidade", "-2147483649", "--saida", s},
    };
    for (const QStringList& args : casos) {
        EXPECT_EQ(ComandoSiapc(args), 3) << args.join(' ').toStdString();
        EXPECT_TRUE(QDir(s).isEmpty()) << args.join(' ').toStdString();
    }
}

TEST(ComandoSiapc, HelpAndUnknownCommands)
{
    EXPECT_EQ(ComandoSiapc({"--help"}), 0);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "--help"}), 0);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "gerar"}), 3);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "--foo"}), 3);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "-style", "fusion", "--foo"}), 3);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "demo", "--help"}), 0);
}

// Only no arguments, or Qt's own options, open the window; anything else is
// answered on the command line, where no display is needed.
TEST(LinhaComando, WindowOnlyWithoutArgumentsOrWithQtsOwnOptions)
{
    const std::pair<std::vector<const char*>, bool> casos[] = {
        {{"ror-ar"}, false},
        {{"ror-ar", "-style", "fusion"}, false},
        {{"ror-ar", "--platform", "offscreen", "-reverse"}, false},
        {{"ror-ar", "-stylesheet=a.qss"}, false},
        {{"ror-ar", "siapc"}, true},
        {{"ror-ar", "--help"}, true},
        {{"ror-ar", "--version"}, true},
        {{"ror-ar", "--foo"}, true},
        {{"ror-ar", "-x"}, true},
        {{"ror-ar", "-style", "fusion", "--foo"}, true},
        {{"ror-ar", "-reverse=1"}, true},
    };
    for (const auto& [argumentos, linhaComando] : casos) {
        std::vector<char*> argv;
        for (const char* a : argumentos)
            argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(EhLinhaComando(static_cast<int>(argv.size()), argv.data()), linhaComando)
            << QStringList(argumentos.begin(), argumentos.end()).join(' ').toStdString();
    }
}

}  // namespace
