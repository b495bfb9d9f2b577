// ITEM.txt: the items of each procurement (a lot stands as one item when
// the procurement is judged globally) with quantity, unit, estimated and
// homologated prices.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/lotes_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// b.colunas gives the select list for a NivelLote, and UniaoLotes builds the inner statement from
// b.
QString sql(const ContextoLicitacon& c)
{
    BlocoLote b;
    // Every level yields the same column names, which the grouping below reads by name.
    b.colunas = [&](NivelLote n) {
        return QStringLiteral("L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, ") +
               ModalidadeSql(QStringLiteral("L.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ") +
               ResultadoLoteSql() + QStringLiteral(" as TP_RESULTADO_LOTE, ") + NrLoteSql(n) +
               QStringLiteral(" as NR_LOTE, ") + NrItemSql(n) + QStringLiteral(" as NR_ITEM, ") +
               DsItemSql(n) +
               QStringLiteral(
                   " as DS_ITEM, cast(case when L.OBRA = 'S' then 'S' else 'N' end as varchar(1)) as OBRA, "
                   "L.DATAE as DT_REF_VALOR_ESTIMADO, ") +
               UnidadeSql(n) + QStringLiteral(" as SG_UNIDADE_MEDIDA, L.PROCLIC, ") + OrcamentoSql(n) +
               QStringLiteral(" as TP_ORCAMENTO, ") + QuantidadeSql(n) + QStringLiteral(" as QT_ITENS, ") +
               FaseSql(c) + QStringLiteral(" as FASE, ") + NivelJulgamentoSql(QStringLiteral("L")) +
               QStringLiteral(" as TP_NIVEL_JULGAMENTO, ") + VencedorSql() +
               QStringLiteral(" as VENCEDOR, I.ITEM as ITEM_CHAVE, ") + UnitarioEstimadoSql(n) +
               QStringLiteral(" as VL_UNITARIO_ESTIMADO, I.VATOMED1 as VL_TOTAL_ESTIMADO, ") +
               HomologadoSql(n) + QStringLiteral(" as VL_TOTAL_HOMOLOGADO, ") + PartesSql(n) +
               QStringLiteral(" as PARTES");
    };
    // The first fifteen columns are grouped, so rows that differ only in winner, values or PARTES
    // merge: values are summed, and the lowest winner code and the highest PARTES are kept. The
    // ordering pads lot and item to ten characters, so 2 sorts before 10. Within one item, the
    // largest estimated total comes first.
    return QStringLiteral("select G.*, F.CODIF, F.NOME, ") + TipoDocumentoSql(QStringLiteral("F")) +
           QStringLiteral(
               " as TP_DOCUMENTO, F.AUDESP_NUMERO as NR_DOCUMENTO from ("
               "select TB.NR_LICITACAO, TB.ANO_LICITACAO, TB.CD_TIPO_MODALIDADE, TB.TP_RESULTADO_LOTE, "
               "TB.NR_LOTE, TB.NR_ITEM, TB.DS_ITEM, TB.OBRA, TB.DT_REF_VALOR_ESTIMADO, TB.SG_UNIDADE_MEDIDA, "
               "TB.PROCLIC, TB.TP_ORCAMENTO, TB.QT_ITENS, TB.FASE, TB.TP_NIVEL_JULGAMENTO, "
               "min(TB.VENCEDOR) as VENCEDOR, sum(TB.VL_UNITARIO_ESTIMADO) as VL_UNITARIO_ESTIMADO, "
               "sum(TB.VL_TOTAL_ESTIMADO) as VL_TOTAL_ESTIMADO, "
               "sum(TB.VL_TOTAL_HOMOLOGADO) as VL_TOTAL_HOMOLOGADO, max(TB.PARTES) as PARTES from (") +
           UniaoLotes(c, b) +
           QStringLiteral(
               ") TB group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15) G "
               "left join DESFOR F on F.CODIF = G.VENCEDOR "
               "order by G.CD_TIPO_MODALIDADE, G.ANO_LICITACAO, G.NR_LICITACAO, "
               "lpad(trim(G.NR_LOTE), 10, '0'), lpad(trim(G.NR_ITEM), 10, '0'), G.VL_TOTAL_ESTIMADO desc");
}

// The homologated unit price: the total over the quantity, rounded once to
// cents from the exact quotient (half a cent away from zero), so it agrees
// with the total written beside it whatever the scale of either column.
// Empty without a quantity.
QString UnitarioHomologado(const Consulta& r)
{
    const std::optional<Decimal> unitario =
        Homologado(r, "VL_TOTAL_HOMOLOGADO", r.campo("QT_ITENS").asDecimal());
    return unitario ? ValorFixo(2, *unitario) : QString();
}

}  // namespace

// Runs its own query instead of escreve, so it can skip repeated item keys and build each line in
// full before handing it to the emissor.
void ITEM(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreveCom([&](Emissor& emissor) {
        Consulta r(e.conexao(), QStringLiteral("cdsAux"));
        r.abre(sql(c));
        LinhaLC l;
        // Only consecutive duplicates are caught. The ordering keeps one item's rows together, and
        // the first one, with the largest estimated total, is the one written.
        QString anterior;  // each item once
        for (; !r.eof(); r.proximo()) {
            const QString modalidade = Texto(r, "CD_TIPO_MODALIDADE");
            const QString chaveLinha =
                Texto(r, "NR_LICITACAO") + QLatin1Char('|') + Texto(r, "ANO_LICITACAO") + QLatin1Char('|') +
                modalidade + QLatin1Char('|') + Texto(r, "NR_LOTE") + QLatin1Char('|') + Texto(r, "NR_ITEM");
            if (chaveLinha == anterior)
                continue;
            anterior = chaveLinha;

            // ConfereVencedor receives the error codes LIT04, LIT25 and LIT26; its four results
            // gate the homologated and winner fields below.
            const auto [licitacao, direta, homologado, vencedor] =
                ConfereVencedor(e, r, {"LIT04", "LIT25", "LIT26"});
            const bool obra = Texto(r, "OBRA") == QLatin1String("S");
            const QString nivel = Aparado(r, "TP_NIVEL_JULGAMENTO");
            // The item number fills both fields 5 and 6.
            const QString item = NumeroLote(e, Texto(r, "NR_ITEM"), licitacao, "LIT04");
            // Fields meant for works stay empty unless OBRA is S.
            const auto seObra = [obra](const QString& v) { return obra ? v : QString(); };
            // One LinhaLC serves every row, so it is cleared before each.
            l.limpa();
            // Field 17 carries the lot result only when the procurement is judged by item (I) and
            // is homologated. Fields 18 and 19 need homologation, and 25 and 26 need a winner.
            l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << modalidade  // 1 to 3
              << NumeroLote(e, Texto(r, "NR_LOTE"), licitacao, "LIT04")               // 4
              << item << item                                                         // 5, 6
              << RemoveQuebras(Texto(r, "DS_ITEM")).left(500)                         // 7
              << Valor(r, "QT_ITENS")                                                 // 8
              << Texto(r, "SG_UNIDADE_MEDIDA")                                        // 9
              << Valor(r, "VL_UNITARIO_ESTIMADO")                                     // 10
              << Valor(r, "VL_TOTAL_ESTIMADO")                                        // 11
              << seObra(Texto(r, "DT_REF_VALOR_ESTIMADO"))                            // 12
              << seObra(QStringLiteral("0,00"))                                       // 13
              << QString()                                                            // 14
              << seObra(QStringLiteral("1"))                                          // 15
              << seObra(QStringLiteral("COTACAO"))                                    // 16
              << (nivel == QLatin1String("I") && homologado ? Texto(r, "TP_RESULTADO_LOTE")
                                                            : QString())  // 17
              << (homologado ? UnitarioHomologado(r) : QString())         // 18
              << (homologado ? ValorFixo(2, Homologado(r, "VL_TOTAL_HOMOLOGADO").value_or(Decimal{}))
                             : QString())                                          // 19
              << seObra(QStringLiteral("0,00")) << seObra(QStringLiteral("0,00"))  // 20, 21
              << Texto(r, "TP_ORCAMENTO")                                          // 22
              << QString() << QString()                                            // 23, 24
              << (vencedor ? Texto(r, "TP_DOCUMENTO") : QString())                 // 25
              << (vencedor ? Texto(r, "NR_DOCUMENTO") : QString());                // 26
            // Direct procurements repeat the winner's document type and number in fields 27 and
            // 28; otherwise vazios(1) ends the line there.
            if (direta) {                                                          // 27, 28
                l << Texto(r, "TP_DOCUMENTO");
                l.ultimo(Texto(r, "NR_DOCUMENTO"));
            } else {
                l.vazios(1);
            }
            // Layout 14 adds fields 29 and 30: N for an item-judged procurement of a listed
            // modality, empty otherwise, set between empty fields.
            if (c.layout14()) {  // 29, 30
                const bool porItem = nivel == QLatin1String("I") &&
                                     UmDe(modalidade.trimmed(), {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC",
                                                                 "CHP", "RDE", "EST", "ESE", "TMP"});
                l.vazios(1);  // closes field 28
                l << (porItem ? "N" : "");
                l.vazios(1);
            }
            // A line leaves only once all its fields are set, so a skipped duplicate writes
            // nothing.
            emissor.escreve(l.texto());
        }
    });
}
