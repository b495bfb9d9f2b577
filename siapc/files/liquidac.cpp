// LIQUIDAC.txt: one line per liquidation up to the end of the period, its
// movements of one date, description and invoice added up.

#include "siapc/files/liquidac.h"

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"
#include "siapc/files/campos_execucao.h"
#include "siapc/files/chave_empenho.h"

namespace {

// Built once and appended to every line to fill the fixed-width stretches of blanks.
const QString kBrancos165 = QString(165, QLatin1Char(' '));
const QString kBrancos20 = QString(20, QLatin1Char(' '));

}  // namespace

// Grouping by the ten selected columns sums VADEM over the movements that share the commitment,
// NUMSUB, date, description and invoice, so one line stands for each such group. For example, two
// rows of 100.00 and 50.00 on one date give a single VAPAG of 150.00. Movements of zero are
// dropped before summing.
QString SqlLiquidac(const QString& filtroB, const QString& sDtFim)
{
    // No join with VINCODIGO: it selected nothing and only dropped the
    // liquidations of allocations whose resource link is not registered,
    // which the commitments and payments files still list.
    return QStringLiteral(
               "SELECT B.EMPRESA, P.NEMPG, A.NUMSUB, A.DATAE, P.DATAE AS DATA_EMPENHO, A.PRODU, "
               "N.NOTA, N.SERIE, "
               "CASE WHEN COALESCE(N.NOTA, '0') <> '0' THEN 'S' ELSE 'N' END AS EXISTE_NOTA, "
               "COALESCE(P.ANO_RESTO, SUBSTRING(P.DATAE FROM 1 FOR 4)) AS ANO, "
               "SUM(COALESCE(A.VADEM,0)) AS VAPAG "
               "FROM VIEWLIQ A "
               "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
               "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
               "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
               "WHERE (A.DATAE <= '") +
           sDtFim +
           QStringLiteral(
               "') AND ((B.EXTRA = 'N') "
               "OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))"
               " AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) "
               " AND (A.VADEM <> 0.00) ") +
           filtroB + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10");
}

void LIQUIDAC(const ContextoSiapc& c, EscritaPAD& e)
{
    const QString& municipio = c.parametros.Municipio;
    // The entity filter is adapted to alias B, the DESDIS join that decides the allocation.
    const QString sql = SqlLiquidac(c.FiltroPara(QStringLiteral("B")), c.sDtFim);
    // The callback fills one line per row of the statement.
    e.escreve(sql, [&](const Consulta& r, LinhaPAD& l) {
        // The summed amount feeds both the 13-character value field and the separate sign field
        // after it.
        const Decimal valor = r.campo("VAPAG").asDecimal();
        // ANO is computed exactly as in the commitments statement (ANO_RESTO, else the commitment
        // date's year), so this key matches the one the commitments file wrote for the same
        // commitment.
        l << ChaveEmpenho(municipio, r.campo("ANO").asString(), r.campo("EMPRESA").asString(),
                          r.campo("NEMPG").asString())
          << CampoNumerico(r.campo("NUMSUB").asString(), 20)
          << CompletaDireita(8, DataDDMMAAAA(r.campo("DATAE").asDate()))
          << CampoValor(ValorFixo(2, valor), 13) << SinalValor(valor) << kBrancos165
          << CampoNumerico(c.zeros, 30) << CompletaDireita(400, DescricaoExecucao(r.campo("PRODU").asString()))
          << QLatin1StringView("X") << CampoNumerico(c.zeros, 20) << kBrancos20 << QLatin1StringView("0000")
          << CompletaDireita(1, r.campo("EXISTE_NOTA").asString())
          << CampoNumerico(r.campo("NOTA").asString(), 9) << CompletaDireita(3, r.campo("SERIE").asString());
    });
}
