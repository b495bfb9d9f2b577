/*
 * Produces the accounting files: the court chart, the extra-budget accounts, opening entries, the
 * journal and the monthly balances. GeraContabilidade fixes the order. abertura adds its entries
 * to m.lancamentos before gravaDiario sorts and writes them. gravaDiario also fills a balance map
 * keyed by entity, account and F/P attribute. fechaMeses rolls that map forward and posts the
 * closings. gravaSaldos then adds each account's figures into its synthetic parents and writes
 * them.
 */
#include "schema/demo/demo_contabil.h"

#include "schema/demo/demo_contas.h"
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// Parents of an account: its code with the last significant group zeroed,
// the groups being 1, 1, 1, 1, 1, 2, 2, 2, 2 digits (and 2 more, unused).
std::vector<qint64> ancestrais(qint64 conta)
{
    // Lengths of the prefix kept at each level. For 123110100000000 the candidates are
    // 100000000000000, 120000000000000, 123000000000000, 123100000000000 and 123110000000000. From
    // the seventh digit on, the zeroed code equals the account itself and is skipped.
    static constexpr std::array<int, 10> fim = {1, 2, 3, 4, 5, 7, 9, 11, 13, 15};
    const QString c = QString::number(conta);
    std::vector<qint64> r;
    for (const int f : fim) {
        // Stops once the prefix would cover the whole code.
        if (f >= c.size())
            break;
        const QString pai = c.left(f) + QString(c.size() - f, u'0');
        // A candidate is kept only if it is a chart account and differs from the account itself.
        if (pai != c && PlanoDeContas().count(pai.toLongLong()))
            r.push_back(pai.toLongLong());
    }
    return r;
}

// Financial (F) and permanent (P) attribute of the balance-sheet accounts.
char isf(qint64 conta)
{
    // Dividing a 15-digit code by 10^13 leaves its first two digits: 111110200000000 gives 11, so
    // 'F'. Other groups return 0, which the writers turn into a NULL ISF.
    const int grupo = int(conta / 10000000000000);  // the first two digits
    if (grupo == 11 || grupo == 21)
        return 'F';
    if (grupo == 12 || grupo == 22 || grupo == 23)
        return 'P';
    return 0;
}

// evento is the journal event code and chave the prefix of the CHAVE column. ie is 1 for opening
// entries and 2 for the rest, and historico is the base description.
struct Tipo {
    const char* evento;
    const char* chave;
    int ie;
    const char* historico;
};

// Event codes of the journal by kind of fact; the first kinds are opening entries.
Tipo tipoDe(Fato f)
{
    switch (f) {
        case Fato::Abertura:
            return {"1.R.001", "ABE", 1, "LANÇAMENTO DE ABERTURA DO EXERCÍCIO"};
        case Fato::PrevisaoReceita:
            return {"1.R.002", "PRV", 1, "PREVISÃO INICIAL DA RECEITA ORÇAMENTÁRIA"};
        case Fato::DotacaoInicial:
            return {"1.R.003", "DOT", 1, "FIXAÇÃO DA DESPESA - DOTAÇÃO INICIAL"};
        case Fato::RestosInscritos:
            return {"1.R.004", "RPI", 1, "INSCRIÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS"};
        case Fato::CreditoAdicional:
            return {"4.R.27", "DEC", 2, "ABERTURA DE CRÉDITO ADICIONAL - DECRETO"};
        case Fato::AnulacaoDotacao:
            return {"4.R.28", "DEC", 2, "ANULAÇÃO DE DOTAÇÃO - DECRETO"};
        case Fato::AlteracaoPrevisao:
            return {"2.R.009", "APR", 2, "ALTERAÇÃO DA PREVISÃO DA RECEITA - FICHA"};
        case Fato::Empenho:
            return {"3.R.004", "EMP", 2, "EMPENHO DA DESPESA Nº"};
        case Fato::AnulacaoEmpenho:
            return {"3.R.009", "AEM", 2, "ANULAÇÃO DO EMPENHO Nº"};
        case Fato::Liquidacao:
            return {"3.R.013", "LIQ", 2, "LIQUIDAÇÃO DA DESPESA Nº"};
        case Fato::Retencao:
            return {"3.R.046", "RET", 2, "RETENÇÕES E DEPÓSITOS DA ORDEM DE PAGAMENTO Nº"};
        case Fato::EstornoLiquidacao:
            return {"3.R.014", "ELQ", 2, "ESTORNO DA LIQUIDAÇÃO Nº"};
        case Fato::Pagamento:
            return {"3.R.040", "PAG", 2, "PAGAMENTO DA ORDEM Nº"};
        case Fato::EstornoPagamento:
            return {"3.R.041", "EPG", 2, "ESTORNO DO PAGAMENTO DA ORDEM Nº"};
        case Fato::Receita:
            return {"2.R.001", "REC", 2, "ARRECADAÇÃO DA RECEITA - GUIA Nº"};
        case Fato::DeducaoReceita:
            return {"2.R.055.1", "DED", 2, "DEDUÇÃO DA RECEITA - GUIA Nº"};
        case Fato::Repasse:
            return {"3.R.052", "REP", 2, "REPASSE FINANCEIRO AO PODER LEGISLATIVO - MÊS"};
        case Fato::ResumoReceita:
            return {"5.R.001", "RRE", 2, "EXECUÇÃO ORÇAMENTÁRIA DA RECEITA - MÊS"};
        case Fato::ResumoLiquidacao:
            return {"5.R.002", "RLQ", 2, "CONTROLE DA DESPESA LIQUIDADA - MÊS"};
        case Fato::ResumoPagamento:
            return {"5.R.003", "RPG", 2, "CONTROLE DA DESPESA PAGA - MÊS"};
        case Fato::ResumoRestos:
            return {"5.R.004", "RRP", 2, "CONTROLE DE RESTOS A PAGAR PAGOS - MÊS"};
        case Fato::DdrArrecadacao:
            return {"5.R.010", "DDA", 2, "DISPONIBILIDADE POR DESTINAÇÃO - ARRECADAÇÃO DO MÊS"};
        case Fato::DdrPagamento:
            return {"5.R.011", "DDP", 2, "DISPONIBILIDADE POR DESTINAÇÃO - PAGAMENTOS DO MÊS"};
    }
    // Reached only for a value outside the listed facts.
    return {"0.R.000", "NC", 2, ""};
}

// Cash, fixed assets and the carried-over payables each entity opens the year with.
void abertura(Municipio& m)
{
    // The random branch is derived from the root by the path abertura then year, so opening values
    // do not depend on draws made by other steps.
    Aleatorio a = m.raiz.ramo("abertura").ramo(QByteArray::number(m.ex.ano).toStdString());
    // All opening entries are dated at the exercise start and go through m.lanca.
    const auto lanca = [&m](int ug, Fato f, qint64 debito, qint64 credito, qint64 valor, int numero) {
        Lancamento l;
        l.data = m.ex.inicio();
        l.ug = qint16(ug);
        l.fato = f;
        l.debito = debito;
        l.credito = credito;
        l.valor = valor;
        l.numero = numero;
        m.lanca(l);
    };
    // One counter numbers the bank openings and the asset openings together.
    int numero = 0;
    for (const ContaBancaria& c : m.contas) {
        const qint64 saldo = a.valorLog(1000000, 30000000) * m.ex.escala;
        // Movement accounts are funded against previous results and the others against
        // Consignacoes. In both cases the debit goes to the account's balcoTce.
        lanca(c.empresa, Fato::Abertura, c.balcoTce,
              c.movimento ? conta::ResultadosAnteriores : conta::Consignacoes, saldo, ++numero);
    }
    // Carried-over payables are summed per entity through the empresa of each one's ficha.
    std::map<int, qint64> restos;
    for (const RestoAPagar& r : m.restosAnteriores)
        restos[m.ficha(r.ficha).empresa] += r.valor;
    for (const Entidade& e : m.entidades) {
        lanca(e.codigo, Fato::Abertura, conta::BensMoveis, conta::ResultadosAnteriores,
              a.valorLog(10000000, 300000000) * m.ex.escala, ++numero);
        lanca(e.codigo, Fato::Abertura, conta::BensImoveis, conta::ResultadosAnteriores,
              a.valorLog(50000000, 900000000) * m.ex.escala, ++numero);
        // The payables entry uses the entity code as its number instead of the shared counter.
        if (restos[e.codigo] > 0)
            lanca(e.codigo, Fato::RestosInscritos, conta::RestosInscritos, conta::RestosALiquidar,
                  restos[e.codigo], e.codigo);
    }
}

// One month of one balance key: final is the opening balance plus debits minus credits.
struct Saldo {
    qint64 inicial = 0, debito = 0, credito = 0;
    qint64 final() const { return inicial + debito - credito; }
};
using Chave = std::tuple<int, qint64, char>;  // entity, account, F/P attribute
using Meses = std::array<Saldo, 15>;          // index 1..14

void gravaDiario(Municipio& m, Gravador& g, std::map<Chave, Meses>& saldos)
{
    std::vector<Lancamento>& ls = m.lancamentos;
    // The journal numbering's order (NumeracaoContabil): per entity and
    // month, kind, date, event and key, numbers going on from the entity's
    // earlier months. The year's December is left unnumbered, as a month the
    // accountant has yet to number before sending the journal file.
    std::map<QString, int> ordemEvento;
    // Every event code goes into a map, whose keys sort as strings. The loop at 254 then gives
    // each code its position in that order, so "1.R.001" comes before "2.R.001" and "3.R.004".
    for (int f = 0; f <= int(Fato::DdrPagamento); ++f)
        ordemEvento[QString::fromLatin1(tipoDe(Fato(f)).evento)] = 0;
    int posicao = 0;
    for (auto& [evento, ordem] : ordemEvento)
        ordem = ++posicao;
    // The rank is indexed by Fato, so the sort can compare events without building strings.
    std::vector<int> rank(size_t(Fato::DdrPagamento) + 1);
    for (int f = 0; f <= int(Fato::DdrPagamento); ++f)
        rank[size_t(f)] = ordemEvento[QString::fromLatin1(tipoDe(Fato(f)).evento)];
    // Sorts by entity, month, ie (opening entries first), day, event rank, number and ref. Because
    // the sort is stable, entries that tie on all of these keep their insertion order.
    std::stable_sort(ls.begin(), ls.end(), [&rank](const Lancamento& x, const Lancamento& y) {
        const auto chave = [&rank](const Lancamento& l) {
            return std::make_tuple(l.ug, l.data.month(), tipoDe(l.fato).ie, l.data.toJulianDay(),
                                   rank[size_t(l.fato)], l.numero, l.ref);
        };
        return chave(x) < chave(y);
    });

    const QStringList cols = {"UG",     "SEQUENCIA", "BALCO", "DATAE",      "IE",
                              "EVENTO", "CHAVE",     "NDOC",  "ANO_DOC",    "DEBIT",
                              "CREDI",  "FONCODIGO", "ISF",   "SEQ_SAGRES", "DISCRI"};
    std::map<int, int> seqPorUg;
    int sequencia = 0;
    const Lancamento* anterior = nullptr;
    int seqAtual = 0;
    for (const Lancamento& l : ls) {
        const Tipo t = tipoDe(l.fato);
        // December is left unnumbered only when the exercise starts in January.
        const bool semNumero = m.ex.mesInicial == 1 && l.data.month() == 12;
        // Entries sharing entity, date, fact, number and ref are adjacent after the sort and form
        // one group. Each group takes one number.
        const bool mesmoGrupo = anterior && anterior->ug == l.ug && anterior->data == l.data &&
                                anterior->fato == l.fato && anterior->numero == l.numero &&
                                anterior->ref == l.ref;
        if (!mesmoGrupo) {
            // SEQ_SAGRES counts per entity and continues across months; SEQUENCIA counts groups
            // across all entities.
            seqAtual = ++seqPorUg[l.ug];
            ++sequencia;
        }
        anterior = &l;
        // The fact's key, then the number padded to 8 digits, then ref padded to 6. For example,
        // EMP with number 42 and ref 7 gives EMP00000042000007.
        const QString chave = QStringLiteral("%1%2%3")
                                  .arg(QLatin1String(t.chave))
                                  .arg(l.numero, 8, 10, QLatin1Char('0'))
                                  .arg(l.ref, 6, 10, QLatin1Char('0'));
        QString historico = QString::fromUtf8(t.historico);
        // Commitments, their annulments, liquidations and payments add number/year and the
        // creditor's name. Other non-opening facts add the number only, and opening facts keep the
        // bare text.
        if (l.fato == Fato::Empenho || l.fato == Fato::AnulacaoEmpenho || l.fato == Fato::Liquidacao ||
            l.fato == Fato::Pagamento)
            historico += QStringLiteral(" %1/%2 - %3").arg(l.numero).arg(m.ex.ano).arg(m.credor(l.ref).nome);
        else if (t.ie == 2)
            historico += QStringLiteral(" %1").arg(l.numero);
        // A negative recurso means no resource, and FONCODIGO is written as NULL.
        const QString fonte = l.recurso >= 0 ? m.recursos[size_t(l.recurso)].codigo() : QString();
        // Each entry becomes two rows, debit first, each carrying the value on its own side only.
        for (const bool debito : {true, false}) {
            const qint64 c = debito ? l.debito : l.credito;
            // An account missing from the chart aborts the whole run with std::logic_error.
            if (!PlanoDeContas().count(c))
                throw std::logic_error("demo: account missing from the chart: " + std::to_string(c));
            const char attr = isf(c);
            g.linha("CONDIA_TCE", cols,
                    {int(l.ug), sequencia, QString::number(c), l.data, t.ie, QString::fromLatin1(t.evento),
                     chave, l.numero ? QVariant(QString::number(l.numero)) : Nulo(), m.ex.ano,
                     Centavos(debito ? l.valor : 0), Centavos(debito ? 0 : l.valor),
                     fonte.isEmpty() ? Nulo() : QVariant(fonte),
                     attr ? QVariant(QString(QLatin1Char(attr))) : Nulo(),
                     semNumero ? Nulo() : QVariant(seqAtual), historico});
            // Opening entries accumulate in slot 0 and all others in their own month.
            Saldo& s = saldos[{l.ug, c, attr}][t.ie == 1 ? 0 : size_t(l.data.month())];
            (debito ? s.debito : s.credito) += l.valor;
        }
    }
}

// Runs the balances month after month; month 13 closes the results into
// the year's surplus, month 14 the budget and control accounts.
void fechaMeses(std::map<Chave, Meses>& saldos)
{
    std::map<int, std::pair<qint64, qint64>> resultado;  // entity -> debit, credit
    for (auto& [chave, meses] : saldos) {
        // The net of the opening entries becomes January's opening balance. Slot 0 is then
        // cleared, and it is never written.
        meses[1].inicial = meses[0].debito - meses[0].credito;  // slot 0 holds the opening entries
        meses[0] = Saldo{};
        for (size_t mes = 2; mes <= 12; ++mes)
            meses[mes].inicial = meses[mes - 1].final();
        meses[13].inicial = meses[12].final();
        // Dividing by 10^14 leaves the first digit, the account class.
        const int classe = int(std::get<1>(chave) / 100000000000000);
        // Class 3 and 4 balances are zeroed in month 13. A positive balance is credited and a
        // negative one debited. The same amount is kept per entity: a class-3 balance of 500
        // credits 500 here and later debits 500 to the year's result.
        if (classe == 3 || classe == 4) {
            const qint64 s = meses[13].inicial;
            (s > 0 ? meses[13].credito : meses[13].debito) += std::abs(s);
            (s > 0 ? resultado[std::get<0>(chave)].first : resultado[std::get<0>(chave)].second) +=
                std::abs(s);
        }
        // Month 14 opens with month 13's final balance, after any closing entries.
        meses[14].inicial = meses[13].final();
        // Month 14 closes the budget accounts (5 and 6). The resource
        // availability control accounts (7 and 8) keep their balances: the
        // trial balances read the source-by-source ones from the journal,
        // which holds no closing entries.
        if (classe == 5 || classe == 6) {
            const qint64 s = meses[14].inicial;
            (s > 0 ? meses[14].credito : meses[14].debito) += std::abs(s);
        }
    }
    // Posts each entity's collected closings to ResultadoDoExercicio. If the key is new, its
    // earlier months stay zero.
    for (const auto& [ug, dc] : resultado) {
        Meses& r = saldos[{ug, conta::ResultadoDoExercicio, isf(conta::ResultadoDoExercicio)}];
        r[13].debito += dc.first;
        r[13].credito += dc.second;
        // Recomputed because month 13 changed after the first loop had already set month 14's
        // opening balance.
        r[14].inicial = r[13].final();
    }
}

// Takes the balances by value because they are moved in from GeraContabilidade and only read here.
void gravaSaldos(Gravador& g, std::map<Chave, Meses> saldos)
{
    // Synthetic accounts carry the sums of the accounts below them.
    std::map<Chave, Meses> total = saldos;
    // Iterates the untouched map rather than total, so sums already added to a parent are not
    // added again to higher levels. Parents missing from the map are created.
    for (const auto& [chave, meses] : saldos)
        for (const qint64 pai : ancestrais(std::get<1>(chave))) {
            Meses& p = total[{std::get<0>(chave), pai, std::get<2>(chave)}];
            for (size_t i = 1; i <= 14; ++i) {
                p[i].inicial += meses[i].inicial;
                p[i].debito += meses[i].debito;
                p[i].credito += meses[i].credito;
            }
        }
    const QStringList cols = {"UG", "BALCO", "MES", "ISF", "SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL"};
    // Writes 14 rows per key, months 1 to 14.
    for (const auto& [chave, meses] : total) {
        const auto& [ug, c, attr] = chave;
        for (size_t i = 1; i <= 14; ++i) {
            const Saldo& s = meses[i];
            g.linha("CONPLA_TCE_MES", cols,
                    {ug, QString::number(c), int(i), attr ? QVariant(QString(QLatin1Char(attr))) : Nulo(),
                     Centavos(s.inicial), Centavos(s.debito), Centavos(s.credito), Centavos(s.final())});
        }
    }
}

}  // namespace

void GeraContabilidade(Municipio& m, Gravador& g)
{
    // An account is synthetic (S) when some chart account lists it as an ancestor; otherwise it is
    // analytic (A).
    std::set<qint64> sinteticas;
    for (const auto& [c, titulo] : PlanoDeContas())
        for (const qint64 pai : ancestrais(c))
            sinteticas.insert(pai);
    for (const auto& [c, titulo] : PlanoDeContas()) {
        const int classe = int(c / 100000000000000);
        // Odd classes are written as debit-natured and even classes as credit-natured: class 3
        // gives D and class 4 gives C.
        g.linha("CONPLA_TCE", {"BALCO", "TITCO", "TIPO", "GRUPO", "D_C"},
                {QString::number(c), QString::fromUtf8(titulo),
                 sinteticas.count(c) ? QStringLiteral("S") : QStringLiteral("A"), QString::number(classe),
                 classe % 2 ? QStringLiteral("D") : QStringLiteral("C")});
    }
    for (const qint64 c : {conta::Consignacoes, conta::DepositosJudiciais})
        g.linha("EXTRA", {"BALCO"}, {QString::number(c)});

    // Must run before gravaDiario, which sorts and writes every entry, including these.
    abertura(m);
    std::map<Chave, Meses> saldos;
    gravaDiario(m, g, saldos);
    fechaMeses(saldos);
    gravaSaldos(g, std::move(saldos));
}
