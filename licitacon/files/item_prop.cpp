// ITEM_PROP.txt: each active bidder's proposal for each item (a lot stands
// as one item when the procurement is judged globally). Items whose unit is
// not in the unit table have no line.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/lotes_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Queries each active bidder's price for every item or lot and writes one line per grouped row.
// sql fills a BlocoLote with a date column, a required unit, joins from the status row to the
// proposal, final proposal, supplier and bidder tables, and a filter. It also supplies a column
// builder that UniaoLotes calls for each NivelLote. The union is wrapped in an outer select that
// merges equal rows and sums their prices. ITEM_PROP maps each row to fixed field positions; the
// later fields depend on judgement level, modality and layout.
QString sql(const ContextoLicitacon& c)
{
    BlocoLote b;
    b.colunaData = QStringLiteral("DTREAL");
    b.unidadeObrigatoria = true;
    b.juncoes = QStringLiteral(
        "inner join CADPRO_PROPOSTA CPRO on CPRO.NUMLIC = S.NUMLIC and CPRO.SESSAO = S.SESSAO and "
        "CPRO.ITEMP = S.ITEMP "
        "left join CADPRO_FINAL CPROF on CPROF.NUMLIC = CPRO.NUMLIC and CPROF.ULT_SESSAO = CPRO.SESSAO and "
        "CPROF.CODIF = CPRO.CODIF and CPROF.ITEMP = CPRO.ITEMP "
        "left join DESFOR F on F.CODIF = CPRO.CODIF "
        "left join PROLICS A on A.NUMLIC = SS.NUMLIC and A.SESSAO = SS.SESSAO and A.CODIF = F.CODIF");
    // A.CODIF not null turns the left join to PROLICS into a requirement, so proposals from
    // suppliers with no PROLICS row in the session are dropped. Status 'A' or no status keeps only
    // active bidders, and species 10, 11 and 13 are left out.
    b.condicao = QStringLiteral(
        " and A.CODIF is not null and (A.STATUS = 'A' or A.STATUS is null) and L.ESPECIETCE not in "
        "(10,11,13)");
    // Both prices prefer the final-round value from CPROF and fall back to the first-round value
    // from CPRO through coalesce. At item level the unit price is taken. At lot or global level
    // the total is taken, so VL_UNITARIO equals VL_TOTAL_ITEM for those rows.
    b.colunas = [](NivelLote n) {
        // Judged globally or by lot the lot's price is its total.
        const QString unitario =
            n == NivelLote::PorItem
                ? QStringLiteral("cast(coalesce(CPROF.VAUNF, CPRO.VAUN1) as numeric(18,6))")
                : QStringLiteral("cast(coalesce(CPROF.VATOF, CPRO.VATO1) as numeric(18,6))");
        return QStringLiteral("L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, ") +
               ModalidadeSql(QStringLiteral("L.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ") +
               TipoDocumentoSql(QStringLiteral("F")) +
               QStringLiteral(
                   " as TP_DOCUMENTO_LICITANTE, F.AUDESP_NUMERO as NR_DOCUMENTO_LICITANTE, F.CODIF, ") +
               NrLoteSql(n) + QStringLiteral(" as NR_LOTE, ") + NrItemSql(n) +
               QStringLiteral(
                   " as NR_ITEM, cast(case when coalesce(CPROF.SUBEM, CPRO.SUBEM) = 1 then 'C' else 'D' end "
                   "as varchar(1)) as TP_RESULTADO_PROPOSTA, "
                   "cast(case when L.OBRA = 'S' then 'S' else 'N' end as varchar(1)) as OBRA, ") +
               NivelSql(n) +
               QStringLiteral(
                   " as TP_NIVEL_JULGAMENTO, cast(case when A.STATUS = 'A' then 'H' else A.STATUS end as "
                   "varchar(1)) as TP_RESULTADO_HABILITACAO, L.DTENV as DT_HOMOLOGACAO, ") +
               unitario +
               QStringLiteral(" as VL_UNITARIO, coalesce(CPROF.VATOF, CPRO.VATO1) as VL_TOTAL_ITEM");
    };
    // Rows that agree on all thirteen grouped columns become one, and their unit and total prices
    // are summed. Lot and item are left-padded with zeros to ten characters for ordering, so lot
    // '2' sorts before lot '10'.
    return QStringLiteral(
               "select TB.NR_LICITACAO, TB.ANO_LICITACAO, TB.CD_TIPO_MODALIDADE, TB.TP_DOCUMENTO_LICITANTE, "
               "TB.NR_DOCUMENTO_LICITANTE, TB.CODIF, TB.NR_LOTE, TB.NR_ITEM, TB.TP_RESULTADO_PROPOSTA, "
               "TB.OBRA, "
               "TB.TP_NIVEL_JULGAMENTO, TB.TP_RESULTADO_HABILITACAO, TB.DT_HOMOLOGACAO, "
               "sum(TB.VL_UNITARIO) as VL_UNITARIO, sum(TB.VL_TOTAL_ITEM) as VL_TOTAL_ITEM from (") +
           UniaoLotes(c, b) +
           QStringLiteral(
               ") TB group by 1,2,3,4,5,6,7,8,9,10,11,12,13 "
               "order by 3, 2, 1, lpad(trim(TB.NR_LOTE), 10, '0'), lpad(trim(TB.NR_ITEM), 10, '0'), 5");
}

}  // namespace

void ITEM_PROP(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString modalidade = Texto(r, "CD_TIPO_MODALIDADE");
        const QString mod = RemoveEspacos(modalidade);
        // item is true only for rows judged per item ('I'). Fields 14, 15 and 18 stay empty for
        // the other levels.
        const bool item = Aparado(r, "TP_NIVEL_JULGAMENTO") == QLatin1String("I");
        // For works, fields 8 to 10 each get 0,00; otherwise they are empty.
        const char* obra = Texto(r, "OBRA") == QLatin1String("S") ? "0,00" : "";
        // chave identifies the procurement in the LIT04 errors that NumeroLote may record for a
        // bad lot or item number.
        const QString chave = "LICITAÇÃO: " + Texto(r, "NR_LICITACAO") + "/" + Texto(r, "ANO_LICITACAO");
        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << modalidade  // 1 to 3
          << Texto(r, "TP_DOCUMENTO_LICITANTE")                                   // 4
          << LimpaTexto(Texto(r, "NR_DOCUMENTO_LICITANTE"))                       // 5
          << NumeroLote(e, Texto(r, "NR_LOTE"), chave, "LIT04")                   // 6
          << NumeroLote(e, Texto(r, "NR_ITEM"), chave, "LIT04")                   // 7
          << obra << obra << obra                                                 // 8 to 10
          << Valor(r, "VL_UNITARIO")                                              // 11
          << Valor(r, "VL_TOTAL_ITEM")                                            // 12
          << QString()                                                            // 13
          << (item && modalidade.trimmed() == QLatin1String("CPC") ? Texto(r, "DT_HOMOLOGACAO")
                                                                   : QString());  // 14
        // mod has its spaces removed before the Em check. The proposal result is written only at
        // item level and only outside the CPC, MAI, RPO, PRD and PRI modalities.
        l.ultimo(item && !Em(mod, "CPC,MAI,RPO,PRD,PRI") ? Texto(r, "TP_RESULTADO_PROPOSTA")
                                                         : QString());  // 15
        // Under layout14 two empty fields follow. The habilitation result, where 'A' was mapped to
        // 'H' in SQL, comes last and is filled only at item level.
        if (c.layout14()) {                                             // 16 to 18
            l.vazios(2);
            l.ultimo(item ? Texto(r, "TP_RESULTADO_HABILITACAO") : QString());
        }
    });
}
