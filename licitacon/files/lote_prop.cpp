// LOTE_PROP.txt: each active bidder's proposal for each lot.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/lotes_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// The three level blocks are united, and the outer select groups on the fourteen descriptive
// columns and adds VL_TOTAL_LOTE. Rows that share all of those columns but differ in value become
// one line. Lot numbers sort padded to ten digits, so '2' becomes '0000000002' and comes before
// '10'.
QString sql(const ContextoLicitacon& c)
{
    // A proposal answers the status item: judged globally or by lot, every
    // item of the lot gives the same row, kept once.
    BlocoLote b;
    // The selection rule bounds procurements by DTREAL instead of the default DATAE.
    b.colunaData = QStringLiteral("DTREAL");
    // PROLICS A is joined on the latest session SS and the supplier, so the condition below keeps
    // only suppliers registered as bidders in that session. CPROF takes the final result of the
    // proposal's own session.
    b.juncoes = QStringLiteral(
        "inner join CADPRO_PROPOSTA CPRO on CPRO.NUMLIC = S.NUMLIC and CPRO.SESSAO = S.SESSAO and "
        "CPRO.ITEMP = S.ITEMP "
        "left join CADPRO_FINAL CPROF on CPROF.NUMLIC = CPRO.NUMLIC and CPROF.ULT_SESSAO = CPRO.SESSAO and "
        "CPROF.CODIF = CPRO.CODIF and CPROF.ITEMP = CPRO.ITEMP "
        "left join DESFOR F on F.CODIF = CPRO.CODIF "
        "left join PROLICS A on A.NUMLIC = SS.NUMLIC and A.SESSAO = SS.SESSAO and A.CODIF = F.CODIF");
    // Requiring A.CODIF turns the left join into a requirement, and a null status counts as
    // active. Procurements whose ESPECIETCE is 10, 11 or 13 give no rows.
    b.condicao = QStringLiteral(
        " and A.CODIF is not null and (A.STATUS = 'A' or A.STATUS is null) and L.ESPECIETCE not in "
        "(10,11,13)");
    // By item, a missing lot description falls back to the product and its unit, joined by a space
    // and trimmed, so a missing unit leaves no trailing space.
    b.colunas = [](NivelLote n) {
        const QString ds =
            n == NivelLote::Global    ? QStringLiteral("coalesce(LO.DESCR, 'Proposta para todos os itens')")
            : n == NivelLote::PorLote ? QStringLiteral("LO.DESCR")
                                      : QStringLiteral(
                                            "coalesce(LO.DESCR, trim(coalesce(P.DISC1, '') || ' ' || "
                                            "coalesce(P.UNID1, '')))");
        // TP_RESULTADO_PROPOSTA is 'C' when SUBEM is 1, taken from the final row or, when there is
        // none, from the proposal; otherwise it is 'D'. A bidder status of 'A' is written as 'H'.
        return QStringLiteral("L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, L.PROCLIC, F.CODIF, ") +
               ModalidadeSql(QStringLiteral("L.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ") +
               TipoDocumentoSql(QStringLiteral("F")) +
               QStringLiteral(
                   " as TP_DOCUMENTO_LICITANTE, F.AUDESP_NUMERO as NR_DOCUMENTO_LICITANTE, "
                   "cast(case when coalesce(CPROF.SUBEM, CPRO.SUBEM) = 1 then 'C' else 'D' end as "
                   "varchar(1)) "
                   "as TP_RESULTADO_PROPOSTA, ") +
               NrLoteSql(n) +
               QStringLiteral(
                   " as NR_LOTE, cast(case when L.OBRA = 'S' then 'S' else 'N' end as varchar(1)) as OBRA, "
                   "cast(") +
               ds + QStringLiteral(" as varchar(1100)) as DS_LOTE, ") + NivelSql(n) +
               QStringLiteral(
                   " as TP_NIVEL_JULGAMENTO, cast(case when A.STATUS = 'A' then 'H' else A.STATUS end as "
                   "varchar(1)) as TP_RESULTADO_HABILITACAO, L.DTENV as DT_HOMOLOGACAO, "
                   "coalesce(CPROF.VATOF, CPRO.VATO1) as VL_TOTAL_LOTE");
    };
    return QStringLiteral(
               "select TB.NR_LICITACAO, TB.ANO_LICITACAO, TB.PROCLIC, TB.CODIF, TB.CD_TIPO_MODALIDADE, "
               "TB.TP_DOCUMENTO_LICITANTE, TB.NR_DOCUMENTO_LICITANTE, TB.TP_RESULTADO_PROPOSTA, TB.NR_LOTE, "
               "TB.OBRA, TB.DS_LOTE, TB.TP_NIVEL_JULGAMENTO, TB.TP_RESULTADO_HABILITACAO, TB.DT_HOMOLOGACAO, "
               "sum(TB.VL_TOTAL_LOTE) as VL_TOTAL_LOTE from (") +
           UniaoLotes(c, b) +
           QStringLiteral(
               ") TB group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14 "
               "order by 5, 2, 1, lpad(trim(TB.NR_LOTE), 10, '0'), 7");
}

}  // namespace

void LOTE_PROP(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // The modality is written as read; the set checks use it with spaces removed.
        const QString modalidade = Texto(r, "CD_TIPO_MODALIDADE");
        const QString mod = RemoveEspacos(modalidade);
        // Only rows of the by-lot block get the homologation date, the proposal result and the
        // habilitation result.
        const bool lote = Aparado(r, "TP_NIVEL_JULGAMENTO") == QLatin1String("L");
        // A lot number that is not an integer is logged as LLO04 under the procurement and written
        // unchanged. Works write '0,00' in field 7; all other rows leave it empty.
        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << modalidade               // 1 to 3
          << Texto(r, "TP_DOCUMENTO_LICITANTE")                                                // 4
          << LimpaTexto(Texto(r, "NR_DOCUMENTO_LICITANTE"))                                    // 5
          << NumeroLote(e, Texto(r, "NR_LOTE"), "LICITAÇÃO: " + Texto(r, "PROCLIC"), "LLO04")  // 6
          << (Texto(r, "OBRA") == QLatin1String("S") ? "0,00" : "")                            // 7
          << Valor(r, "VL_TOTAL_LOTE")                                                         // 8
          << QString()                                                                         // 9
          << (lote && modalidade.trimmed() == QLatin1String("CPC") ? Texto(r, "DT_HOMOLOGACAO")
                                                                   : QString());  // 10
        l.ultimo(lote && !Em(mod, "CPC,MAI,RPO,PRD,PRI") ? Texto(r, "TP_RESULTADO_PROPOSTA")
                                                         : QString());  // 11
        // The newer layout adds two empty fields and then the habilitation result.
        if (c.layout14()) {                                             // 12 to 14
            l.vazios(2);
            l.ultimo(lote ? Texto(r, "TP_RESULTADO_HABILITACAO") : QString());
        }
    });
}
