// ITEM_CON.txt: the items of each contract (as LOTE_CON, one line per
// distinct item row).

#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"

namespace {

// Queries the items of each contract and writes one output line per row. sql fills a BlocoContrato
// with item columns, a left join from the contract to CONTRATOSITEMLICIT and an extra filter, then
// hands it to SqlContrato and appends the ordering. ITEM_CON passes that query to e.escreve; for
// each row the callback reports a missing item number and appends the fields in their fixed order.
QString sql(const ContextoLicitacon& c)
{
    BlocoContrato b;
    // NR_LOCE is not used; NR_LOTE is the item number as text when z.DISCR7 does not contain
    // GLOBAL, and the item's LOTELIC when it does. For example, item 7 of a non-global procurement
    // gets lot '7'.
    b.colunas = QStringLiteral(
        "z.OBRA, c.ITEM as NR_ITEM, case when (z.DISCR7 NOT LIKE '%GLOBAL%') then "
        "cast(c.ITEM as varchar(10)) else c.LOTELIC end as NR_LOTE, c.QTD as QT_ITENS, "
        "c.VLUNIT as VL_ITEM, c.VLTOTAL as VL_TOTAL_ITEM");
    b.juncoes = QStringLiteral("left join CONTRATOSITEMLICIT c on c.CONTRATO = a.CODIGO");
    // The leading " and " means the text is appended to an existing where clause. It drops rows
    // with no lot and contracts whose VIGENI year is 2015 or earlier.
    b.condicao = QStringLiteral(" and c.LOTELIC is not null and extract(year from a.VIGENI) > 2015");
    b.aliasEntidade = QStringLiteral("z");
    return SqlContrato(c, b, true) + QStringLiteral(" order by 3,2,6,5,4");
}

}  // namespace

void ITEM_CON(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString chave = ChaveContrato(r);
        // Recording ICON08 does not skip the row, so the line below is still built for it.
        if (Aparado(r, "NR_ITEM").isEmpty())
            e.RegistraErroLC(
                "ICON08", chave, "Número do Item não Informado.",
                "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > ABA: ITENS "
                "LIC. > IMPORTE OS ITENS DE LICITAÇÃO");
        l << Inteiro(e, Texto(r, "NR_LICITACAO"), chave, "CTR01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Aparado(r, "NR_CONTRATO")
          << Aparado(r, "ANO_CONTRATO") << "C"
          << Inteiro(e, Texto(r, "NR_LOTE"), chave, "CTR02", "Número do Lote")
          << Inteiro(e, Texto(r, "NR_ITEM"), chave, "CTR03", "Número do Item") << Valor(r, "QT_ITENS")
          << Valor(r, "VL_ITEM") << Valor(r, "VL_TOTAL_ITEM");
        // For works, a 0,00 field is appended and ultimo adds another 0,00. For any other value of
        // OBRA, a single empty field is appended instead.
        if (Aparado(r, "OBRA") == QLatin1String("S")) {
            l << "0,00";
            l.ultimo(QStringLiteral("0,00"));
        } else {
            l.vazios(1);
        }
    });
}
