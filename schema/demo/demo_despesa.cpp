#include "schema/demo/demo_despesa.h"

#include "schema/demo/demo_execucao.h"
#include "schema/demo/demo_nomes.h"
#include "schema/demo/demo_orcamento.h"

#include <algorithm>
#include <map>
#include <set>

namespace despesa {

int Execucao::fornecedor(Natureza n)
{
    using P = Credor::Papel;
    const Natureza ramo = n == Natureza::Servicos || n == Natureza::Obras || n == Natureza::Equipamentos ||
                                  n == Natureza::ServicosPF
                              ? n
                              : Natureza::Material;
    for (int tentativa = 0; tentativa < 60; ++tentativa) {
        const Credor& c = m_.credores[size_t(a_.entre(0, int(m_.credores.size()) - 1))];
        if (ramo == Natureza::ServicosPF ? c.papel == P::PessoaFisica
                                         : c.papel == P::Fornecedor && c.ramo == ramo)
            return c.codif;
    }
    for (const Credor& c : m_.credores)
        if (c.papel == P::Fornecedor)
            return c.codif;
    return 1;
}

qint64 Execucao::valorDe(Natureza n)
{
    switch (n) {
        case Natureza::Material:
            return a_.valorLog(5000, 8000000);
        case Natureza::Servicos:
            return a_.valorLog(20000, 15000000);
        case Natureza::ServicosPF:
            return a_.valorLog(10000, 800000);
        case Natureza::Obras:
            return a_.valorLog(2000000, 90000000);
        case Natureza::Equipamentos:
            return a_.valorLog(100000, 20000000);
        default:
            return a_.valorLog(100000, 10000000);
    }
}

int Execucao::empenha(int ficha, int codif, const QDate& data, qint64 valor, const QString& produ)
{
    Empenho e;
    e.ficha = ficha;
    e.codif = codif;
    e.data = data;
    e.valor = valor;
    e.produ = produ;
    const QStringList desdobros = DesdobrosDe(m_.ficha(ficha));
    e.desdobro =
        desdobros.isEmpty() ? QStringLiteral("00") : desdobros[a_.entre(0, int(desdobros.size()) - 1)];
    if (a_.chance(80))
        e.subdesdobro = QStringLiteral("%1.00.00").arg(a_.entre(1, 3), 2, 10, QLatin1Char('0'));
    empenhos_.push_back(e);
    return int(empenhos_.size()) - 1;
}

// Liquidates a share of the commitment in one or more parts, each paid later
// when the year leaves time for it.
void Execucao::liquidaEPaga(int e, int parcelas, int porMilLiquidado)
{
    const Empenho emp = empenhos_[size_t(e)];
    const qint64 aLiquidar = (emp.valor - emp.anulado) * porMilLiquidado / 1000;
    QDate data = emp.data.year() == m_.ex.ano ? emp.data : m_.ex.inicio();
    qint64 restante = aLiquidar;
    for (int p = 0; p < parcelas && restante > 0; ++p) {
        data = data.addDays(a_.entre(2, parcelas > 1 ? 45 : 30));
        if (data > m_.ex.fim())
            break;  // carried over to next year, not yet liquidated
        const qint64 valor = p == parcelas - 1 ? restante : std::max<qint64>(1, restante / (parcelas - p));
        Liquidacao l{e, data, valor};
        restante -= valor;
        empenhos_[size_t(e)].liquidado += valor;
        empenhos_[size_t(e)].ultimaLiquidacao = data;
        if (m_.ficha(emp.ficha).empresa == kFundo && a_.chance(60) && valor > 100) {
            // Part of it was found not delivered and reversed before payment.
            l.estorno = valor / 10;
            l.dataEstorno = ate(data, 2);
            empenhos_[size_t(e)].liquidado -= l.estorno;
        }
        liquidacoes_.push_back(l);
        paga(int(liquidacoes_.size()) - 1, data);
    }
}

void Execucao::paga(int l, const QDate& depois)
{
    const Liquidacao liq = liquidacoes_[size_t(l)];
    const Empenho& emp = empenhos_[size_t(liq.empenho)];
    const Ficha& f = m_.ficha(emp.ficha);
    const QDate data = depois.addDays(a_.entre(0, f.natureza == Natureza::Pessoal ? 3 : 25));
    if (data > m_.ex.fim())
        return;  // a payable of next year
    const qint64 valor = liq.valor - liq.estorno;
    const auto contas = m_.contasDe(f.empresa, f.recurso);
    const ContaBancaria* conta = contas[size_t(a_.entre(0, int(contas.size()) - 1))];
    const int ordem = int(pagamentos_.size());
    if (contas.size() > 1 && valor > 1000 && a_.chance(80)) {
        // Paid from two accounts of the same resource.
        const qint64 parte = valor * a_.entre(20, 80) / 100;
        const ContaBancaria* outra = contas[0] == conta ? contas[1] : contas[0];
        pagamentos_.push_back({l, data, parte, conta, ordem});
        pagamentos_.push_back({l, data, valor - parte, outra, ordem});
    } else if (a_.chance(10) && data < m_.ex.fim().addDays(-10)) {
        // Paid, reversed (wrong account) and paid again under a new order.
        pagamentos_.push_back({l, data, valor, conta, ordem});
        pagamentos_.push_back({l, data.addDays(1), -valor, conta, ordem});
        pagamentos_.push_back({l, data.addDays(2), valor, contas.back(), ordem + 2});
    } else {
        pagamentos_.push_back({l, data, valor, conta, ordem});
    }
    empenhos_[size_t(liq.empenho)].pago += valor;
}

// Monthly payrolls, their employer contributions and the pension fund's
// benefits, each committed at the start of the month and liquidated and paid
// within it or early in the next.
void Execucao::folhas()
{
    const qint64 fator = RaizInteira(qint64(m_.ex.escala) * 100);  // 10 per unit of scale's root
    for (const Ficha& f : m_.fichas) {
        if (f.natureza != Natureza::Pessoal && f.natureza != Natureza::Encargos &&
            f.natureza != Natureza::Beneficios)
            continue;
        const qint64 mensal = a_.valorLog(3000000, 25000000) * fator / 10 / (f.empresa == 1 ? 1 : 3);
        const int credor =
            f.natureza == Natureza::Encargos ? m_.entidade(kFundo).codif : m_.entidade(f.empresa).codif;
        for (int mes = m_.ex.mesInicial; mes <= 12; ++mes) {
            const QDate inicio(m_.ex.ano, mes, a_.entre(1, 5));
            const qint64 valor = mensal * a_.entre(97, 103) / 100;
            const QString competencia =
                QStringLiteral(" - COMPETÊNCIA %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(m_.ex.ano);
            const int e = empenha(f.numero, credor, inicio, valor, Historico(a_, f.natureza) + competencia);
            if (f.natureza == Natureza::Pessoal)
                empenhos_[size_t(e)].desdobro = QStringLiteral("01");
            liquidaEPaga(e, 1, 1000);
            if (f.natureza == Natureza::Pessoal) {
                // Contributions and loan instalments withheld, passed on next month.
                retencoes_[{f.empresa, mes}] += valor * 14 / 100;
                if (mes == 12) {
                    const int d = empenha(f.numero, credor, QDate(m_.ex.ano, 12, 10), valor,
                                          QStringLiteral("DÉCIMO TERCEIRO SALÁRIO") + competencia);
                    empenhos_[size_t(d)].desdobro = QStringLiteral("03");
                    liquidaEPaga(d, 1, 1000);
                }
            }
        }
    }
}

// Withheld consignations go to the extra-budgetary fichas the month after.
void Execucao::consignacoes()
{
    for (const auto& [chave, valor] : retencoes_) {
        const auto [empresa, mes] = chave;
        if (mes == 12)
            continue;  // December's are passed on next year: a balance at the year's end
        for (const Ficha& f : m_.fichas) {
            if (!f.extra() || f.empresa != empresa || !f.listadaNoEmpenho)
                continue;
            const bool rpps = f.balco.startsWith(QLatin1String("3211"));
            const qint64 parte = rpps ? valor * 11 / 14 : valor - valor * 11 / 14;
            const int e =
                empenha(f.numero, rpps ? m_.entidade(kFundo).codif : fornecedor(Natureza::Servicos),
                        QDate(m_.ex.ano, mes + 1, a_.entre(5, 12)), parte, Historico(a_, Natureza::Extra));
            liquidaEPaga(e, 1, 1000);
        }
    }
    // Guarantee deposits of works contractors, returned through the
    // third-party deposit ficha (which the commitment file does not list).
    for (const Ficha& f : m_.fichas)
        if (f.extra() && !f.listadaNoEmpenho)
            for (int mes = std::max(3, m_.ex.mesInicial); mes <= 12; mes += 3) {
                const int e =
                    empenha(f.numero, fornecedor(Natureza::Obras), QDate(m_.ex.ano, mes, 20),
                            a_.entre(100000, 900000), QStringLiteral("DEVOLUÇÃO DE CAUÇÃO CONTRATUAL"));
                liquidaEPaga(e, 1, 1000);
            }
}

// Commitments of the procurements' winners, against the procured allocation.
void Execucao::compras()
{
    for (size_t c = 0; c < m_.compras.size(); ++c) {
        const Compra& compra = m_.compras[c];
        if (compra.data >= m_.ex.fim())
            continue;
        const int partes = a_.entre(1, 3);
        const qint64 total = compra.valor * a_.entre(60, 100) / 100;
        QDate data = std::max(compra.data, m_.ex.inicioMovimento());
        for (int p = 0; p < partes; ++p) {
            data = ate(data, a_.entre(1, 40));
            const Ficha& f = m_.ficha(compra.ficha);
            const int e =
                empenha(compra.ficha, compra.codif, data, std::max<qint64>(100, total / partes),
                        Historico(a_, f.natureza) + QStringLiteral(" - PROCESSO ") + compra.proclic);
            empenhos_[size_t(e)].compra = int(c);
            liquidaEPaga(e, a_.entre(1, 3), 1000);
        }
    }
}

void Execucao::ordinarios()
{
    for (const Entidade& ent : m_.entidades) {
        std::vector<const Ficha*> fichas;
        int pesoTotal = 0;
        for (const Ficha& f : m_.fichas)
            if (f.empresa == ent.codigo && f.peso > 0) {
                fichas.push_back(&f);
                pesoTotal += f.peso;
            }
        if (fichas.empty())
            continue;
        const qint64 quantos = m_.ex.volume(1650 * ent.partePorMil / 1000);
        for (qint64 i = 0; i < quantos; ++i) {
            int sorteio = a_.entre(1, pesoTotal);
            const Ficha* f = fichas.front();
            for (const Ficha* x : fichas)
                if ((sorteio -= x->peso) <= 0) {
                    f = x;
                    break;
                }
            const QDate data = a_.dia(m_.ex.inicioMovimento(), m_.ex.fim().addDays(-3));
            const int e = empenha(f->numero, fornecedor(f->natureza), data, valorDe(f->natureza),
                                  Historico(a_, f->natureza));
            const int tipo = a_.entre(1, 1000);
            if (tipo <= 20) {
                // Cancelled before anything was delivered.
                const qint64 valor = empenhos_[size_t(e)].valor;
                movimentos_.push_back({e, ate(data, a_.entre(1, 20)), -valor, false});
                empenhos_[size_t(e)].anulado = valor;
            } else if (tipo <= 120) {
                // Estimated: liquidated in part, the balance annulled in December.
                liquidaEPaga(e, a_.entre(1, 2), a_.entre(400, 950));
                Empenho& emp = empenhos_[size_t(e)];
                const qint64 saldo = emp.valor - emp.liquidado;
                if (saldo > 0 && data.month() < 12) {
                    const QDate anulacao =
                        std::max(QDate(m_.ex.ano, 12, a_.entre(15, 28)), emp.ultimaLiquidacao);
                    movimentos_.push_back({e, std::min(anulacao.addDays(1), m_.ex.fim()), -saldo, false});
                    emp.anulado = saldo;
                }
            } else if (tipo <= 270) {
                liquidaEPaga(e, a_.entre(2, 3), 1000);  // global: several deliveries
            } else {
                liquidaEPaga(e, 1, 1000);
            }
            if (tipo > 990 && data.month() < 12)  // reinforced later (its amount is not liquidated)
                movimentos_.push_back({e, ate(data, a_.entre(5, 30)), empenhos_[size_t(e)].valor / 5, true});
        }
    }
}

// Payables of earlier years: those the previous year left, and a few older
// ones; most are liquidated and paid in the first months, some cancelled.
void Execucao::restos()
{
    std::vector<RestoAPagar>& restos = m_.restosAnteriores;
    if (m_.ex.mesInicial == 1) {
        const qint64 antigos = m_.ex.registros(6);
        for (qint64 i = 0; i < antigos; ++i) {
            const Ficha& f = m_.fichas[size_t(a_.entre(0, int(m_.fichas.size()) - 1))];
            if (f.extra() || f.peso == 0)
                continue;
            const int ano = m_.ex.ano - 2;
            restos.push_back({ano, int(a_.entre(1, 1500)), a_.dia(QDate(ano, 3, 1), QDate(ano, 12, 20)),
                              f.numero, fornecedor(f.natureza), valorDe(f.natureza)});
        }
    }
    for (const RestoAPagar& r : restos) {
        const Ficha& f = m_.ficha(r.ficha);
        const int e = empenha(r.ficha, r.codif, r.data, r.valor, Historico(a_, f.natureza));
        empenhos_[size_t(e)].resto = &r;
        empenhos_[size_t(e)].nempg = r.nempg;
        const int destino = a_.entre(1, 100);
        if (destino <= 8) {
            movimentos_.push_back(
                {e, a_.dia(QDate(m_.ex.ano, 4, 1), QDate(m_.ex.ano, 6, 30)), -r.valor, false});
            empenhos_[size_t(e)].anulado = r.valor;
        } else {
            liquidaEPaga(e, 1, destino <= 20 ? 600 : 1000);
        }
    }
}

void Execucao::gera()
{
    folhas();
    compras();
    ordinarios();
    consignacoes();
    restos();
    numera();
}

// Numbers in date order: commitments (the carried-over ones keep theirs),
// movements, liquidations and payment orders.
void Execucao::numera()
{
    std::vector<int> ordem(empenhos_.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [this](int x, int y) { return empenhos_[size_t(x)].data < empenhos_[size_t(y)].data; });
    int nempg = 0, pkemp = 0;
    for (const int i : ordem) {
        Empenho& e = empenhos_[size_t(i)];
        e.pkemp = ++pkemp;
        if (!e.resto)
            e.nempg = ++nempg;
    }
    // A carried-over commitment must not share number and ficha with one of
    // the year (the commitment file takes the description of the first): it
    // then hangs on another ficha of its entity; its old classification stays.
    std::set<std::pair<int, int>> doAno;
    for (const Empenho& e : empenhos_)
        if (!e.resto)
            doAno.insert({e.nempg, e.ficha});
    for (Empenho& e : empenhos_) {
        if (!e.resto || !doAno.count({e.nempg, e.ficha}))
            continue;
        const int empresa = m_.ficha(e.ficha).empresa;
        for (const Ficha& f : m_.fichas)
            if (f.empresa == empresa && !f.extra() && !doAno.count({e.nempg, f.numero})) {
                e.ficha = f.numero;
                break;
            }
    }
    std::stable_sort(movimentos_.begin(), movimentos_.end(),
                     [](const Movimento& x, const Movimento& y) { return x.data < y.data; });
    for (Movimento& mv : movimentos_)
        mv.pkemp = ++pkemp;

    std::vector<int> ordemLiq(liquidacoes_.size());
    for (size_t i = 0; i < ordemLiq.size(); ++i)
        ordemLiq[i] = int(i);
    std::stable_sort(ordemLiq.begin(), ordemLiq.end(), [this](int x, int y) {
        return liquidacoes_[size_t(x)].data < liquidacoes_[size_t(y)].data;
    });
    std::map<int, int> numsub;
    int numliq = 0;
    for (const int i : ordemLiq) {
        Liquidacao& l = liquidacoes_[size_t(i)];
        l.numliq = ++numliq;
        l.numsub = ++numsub[l.empenho];
    }
    // The deliberate liquidations with two invoices.
    int duplas = 0;
    for (Liquidacao& l : liquidacoes_)
        if (duplas < 3 && m_.ficha(empenhos_[size_t(l.empenho)].ficha).empresa == kFundo && l.estorno == 0 &&
            l.data.month() >= 2) {
            l.notas = 2;
            ++duplas;
        }

    std::stable_sort(pagamentos_.begin(), pagamentos_.end(),
                     [](const Pagamento& x, const Pagamento& y) { return x.data < y.data; });
    std::map<int, int> ordpgseq;  // the first row of an order is never later than the others
    for (Pagamento& p : pagamentos_) {
        const auto [it, nova] = ordpgseq.emplace(p.ordem, int(ordpgseq.size()) + 1);
        p.ordpgseq = it->second;
    }
}

}  // namespace despesa

void GeraDespesa(Municipio& m, Gravador& g)
{
    despesa::Execucao e(m, m.raiz.ramo("despesa").ramo(QByteArray::number(m.ex.ano).toStdString()));
    e.gera();
    e.grava(g);
}
