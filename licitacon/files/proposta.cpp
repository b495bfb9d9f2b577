// PROPOSTA.txt: one line per active bidder of a procurement with the total
// of its proposal (no proposals for dispensations, unenforceabilities and
// price-registration adhesions).

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/regras_licitacon.h"

namespace {

QString sql(const ContextoLicitacon& c)
{
    // The proposals of the latest bidding stage, as in the lot and item
    // proposal files: a bidder's proposals of earlier stages are not added
    // to it. The final totals when there are any, else the proposal's.
    return QStringLiteral("select b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, b.PROCLIC, ") +
           ModalidadeSql(QStringLiteral("b.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ") +
           TipoDocumentoSql(QStringLiteral("f")) +
           QStringLiteral(
               " as TP_DOCUMENTO_LICITANTE, f.INSMF as NR_DOCUMENTO_LICITANTE, b.DTENV as DT_PROPOSTA, "
               "f.CODIF, f.NOME, coalesce(sum(CPROF.VATOF), sum(E.VATO1)) as VL_TOTAL_PROPOSTA "
               "from CADPRO_PROPOSTA E "
               "inner join PROLIC A on A.NUMLIC = E.NUMLIC and A.CODIF = E.CODIF "
               "inner join CADLIC b on b.NUMLIC = A.NUMLIC "
               "inner join CADLICITACAO z on z.NUMLIC = b.NUMLIC "
               "inner join CADLIC_SESSAO SS on SS.NUMLIC = b.NUMLIC and SS.SESSAO = (select max(S2.SESSAO) "
               "from CADLIC_SESSAO S2 where S2.NUMLIC = b.NUMLIC) "
               "left join CADPRO_FINAL CPROF on CPROF.NUMLIC = E.NUMLIC and CPROF.ULT_SESSAO = E.SESSAO and "
               "CPROF.CODIF = E.CODIF and CPROF.ITEMP = E.ITEMP "
               "left join DESFOR f on f.CODIF = E.CODIF "
               "where E.SESSAO = SS.SESSAO and b.ESPECIETCE not in (10,11,13) "
               "and exists (select x.CODIF from PROLICS x where x.NUMLIC = SS.NUMLIC and x.SESSAO = "
               "SS.SESSAO "
               "and x.CODIF = f.CODIF and (x.STATUS = 'A' or x.STATUS is null))") +
           SelecaoLicitacao(c, QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("DTREAL")) +
           QStringLiteral(" group by 1,2,3,4,5,6,7,8,9 order by 4,2,1,6");
}

}  // namespace

void PROPOSTA(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE")
          << Texto(r, "TP_DOCUMENTO_LICITANTE") << LimpaTexto(Texto(r, "NR_DOCUMENTO_LICITANTE"))
          << Texto(r, "DT_PROPOSTA") << "C" << Valor(r, "VL_TOTAL_PROPOSTA");
        l.vazios(c.layout14() ? 3 : 2);  // 9, 10 (and 11)
    });
}
