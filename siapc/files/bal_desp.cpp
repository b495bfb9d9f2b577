// BAL_DESP.txt: one line per allocation key with its initial amount and the
// year-to-date credits, reductions, reallocations, commitments, liquidations
// and payments.

#include "siapc/files/bal_desp.h"

#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

#include <QHash>
#include <optional>

namespace {

constexpr int kColunasChave = 8;

// One amount of the line: what it adds up, from which movements, by which
// date column and under which conditions.
struct Montante {
    QString soma, origem, data, condicoes;
};

// In line order. Commitments are summed as an exact NUMERIC like the others.
std::array<Montante, kValoresBalDesp> Montantes()
{
    const QString valor = QStringLiteral("cast(sum(x.VALOR) as numeric(14,2))");
    const QString alteracoes = QStringLiteral("from DESALD x inner join DESDIS y on y.FICHA = x.FICHA ");
    const QString tipos1a4 = QStringLiteral(" and (x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4)");
    const QString naoExtra = QStringLiteral(" and not y.EXTRA = 'S'");
    const QString naoReforco = QStringLiteral(" and ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL))");
    const QString doEmpenho =
        QStringLiteral("inner join DESPES x on x.PKEMP = z.PKEMP inner join DESDIS y on y.FICHA = x.FICHA ");
    return {{
        // Supplementary, special and extraordinary credits, told apart by the
        // credit kind of the allocation they open or reinforce (EXTRA marks
        // extra-budgetary allocations, which have no line here).
        {valor, alteracoes, "x.DTLAN",
         tipos1a4 + " and (y.CREDITO IS NULL OR y.CREDITO NOT IN ('ES', 'EX'))" + naoExtra +
             " and x.VALOR > 0.00"},
        {valor, alteracoes, "x.DTLAN", tipos1a4 + " and y.CREDITO = 'ES'" + naoExtra + " and x.VALOR > 0.00"},
        {valor, alteracoes, "x.DTLAN", tipos1a4 + " and y.CREDITO = 'EX'" + naoExtra + " and x.VALOR > 0.00"},
        // reductions
        {valor, alteracoes, "x.DTLAN", tipos1a4 + " and x.VALOR < 0.00"},
        // reallocations in and out
        {valor, alteracoes, "x.DTLAN", " and x.IE = 9 and x.VALOR > 0.00"},
        {valor, alteracoes, "x.DTLAN", " and x.IE = 9 and x.VALOR < 0.00"},
        // committed (built in MontaSqlBalDesp), liquidated, paid
        {},
        {"cast(sum(z.VADEM) as numeric(14,2))", "from VIEWLIQ z " + doEmpenho, "z.DATAE",
         " and (z.VADEM <> 0.00)" + naoExtra + naoReforco},
        {"cast(sum(z.VAPAG) as numeric(14,2))", "from VIEWVAPAG z " + doEmpenho, "z.DTPAG",
         " and (z.VAPAG <> 0.00)" + naoExtra + naoReforco},
    }};
}

// The committed amount is a sum over every commitment movement of the year.
// Joined to its allocation row by row, the engine would AND the allocation
// index with the date index (a whole year of it) for every allocation; the
// movements are summed per allocation first, in one pass over the table, and
// those sums joined. The same rows add up to the same exact sums.
constexpr size_t kEmpenhado = 6;

QString SqlEmpenhado(const QString& chave, const QString& anoExercicio, const QString& sDtFim,
                     const QString& filtroY)
{
    return chave +
           QStringLiteral(
               "cast(sum(x.VADEM) as numeric(14,2)) as VALOR from ("
               "select FICHA + 0 as FICHA, sum(VADEM) as VADEM from DESPES "
               "where DATAE + 0 >= '01.01.") +
           anoExercicio + QStringLiteral("' and DATAE + 0 <= '") + sDtFim +
           QStringLiteral(
               "' and (VADEM <> 0.00) and ((REFORCO <> 'S') OR (REFORCO IS NULL)) group by 1) x "
               "inner join DESDIS y on y.FICHA = x.FICHA where not y.EXTRA = 'S' ") +
           filtroY + QStringLiteral(" group by 1,2,3,4,5,6,7,8");
}

// The key columns of the current row as one text; the separator is a
// character no code holds, so "1" + "23" and "12" + "3" stay apart.
QString ChaveAlocacao(const Consulta& r)
{
    QString chave;
    for (int i = 0; i < kColunasChave; ++i) {
        chave += r.campo(i).asString();
        chave += QChar(0x1f);
    }
    return chave;
}

using ValoresPorChave = QHash<QString, Decimal>;

ValoresPorChave LeValores(Conexao& conexao, const QString& sql)
{
    Consulta q(conexao, QStringLiteral("cdsAux"));
    q.abre(sql);
    const int coluna = q.indice("VALOR");
    ValoresPorChave valores;
    for (; !q.eof(); q.proximo()) {
        const Campo valor = q.campo(coluna);
        if (!valor.isNull())
            valores.insert(ChaveAlocacao(q), valor.asDecimal());
    }
    return valores;
}

// The amount rule: 13 zeros when there is no value (a null sum, or no row
// for the key); otherwise the amount in hundredths without its sign.
QString CampoMontante(const std::optional<Decimal>& valor)
{
    return valor ? CampoValor(ValorFixo(2, *valor), 13) : CampoNumerico(QStringLiteral("0"), 13);
}

}  // namespace

SqlBalDesp MontaSqlBalDesp(const QString& tipoSiapc, const QString& anoExercicio, const QString& sDtFim,
                           const QString& filtroY)
{
    const QString fonte = tipoSiapc == QLatin1String("F")
                              ? QStringLiteral(" y.FONCODIGO ")
                              : QStringLiteral(" SUBSTRING(y.VINGRUPO FROM 3 FOR 1)||y.VINCODIGO ");
    const QString chave = QStringLiteral(
                              "select y.ORGAO, y.UNIDADE, y.FUNCAO, y.SUBFUNCAO, y.PROGRAMA, y.PROJATIV, "
                              "y.CATEGORIA||y.GRUPO||y.MODALIDADE||y.ELEMENTO as CATEC, ") +
                          fonte + QStringLiteral(" as FONTE, ");
    const QString agrupa = QStringLiteral(" group by 1,2,3,4,5,6,7,8");

    SqlBalDesp sql;
    sql.principal = chave +
                    QStringLiteral(
                        "  sum(y.DOTAC) as DOTAC, sum(y.ALTDO) as ALTDO from DESDIS y "
                        "where not y.EXTRA = 'S' ") +
                    filtroY + agrupa;
    // The amounts are restricted to the chosen entities as the keys are: two
    // entities sharing a key must not see each other's movements.
    const std::array<Montante, kValoresBalDesp> montantes = Montantes();
    for (size_t i = 0; i < sql.valores.size(); ++i) {
        if (i == kEmpenhado) {
            sql.valores[i] = SqlEmpenhado(chave, anoExercicio, sDtFim, filtroY);
            continue;
        }
        const Montante& m = montantes[i];
        sql.valores[i] = chave + m.soma + QStringLiteral(" as VALOR ") + m.origem + QStringLiteral("where ") +
                         m.data + QStringLiteral(" >= '01.01.") + anoExercicio + QStringLiteral("' and ") +
                         m.data + QStringLiteral(" <= '") + sDtFim + QLatin1Char('\'') + m.condicoes +
                         QLatin1Char(' ') + filtroY + agrupa;
    }
    return sql;
}

void BAL_DESP(const ContextoSiapc& c, EscritaPAD& e)
{
    const SqlBalDesp sql =
        MontaSqlBalDesp(c.parametros.TipoSIAPC, c.ANO, c.sDtFim, c.FiltroPara(QStringLiteral("y")));
    e.escreveCom([&](Emissor& emissor) {
        std::array<ValoresPorChave, kValoresBalDesp> valores;
        for (size_t i = 0; i < valores.size(); ++i)
            valores[i] = LeValores(e.conexao(), sql.valores[i]);

        const QString zeros13 = CampoNumerico(QStringLiteral("0"), 13);
        Consulta r(e.conexao(), QStringLiteral("cdsBalDesp"));
        r.abre(sql.principal);
        LinhaPAD l;
        for (; !r.eof(); r.proximo()) {
            l.limpa();
            const Campo dotacao = r.campo("DOTAC");
            l << CampoNumerico(r.campo("ORGAO").asString(), 2)
              << CampoNumerico(r.campo("UNIDADE").asString(), 2)
              << CampoNumerico(r.campo("FUNCAO").asString(), 2)
              << CampoNumerico(r.campo("SUBFUNCAO").asString(), 3)
              << CampoNumerico(r.campo("PROGRAMA").asString(), 4) << QLatin1StringView("000")
              << CampoNumerico(r.campo("PROJATIV").asString(), 5)
              << CampoNumerico(r.campo("CATEC").asString(), 6)
              << CampoNumerico(r.campo("FONTE").asString(), 4)
              << CampoMontante(dotacao.isNull() ? std::nullopt : std::make_optional(dotacao.asDecimal()))
              << zeros13;
            // Supplementary, special and extraordinary credits, reductions,
            // reallocations in and out, committed, liquidated, paid.
            const QString chave = ChaveAlocacao(r);
            for (const ValoresPorChave& v : valores) {
                const auto achado = v.constFind(chave);
                l << CampoMontante(achado == v.constEnd() ? std::nullopt : std::make_optional(*achado));
            }
            l << zeros13 << zeros13 << zeros13;
            emissor.escreve(l.texto());
        }
    });
}
