// The headless journal numbering command: option checks before any database work.

#include "cli/comando_sequencia.h"
#include "cli/linha_comando.h"

#include <gtest/gtest.h>

namespace {

TEST(ComandoSequencia, BadOptionsAreRefused)
{
    const QStringList casos[] = {
        {"--mes", "13", "--entidade", "1"},
        {"--mes", "0", "--entidade", "1"},
        {"--mes", "x", "--entidade", "1"},
        {"--mes", "12"},
        {"--entidade", "1"},
        {"--mes", "12", "--entidade", "1'--"},
        {"--mes", "12", "--entidade", "2147483648"},
        {"--mes", "12", "--entidade", "1", "--grupo", "1"},
        {"--mes", "12", "--entidade"},
        {"--mes", "--entidade", "1"},
    };
    for (const QStringList& args : casos)
        EXPECT_EQ(ComandoSequencia(args), 3) << args.join(' ').toStdString();
    EXPECT_EQ(ComandoSequencia({"--help"}), 0);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "sequencia", "--help"}), 0);
}

}  // namespace
