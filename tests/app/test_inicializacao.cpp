// Start-up against real databases laid out as KLAV.INI describes them.

#include "app/inicializacao.h"
#include "db/tdm.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A program folder (KLAV_DIR) whose KLAV.INI points at a year folder holding
// KLAV2017.FDB, created with the given script number.
class Instalacao {
public:
    explicit Instalacao(int script, bool comBanco = true, const QString& maisChaves = {})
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
                      .toUtf8() +
                  maisChaves.toUtf8());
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
    // Dated back so that its reading is kept (a file changed in the last
    // seconds is read at every look).
    QFile ini(inst.pasta + QStringLiteral("/KLAV.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        ini.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    const qint64 leituras = LeiturasKlavIni();
    Tdm dm;
    MensageiroGravador msg;
    EXPECT_TRUE(IniciaModulos(dm, msg));
    EXPECT_EQ(LeiturasKlavIni() - leituras, 1);  // the whole start-up reads KLAV.INI once
    EXPECT_TRUE(msg.mensagens.isEmpty());
    EXPECT_EQ(dm.AnoExercicio, QStringLiteral("2017"));
    EXPECT_EQ(dm.Conexao.config().banco, inst.pasta + QStringLiteral("/ARQ2017/KLAV2017.FDB"));
}

// The message keeps its first sentence and adds the path tried and the
// engine's own reason, which differs with what is wrong.
TEST(Inicializacao, FailedConnectionTellsThePathAndTheEnginesReasonAndEnds)
{
    struct Caso {
        const char* nome;
        bool comBanco;
        QByteArray conteudo;  // written over KLAV2017.FDB when not empty
        QString maisChaves;
        QString motivo;  // a piece of the engine's reason
    };
    const Caso casos[] = {
        {"missing file", false, {}, {}, QStringLiteral("No such file or directory")},
        {"not a database", false, QByteArray(4096, 'x'), {}, QStringLiteral("is not a valid database")},
        {"bad character set",
         true,
         {},
         QStringLiteral("CharSet=XYZ\r\n"),
         QStringLiteral("CHARACTER SET XYZ is not defined")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Instalacao inst(10974, caso.comBanco, caso.maisChaves);
        const QString banco = inst.pasta + QStringLiteral("/ARQ2017/KLAV2017.FDB");
        if (!caso.conteudo.isEmpty()) {
            ASSERT_TRUE(QDir(inst.pasta).mkpath(QStringLiteral("ARQ2017")));
            QFile lixo(banco);
            ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
            lixo.write(caso.conteudo);
        }
        Tdm dm;
        MensageiroGravador msg;
        EXPECT_FALSE(IniciaModulos(dm, msg));
        ASSERT_EQ(msg.mensagens.size(), 1);
        EXPECT_EQ(msg.mensagens[0].icone, Mensageiro::Icone::Erro);
        EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
        const QString texto = msg.mensagens[0].texto;
        const QString inicio =
            QStringLiteral(
                "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                "Banco de dados: %1\rMotivo: ")
                .arg(banco);
        EXPECT_TRUE(texto.startsWith(inicio)) << texto.toStdString();
        EXPECT_TRUE(texto.mid(inicio.size()).contains(caso.motivo)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1Char('\n'))) << texto.toStdString();
    }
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
