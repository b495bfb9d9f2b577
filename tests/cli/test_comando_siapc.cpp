// The headless SIAPC command: option checks, and a run on the demo municipality.

#include "cli/comando_siapc.h"
#include "cli/linha_comando.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        {"--bimestre", "2", "--entidade", "1", "--saida", s, "--colorido"},
        {"--bimestre", "2", "--entidade", "--saida", s},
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
}

}  // namespace
