// Start-up against real databases laid out as KLAV.INI describes them.

#include "app/inicializacao.h"
#include "db/tdm.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A program folder (KLAV_DIR) whose KLAV.INI points at a year folder holding
// KLAV2017.FDB, created with the given script number.
class Instalacao {
public:
    explicit Instalacao(int script, bool comBanco = true)
    {
        if (comBanco) {
            banco =
                std::make_unique<BancoTeste>(BancoTeste::ddlMinimo(), QStringLiteral("ARQ2017/KLAV2017.FDB"));
            banco->linha("VERSAO", {{"NROSCRIPT", script}});
            banco->linha("CADCLI", {{"MEXER", "2017"}, {"CLNT1", "MUNICIPIO DE TESTE"}});
            pasta = banco->pasta();
        } else {
            pasta = vazia.path();
        }
        QFile ini(pasta + QStringLiteral("/KLAV.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[KLAV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                      .arg(pasta)
                      .toUtf8());
        ini.close();
        qputenv("KLAV_DIR", pasta.toUtf8());
    }
    ~Instalacao() { qunsetenv("KLAV_DIR"); }

    std::unique_ptr<BancoTeste> banco;
    QTemporaryDir vazia;
    QString pasta;
};

TEST(Inicializacao, RefusesAScriptOlderThanTheMinimum)
{
    Instalacao inst(10973);
    Tdm dm;
    MensageiroGravador msg;
    EXPECT_FALSE(IniciaModulos(dm, msg));
    EXPECT_FALSE(dm.Conexao.conectada());
    ASSERT_EQ(msg.mensagens.size(), 1);
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(
        msg.mensagens[0].texto,
        QStringLiteral("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TORVEX no mínimo "
                       "para o script 10974 !\rO script atual do seu banco de dados é 10973.\rO módulo será "
                       "finalizado!"));
}

TEST(Inicializacao, AcceptsTheMinimumScriptAndReadsTheYear)
{
    Instalacao inst(10974);
    Tdm dm;
    MensageiroGravador msg;
    EXPECT_TRUE(IniciaModulos(dm, msg));
    EXPECT_TRUE(msg.mensagens.isEmpty());
    EXPECT_EQ(dm.AnoExercicio, QStringLiteral("2017"));
    EXPECT_EQ(dm.Conexao.config().banco, inst.pasta + QStringLiteral("/ARQ2017/KLAV2017.FDB"));
}

TEST(Inicializacao, MissingDatabaseTellsOnceAndEnds)
{
    Instalacao inst(10974, false);
    Tdm dm;
    MensageiroGravador msg;
    EXPECT_FALSE(IniciaModulos(dm, msg));
    ASSERT_EQ(msg.mensagens.size(), 1);
    EXPECT_EQ(msg.mensagens[0].icone, Mensageiro::Icone::Erro);
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(msg.mensagens[0].texto,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
}

TEST(Inicializacao, PreviousYearMissingOnlyWarns)
{
    Instalacao inst(10974);
    Tdm dm;
    MensageiroGravador msg;
    ASSERT_TRUE(IniciaModulos(dm, msg));
    EXPECT_ANY_THROW(dm.ConexaoAnt.conecta());
    ASSERT_EQ(msg.mensagens.size(), 1);
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Atençao"));
    EXPECT_EQ(dm.ConexaoAnt.config().banco, inst.pasta + QStringLiteral("/ARQ2016/KLAV2016.FDB"));
}

TEST(Inicializacao, YearThatIsNotANumberEndsCleanly)
{
    Instalacao inst(10974);
    QFile ini(inst.pasta + QStringLiteral("/KLAV.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[klav]\nAno=dois mil\n");
    ini.close();
    Tdm dm;
    MensageiroGravador msg;
    EXPECT_FALSE(IniciaModulos(dm, msg));
    ASSERT_EQ(msg.mensagens.size(), 1);
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
}

}  // namespace
