// The headless LICITACON command: option checks.

#include "cli/comando_licitacon.h"
#include "cli/linha_comando.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ComandoLicitacon, BadOptionsStopBeforeTouchingAnything)
{
    QTemporaryDir saida;
    const QString s = saida.path();
    const QStringList casos[] = {
        {"--entidade", "1", "--saida", s},
        {"--fim", "31/02/2017", "--entidade", "1", "--saida", s},
        {"--fim", "2017-12-31", "--entidade", "1", "--saida", s},
        {"--fim", "31/12/2017", "--saida", s},
        {"--fim", "31/12/2017", "--entidade", "1", "--grupo", "2", "--saida", s},
        {"--fim", "31/12/2017", "--entidade", "1'--", "--saida", s},
        {"--fim", "31/12/2017", "--grupo", "x", "--saida", s},
        {"--fim", "31/12/2017", "--entidade", "1", "--saida", s + "/nao/existe"},
        {"--fim", "31/12/2017", "--entidade", "1"},
        {"--fim", "31/12/2017", "--entidade", "1", "--saida", s, "--arquivos", "LICITACAO,NADA"},
        {"--fim", "31/12/2017", "--entidade", "1", "--saida", s, "--bimestre", "6"},
        {"--fim", "--entidade", "1", "--saida", s},
    };
    for (const QStringList& args : casos) {
        EXPECT_EQ(ComandoLicitacon(args), 3) << args.join(' ').toStdString();
        EXPECT_TRUE(QDir(s).isEmpty()) << args.join(' ').toStdString();
    }
}

TEST(ComandoLicitacon, Help)
{
    EXPECT_EQ(ComandoLicitacon({"--help"}), 0);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "licitacon", "-h"}), 0);
}

}  // namespace
