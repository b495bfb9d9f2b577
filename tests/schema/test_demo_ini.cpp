// The demo's KLAV.INI for a folder whose name Windows-1252 cannot write: the
// program finds the databases through it. A test executable of its own,
// because Firebird takes the locale's character set for file names at its
// first use in the process.

#include "app/configuracao.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "schema/demo/demo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(DemoForaDoAnsi, KlavIniReadsBackTheFoldersName)
{
    // The program's application object switches to a UTF-8 locale, which
    // Firebird then uses for file names; a test process starts in "C".
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("Łódź-демо"));
    CriaDemo({pasta, 2017, 1, 1});

    QFile ini(QDir(pasta).filePath(QStringLiteral("KLAV.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ini.readAll()),
              QStringLiteral("[KLAV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n"
                             "Diretorio_Servidor=%1/\r\n")
                  .arg(pasta));

    qputenv("KLAV_DIR", pasta.toUtf8());
    const QString base = CaminhoBase(QStringLiteral("B"));
    qunsetenv("KLAV_DIR");
    EXPECT_EQ(base, pasta + QStringLiteral("/ARQ2017/"));
    ConfigConexao c;
    c.banco = base + QStringLiteral("KLAV2017.FDB");
    c.usuario = QStringLiteral("QVRKLAV8");
    Conexao cx(c);
    Consulta q(cx);
    q.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
    EXPECT_EQ(q.campo(0).asInteger(), 2017);
}

}  // namespace
