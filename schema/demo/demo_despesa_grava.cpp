#include "schema/demo/demo_contas.h"
#include "schema/demo/demo_execucao.h"
#include "schema/demo/demo_gravador.h"

namespace despesa {

namespace {

bool ehFolha(const Ficha& f)
{
    return f.natureza == Natureza::Pessoal || f.natureza == Natureza::Encargos ||
           f.natureza == Natureza::Beneficios;
}

QString contaTexto(qint64 c)
{
    return QString::number(c);
}

QDate ultimoDia(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

}  // namespace

void Execucao::lanca(Fato f, const QDate& data, int ug, qint64 debito, qint64 credito, qint64 valor,
                     int numero, int ref, int recurso)
{
    if (valor == 0)
        return;
    if (valor < 0) {
        std::swap(debito, credito);
        valor = -valor;
    }
    Lancamento l;
    l.data = data;
    l.debito = debito;
    l.credito = credito;
    l.valor = valor;
    l.numero = numero;
    l.ref = ref;
    l.ug = qint16(ug);
    l.recurso = qint16(recurso);
    l.fato = f;
    m_.lanca(l);
}

void Execucao::grava(Gravador& g)
{
    const QStringList colsDespes = {
        "PKEMP",     "NEMPG",     "FICHA",     "CODIF",       "DATAE",    "VADEM",     "REFORCO",
        "PRODU",     "CATEC",     "DESDOBRO",  "SUBDESDOBRO", "VINGRUPO", "VINCODIGO", "CODLO_ANT",
        "CFPRO_ANT", "CATEC_ANT", "ANO_RESTO", "CPECULIAR",   "NUMLIC",   "PROCLIC",   "BALCO_CREDITO"};
    const auto despes = [&](const Empenho& e, int pkemp, const QDate& data, qint64 valor, bool reforco,
                            const QString& produ) {
        const Ficha& f = m_.ficha(e.ficha);
        const Recurso& r = m_.recursos[size_t(f.recurso)];
        const Ficha* origem = e.resto ? &m_.ficha(e.resto->ficha) : nullptr;
        const Compra* compra = e.compra >= 0 ? &m_.compras[size_t(e.compra)] : nullptr;
        const QString catec = f.catec(e.desdobro);
        const QString catecAnt = origem ? origem->catec(e.desdobro) : QString();
        // Most commitments name their liability account; the others are
        // paid against the suppliers' account by default.
        const bool semPassivo = f.natureza == Natureza::Material && e.nempg % 10 == 0;
        g.linha("DESPES", colsDespes,
                {pkemp,
                 e.nempg,
                 e.ficha,
                 e.codif,
                 data,
                 Centavos(valor),
                 reforco ? QVariant(QStringLiteral("S")) : Nulo(),
                 produ,
                 catec,
                 e.desdobro,
                 e.subdesdobro.isEmpty() ? Nulo() : QVariant(e.subdesdobro),
                 r.vingrupo,
                 r.vincodigo,
                 origem ? QVariant(origem->codlo()) : Nulo(),
                 origem ? QVariant(origem->cfpro()) : Nulo(),
                 origem ? QVariant(catecAnt) : Nulo(),
                 e.resto ? QVariant(QString::number(e.resto->ano)) : Nulo(),
                 e.nempg % 7 == 0 ? Nulo() : QVariant(QStringLiteral("000")),
                 compra ? QVariant(compra->numlic) : Nulo(),
                 compra ? QVariant(compra->proclic) : Nulo(),
                 semPassivo || f.extra() ? Nulo() : QVariant(contaTexto(conta::PassivoDe(f)))});
    };

    for (const Empenho& e : empenhos_) {
        despes(e, e.pkemp, e.data, e.valor, false, e.produ);
        const Ficha& f = m_.ficha(e.ficha);
        if (!e.resto && !f.extra())
            lanca(Fato::Empenho, e.data, f.empresa, conta::CreditoDisponivel, conta::EmpenhadoALiquidar,
                  e.valor, e.nempg, e.codif);
        if (!e.resto)
            m_.ficha(e.ficha).empenhado += e.valor - e.anulado;
    }
    for (const Movimento& mv : movimentos_) {
        const Empenho& e = empenhos_[size_t(mv.empenho)];
        const Ficha& f = m_.ficha(e.ficha);
        despes(e, mv.pkemp, mv.data, mv.valor, mv.reforco,
               (mv.reforco ? QStringLiteral("REFORÇO DO EMPENHO Nº %1")
                           : QStringLiteral("ANULAÇÃO DO EMPENHO Nº %1"))
                   .arg(e.nempg));
        if (e.resto)
            lanca(Fato::AnulacaoEmpenho, mv.data, f.empresa, conta::RestosInscritos, conta::RestosALiquidar,
                  mv.valor, e.nempg, e.codif);
        else if (!f.extra())
            lanca(mv.reforco ? Fato::Empenho : Fato::AnulacaoEmpenho, mv.data, f.empresa,
                  conta::CreditoDisponivel, conta::EmpenhadoALiquidar, mv.valor, e.nempg, e.codif);
        if (mv.reforco)
            m_.ficha(e.ficha).empenhado += mv.valor;
    }

    // Liquidations, their invoices and reversals, and the monthly control of
    // the budget execution.
    std::map<std::pair<int, QDate>, qint64> liquidadoNoMes, pagoNoMes, restosPagos;
    std::map<std::tuple<int, QDate, int>, qint64> ddr;
    Aleatorio notas = a_.ramo("notas");
    for (const Liquidacao& l : liquidacoes_) {
        const Empenho& e = empenhos_[size_t(l.empenho)];
        const Ficha& f = m_.ficha(e.ficha);
        const bool comNota = !ehFolha(f) && !f.extra();
        const QString nota = comNota ? QString::number(notas.entre(100, 999999)) : QStringLiteral("0");
        // The liquidation number the user sees is its number within the
        // commitment, as in NUMSUB: LIQUIDAC lists a liquidation by NUMSUB and
        // PAGAMENT names the one it pays by NUMLIQ, so the two files agree.
        g.linha("DESSUB", {"PKEMP", "NUMSUB", "NUMLIQ", "DATAE", "VADEM", "PRODU"},
                {e.pkemp, l.numsub, l.numsub, l.data, Centavos(l.valor),
                 (comNota ? QStringLiteral("NF %1 - ").arg(nota) : QString()) + e.produ.left(300)});
        for (int n = 0; n < l.notas; ++n)
            g.linha("NOTA", {"PKEMP", "NUMSUB", "NOTA", "SERIE"},
                    {e.pkemp, l.numsub, n == 0 ? nota : QString::number(notas.entre(100, 999999)),
                     comNota ? QVariant(n == 0 ? QStringLiteral("1") : QStringLiteral("A")) : Nulo()});
        lanca(Fato::Liquidacao, l.data, f.empresa, conta::DespesaDe(f), conta::PassivoDe(f), l.valor,
              l.numliq, e.codif);
        if (l.estorno > 0) {
            g.linha(
                "DESSUB_ANULACAO", {"PKEMP", "NUMSUB", "DATAE", "VALOR", "PRODU"},
                {e.pkemp, l.numsub, l.dataEstorno, Centavos(l.estorno),
                 QStringLiteral("ESTORNO PARCIAL DA LIQUIDAÇÃO Nº %1 - MERCADORIA DEVOLVIDA").arg(l.numliq)});
            lanca(Fato::EstornoLiquidacao, l.dataEstorno, f.empresa, conta::PassivoDe(f), conta::DespesaDe(f),
                  l.estorno, l.numliq, e.codif);
        }
        if (!f.extra() && !e.resto)
            liquidadoNoMes[{f.empresa, ultimoDia(l.data)}] += l.valor;
        if (!f.extra() && !e.resto && l.estorno > 0)
            liquidadoNoMes[{f.empresa, ultimoDia(l.dataEstorno)}] -= l.estorno;
    }

    for (const Pagamento& p : pagamentos_) {
        const Liquidacao& l = liquidacoes_[size_t(p.liquidacao)];
        const Empenho& e = empenhos_[size_t(l.empenho)];
        const Ficha& f = m_.ficha(e.ficha);
        g.linha("RATEIO_PAGAMENTO", {"PKEMP", "NEMPG", "NUMSUB", "ORDPGSEQ", "CONTA", "DTLAN", "VALOR"},
                {e.pkemp, e.nempg, l.numsub, p.ordpgseq, p.conta->conta, p.data, Centavos(p.valor)});
        lanca(p.valor > 0 ? Fato::Pagamento : Fato::EstornoPagamento, p.data, f.empresa, conta::PassivoDe(f),
              p.conta->balcoTce, p.valor, p.ordpgseq, e.codif);
        if (f.natureza == Natureza::Pessoal && p.valor > 0)
            // Contributions and loan instalments withheld stay in the bank, owed to others.
            lanca(Fato::Retencao, p.data, f.empresa, p.conta->balcoTce, conta::Consignacoes,
                  p.valor * 14 / 100, p.ordpgseq, e.codif);
        if (f.extra() && !f.listadaNoEmpenho)
            // The guarantee returned now had been deposited two months before.
            lanca(Fato::Retencao, std::max(m_.ex.inicio(), p.data.addDays(-60)), f.empresa, p.conta->balcoTce,
                  conta::Consignacoes, p.valor, p.ordpgseq, e.codif);
        const QDate mes = ultimoDia(p.data);
        if (e.resto)
            restosPagos[{f.empresa, mes}] += p.valor;
        else if (!f.extra())
            pagoNoMes[{f.empresa, mes}] += p.valor;
        ddr[{f.empresa, mes, f.recurso}] += p.valor;
    }
    for (const auto& [chave, valor] : liquidadoNoMes)
        lanca(Fato::ResumoLiquidacao, chave.second, chave.first, conta::EmpenhadoALiquidar,
              conta::LiquidadoAPagar, valor, chave.second.month(), 0);
    for (const auto& [chave, valor] : pagoNoMes)
        lanca(Fato::ResumoPagamento, chave.second, chave.first, conta::LiquidadoAPagar, conta::LiquidadoPago,
              valor, chave.second.month(), 0);
    for (const auto& [chave, valor] : restosPagos)
        lanca(Fato::ResumoRestos, chave.second, chave.first, conta::RestosALiquidar, conta::RestosPagos,
              valor, chave.second.month(), 0);
    for (const auto& [chave, valor] : ddr) {
        const auto& [empresa, mes, recurso] = chave;
        lanca(Fato::DdrPagamento, mes, empresa, conta::DdrDisponivel, conta::DdrUtilizada, valor, mes.month(),
              recurso, recurso);
    }
    // The chamber lives on the monthly transfers of the prefecture.
    for (const auto& [chave, valor] : pagoNoMes) {
        if (chave.first != 2)
            continue;
        const QDate dia(chave.second.year(), chave.second.month(), 1);
        const qint64 repasse = valor * 105 / 100;
        lanca(Fato::Repasse, dia, 2, conta::Bancos, conta::VpaRepasse, repasse, dia.month(), 1);
        lanca(Fato::Repasse, dia, 1, conta::VpdRepasse, conta::Bancos, repasse, dia.month(), 2);
    }

    // What the year leaves to pay.
    for (const Empenho& e : empenhos_) {
        const qint64 saldo = e.valor - e.anulado - e.pago;
        if (!e.resto && saldo > 0 && !m_.ficha(e.ficha).extra())
            m_.restosDoAno.push_back({m_.ex.ano, e.nempg, e.data, e.ficha, e.codif, saldo});
    }
}

}  // namespace despesa
