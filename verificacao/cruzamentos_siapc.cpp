#include "verificacao/cruzamentos.h"

#include "verificacao/layout.h"
#include "verificacao/verificacao.h"

#include <QByteArrayView>
#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The SIAPC files of one delivery against each other. Keys are kept as
// compact byte strings and amounts as hundredths, so that a large year's
// commitments (hundreds of thousands of lines) are read once and quickly.

namespace {

// The path of a delivered file in pasta ("EMPENHO.txt" in any letter case),
// or an empty text when there is none.
QString Procura(const QString& pasta, const char* item)
{
    if (pasta.isEmpty())
        return {};
    const QDir dir(pasta);
    const QStringList achados =
        dir.entryList({QLatin1String(item) + QStringLiteral(".txt")}, QDir::Files | QDir::Readable);
    return achados.isEmpty() ? QString() : dir.filePath(achados.first());
}

bool Trailer(QByteArrayView linha)
{
    return linha.startsWith("FINALIZADOR");
}

// The year and the end date of the period as the header gives them
// (positions 19-22 and 23-30), as yyyymmdd numbers.
struct Periodo {
    int inicio = 0;  // 1 January of the year
    int fim = 0;
    bool valido() const { return inicio > 0 && fim >= inicio; }
    bool contem(int data) const { return data >= inicio && data <= fim; }
};

std::optional<qint64> Numero(QByteArrayView texto)
{
    if (texto.isEmpty() || texto.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char ch : texto) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// A DDMMAAAA date as yyyymmdd, 0 when it is not made of digits.
int Data(QByteArrayView ddmmaaaa)
{
    const auto n = Numero(ddmmaaaa);
    if (!n || ddmmaaaa.size() != 8)
        return 0;
    const int v = int(*n);
    return v % 10000 * 10000 + v / 10000 % 100 * 100 + v / 1000000;
}

Periodo PeriodoDoCabecalho(QByteArrayView cabecalho)
{
    Periodo p;
    if (cabecalho.size() < 30)
        return p;
    const auto ano = Numero(cabecalho.sliced(18, 4));
    if (ano)
        p.inicio = int(*ano) * 10000 + 101;
    p.fim = Data(cabecalho.sliced(22, 8));
    return p;
}

// A field of a detail line; empty when the line is too short to hold it.
QByteArrayView Campo(QByteArrayView linha, const CampoLayout& c)
{
    const qsizetype inicio = c.inicio - 1;
    if (linha.size() < inicio + c.largura)
        return {};
    return linha.sliced(inicio, c.largura);
}

std::string Texto(QByteArrayView v)
{
    return std::string(v.data(), size_t(v.size()));
}

// "1.234,56" with a leading "-" when negative.
QString DataTexto(int aaaammdd)
{
    return QStringLiteral("%1/%2/%3")
        .arg(aaaammdd % 100, 2, 10, QLatin1Char('0'))
        .arg(aaaammdd / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(aaaammdd / 10000);
}

// The fields a cross check reads from one layout.
const LayoutArquivo& Layout(const char* item)
{
    const LayoutArquivo* l = LayoutSiapc(QString::fromLatin1(item));
    Q_ASSERT(l);
    return *l;
}

const CampoLayout& CampoDe(const LayoutArquivo& l, const char* nome)
{
    const CampoLayout* c = CampoPorNome(l, nome);
    Q_ASSERT(c);
    return *c;
}

// A signed amount: the amount field and the sign field after it.
std::optional<qint64> Montante(QByteArrayView linha, const CampoLayout& valor, const CampoLayout* sinal)
{
    auto v = Numero(Campo(linha, valor));
    if (v && sinal && Campo(linha, *sinal) == "-")
        *v = -*v;
    return v;
}

// Calls f(line, number) for every detail line of the file at caminho; the
// header, when asked, goes to cabecalho.
template <typename F>
bool PercorreDetalhes(const QString& caminho, F&& f, QByteArray* cabecalho = nullptr)
{
    LeitorLinhas linhas(caminho);
    if (!linhas.abriu())
        return false;
    QByteArrayView linha;
    if (!linhas.proxima(linha))
        return true;
    if (cabecalho)
        *cabecalho = linha.toByteArray();
    while (linhas.proxima(linha)) {
        if (Trailer(linha))
            break;
        f(linha, linhas.numero());
    }
    return true;
}

const QString kArquivoEmpenho = QStringLiteral("EMPENHO.txt");
const QString kArquivoLiquidac = QStringLiteral("LIQUIDAC.txt");
const QString kArquivoPagament = QStringLiteral("PAGAMENT.txt");
const QString kArquivoBalDesp = QStringLiteral("BAL_DESP.txt");

// --- the movement files, each read once ---------------------------------------

// The expense balance as the movement files are compared with it.
struct BalDesp {
    bool comparavel = false;  // there, with its period in the header, and EMPENHO.txt too
    Periodo periodo;
    QByteArray ano;
    std::unordered_set<std::string> classificacoes;  // positions 1-21 of its lines
    qint64 empenhado = 0, liquidado = 0;
    std::map<std::string, qint64> pagoPorUnidade;  // organ and unit, positions 1-4
};

void LeBalDesp(const QString& caminho, BalDesp& b)
{
    const LayoutArquivo& l = Layout("BAL_DESP");
    const CampoLayout& empenhado = CampoDe(l, "EMPENHADO");
    const CampoLayout& liquidado = CampoDe(l, "LIQUIDADO");
    const CampoLayout& pago = CampoDe(l, "PAGO");
    QByteArray cabecalho;
    PercorreDetalhes(
        caminho,
        [&](QByteArrayView linha, qint64) {
            if (linha.size() < 21)
                return;
            b.classificacoes.insert(Texto(linha.first(21)));
            b.empenhado += Numero(Campo(linha, empenhado)).value_or(0);
            b.liquidado += Numero(Campo(linha, liquidado)).value_or(0);
            b.pagoPorUnidade[Texto(linha.first(4))] += Numero(Campo(linha, pago)).value_or(0);
        },
        &cabecalho);
    b.periodo = PeriodoDoCabecalho(cabecalho);
    b.ano = QByteArray::number(b.periodo.inicio / 10000);
}

// What the delivery's movement files hold for the cross checks.
struct Movimentos {
    // The commitment keys, each with whether the expense balance counts the
    // commitment: its classification (positions 1-21) is one the balance
    // lists, or it was carried over from an earlier year. The balance leaves
    // out the extra-budgetary allocations, which the movement files list on
    // the accounts 3211 and 3212.
    bool empenhosLidos = false;
    std::unordered_map<std::string, bool> empenhos;
    // The liquidations: commitment key and number without its leading zeros.
    bool liquidacoesLidas = false;
    std::unordered_set<std::string> liquidacoes;
    // The year's sums of what the balance counts.
    qint64 empenhado = 0, liquidado = 0;
    std::map<std::string, qint64> pagoPorUnidade;
    // Of those, the movements of commitments carried over from earlier years,
    // in absolute value: the balance counts them under the year's allocation,
    // where they can make its amount negative, and writes amounts without sign.
    qint64 restosEmpenhado = 0, restosLiquidado = 0;
    std::map<std::string, qint64> restosPagoPorUnidade;
};

// A commitment carried over from an earlier year: the year in its key (after
// three zeros) comes before the delivery's.
bool DeAnoAnterior(QByteArrayView chave, const QByteArray& ano)
{
    return chave.sliced(3, 4) < QByteArrayView(ano);
}

std::string ChaveLiquidacao(QByteArrayView chave, QByteArrayView numero)
{
    qsizetype zeros = 0;
    while (zeros + 1 < numero.size() && numero[zeros] == '0')
        ++zeros;
    return Texto(chave) + Texto(numero.sliced(zeros));
}

bool Orcamentario(const Movimentos& m, QByteArrayView chave)
{
    const auto e = m.empenhos.find(Texto(chave));
    return e != m.empenhos.end() && e->second;
}

// The commitments of EMPENHO.txt; the delivery's own (somar) are also summed.
void LeEmpenhos(const QString& caminho, const BalDesp& b, bool somar, Movimentos& m)
{
    const LayoutArquivo& l = Layout("EMPENHO");
    const CampoLayout &chave = CampoDe(l, "CHAVE_EMPENHO"), &data = CampoDe(l, "DATA_EMPENHO"),
                      &valor = CampoDe(l, "VALOR"), &sinal = CampoDe(l, "SINAL");
    const bool compara = somar && b.comparavel;
    m.empenhosLidos = PercorreDetalhes(caminho,
                                       [&](QByteArrayView linha, qint64) {
                                           const QByteArrayView k = Campo(linha, chave);
                                           if (k.isEmpty() || linha.size() < 21)
                                               return;
                                           bool& conta = m.empenhos[Texto(k)];
                                           if (!compara)
                                               return;
                                           const bool anterior = DeAnoAnterior(k, b.ano);
                                           const bool orcamentario =
                                               anterior || b.classificacoes.count(Texto(linha.first(21)));
                                           conta = conta || orcamentario;
                                           if (!orcamentario || !b.periodo.contem(Data(Campo(linha, data))))
                                               return;
                                           const qint64 v = Montante(linha, valor, &sinal).value_or(0);
                                           m.empenhado += v;
                                           if (anterior)
                                               m.restosEmpenhado += std::abs(v);
                                       }) ||
                      m.empenhosLidos;
}

// The liquidations of LIQUIDAC.txt; the delivery's own (pasta's) are checked
// against the commitments and summed.
void LeLiquidacoes(const QString& caminho, const QString& onde, const BalDesp& b, bool propria, Movimentos& m,
                   ResultadoVerificacao& r)
{
    const LayoutArquivo& l = Layout("LIQUIDAC");
    const CampoLayout &chave = CampoDe(l, "CHAVE_EMPENHO"), &numero = CampoDe(l, "NUMERO_LIQUIDACAO"),
                      &data = CampoDe(l, "DATA_LIQUIDACAO"), &valor = CampoDe(l, "VALOR"),
                      &sinal = CampoDe(l, "SINAL"), &nota = CampoDe(l, "EXISTE_NOTA");
    const bool confere = propria && m.empenhosLidos, compara = propria && b.comparavel;
    // A liquidation with several invoices is one line per invoice, each with
    // the whole amount: lines that differ only in the invoice count once
    // (told apart by a 64-bit hash of everything before the invoice).
    std::unordered_set<size_t> vistas;
    m.liquidacoesLidas =
        PercorreDetalhes(
            caminho,
            [&](QByteArrayView linha, qint64 n) {
                const QByteArrayView k = Campo(linha, chave);
                if (k.isEmpty())
                    return;
                m.liquidacoes.insert(ChaveLiquidacao(k, Campo(linha, numero)));
                if (confere && !m.empenhos.count(Texto(k)))
                    r.achados.registra("chave_liquidac", kArquivoLiquidac, n,
                                       r.achados.listaria("chave_liquidac")
                                           ? QStringLiteral("o empenho %1 ").arg(QLatin1String(k)) + onde
                                           : QString());
                if (!compara || !b.periodo.contem(Data(Campo(linha, data))) || !Orcamentario(m, k))
                    return;
                const QByteArrayView antesDaNota =
                    linha.first(std::min<qsizetype>(linha.size(), nota.inicio - 1));
                if (!vistas.insert(qHash(antesDaNota, 0)).second)
                    return;
                const qint64 v = Montante(linha, valor, &sinal).value_or(0);
                m.liquidado += v;
                if (DeAnoAnterior(k, b.ano))
                    m.restosLiquidado += std::abs(v);
            }) ||
        m.liquidacoesLidas;
}

void LePagamentos(const QString& caminho, const BalDesp& b, Movimentos& m, ResultadoVerificacao& r)
{
    const LayoutArquivo& l = Layout("PAGAMENT");
    const CampoLayout &chave = CampoDe(l, "CHAVE_EMPENHO"), &numero = CampoDe(l, "NUMERO_LIQUIDACAO"),
                      &data = CampoDe(l, "DATA_PAGAMENTO"), &valor = CampoDe(l, "VALOR"),
                      &sinal = CampoDe(l, "SINAL"), &unidade = CampoDe(l, "UNIORCAM_DEBITO");
    PercorreDetalhes(caminho, [&](QByteArrayView linha, qint64 n) {
        const QByteArrayView k = Campo(linha, chave), liq = Campo(linha, numero);
        if (k.isEmpty() || liq.isEmpty())
            return;
        if (m.liquidacoesLidas && !m.liquidacoes.count(ChaveLiquidacao(k, liq)))
            r.achados.registra("liquidacao_pagament", kArquivoPagament, n,
                               r.achados.listaria("liquidacao_pagament")
                                   ? QStringLiteral("a liquidação %1 do empenho %2 não está em LIQUIDAC.txt")
                                         .arg(QLatin1String(liq), QLatin1String(k))
                                   : QString());
        if (!b.comparavel)
            return;
        const std::string u = Texto(Campo(linha, unidade));
        qint64& soma = m.pagoPorUnidade[u];  // a unit with any line is compared
        if (!b.periodo.contem(Data(Campo(linha, data))) || !Orcamentario(m, k))
            return;
        const qint64 v = Montante(linha, valor, &sinal).value_or(0);
        soma += v;
        if (DeAnoAnterior(k, b.ano))
            m.restosPagoPorUnidade[u] += std::abs(v);
    });
}

// --- trial balances ---------------------------------------------------------

void CruzaBalancete(const QString& pasta, const char* item, ResultadoVerificacao& r)
{
    const QString caminho = Procura(pasta, item);
    if (caminho.isEmpty())
        return;
    const QString nome = QLatin1String(item) + QStringLiteral(".txt");
    const LayoutArquivo& l = Layout(item);
    const CampoLayout* campos[6] = {&CampoDe(l, "SALDO_ANTERIOR_DEVEDOR"),
                                    &CampoDe(l, "SALDO_ANTERIOR_CREDOR"),
                                    &CampoDe(l, "DEBITO"),
                                    &CampoDe(l, "CREDITO"),
                                    &CampoDe(l, "SALDO_ATUAL_DEVEDOR"),
                                    &CampoDe(l, "SALDO_ATUAL_CREDOR")};
    const CampoLayout& conta = CampoDe(l, "CONTA");
    const CampoLayout& escrituracao = CampoDe(l, "ESCRITURACAO");
    qint64 somas[6] = {};
    PercorreDetalhes(caminho, [&](QByteArrayView linha, qint64 numero) {
        qint64 v[6];
        for (int i = 0; i < 6; ++i) {
            const auto n = Numero(Campo(linha, *campos[i]));
            if (!n)
                return;  // the layout check reports the field
            v[i] = *n;
        }
        // Debits equal credits over the accounts that take entries: a
        // synthetic account repeats the sums of the accounts under it, and
        // only those with a balance of their own are listed.
        if (Campo(linha, escrituracao) == "S")
            for (int i = 0; i < 6; ++i)
                somas[i] += v[i];
        // The balances are kept as a debtor and a creditor column; an
        // account's opening balance plus its debits less its credits is its
        // closing balance.
        const qint64 anterior = v[0] - v[1], atual = v[4] - v[5];
        if (anterior + v[2] - v[3] != atual && !r.achados.listaria("saldo_conta"))
            r.achados.registra("saldo_conta", nome, numero, QString());
        else if (anterior + v[2] - v[3] != atual)
            r.achados.registra(
                "saldo_conta", nome, numero,
                QStringLiteral(
                    "conta %1: saldo anterior %2 + débitos %3 - créditos %4 = %5, mas o saldo atual é %6")
                    .arg(QLatin1String(Campo(linha, conta)), Reais(anterior), Reais(v[2]), Reais(v[3]),
                         Reais(anterior + v[2] - v[3]), Reais(atual)));
    });
    const char* const oque[3] = {"contas de escrituração, saldos anteriores",
                                 "contas de escrituração, movimentos",
                                 "contas de escrituração, saldos atuais"};
    const char* const lados[3][2] = {
        {"devedores", "credores"}, {"débitos", "créditos"}, {"devedores", "credores"}};
    for (int i = 0; i < 3; ++i)
        if (somas[2 * i] != somas[2 * i + 1])
            r.achados.registra(
                "balancete_desigual", nome, 0,
                QStringLiteral("%1: %2 somam %3 e %4 somam %5")
                    .arg(QString::fromUtf8(oque[i]), QString::fromUtf8(lados[i][0]), Reais(somas[2 * i]),
                         QString::fromUtf8(lados[i][1]), Reais(somas[2 * i + 1])));
}

// --- the expense balance against the movement files -------------------------

// The balance's column against the movements' sum. Each allocation's amount
// is written without its sign, so an allocation that movements of earlier
// years' commitments (restos, their absolute sum) made negative adds twice
// its amount to the column: the column may then exceed the sum by an even
// number of cents up to twice restos, and by nothing without them.
void ComparaTotal(const QString& oque, qint64 balanco, qint64 movimentos, qint64 restos,
                  const QString& arquivo, const Periodo& p, ResultadoVerificacao& r)
{
    const qint64 excesso = balanco - movimentos;
    if (excesso == 0)
        return;
    const QString texto =
        QStringLiteral("%1: a coluna soma %2 e %3 soma %4 de %5 a %6")
            .arg(oque, Reais(balanco), arquivo, Reais(movimentos), DataTexto(p.inicio), DataTexto(p.fim));
    if (excesso > 0 && excesso % 2 == 0 && excesso <= 2 * restos)
        r.observacoes << kArquivoBalDesp + QStringLiteral(": ") + texto +
                             QStringLiteral(
                                 "; a diferença de %1 cabe em dotações que os restos a pagar "
                                 "deixaram negativas no período, escritas sem sinal")
                                 .arg(Reais(excesso));
    else
        r.achados.registra("bal_desp_total", kArquivoBalDesp, 0, texto);
}

void ComparaBalDesp(const BalDesp& b, const Movimentos& m, bool liquidac, bool pagament,
                    ResultadoVerificacao& r)
{
    r.observacoes << QStringLiteral(
        "BAL_DESP.txt: empenhado, liquidado e pago são comparados com EMPENHO.txt, LIQUIDAC.txt e "
        "PAGAMENT.txt do ano (de 1º de janeiro à data final), porque BAL_DESP soma o ano e os outros listam "
        "tudo até a data final; ficam de fora os empenhos de dotações extraorçamentárias (contas 3211 e "
        "3212), que BAL_DESP não tem, reconhecidos pela classificação que BAL_DESP não lista.");
    r.observacoes << QStringLiteral(
        "BAL_DESP.txt: a comparação é do total do arquivo e não por dotação: os restos a pagar estão em "
        "EMPENHO.txt com a classificação do ano de origem e em BAL_DESP.txt na dotação atual.");
    ComparaTotal(QStringLiteral("empenhado"), b.empenhado, m.empenhado, m.restosEmpenhado, kArquivoEmpenho,
                 b.periodo, r);
    if (liquidac) {
        r.observacoes << QStringLiteral(
            "BAL_DESP.txt: uma liquidação com mais de uma nota fiscal está em LIQUIDAC.txt uma vez por nota, "
            "cada vez com o valor inteiro; na comparação com o liquidado conta uma vez.");
        ComparaTotal(QStringLiteral("liquidado"), b.liquidado, m.liquidado, m.restosLiquidado, kArquivoLiquidac,
                     b.periodo, r);
    } else {
        r.observacoes << QStringLiteral(
            "BAL_DESP.txt: o liquidado não foi comparado, não há LIQUIDAC.txt na entrega.");
    }
    if (!pagament) {
        r.observacoes << QStringLiteral(
            "BAL_DESP.txt: o pago não foi comparado, não há PAGAMENT.txt na entrega.");
        return;
    }
    // By budget unit: the payments file leaves out the units of the chamber
    // (court code 02) when the delivery has an entity of type 1, which the
    // balance still counts; a unit without any payment line is not compared.
    int semPagamento = 0;
    for (const auto& [u, balanco] : b.pagoPorUnidade) {
        const auto p = m.pagoPorUnidade.find(u);
        if (p == m.pagoPorUnidade.end()) {
            semPagamento += balanco != 0;
            continue;
        }
        const auto restos = m.restosPagoPorUnidade.find(u);
        ComparaTotal(QStringLiteral("pago da unidade ") + QString::fromStdString(u), balanco, p->second,
                     restos == m.restosPagoPorUnidade.end() ? 0 : restos->second, kArquivoPagament, b.periodo, r);
    }
    for (const auto& [u, soma] : m.pagoPorUnidade)
        if (soma != 0 && !b.pagoPorUnidade.count(u))
            r.achados.registra(
                "bal_desp_total", kArquivoBalDesp, 0,
                QStringLiteral("pago da unidade %1: não há a unidade, e PAGAMENT.txt soma %2 de %3 a %4")
                    .arg(QString::fromStdString(u), Reais(soma), DataTexto(b.periodo.inicio),
                         DataTexto(b.periodo.fim)));
    if (semPagamento > 0)
        r.observacoes
            << QStringLiteral(
                   "BAL_DESP.txt: o pago de %1 unidade(s) orçamentária(s) sem nenhuma linha em "
                   "PAGAMENT.txt não foi comparado: o arquivo de pagamentos deixa de fora as unidades "
                   "da câmara (código 02) quando a entrega tem entidade do tipo 1.")
                   .arg(semPagamento);
}

}  // namespace

void CruzaSiapc(const QString& pasta, const QString& auxiliar, ResultadoVerificacao& r)
{
    const QString empenho = Procura(pasta, "EMPENHO"), liquidac = Procura(pasta, "LIQUIDAC"),
                  pagament = Procura(pasta, "PAGAMENT"), balDesp = Procura(pasta, "BAL_DESP");

    BalDesp b;
    if (!balDesp.isEmpty()) {
        LeBalDesp(balDesp, b);
        if (!b.periodo.valido())
            r.observacoes << QStringLiteral(
                "BAL_DESP.txt não foi comparado com os movimentos: o cabeçalho não traz o ano e a data "
                "final.");
        else if (empenho.isEmpty())
            r.observacoes << QStringLiteral(
                "BAL_DESP.txt não foi comparado com EMPENHO.txt, LIQUIDAC.txt e PAGAMENT.txt: sem "
                "EMPENHO.txt na "
                "entrega não se separam as dotações extraorçamentárias, que só ele classifica.");
        else
            b.comparavel = true;
    }

    // An earlier bimester's files of the year (auxiliar) add the commitments
    // and liquidations they list; only the delivery's own are summed.
    Movimentos m;
    if (const QString p = Procura(auxiliar, "EMPENHO"); !p.isEmpty())
        LeEmpenhos(p, b, false, m);
    if (!empenho.isEmpty())
        LeEmpenhos(empenho, b, true, m);
    if (const QString p = Procura(auxiliar, "LIQUIDAC"); !p.isEmpty())
        LeLiquidacoes(p, {}, b, false, m, r);
    if (!liquidac.isEmpty()) {
        if (!m.empenhosLidos)
            r.observacoes << QStringLiteral(
                "LIQUIDAC.txt: os empenhos das liquidações não foram conferidos, porque não há EMPENHO.txt "
                "na entrega nem na pasta auxiliar.");
        LeLiquidacoes(liquidac,
                      auxiliar.isEmpty() ? QStringLiteral("não está em EMPENHO.txt")
                                         : QStringLiteral("não está em EMPENHO.txt nem no da pasta auxiliar"),
                      b, true, m, r);
    }
    if (!pagament.isEmpty()) {
        if (!m.liquidacoesLidas)
            r.observacoes << QStringLiteral(
                "PAGAMENT.txt: as liquidações dos pagamentos não foram conferidas, porque não há "
                "LIQUIDAC.txt "
                "na entrega nem na pasta auxiliar.");
        LePagamentos(pagament, b, m, r);
    }
    CruzaBalancete(pasta, "BAL_VER", r);
    CruzaBalancete(pasta, "BVER_ENC", r);
    if (b.comparavel)
        ComparaBalDesp(b, m, !liquidac.isEmpty(), !pagament.isEmpty(), r);
}
