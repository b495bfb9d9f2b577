// The SIAPC budget-execution and balance files against each other: small
// deliveries broken one way each give their findings, whole; and a sixth
// bimester of the demo municipality, by entity and by group, written through
// the headless command, fits its layouts and gives no finding but the one
// kind the payments writer still owes (see the demo test).

#include "cli/comando_sequencia.h"
#include "cli/comando_siapc.h"
#include "cli/demo_auxiliares.h"
#include "schema/demo/demo.h"
#include "siapc/itens_siapc.h"
#include "verificacao/cruzamentos.h"
#include "verificacao/layout.h"
#include "verificacao/verificacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <span>
#include <vector>

// The layouts of the execution and balance files, without the registry files'.
std::span<const LayoutArquivo> LayoutsSiapcExecucao();

namespace {

// --- small deliveries --------------------------------------------------------

using Campos = std::map<QString, QString>;

// A detail line of the item's layout: every field at a value it accepts
// (zeros, blanks, a date of the year, the first code of a list), then the
// fields given, zero-filled on the left when numeric and blank-filled on the
// right otherwise.
QByteArray Linha(const char* item, const Campos& campos = {})
{
    const LayoutArquivo* l = LayoutSiapc(QString::fromLatin1(item));
    QByteArray linha(l->tamanho, ' ');
    for (const CampoLayout& c : l->campos) {
        QByteArray v;
        switch (c.conteudo) {
            case Conteudo::Digitos:
            case Conteudo::Valor:
                v = QByteArray(c.largura, '0');
                break;
            case Conteudo::Sinal:
                v = "+";
                break;
            case Conteudo::Data:
                v = "15062017";
                break;
            case Conteudo::Lista:
            case Conteudo::Fixo:
                v = QByteArray(c.lista).split('|').front();
                break;
            case Conteudo::Livre:
            case Conteudo::Brancos:
                break;
        }
        const auto dado = campos.find(QLatin1String(c.nome));
        if (dado != campos.end()) {
            const QByteArray d = dado->second.toLatin1();
            const bool numero = c.conteudo == Conteudo::Digitos || c.conteudo == Conteudo::Valor;
            v = numero ? d.rightJustified(c.largura, '0') : d;
        }
        linha.replace(c.inicio - 1, v.size(), v);
    }
    return linha;
}

// A file in the PAD frame: header of 2017 up to 31 December, the lines, the trailer.
void Grava(const QString& pasta, const char* item, const std::vector<QByteArray>& linhas)
{
    QFile f(QDir(pasta).filePath(QLatin1String(item) + QStringLiteral(".txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "12345678000199"
        "01012017"
        "31122017"
        "31122017" +
        QByteArray("PREFEITURA MUNICIPAL DE TESTE").leftJustified(80, ' ') + "\r\n");
    for (const QByteArray& l : linhas)
        f.write(l + "\r\n");
    f.write("FINALIZADOR" + QByteArray::number(qint64(linhas.size())).rightJustified(10, '0'));
}

QByteArray Empenho(const QString& chave, const QString& valor, const QString& orgao = "02")
{
    return Linha("EMPENHO",
                 {{"ORGAO", orgao}, {"UNIDADE", "01"}, {"CHAVE_EMPENHO", chave}, {"VALOR", valor}});
}

// An annulment this year of a commitment carried over from 2016, in the
// classification of Empenho's.
QByteArray Restos(const QString& valor)
{
    return Linha("EMPENHO", {{"ORGAO", "02"},
                             {"UNIDADE", "01"},
                             {"CHAVE_EMPENHO", "0002016000900"},
                             {"VALOR", valor},
                             {"SINAL", "-"}});
}

QByteArray Liquidacao(const QString& chave, const QString& numero, const QString& valor,
                      const QString& nota = "S")
{
    return Linha("LIQUIDAC", {{"CHAVE_EMPENHO", chave},
                              {"NUMERO_LIQUIDACAO", numero},
                              {"VALOR", valor},
                              {"EXISTE_NOTA", nota},
                              {"NUMERO_NOTA", nota == "S" ? "123" : "0"}});
}

QByteArray Pagamento(const QString& chave, const QString& liquidacao, const QString& valor)
{
    return Linha("PAGAMENT", {{"CHAVE_EMPENHO", chave},
                              {"NUMERO_LIQUIDACAO", liquidacao},
                              {"VALOR", valor},
                              {"UNIORCAM_DEBITO", "0201"},
                              {"UNIORCAM_CREDITO", "0201"}});
}

QByteArray Despesa(const QString& empenhado, const QString& liquidado, const QString& pago)
{
    return Linha("BAL_DESP", {{"ORGAO", "02"},
                              {"UNIDADE", "01"},
                              {"EMPENHADO", empenhado},
                              {"LIQUIDADO", liquidado},
                              {"PAGO", pago}});
}

QByteArray Conta(const QString& conta, const QString& sad, const QString& sac, const QString& d,
                 const QString& c, const QString& sfd, const QString& sfc)
{
    return Linha("BAL_VER", {{"CONTA", conta},
                             {"SALDO_ANTERIOR_DEVEDOR", sad},
                             {"SALDO_ANTERIOR_CREDOR", sac},
                             {"DEBITO", d},
                             {"CREDITO", c},
                             {"SALDO_ATUAL_DEVEDOR", sfd},
                             {"SALDO_ATUAL_CREDOR", sfc}});
}

const QString k1 = "0002017000001", k2 = "0002017000002";

struct Entrega {
    const char* nome;
    std::map<const char*, std::vector<QByteArray>> arquivos;
    std::map<const char*, std::vector<QByteArray>> auxiliares;  // empty: no auxiliary folder
    QStringList achados;
};

std::vector<Entrega> Entregas()
{
    return {
        {"sound",
         {{"EMPENHO", {Empenho(k1, "10000")}},
          {"LIQUIDAC", {Liquidacao(k1, "1", "6000")}},
          {"PAGAMENT", {Pagamento(k1, "1", "5000")}},
          {"BAL_DESP", {Despesa("10000", "6000", "5000")}},
          // The synthetic account's balance repeats its accounts': not summed again.
          {"BAL_VER",
           {Linha("BAL_VER", {{"CONTA", "1"},
                              {"SALDO_ANTERIOR_DEVEDOR", "10000"},
                              {"SALDO_ATUAL_DEVEDOR", "10000"},
                              {"ESCRITURACAO", "N"}}),
            Conta("11", "10000", "0", "500", "200", "10300", "0"),
            Conta("2", "0", "10000", "200", "500", "0", "10300")}}},
         {},
         {}},
        {"commitment of an earlier bimester in the auxiliary folder",
         {{"EMPENHO", {Empenho(k1, "10000")}},
          {"LIQUIDAC", {Liquidacao(k1, "1", "6000"), Liquidacao(k2, "1", "100")}}},
         {{"EMPENHO", {Empenho(k2, "100")}}},
         {}},
        {"commitment in neither",
         {{"EMPENHO", {Empenho(k1, "10000")}},
          {"LIQUIDAC", {Liquidacao(k1, "1", "6000"), Liquidacao(k2, "1", "100")}}},
         {{"EMPENHO", {Empenho(k1, "10000")}}},
         {"LIQUIDAC.txt:3: o empenho 0002017000002 não está em EMPENHO.txt nem no da pasta auxiliar"}},
        {"commitment missing without auxiliary folder",
         {{"EMPENHO", {Empenho(k1, "10000")}}, {"LIQUIDAC", {Liquidacao(k2, "1", "100")}}},
         {},
         {"LIQUIDAC.txt:2: o empenho 0002017000002 não está em EMPENHO.txt"}},
        {"payment of a liquidation that is not there",
         {{"EMPENHO", {Empenho(k1, "10000")}},
          {"LIQUIDAC", {Liquidacao(k1, "1", "6000")}},
          {"PAGAMENT", {Pagamento(k1, "1", "3000"), Pagamento(k1, "2", "3000")}}},
         {},
         {"PAGAMENT.txt:3: a liquidação 00000000000000000002 do empenho 0002017000001 não está em "
          "LIQUIDAC.txt"}},
        {"trial balance whose sides differ",
         {{"BAL_VER",
           {Conta("1", "10000", "0", "500", "0", "10500", "0"),
            Conta("2", "0", "9000", "0", "500", "0", "9500")}}},
         {},
         {"BAL_VER.txt: contas de escrituração, saldos anteriores: devedores somam 100,00 e credores somam "
          "90,00",
          "BAL_VER.txt: contas de escrituração, saldos atuais: devedores somam 105,00 e credores somam "
          "95,00"}},
        {"accounts whose balance does not follow from the movement",
         {{"BVER_ENC",
           {Conta("111110100", "10000", "0", "500", "0", "10000", "0"),
            Conta("211110100", "0", "10000", "0", "500", "0", "10000")}}},
         {},
         {"BVER_ENC.txt:2: conta 00000000000111110100: saldo anterior 100,00 + débitos 5,00 - créditos 0,00 "
          "= "
          "105,00, mas o saldo atual é 100,00",
          "BVER_ENC.txt:3: conta 00000000000211110100: saldo anterior -100,00 + débitos 0,00 - créditos 5,00 "
          "= "
          "-105,00, mas o saldo atual é -100,00"}},
        {"expense balance one cent off in each column",
         {{"EMPENHO", {Empenho(k1, "10000")}},
          {"LIQUIDAC", {Liquidacao(k1, "1", "6000")}},
          {"PAGAMENT", {Pagamento(k1, "1", "5000")}},
          {"BAL_DESP", {Despesa("10001", "5999", "5001")}}},
         {},
         {"BAL_DESP.txt: empenhado: a coluna soma 100,01 e EMPENHO.txt soma 100,00 de 01/01/2017 a "
          "31/12/2017",
          "BAL_DESP.txt: liquidado: a coluna soma 59,99 e LIQUIDAC.txt soma 60,00 de 01/01/2017 a 31/12/2017",
          "BAL_DESP.txt: pago da unidade 0201: a coluna soma 50,01 e PAGAMENT.txt soma 50,00 de 01/01/2017 a "
          "31/12/2017"}},
        // What the expense balance does not count: the extra-budgetary
        // allocation (organ 99, a classification it does not list), last year's
        // commitment movements, a liquidation's line repeated for its second
        // invoice, a reversal. A carried-over commitment annulled this year counts.
        {"what the expense balance leaves out",
         {{"EMPENHO",
           {Empenho(k1, "10000"), Empenho(k2, "777", "99"),
            Linha("EMPENHO", {{"ORGAO", "03"},
                              {"UNIDADE", "01"},
                              {"CHAVE_EMPENHO", "0002016000900"},
                              {"DATA_EMPENHO", "10122016"},
                              {"VALOR", "5000"}}),
            Linha("EMPENHO", {{"ORGAO", "03"},
                              {"UNIDADE", "01"},
                              {"CHAVE_EMPENHO", "0002016000900"},
                              {"VALOR", "1000"},
                              {"SINAL", "-"}})}},
          {"LIQUIDAC",
           {Liquidacao(k1, "1", "6000"),
            Linha("LIQUIDAC", {{"CHAVE_EMPENHO", k1},
                               {"NUMERO_LIQUIDACAO", "1"},
                               {"VALOR", "6000"},
                               {"EXISTE_NOTA", "S"},
                               {"NUMERO_NOTA", "456"},
                               {"SERIE_NOTA", "A"}}),
            Linha("LIQUIDAC",
                  {{"CHAVE_EMPENHO", k1}, {"NUMERO_LIQUIDACAO", "1"}, {"VALOR", "1000"}, {"SINAL", "-"}}),
            Liquidacao(k2, "1", "777")}},
          {"PAGAMENT", {Pagamento(k1, "1", "5000"), Pagamento(k2, "1", "777")}},
          {"BAL_DESP", {Despesa("9000", "5000", "5000")}}},
         {},
         {}},
        // Last year's commitment annulled this year leaves the allocation at
        // -50,00, which the balance writes without its sign: 50,00 against a
        // sum of -50,00 is what it can be; one cent more is not.
        {"allocation left negative by a carried-over commitment",
         {{"EMPENHO", {Empenho(k1, "10000"), Restos("15000")}}, {"BAL_DESP", {Despesa("5000", "0", "0")}}},
         {},
         {}},
        {"allocation left negative, one cent off",
         {{"EMPENHO", {Empenho(k1, "10000"), Restos("15000")}}, {"BAL_DESP", {Despesa("5001", "0", "0")}}},
         {},
         {"BAL_DESP.txt: empenhado: a coluna soma 50,01 e EMPENHO.txt soma -50,00 de 01/01/2017 a "
          "31/12/2017"}},
    };
}

TEST(CruzaSiapc, BrokenDeliveriesGiveTheirFindings)
{
    for (const Entrega& e : Entregas()) {
        QTemporaryDir pasta, auxiliar;
        for (const auto& [item, linhas] : e.arquivos)
            Grava(pasta.path(), item, linhas);
        for (const auto& [item, linhas] : e.auxiliares)
            Grava(auxiliar.path(), item, linhas);
        ResultadoVerificacao r;
        CruzaSiapc(pasta.path(), e.auxiliares.empty() ? QString() : auxiliar.path(), r);
        EXPECT_EQ(r.achados.linhas().join('\n').toStdString(), e.achados.join('\n').toStdString()) << e.nome;
        // References and totals across files that sound data can explain: warnings.
        EXPECT_EQ(r.achados.total(Nivel::Aviso), e.achados.size()) << e.nome;
    }
}

TEST(CruzaSiapc, FilesMissingAreSaidNotFound)
{
    QTemporaryDir pasta;
    Grava(pasta.path(), "LIQUIDAC", {Liquidacao(k1, "1", "100")});
    Grava(pasta.path(), "PAGAMENT", {Pagamento(k1, "1", "100")});
    ResultadoVerificacao r;
    CruzaSiapc(pasta.path(), {}, r);
    EXPECT_TRUE(r.achados.vazio()) << r.achados.linhas().join('\n').toStdString();
    EXPECT_EQ(r.observacoes,
              QStringList({"LIQUIDAC.txt: os empenhos das liquidações não foram conferidos, porque não há "
                           "EMPENHO.txt na entrega nem na pasta auxiliar."}));
}

// --- the demo ----------------------------------------------------------------

TEST(CruzaSiapc, SixthBimesterOfTheDemoByEntityAndByGroup)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    const QString auxiliares = GravaArquivosAuxiliaresDemo(pasta.path(), 2017);
    qputenv("KLAV_DIR", pasta.path().toUtf8());
    for (const char* const entidade : {"1", "2"})
        ASSERT_EQ(ComandoSequencia({"--mes", "12", "--entidade", entidade}), 0);

    QStringList todos;
    for (const ItemSiapc& item : ChecklistSiapc())
        todos << QString::fromLatin1(item.item);
    ASSERT_EQ(todos.size(), 26);
    for (const QStringList& quem : {QStringList{"--entidade", "1"}, QStringList{"--grupo", "2"}}) {
        const std::string caso = quem.join(' ').toStdString();
        QTemporaryDir saida;
        ::testing::internal::CaptureStdout();
        const int fim =
            ComandoSiapc(quem + QStringList{"--bimestre", "6", "--anterior", auxiliares, "--arquivos",
                                            todos.join(','), "--saida", saida.path()});
        const std::string impresso = ::testing::internal::GetCapturedStdout();
        // The group holds the chamber, whose deliberately faulty decrees the
        // run logs: written with data errors.
        ASSERT_EQ(fim, quem.front() == QLatin1String("--grupo") ? 1 : 0) << caso << '\n' << impresso;

        // Each file of these layouts against its layout, then the files
        // against each other.
        ResultadoVerificacao r;
        for (const LayoutArquivo& l : LayoutsSiapcExecucao()) {
            const QStringList arquivo =
                QDir(saida.path()).entryList({QLatin1String(l.item) + QStringLiteral(".txt")}, QDir::Files);
            ASSERT_EQ(arquivo.size(), 1) << caso << ", " << l.item;
            VerificaArquivo(QDir(saida.path()).filePath(arquivo.first()), l, Sistema::Siapc, r);
        }
        CruzaSiapc(saida.path(), {}, r);
        EXPECT_EQ(r.achados.linhas().join('\n').toStdString(), "") << caso;
        // The group's chamber pays from units the payments file leaves out
        // for a group with the prefecture: its paid amount is not compared.
        const QString camara = QStringLiteral(
            "BAL_DESP.txt: o pago de 1 unidade(s) orçamentária(s) sem nenhuma linha em PAGAMENT.txt não foi "
            "comparado: o arquivo de pagamentos deixa de fora as unidades da câmara (código 02) quando a "
            "entrega "
            "tem entidade do tipo 1.");
        EXPECT_EQ(r.observacoes.contains(camara), quem.front() == QLatin1String("--grupo")) << caso;
        EXPECT_EQ(r.observacoes.size(), quem.front() == QLatin1String("--grupo") ? 4 : 3) << caso;
    }
    qunsetenv("KLAV_DIR");
}

}  // namespace

// The check knows a delivery's files from its own layout tables: they name
// the files the run writes, with the same names in the same letter case and
// in the order the run writes them.
TEST(LayoutsSiapc, EveryItemOfTheTableHasOneInTheSameOrderNamingTheSameFile)
{
    for (const ItemSiapc& item : ItensSiapc())
        EXPECT_NE(LayoutSiapc(QString::fromLatin1(item.item)), nullptr) << item.item;
    const auto layouts = LayoutsSiapc();
    const auto itens = ItensSiapc();
    ASSERT_EQ(layouts.size(), itens.size());
    for (size_t i = 0; i < itens.size(); ++i) {
        EXPECT_STREQ(layouts[i].item, itens[i].item) << i;
        EXPECT_STREQ(layouts[i].arquivo, itens[i].arquivo) << itens[i].item;
    }
}
