// RECEITA.txt, revenue by month: every code of the revenue chart and every
// node of the deduction tree with the revenue realized in each month up to
// the end of the period, the forecast of each bimester, the deduction
// reference code and the resource. 259 characters a line.
//
// The postings of the year are read once, added up per code and month by
// the server, and summed per level prefix in memory; so are the forecasts
// and their alterations. The deduction tree, with its forecasts, is one
// call of RECEITA_NIVEL_DEDUCOES_TCE for the whole year.

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/receita_base.h"

#include <QHash>
#include <algorithm>

using namespace receita;

namespace {

constexpr int kMeses = 12;
constexpr int kBimestres = 6;

struct LinhaReceita {
    QString codre;
    std::optional<QString> nomre, tipo;
    std::optional<int> nivel;
    QString codreRef, recurso, uniorcam;
    std::array<Decimal, kMeses> realizada{};
    std::array<Decimal, kBimestres> previsao{};
};

// The order the lines come out in: every column in turn, as the database
// delivers the union of the chart and the deduction tree.
int Compara(const LinhaReceita& a, const LinhaReceita& b)
{
    if (const int c = ComparaTexto(a.codre, b.codre))
        return c;
    if (const int c = ComparaTexto(a.nomre, b.nomre))
        return c;
    if (const int c = ComparaTexto(a.tipo, b.tipo))
        return c;
    if (a.nivel != b.nivel)
        return a.nivel < b.nivel ? -1 : 1;
    for (const auto& [x, y] : {std::pair{&a.codreRef, &b.codreRef}, std::pair{&a.recurso, &b.recurso},
                               std::pair{&a.uniorcam, &b.uniorcam}})
        if (const int c = ComparaTexto(*x, *y))
            return c;
    return 0;
}

// Amounts of the deduction nodes, by code, budget unit, resource and
// reference code (the key the lines find them by).
struct ChaveNo {
    QString codre, uniorcam, recurso, codreRef;
    friend bool operator==(const ChaveNo&, const ChaveNo&) = default;
};
size_t qHash(const ChaveNo& k, size_t seed = 0)
{
    return qHashMulti(seed, k.codre, k.uniorcam, k.recurso, k.codreRef);
}
using ValoresDeducao = QHash<ChaveNo, Decimal>;

ChaveNo ChaveDe(const NoDeducao& no)
{
    return {SemBrancosFinais(no.codre), SemBrancosFinais(no.uniorcam), SemBrancosFinais(no.recurso),
            SemBrancosFinais(no.codreRef)};
}

ChaveNo ChaveRaiz()
{
    return {kRaizDeducoes, QStringLiteral("0000"), QStringLiteral("0000"), QStringLiteral("0")};
}

// Sums one amount of the procedure's rows per node of every level, and for
// the root; `conta` says which rows take part.
template <typename Valor, typename Conta>
ValoresDeducao SomaDeducoes(const std::vector<LinhaDeducao>& deducoes, const PlanoPorDeducao& plano,
                            Valor valor, Conta conta)
{
    ValoresDeducao v;
    for (const LinhaDeducao& d : deducoes) {
        if (!d.n[0] || !conta(d))
            continue;
        const Decimal x = valor(d);
        v[ChaveRaiz()] += x;
        for (int k = 0; k < kNiveis; ++k)
            if (const std::optional<NoDeducao> no = NoDoNivel(d, k, plano))
                v[ChaveDe(*no)] += x;
    }
    return v;
}

// Months written for a period ending in mesFim: January and February always,
// each later pair when the period is a bimester that ends at or after it.
bool MesEscrito(int mes, int mesFim)
{
    return mes <= 2 || (mesFim % 2 == 0 && mesFim >= (mes + 1) / 2 * 2);
}

}  // namespace

void RECEITA(const ContextoSiapc& c, EscritaPAD& e)
{
    e.escreveCom([&](Emissor& emissor) {
        Conexao& cx = e.conexao();
        const QString& ano = c.ANO;
        const QString& modo = c.parametros.TipoSIAPC;
        const std::vector<Rubrica> plano = LePlano(cx);
        const PlanoPorDeducao porDeducao(plano);
        const FichasPorNivel fichas(cx, modo, c.FiltroPara(QStringLiteral("X")));

        // Chart amounts: realized postings of the chosen entities by month;
        // forecasts (monthly initial forecast and alterations) of every entity
        // by bimester.
        SomasPorNivel realizada(kMeses), previsao(kBimestres);
        realizada.le(cx,
                     QStringLiteral("SELECT Y.CODRE, EXTRACT(MONTH FROM X.DTREC), SUM(X.VAREC) FROM RECEIT X "
                                    "INNER JOIN RECDIS Y ON Y.FICHA = X.FICHA WHERE X.DTREC >= '01.01.") +
                         ano + QStringLiteral("' AND X.DTREC <= '31.12.") + ano + QStringLiteral("' ") +
                         c.FiltroPara(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1, 2"),
                     [](int mes) { return mes - 1; });
        previsao.le(cx,
                    QStringLiteral("SELECT Z.CODRE, EXTRACT(MONTH FROM Y.DTLAN), SUM(Y.VALOR) FROM RECALP Y "
                                   "INNER JOIN RECDIS Z ON Z.FICHA = Y.FICHA GROUP BY 1, 2"),
                    [](int mes) { return (mes - 1) / 2; });
        {
            Consulta q(cx);
            q.abre(
                QStringLiteral("SELECT X.CODRE, X.VJANEIRO, X.VFEVEREIRO, X.VMARCO, X.VABRIL, X.VMAIO, "
                               "X.VJUNHO, X.VJULHO, X.VAGOSTO, X.VSETEMBRO, X.VOUTUBRO, X.VNOVEMBRO, "
                               "X.VDEZEMBRO FROM PREREC X"));
            for (; !q.eof(); q.proximo()) {
                const QString codigo = SemBrancosFinais(q.campo(0).asString());
                for (int m = 0; m < kMeses; ++m)
                    previsao.soma(codigo, m / 2, ValorExato(q.campo(m + 1)));
            }
        }
        realizada.fecha();
        previsao.fecha();

        std::vector<LinhaReceita> linhas;
        linhas.reserve(plano.size());
        for (const Rubrica& r : plano) {
            if (r.codre.startsWith(QLatin1Char('9')))
                continue;  // deduction codes: the deduction tree stands for them
            LinhaReceita l{r.codre, r.nomre, r.tipo, r.nivel, QStringLiteral("0"), {}, {}, {}, {}};
            std::tie(l.uniorcam, l.recurso) = fichas.unidadeRecurso(r);
            for (int m = 0; m < kMeses; ++m)
                l.realizada[static_cast<size_t>(m)] = realizada.valor(r.codre, r.nivel, m);
            for (int b = 0; b < kBimestres; ++b)
                l.previsao[static_cast<size_t>(b)] = previsao.valor(r.codre, r.nivel, b);
            linhas.push_back(std::move(l));
        }

        // The deduction tree: every node met in the whole year, of every
        // entity, from one call of the procedure, which also gives each
        // deduction's monthly forecast and alterations. What each deduction
        // ficha realized in each month (the procedure's MES for that month)
        // comes from one pass over the year's postings.
        const std::vector<LinhaDeducao> doAno =
            LeDeducoes(cx, QStringLiteral("01.01.") + ano, QStringLiteral("31.12.") + ano, modo, {});
        QHash<int, std::array<Decimal, kMeses>> realizadoDaFicha;
        if (!doAno.empty()) {
            Consulta q(cx);
            q.abre(QStringLiteral(
                       "SELECT X.FICHA, EXTRACT(MONTH FROM X.DTREC), SUM(X.VAREC) FROM RECEIT X WHERE "
                       "X.DTREC >= '01.01.") +
                   ano + QStringLiteral("' AND X.DTREC <= '31.12.") + ano +
                   QStringLiteral("' GROUP BY 1, 2"));
            for (; !q.eof(); q.proximo())
                realizadoDaFicha[static_cast<int>(q.campo(0).asInteger())]
                                [static_cast<size_t>(q.campo(1).asInteger() - 1)] = ValorExato(q.campo(2));
        }
        std::array<ValoresDeducao, kMeses> porMes;
        for (size_t m = 0; m < kMeses; ++m)
            porMes[m] = SomaDeducoes(
                doAno, porDeducao,
                [&realizadoDaFicha, m](const LinhaDeducao& d) {
                    const auto r = realizadoDaFicha.constFind(d.numero);
                    return r == realizadoDaFicha.constEnd() ? Decimal{} : (*r)[m];
                },
                [](const LinhaDeducao&) { return true; });
        std::array<ValoresDeducao, kBimestres> porBimestre;
        for (size_t b = 0; b < kBimestres; ++b) {
            const size_t m1 = 2 * b, m2 = m1 + 1;
            porBimestre[b] = SomaDeducoes(
                doAno, porDeducao,
                [m1, m2](const LinhaDeducao& d) {
                    return d.prevInicial[m1] + d.prevInicial[m2] + d.prevAlt[m1] + d.prevAlt[m2];
                },
                // The forecast leaves out deductions of codes beginning with 9.
                [](const LinhaDeducao& d) { return !d.n[0]->startsWith(QLatin1String("99")); });
        }
        const auto valores = [&](LinhaReceita& l, const ChaveNo& chave) {
            for (size_t m = 0; m < kMeses; ++m)
                l.realizada[m] = porMes[m].value(chave);
            for (size_t b = 0; b < kBimestres; ++b)
                l.previsao[b] = porBimestre[b].value(chave);
        };
        if (std::any_of(doAno.begin(), doAno.end(),
                        [](const LinhaDeducao& d) { return d.n[0].has_value(); })) {
            LinhaReceita raiz{kRaizDeducoes,
                              kNomeRaizDeducoes,
                              QStringLiteral("S"),
                              1,
                              QStringLiteral("0"),
                              QStringLiteral("0000"),
                              QStringLiteral("0000"),
                              {},
                              {}};
            valores(raiz, ChaveRaiz());
            linhas.push_back(std::move(raiz));
        }
        for (const LinhaDeducao& d : doAno)
            for (int k = 0; k < kNiveis; ++k)
                if (const std::optional<NoDeducao> no = NoDoNivel(d, k, porDeducao)) {
                    const Rubrica& r = *no->rubrica;
                    LinhaReceita l{
                        no->codre,    r.nomre, r.tipo, r.nivel.value_or(0) + 1, no->codreRef, no->recurso,
                        no->uniorcam, {},      {}};
                    valores(l, ChaveDe(*no));
                    linhas.push_back(std::move(l));
                }

        std::sort(linhas.begin(), linhas.end(),
                  [](const LinhaReceita& a, const LinhaReceita& b) { return Compara(a, b) < 0; });
        linhas.erase(
            std::unique(linhas.begin(), linhas.end(),
                        [](const LinhaReceita& a, const LinhaReceita& b) { return Compara(a, b) == 0; }),
            linhas.end());

        const QString zeros13 = CampoNumerico(c.zeros, 13);
        for (const LinhaReceita& l : linhas) {
            const QString tipo = l.tipo.value_or(QString()).trimmed();
            if (tipo != QLatin1String("S") &&
                (tipo != QLatin1String("A") || l.recurso == QLatin1String("0000")))
                continue;  // only synthetic codes and analytic codes with a resource
            QString t = CampoNumerico(l.codre.trimmed(), 20) + CampoNumerico(l.uniorcam.trimmed(), 4);
            for (int m = 1; m <= kMeses; ++m)
                t += MesEscrito(m, c.Mes_Fim) ? CampoMontante(l.realizada[static_cast<size_t>(m - 1)])
                                              : zeros13;
            // Deduction forecasts are always written negative.
            const bool deducao = l.codre.startsWith(QLatin1Char('9'));
            for (const Decimal& p : l.previsao)
                t += deducao ? QLatin1Char('-') + CampoAbsoluto(p, 11) : CampoAbsoluto(p, 12);
            t += CodigoDeducaoTce(l.codreRef) + CampoNumerico(l.recurso.trimmed(), 4);
            emissor.escreve(t);
        }
    });
}
