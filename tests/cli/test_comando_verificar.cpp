// The check command: its options and exit status, and the printing it shares
// with the generation commands.

#include "cli/comando_verificar.h"
#include "cli/linha_comando.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ComandoVerificar, BadOptionsAreRefused)
{
    QTemporaryDir pasta;
    const QString p = pasta.path();
    const QStringList casos[] = {
        {},
        {"--pasta"},
        {"--pasta", p + "/nao/existe"},
        {"--pasta", p, "--colorido"},
        {"--pasta", p, "--auxiliar", p + "/falta"},
        {"--pasta", p, "--licitacon", "--auxiliar", p},
        {"--pasta", p, "--csv"},
        {"--pasta", p, "--csv", ""},
        {"--licitacon"},
    };
    for (const QStringList& args : casos)
        EXPECT_EQ(ComandoVerificar(args), 3) << args.join(' ').toStdString();
    EXPECT_EQ(ComandoVerificar({"--help"}), 0);
    EXPECT_EQ(ExecutaLinhaComando({"ror-ar", "verificar", "--help"}), 0);
}

TEST(ComandoVerificar, AFolderWithoutTheSystemsFilesIsAFinding)
{
    QTemporaryDir pasta;
    const QString csv = QDir(pasta.path()).filePath("totais.csv");
    const QString nomePasta = QDir::toNativeSeparators(QDir(pasta.path()).absolutePath());
    for (const auto& [opcao, sistema] : {std::pair{"", "SIAPC"}, std::pair{"--licitacon", "LICITACON"}}) {
        QStringList args = {"--pasta", pasta.path(), "--csv", csv};
        if (*opcao)
            args << opcao;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(ExecutaLinhaComando(QStringList{"ror-ar", "verificar"} + args), 1);
        EXPECT_EQ(QString::fromStdString(::testing::internal::GetCapturedStdout()),
                  nomePasta + QStringLiteral(": nenhum arquivo %1 na pasta\n").arg(sistema) +
                      QStringLiteral("Verificação: nenhum arquivo conferido, 1 erro.\n"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QStringLiteral("\uFEFFarquivo;entidade;campo;linhas;soma\r\n").toUtf8());
    }
}

TEST(ComandoVerificar, PrintsFindingsObservationsTotalsAndASummary)
{
    ResultadoVerificacao r;
    r.arquivos << "EMPENHO.txt"
               << "LIQUIDAC.txt";
    r.achados.registra("controle", "EMPENHO.txt", 2, "caractere de controle 0x09 na coluna 313");
    r.achados.registra("largura", "EMPENHO.txt", 3, "linha com 706 caracteres (esperados 707)");
    r.observacoes << "BAL_DESP.txt: sem leiaute para conferir; o arquivo não foi verificado";
    r.totais.push_back({"EMPENHO.txt", "12345678000199 PREFEITURA", "VALOR", Decimal{123456789, 2}, 1200});
    r.totais.push_back({"LIQUIDAC.txt", "12345678000199 PREFEITURA", "VALOR_LIQUIDADO", Decimal{-5, 2}, 7});
    QString texto;
    QTextStream out(&texto);
    EXPECT_FALSE(ImprimeVerificacao(r, out));
    EXPECT_EQ(texto.split('\n'),
              (QStringList{
                  "EMPENHO.txt:3: linha com 706 caracteres (esperados 707)",
                  "Aviso: EMPENHO.txt:2: caractere de controle 0x09 na coluna 313",
                  "Observação: BAL_DESP.txt: sem leiaute para conferir; o arquivo não foi verificado",
                  "Arquivo       Entidade                   Campo            Linhas          Soma",
                  "EMPENHO.txt   12345678000199 PREFEITURA  VALOR              1200  1.234.567,89",
                  "LIQUIDAC.txt  12345678000199 PREFEITURA  VALOR_LIQUIDADO       7         -0,05",
                  "Verificação: 2 arquivos conferidos, 1 erro, 1 aviso, 1 observação.",
                  "",
              }));

    ResultadoVerificacao sao;
    sao.arquivos << "ORGAO.TXT";
    texto.clear();
    EXPECT_TRUE(ImprimeVerificacao(sao, out));
    EXPECT_EQ(texto, "Verificação: 1 arquivo conferido, nenhum erro.\n");

    // Warnings alone leave the delivery sound.
    sao.achados.registra("chave_liquidac", "LIQUIDAC.txt", 4,
                         "o empenho 0002017000004 não está em EMPENHO.txt");
    sao.achados.registra("controle", "EMPENHO.txt", 2, "caractere de controle 0x09 na coluna 313");
    texto.clear();
    EXPECT_TRUE(ImprimeVerificacao(sao, out));
    EXPECT_EQ(texto,
              "Aviso: LIQUIDAC.txt:4: o empenho 0002017000004 não está em EMPENHO.txt\n"
              "Aviso: EMPENHO.txt:2: caractere de controle 0x09 na coluna 313\n"
              "Verificação: 1 arquivo conferido, nenhum erro, 2 avisos.\n");
}

}  // namespace
