// Sound data the writers turn into findings worth a look: a TAB the text
// cleaning keeps, a payment of a commitment liquidated last year, a payment
// numbered by DESSUB.NUMLIQ while LIQUIDAC writes DESSUB.NUMSUB, and a
// liquidation of a commitment of amount zero, which EMPENHO leaves out. A run
// of the headless command over such a database prints them as warnings and
// exits 0; a line damaged afterwards is an error, and the check exits 1.

#include "cli/comando_siapc.h"
#include "cli/comando_verificar.h"
#include "tests/support/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EntregaComAvisos : public ::testing::Test {
protected:
    EntregaComAvisos()
    {
        QFile ini(QDir(db.pasta()).filePath(QStringLiteral("KLAV.INI")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[KLAV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                      .arg(db.pasta())
                      .toUtf8());
        ini.close();
        qputenv("KLAV_DIR", db.pasta().toUtf8());

        db.linha("VERSAO", {{"NROSCRIPT", 10974}});
        db.linha("CADCLI", {{"MEXER", "2017"}, {"CLNT1", "MUNICIPIO DE TESTE"}});
        db.linha("TABEMPRESA", {{"EMPRESA", 1},
                                {"NOME", "PREFEITURA MUNICIPAL DE TESTE"},
                                {"CGC", "12.345.678/0001-90"},
                                {"TIPO", 1},
                                {"CODAUDESP", 1}});
        db.linha("DESFOR", {{"CODIF", 55}, {"NOME", "PAPELARIA"}});
        db.linha("DESCON", {{"CONTA", "1234-5"}, {"EMPRESA", 1}, {"BALCO_TCE", "111111902000000"}});
        db.linha("DESDIS",
                 {{"FICHA", 10},        {"EMPRESA", 1},      {"ORGAO", "02"},       {"UNIDADE", "01"},
                  {"CODLO", "0201"},    {"FUNCAO", "04"},    {"SUBFUNCAO", "122"},  {"PROGRAMA", "0001"},
                  {"PROJATIV", "2001"}, {"CATEGORIA", "3"},  {"GRUPO", "3"},        {"MODALIDADE", "90"},
                  {"ELEMENTO", "30"},   {"VINGRUPO", "501"}, {"VINCODIGO", "040"},  {"FONCODIGO", "0040"},
                  {"EXTRA", "N"},       {"CREDITO", "OR"},   {"DOTAC", "10000.00"}, {"ALTDO", "0.00"}});

        // 1: its description holds a TAB; liquidated, not paid.
        empenho(1, "1500.25", "Material\tde expediente");
        liquidacao(1, 1, 1, "1500.25");
        // 2: carried over from 2016 and liquidated then: paid this year
        // without a DESSUB row, so as liquidation 1.
        empenho(2, "800.00", "Servico de manutencao", {{"ANO_RESTO", "2016"}, {"DATAE", QDate(2017, 1, 2)}});
        pagamento(2, 1, "800.00");
        // 3: liquidation NUMSUB 1 numbered 7 in NUMLIQ, and paid.
        empenho(3, "300.00", "Pecas");
        liquidacao(3, 1, 7, "300.00");
        pagamento(3, 1, "300.00");
        // 4: a commitment row of amount zero, liquidated.
        empenho(4, "0.00", "Reserva");
        liquidacao(4, 1, 1, "120.00");
    }
    ~EntregaComAvisos() override { qunsetenv("KLAV_DIR"); }

    // Commitment n is PKEMP n and NEMPG n, of allocation 10.
    void empenho(int n, const char* valor, const char* descricao, const QVariantMap& proprios = {})
    {
        QVariantMap linha{{"PKEMP", n},
                          {"NEMPG", n},
                          {"FICHA", 10},
                          {"CODIF", 55},
                          {"DATAE", QDate(2017, 3, 15)},
                          {"VADEM", valor},
                          {"PRODU", descricao},
                          {"DESDOBRO", "01"},
                          {"VINGRUPO", "501"},
                          {"VINCODIGO", "040"}};
        linha.insert(proprios);
        db.insere("DESPES", linha);
    }
    void liquidacao(int pkemp, int numsub, int numliq, const char* valor)
    {
        db.linha("DESSUB", {{"PKEMP", pkemp},
                            {"NUMSUB", numsub},
                            {"NUMLIQ", numliq},
                            {"DATAE", QDate(2017, 3, 20)},
                            {"VADEM", valor},
                            {"PRODU", "Entrega"}});
    }
    void pagamento(int pkemp, int numsub, const char* valor)
    {
        db.linha("RATEIO_PAGAMENTO", {{"PKEMP", pkemp},
                                      {"NEMPG", pkemp},
                                      {"NUMSUB", numsub},
                                      {"ORDPGSEQ", ++ordem_},
                                      {"CONTA", "1234-5"},
                                      {"DTLAN", QDate(2017, 3, 25)},
                                      {"VALOR", valor}});
    }

    // What a command printed, and its exit status.
    template <class Comando>
    int executa(Comando comando, const QStringList& argumentos)
    {
        ::testing::internal::CaptureStdout();
        const int r = comando(argumentos);
        impresso = QString::fromStdString(::testing::internal::GetCapturedStdout()).split(QLatin1Char('\n'));
        return r;
    }
    QStringList impressas(const QString& inicio) const
    {
        QStringList r;
        for (const QString& l : impresso)
            if (l.startsWith(inicio))
                r << l;
        return r;
    }

    BancoTeste db = BancoTeste::suite(QStringLiteral("ARQ2017/KLAV2017.FDB"));
    QTemporaryDir saida;
    QStringList impresso;
    int ordem_ = 0;
};

TEST_F(EntregaComAvisos, SoundDataGivesWarningsAndExitZeroADamagedLineExitsOne)
{
    ASSERT_EQ(executa(ComandoSiapc, {"--bimestre", "2", "--entidade", "1", "--saida", saida.path(),
                                     "--arquivos", "EMPENHO,LIQUIDAC,PAGAMENT"}),
              0)
        << impresso.join('\n').toStdString();
    const QStringList avisos = {
        // "MATERIAL" then the TAB, from column 305 of the description.
        "Aviso: EMPENHO.txt:2: caractere de controle 0x09 na coluna 313",
        "Aviso: LIQUIDAC.txt:4: o empenho 0002017000004 não está em EMPENHO.txt",
        "Aviso: PAGAMENT.txt:2: a liquidação 00000000000000000001 do empenho 0002016000002 não está em "
        "LIQUIDAC.txt",
        "Aviso: PAGAMENT.txt:3: a liquidação 00000000000000000007 do empenho 0002017000003 não está em "
        "LIQUIDAC.txt",
    };
    EXPECT_EQ(impressas("Aviso: "), avisos) << impresso.join('\n').toStdString();
    EXPECT_EQ(impressas("Verificação: "),
              QStringList("Verificação: 3 arquivos conferidos, nenhum erro, 4 avisos."));

    // The same folder with one commitment line a character short.
    const QString empenho = QDir(saida.path()).filePath(QStringLiteral("EMPENHO.txt"));
    QFile f(empenho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    ASSERT_EQ(linhas.size(), 5);
    linhas[2].remove(linhas[2].size() - 2, 1);  // the last character before the CR
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(linhas.join('\n'));
    f.close();

    EXPECT_EQ(executa(ComandoVerificar, {"--pasta", saida.path()}), 1) << impresso.join('\n').toStdString();
    EXPECT_TRUE(impresso.contains("EMPENHO.txt:3: linha com 706 caracteres (esperados 707)"))
        << impresso.join('\n').toStdString();
    EXPECT_EQ(impressas("Aviso: "), avisos);
    EXPECT_EQ(impressas("Verificação: "),
              QStringList("Verificação: 3 arquivos conferidos, 1 erro, 4 avisos."));
}

}  // namespace
