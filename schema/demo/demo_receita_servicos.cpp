/*
 * Generates a year of service revenue for the demo municipality. Plano builds the chart under
 * 1600, and every code is written to RECTAB. Each analytic code becomes one or more fichas, plus
 * deduction fichas, which are written with their annual forecast, monthly forecasts and random
 * forecast alterations. Each ficha then gets random postings in every month. Journal events go to
 * m.lanca for alterations, one initial forecast per entity, each ficha's net month, and monthly
 * summaries per entity and per entity and resource.
 */
#include "schema/demo/demo_receita_servicos.h"

#include "schema/demo/demo_contas.h"
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

#include <map>
#include <set>

namespace {

// Codes are NNNN.NN.NN.NN.NN.NN.NN (levels 1 to 10), one pair more at level 11.
QString Codigo(const QString& quatro, const std::vector<int>& pares)
{
    // Always six pairs after the four-digit root, so Codigo("1611", {3}) gives
    // "1611.03.00.00.00.00.00"; pairs beyond the sixth are not used, and missing ones become 00.
    QString c = quatro;
    for (size_t i = 0; i < 6; ++i)
        c += QStringLiteral(".%1").arg(i < pares.size() ? pares[i] : 0, 2, 10, QLatin1Char('0'));
    return c;
}

// One chart entry. analitica is written as TIPO "A", otherwise "S". deduzida matters only on
// analytic entries, since fichas are made from analytic codes alone.
struct CodigoServico {
    QString codigo, nome;
    int nivel;
    bool analitica;
    bool deduzida = false;  // has a deduction ficha
};

// The chart of service revenue under 1600: families of level 4 (1611, 1612,
// ...), each with its level-5 revenues, and in the first family a chain
// down to level 11 with an analytic code beside each synthetic one. The
// number of codes grows with the scale (about 1,200 at scale 100). The chart
// is the same every year.
std::vector<CodigoServico> Plano(int escala)
{
    std::vector<CodigoServico> p;
    p.push_back({QStringLiteral("1600.00.00.00.00.00.00"), QStringLiteral("RECEITA DE SERVIÇOS"), 2, false});
    // At scale 100 there are 22 families of 55 revenues each. Family f gets d3 = 1 + f % 9 and d4
    // = 1 + f / 9, so f = 0 is 1611, f = 8 is 1691 and f = 9 is 1612.
    const int familias = std::min(81, 2 + escala / 5);
    const int porFamilia = std::min(99, 5 + escala / 2);
    std::set<int> terceiros;
    for (int f = 0; f < familias; ++f) {
        const int d3 = 1 + f % 9, d4 = 1 + f / 9;
        const QString n3 = QStringLiteral("16%10").arg(d3);
        // The set adds the level-3 entry only the first time a d3 appears, so families 9 and on
        // reuse the groups already written.
        if (terceiros.insert(d3).second)
            p.push_back({n3 + QStringLiteral(".00.00.00.00.00.00"),
                         QStringLiteral("SERVIÇOS - GRUPO %1").arg(d3), 3, false});
        const QString n4 = QStringLiteral("16%1%2").arg(d3).arg(d4);
        p.push_back({Codigo(n4, {}), QStringLiteral("SERVIÇOS %1.%2").arg(d3).arg(d4), 4, false});
        for (int n = 1; n <= porFamilia; ++n) {
            // The first revenue of the first family heads the chain, so it is synthetic and has no
            // deduction. Every other level-5 revenue is analytic, and those with n = 3, 13, 23 and
            // so on carry a deduction.
            const bool cadeia = f == 0 && n == 1;
            p.push_back({Codigo(n4, {n}), QStringLiteral("SERVIÇO %1.%2.%3").arg(d3).arg(d4).arg(n), 5,
                         !cadeia, !cadeia && n % 10 == 3});
        }
        if (f != 0)
            continue;
        // 1611.01 > 1611.01.01 > ... > 1611.01.01.01.01.01.01 (level 10),
        // each with an analytic sibling ending in 02; level 11 holds two
        // analytic codes that share their level-10 prefix. A level-11 code
        // fills the 25 characters of a ficha's code, so it has no deduction.
        std::vector<int> pares{1};
        // Trace: at level 6, pares is {1,1}, giving 1611.01.01 and its sibling 1611.01.02. At
        // level 10, pares holds six ones. Only siblings at even levels (6, 8 and 10) carry a
        // deduction.
        for (int nivel = 6; nivel <= 10; ++nivel) {
            std::vector<int> irmao = pares;
            irmao.push_back(2);
            pares.push_back(1);
            p.push_back(
                {Codigo(n4, pares), QStringLiteral("SERVIÇO DETALHADO NÍVEL %1").arg(nivel), nivel, false});
            p.push_back({Codigo(n4, irmao), QStringLiteral("SERVIÇO AVULSO NÍVEL %1").arg(nivel), nivel, true,
                         nivel % 2 == 0});
        }
        // dez is the level-10 chain code, and its two level-11 children append one more pair to
        // it.
        const QString dez = Codigo(n4, pares);
        p.push_back(
            {dez + QStringLiteral(".01"), QStringLiteral("SERVIÇO DE NÍVEL 11 - PRIMEIRA PARTE"), 11, true});
        p.push_back(
            {dez + QStringLiteral(".02"), QStringLiteral("SERVIÇO DE NÍVEL 11 - SEGUNDA PARTE"), 11, true});
    }
    return p;
}

struct FichaServico {
    int ficha;
    int empresa;
    QString codigo;
    int recurso;  // index in m.recursos
    bool deducao;
    qint64 mensal;  // usual monthly amount, cents
    const char* codigoTce = nullptr;
};

}  // namespace

void GeraReceitaServicos(Municipio& m, Gravador& g)
{
    const std::vector<CodigoServico> plano = Plano(m.ex.escala);
    for (const CodigoServico& c : plano)
        g.linha("RECTAB", {"CODRE", "NOMRE", "NIVEL", "TIPO", "VALIDO"},
                {c.codigo, c.nome, c.nivel, c.analitica ? QStringLiteral("A") : QStringLiteral("S"),
                 QStringLiteral("S")});

    // at() throws if resource 0001, 0050 or 0031 is missing, so these resources must exist before
    // this step runs.
    std::map<QString, int> recursoPorCodigo;
    for (size_t i = 0; i < m.recursos.size(); ++i)
        recursoPorCodigo[m.recursos[i].codigo()] = int(i);
    const int livre = recursoPorCodigo.at(QStringLiteral("0001"));
    const int previdencia = recursoPorCodigo.at(QStringLiteral("0050"));
    const int fundeb = recursoPorCodigo.at(QStringLiteral("0031"));

    // Fichas: every analytic code in the prefecture; a third of them also in
    // the pension fund and a quarter in the chamber, so that entities share
    // codes; deductions of the marked codes in every entity that has them.
    Aleatorio a = m.raiz.ramo("receita-servicos").ramo(QByteArray::number(m.ex.ano).toStdString());
    // Ficha numbers start at 5001 and follow creation order.
    int proxima = 5000;
    std::vector<FichaServico> fichas;
    int i = 0;
    for (const CodigoServico& c : plano) {
        if (!c.analitica)
            continue;
        // i numbers the analytic codes from 1 in chart order. For example, i = 12 gives fichas in
        // entities 1, 3 and 2.
        ++i;
        std::vector<int> empresas{1};
        if (i % 3 == 0)
            empresas.push_back(3);
        if (i % 4 == 0)
            empresas.push_back(2);
        for (const int e : empresas) {
            const qint64 mensal = a.entre(20000, 2000000);
            // Entity 3's fichas use resource 0050, and the others use 0001.
            fichas.push_back({++proxima, e, c.codigo, e == 3 ? previdencia : livre, false, mensal});
            // A deduction ficha has '9' prefixed to the code, uses resource 0031, and has minus a
            // fifth of the monthly amount: 100000 gives -20000. The TCE prefix is "95" for odd i
            // and "91" for even i.
            if (c.deduzida)
                fichas.push_back(
                    {++proxima, e, u'9' + c.codigo, fundeb, true, -mensal / 5, i % 2 ? "95" : "91"});
        }
    }

    const char* const meses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                 "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    QStringList colsPrevisao = {"CODRE"};
    for (const char* c : meses)
        colsPrevisao << QString::fromLatin1(c);
    std::map<QString, qint64> previstoPorCodigo;
    std::map<int, qint64> previstoPorEntidade;
    std::set<QString> comDeducaoTce;
    for (const FichaServico& f : fichas) {
        const Entidade& e = m.entidade(f.empresa);
        const Recurso& r = m.recursos[size_t(f.recurso)];
        g.linha("RECDIS", {"FICHA", "EMPRESA", "CODRE", "TIPO_TCE", "FONCODIGO", "VINGRUPO", "VINCODIGO"},
                {f.ficha, e.codigo, f.codigo, e.codigo == 1 ? QStringLiteral("0401") : e.orgao + e.unidade,
                 r.codigo(), r.vingrupo, r.vincodigo});
        g.linha("RECORC", {"CODRE", "EMPRESA", "TOTOR"},
                {f.codigo, e.codigo, Centavos(f.mensal * m.ex.meses())});
        // previstoPorCodigo sums the monthly amount of every entity sharing a code.
        // previstoPorEntidade nets the annual totals, so deduction fichas subtract from them.
        previstoPorCodigo[f.codigo] += f.mensal;
        previstoPorEntidade[e.codigo] += f.mensal * m.ex.meses();
        // The set writes one RECORC_DEDUCOES row per deduction code even when several entities
        // have it. mid(1) strips the leading '9', and COD_TCE is the TCE prefix followed by that
        // stripped code.
        if (f.deducao && comDeducaoTce.insert(f.codigo).second)
            g.linha("RECORC_DEDUCOES", {"CODRE", "COD_TCE"},
                    {f.codigo.mid(1), QString::fromLatin1(f.codigoTce) + f.codigo.mid(1)});
        // Forecast alterations, up and down, on a fourth of the fichas.
        if (f.ficha % 4 == 0) {
            // Only fichas whose number is divisible by 4 get an alteration. Its date is no later
            // than 30 days before the year's end.
            const QDate data = a.dia(m.ex.inicioMovimento(), m.ex.fim().addDays(-30));
            // The draw is in tenths of the monthly amount, from -1.5 to 2.5 months. For example,
            // mensal 100000 with a draw of 12 gives 120000. On deduction fichas mensal is
            // negative, so the sign flips. A draw of 0 writes nothing.
            const qint64 valor = f.mensal * a.entre(-15, 25) / 10;
            if (valor) {
                g.linha("RECALP", {"FICHA", "DTLAN", "VALOR"}, {f.ficha, data, Centavos(valor)});
                Lancamento l;
                l.data = data;
                l.ug = qint16(e.codigo);
                l.numero = f.ficha;
                l.ref = f.ficha;
                l.fato = Fato::AlteracaoPrevisao;
                // An increase debits AlteracaoPrevisao and credits ReceitaARealizar. A reduction
                // swaps the two accounts and posts the absolute value.
                l.debito = valor >= 0 ? conta::AlteracaoPrevisao : conta::ReceitaARealizar;
                l.credito = valor >= 0 ? conta::ReceitaARealizar : conta::AlteracaoPrevisao;
                l.valor = std::abs(valor);
                m.lanca(l);
            }
        }
    }
    for (const auto& [codigo, mensal] : previstoPorCodigo) {
        QVariantList previsao = {codigo};
        for (int mes = 1; mes <= 12; ++mes)
            previsao << Centavos(mes < m.ex.mesInicial ? 0 : mensal);
        g.linha("PREREC", colsPrevisao, previsao);
    }
    // There is one initial forecast event per entity, on the year's first day, with numero and ref
    // 9, for the total net of deductions.
    for (const auto& [empresa, total] : previstoPorEntidade) {
        Lancamento l;
        l.data = m.ex.inicio();
        l.ug = qint16(empresa);
        l.numero = 9;
        l.ref = 9;
        l.valor = total;
        l.fato = Fato::PrevisaoReceita;
        l.debito = conta::PrevisaoInicial;
        l.credito = conta::ReceitaARealizar;
        m.lanca(l);
    }

    // Postings: several a month for each ficha (more with the scale), with a
    // reversal now and then; the journal takes each ficha's month as one
    // event.
    const int porMes = 1 + m.ex.escala / 15;
    std::map<std::pair<int, QDate>, qint64> realizadoNoMes;
    std::map<std::tuple<int, QDate, int>, qint64> ddr;
    for (const FichaServico& f : fichas) {
        for (int mes = m.ex.mesInicial; mes <= 12; ++mes) {
            const int ultimo = QDate(m.ex.ano, mes, 1).daysInMonth();
            const QDate fimDoMes(m.ex.ano, mes, ultimo);
            qint64 total = 0;
            for (int k = 0; k < porMes; ++k) {
                const QDate dia(m.ex.ano, mes, a.entre(1, ultimo));
                // The monthly amount is divided first, then scaled by 60% to 140%. For example,
                // mensal 700000 with porMes 7 and a draw of 120 gives 120000.
                const qint64 valor = f.mensal / porMes * a.entre(60, 140) / 100;
                g.linha("RECEIT", {"FICHA", "DTREC", "VAREC"}, {f.ficha, dia, Centavos(valor)});
                total += valor;
                // A reversal negates the posting on the same day, so it nets to zero in the
                // month's total.
                if (a.chance(5)) {
                    g.linha("RECEIT", {"FICHA", "DTREC", "VAREC"}, {f.ficha, dia, Centavos(-valor)});
                    total -= valor;
                }
            }
            // A month that nets to zero gets no journal event and adds nothing to the summaries.
            if (!total)
                continue;
            // front() requires the entity to have at least one account for the ficha's resource.
            const ContaBancaria* c = m.contasDe(f.empresa, f.recurso).front();
            Lancamento l;
            l.data = fimDoMes;
            l.ug = qint16(f.empresa);
            l.numero = f.ficha;
            l.ref = f.ficha;
            l.valor = std::abs(total);
            const bool entra = total > 0;
            // For the counterpart, deductions with "91" use VpaOutras, deductions with "95" use
            // VpdFundeb, and ordinary fichas use VpaOutras. A positive net debits the bank
            // account; a negative one, as on deduction fichas, credits it.
            const qint64 outra = f.deducao
                                     ? (QLatin1String(f.codigoTce) == QLatin1String("91") ? conta::VpaOutras
                                                                                          : conta::VpdFundeb)
                                     : conta::VpaOutras;
            l.fato = f.deducao ? Fato::DeducaoReceita : Fato::Receita;
            l.debito = entra ? c->balcoTce : outra;
            l.credito = entra ? outra : c->balcoTce;
            m.lanca(l);
            // Both maps key on the month's last day, and std::map's ordering writes the summaries
            // sorted by entity and date.
            realizadoNoMes[{f.empresa, fimDoMes}] += total;
            ddr[{f.empresa, fimDoMes, f.recurso}] += total;
        }
    }
    // One summary per entity and month, with numero set to the month and ref 9, moves the net from
    // ReceitaARealizar to ReceitaRealizada, or back when negative.
    for (const auto& [chave, valor] : realizadoNoMes) {
        if (!valor)
            continue;
        Lancamento l;
        l.data = chave.second;
        l.ug = qint16(chave.first);
        l.numero = chave.second.month();
        l.ref = 9;
        l.valor = std::abs(valor);
        l.fato = Fato::ResumoReceita;
        l.debito = valor > 0 ? conta::ReceitaARealizar : conta::ReceitaRealizada;
        l.credito = valor > 0 ? conta::ReceitaRealizada : conta::ReceitaARealizar;
        m.lanca(l);
    }
    // One availability event per entity, month and resource. ref and recurso both carry the
    // resource index, and zero nets are skipped.
    for (const auto& [chave, valor] : ddr) {
        const auto& [empresa, mes, recurso] = chave;
        Lancamento l;
        l.data = mes;
        l.ug = qint16(empresa);
        l.numero = mes.month();
        l.ref = recurso;
        l.recurso = qint16(recurso);
        l.valor = std::abs(valor);
        l.fato = Fato::DdrArrecadacao;
        l.debito = valor > 0 ? conta::ControleDisponibilidade : conta::DdrDisponivel;
        l.credito = valor > 0 ? conta::DdrDisponivel : conta::ControleDisponibilidade;
        if (l.valor)
            m.lanca(l);
    }
}
