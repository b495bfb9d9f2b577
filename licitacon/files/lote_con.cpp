// LOTE_CON.txt: each contract's value per lot (items taken from a
// procurement with a CADLIC row, validity from 2016 on).

#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"

namespace {

QString sql(const ContextoLicitacon& c)
{
    BlocoContrato b;
    // Judged by item, each item is its own lot.
    b.colunas = QStringLiteral(
        "case when (z.DISCR7 NOT LIKE '%GLOBAL%') then cast(c.ITEM as varchar(10)) else "
        "c.LOTELIC end as NR_LOTE, sum(c.VLTOTAL) as VL_LOTE");
    b.juncoes = QStringLiteral("left join CONTRATOSITEMLICIT c on c.CONTRATO = a.CODIGO");
    b.condicao = QStringLiteral(" and c.LOTELIC is not null and extract(year from a.VIGENI) > 2015");
    b.aliasEntidade = QStringLiteral("z");
    b.distinto = false;
    return SqlContrato(c, b, true) + QStringLiteral(" group by 1,2,3,4,5,6,7 order by 3,2,6,5,4");
}

}  // namespace

void LOTE_CON(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString chave = ChaveContrato(r);
        l << Inteiro(e, Texto(r, "NR_LICITACAO"), chave, "CTR01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Aparado(r, "NR_CONTRATO")
          << Aparado(r, "ANO_CONTRATO") << "C"
          << Inteiro(e, Texto(r, "NR_LOTE"), chave, "CTR02", "Número do Lote");
        l.ultimo(Valor(r, "VL_LOTE"));
    });
}
