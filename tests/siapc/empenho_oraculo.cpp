/*
 * Rebuilds the commitment detail lines from a single statement, turning each row into a line with
 * the same LinhaEmpenho routine the writer uses, so only the query differs. SqlEmpenho joins
 * DESPES with its allocation and creditor, prefers the earlier classification codes stored in the
 * movement over those of the allocation, and reads the description with a correlated subquery on
 * number and allocation.
 */
#include "tests/siapc/empenho_oraculo.h"

#include "db/consulta.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/empenho.h"

namespace oraculo {

// Only movements dated up to the period end and of the chosen entities (filtered on alias B) are
// taken, ordered by commitment number; DISTINCT drops rows that the two left joins repeat.
QString SqlEmpenho(const ContextoSiapc& c)
{
    // Each _ANT column is a code cut by position, with COALESCE falling back to the allocation's
    // own value when it is null; RUBRICA_DESPESA joins category, group, modality, element,
    // breakdown and the sub-breakdown without dots, or '000000' when there is none. Zero-value
    // movements and reinforcements are left out, and extra-budget allocations count only under
    // accounts 3211 and 3212.
    return QStringLiteral(
               "SELECT DISTINCT B.EMPRESA, "
               "COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO) AS ORGAO, "
               "COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE) AS UNIDADE, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS FUNCAO, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS SUBFUNCAO, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS PROGRAMA, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS PROJATIV, "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO) || "
               "COALESCE(REPLACE(A.SUBDESDOBRO,'.',''), '000000') AS RUBRICA_DESPESA, "
               "A.VINGRUPO, A.VINCODIGO, COALESCE(A.FRC, B.FONCODIGO) AS FONTE, "
               "A.NEMPG, A.DATAE, A.VADEM, A.CODIF, "
               "COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO, "
               "(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = A.NEMPG AND H.FICHA = A.FICHA) AS "
               "PRODU, "
               "REPLACE(A.PROCLIC,'/','') AS PROCLIC, "
               "COALESCE(A.ANO_RESTO, SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, "
               "COALESCE(A.CPECULIAR, '000') AS CARACTERISTICA_PECULIAR "
               "FROM DESPES A "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
               "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
               "LEFT JOIN CADLIC E ON E.NUMLIC = A.NUMLIC "
               "WHERE (A.VADEM <> 0.00) AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) AND "
               "((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))") +
           c.FiltroPara(QStringLiteral("B")) + QStringLiteral("AND (A.DATAE <= '") + c.sDtFim +
           QStringLiteral("') ORDER BY A.NEMPG");
}

QStringList Empenho(Conexao& conexao, const ContextoSiapc& c)
{
    Consulta q(conexao);
    q.abre(SqlEmpenho(c));
    QStringList linhas;
    for (; !q.eof(); q.proximo()) {
        LinhaPAD l;
        // LinhaEmpenho fills l from the current row using the run's parameters.
        LinhaEmpenho(c.parametros, q, l);
        linhas << l.texto();
    }
    return linhas;
}

}  // namespace oraculo
