// BAL_REC.txt, the revenue balance: every code of the revenue chart with its
// initial budget, the revenue realized from 1 January to the end of the
// period and the updated budget, summed along the code hierarchy, then the
// deduction tree under "90000.00.00.00.00.00.00". 243 characters a line.
//
// Each source is read once, added up per code by the server (budget,
// postings and alterations of the chosen entities up to the end date), and
// summed per level prefix in memory; the deduction tree comes from one call
// of RECEITA_NIVEL_DEDUCOES_TCE.

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/receita_base.h"

#include <algorithm>
#include <map>
#include <tuple>

using namespace receita;

namespace {

// A line of the file before the row selection.
struct LinhaBalRec {
    QString codre;
    std::optional<QString> nomre, tipo;
    std::optional<int> nivel;
    QString codreRef, uniorcam, recurso;
    Decimal orcada;
    std::optional<Decimal> realizada, atualizada;  // none for a level outside 1 to 11
};

// Union order: the code, the name, then the other columns, so that equal
// lines sit together and go once.
int Compara(const LinhaBalRec& a, const LinhaBalRec& b)
{
    if (const int c = ComparaTexto(a.codre, b.codre))
        return c;
    if (const int c = ComparaTexto(a.nomre, b.nomre))
        return c;
    if (const int c = ComparaTexto(a.tipo, b.tipo))
        return c;
    if (a.nivel != b.nivel)
        return a.nivel < b.nivel ? -1 : 1;
    for (const auto& [x, y] : {std::pair{&a.codreRef, &b.codreRef}, std::pair{&a.uniorcam, &b.uniorcam},
                               std::pair{&a.recurso, &b.recurso}})
        if (const int c = ComparaTexto(*x, *y))
            return c;
    // Amounts compare by value, whatever their scale.
    const auto numeros = [](const LinhaBalRec& l) { return std::tuple(l.orcada, l.realizada, l.atualizada); };
    const auto ordem = numeros(a) <=> numeros(b);
    return ordem == 0 ? 0 : (ordem < 0 ? -1 : 1);
}

QString Linha(const LinhaBalRec& l)
{
    return CampoNumerico(l.codre.trimmed(), 20) + CampoNumerico(l.uniorcam.trimmed(), 4) +
           CampoMontante(l.orcada) + CampoMontante(l.realizada.value_or(Decimal{})) +
           CampoNumerico(l.recurso.trimmed(), 4) + CompletaDireita(170, l.nomre.value_or(QString())) +
           CompletaDireita(1, l.tipo.value_or(QString())) +
           ZerosEsquerda(l.nivel ? QString::number(*l.nivel) : QString(), 2) + CodigoDeducaoTce(l.codreRef) +
           CampoMontante(l.atualizada.value_or(Decimal{}));
}

std::vector<LinhaBalRec> LinhasPlano(const ContextoSiapc& c, Conexao& conexao,
                                     const std::vector<Rubrica>& plano)
{
    const FichasPorNivel fichas(conexao, c.parametros.TipoSIAPC, c.FiltroPara(QStringLiteral("X")));
    const auto coluna = [](int) { return 0; };
    SomasPorNivel orcada(1), realizada(1), alteracoes(1);
    orcada.le(conexao,
              QStringLiteral("SELECT X.CODRE, SUM(X.TOTOR) FROM RECORC X WHERE 1 = 1 ") +
                  c.FiltroPara(QStringLiteral("X")) + QStringLiteral(" GROUP BY 1"),
              coluna);
    realizada.le(conexao,
                 QStringLiteral("SELECT Y.CODRE, SUM(X.VAREC) FROM RECEIT X INNER JOIN RECDIS Y ON Y.FICHA = "
                                "X.FICHA WHERE X.DTREC <= '") +
                     c.sDtFim + QStringLiteral("' ") + c.FiltroPara(QStringLiteral("Y")) +
                     QStringLiteral(" GROUP BY 1"),
                 coluna);
    alteracoes.le(
        conexao,
        QStringLiteral("SELECT Z.CODRE, SUM(Y.VALOR) FROM RECALP Y INNER JOIN RECDIS Z ON Z.FICHA = "
                       "Y.FICHA WHERE Y.DTLAN <= '") +
            c.sDtFim + QStringLiteral("' ") + c.FiltroPara(QStringLiteral("Z")) +
            QStringLiteral(" GROUP BY 1"),
        coluna);
    orcada.fecha();
    realizada.fecha();
    alteracoes.fecha();

    std::vector<LinhaBalRec> linhas;
    for (const Rubrica& r : plano) {
        if (r.codre.startsWith(QLatin1Char('9')))
            continue;  // deduction codes: the deduction tree stands for them
        LinhaBalRec l{r.codre, r.nomre, r.tipo, r.nivel, QStringLiteral("0"), {}, {}, {}, {}, {}};
        std::tie(l.uniorcam, l.recurso) = fichas.unidadeRecurso(r);
        if (NivelValido(r.nivel)) {
            l.orcada = orcada.valor(r.codre, r.nivel, 0);
            l.realizada = realizada.valor(r.codre, r.nivel, 0);
            l.atualizada = l.orcada + alteracoes.valor(r.codre, r.nivel, 0);
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The root and the nodes of the deduction tree, from the deductions of the
// chosen entities on valid chart codes, realized from 1 January to the end
// date.
void LinhasDeducoes(const ContextoSiapc& c, Conexao& conexao, const std::vector<Rubrica>& plano,
                    std::vector<LinhaBalRec>& linhas)
{
    const std::vector<LinhaDeducao> deducoes =
        LeDeducoes(conexao, QStringLiteral("01.01.") + c.ANO, c.sDtFim, c.parametros.TipoSIAPC,
                   c.FiltroPara(QStringLiteral("RECDIS")));
    const PlanoPorDeducao porDeducao(plano);

    bool temRaiz = false;
    LinhaBalRec raiz{
        kRaizDeducoes,          kNomeRaizDeducoes,      QStringLiteral("S"), 1,         QStringLiteral("0"),
        QStringLiteral("0000"), QStringLiteral("0000"), Decimal{},           Decimal{}, Decimal{}};
    using Chave =
        std::tuple<QString, std::optional<QString>, std::optional<QString>, int, QString, QString, QString>;
    for (int k = 0; k < kNiveis; ++k) {
        std::map<Chave, std::array<Decimal, 3>> grupos;
        for (const LinhaDeducao& d : deducoes) {
            if (k == 0 && d.n[0]) {
                temRaiz = true;
                raiz.orcada += d.orcadaInicial;
                *raiz.realizada += d.mes;
                *raiz.atualizada += d.orcadaAtual;
            }
            const std::optional<NoDeducao> no = NoDoNivel(d, k, porDeducao);
            if (!no || !no->rubrica->valido)
                continue;
            const Rubrica& r = *no->rubrica;
            std::array<Decimal, 3>& v =
                grupos[Chave(no->codre, d.nome[static_cast<size_t>(k)], r.tipo, r.nivel.value_or(0) + 1,
                             no->codreRef, no->uniorcam, no->recurso)];
            v[0] += d.orcadaInicial;
            v[1] += d.mes;
            v[2] += d.orcadaAtual;
        }
        for (const auto& [chave, v] : grupos) {
            const auto& [codre, nome, tipo, nivel, codreRef, uniorcam, recurso] = chave;
            linhas.push_back({codre, nome, tipo, nivel, codreRef, uniorcam, recurso, v[0], v[1], v[2]});
        }
    }
    if (temRaiz)
        linhas.push_back(std::move(raiz));
}

}  // namespace

void BAL_REC(const ContextoSiapc& c, EscritaPAD& e)
{
    e.escreveCom([&](Emissor& emissor) {
        const std::vector<Rubrica> plano = LePlano(e.conexao());
        // Without a valid chart code the file has no lines.
        if (std::none_of(plano.begin(), plano.end(), [](const Rubrica& r) { return r.valido; }))
            return;

        std::vector<LinhaBalRec> linhas = LinhasPlano(c, e.conexao(), plano);
        LinhasDeducoes(c, e.conexao(), plano, linhas);
        std::sort(linhas.begin(), linhas.end(),
                  [](const LinhaBalRec& a, const LinhaBalRec& b) { return Compara(a, b) < 0; });
        linhas.erase(
            std::unique(linhas.begin(), linhas.end(),
                        [](const LinhaBalRec& a, const LinhaBalRec& b) { return Compara(a, b) == 0; }),
            linhas.end());

        for (const LinhaBalRec& l : linhas) {
            const QString tipo = l.tipo.value_or(QString()).trimmed();
            if (tipo != QLatin1String("S") &&
                (tipo != QLatin1String("A") || l.recurso == QLatin1String("0000")))
                continue;  // only synthetic codes and analytic codes with a resource
            emissor.escreve(Linha(l));
        }
    });
}
