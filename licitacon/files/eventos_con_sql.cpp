/*
 * Builds the SQL text of one contract event block and the expression that names a contract
 * document. BlocoEventoContrato assembles the select in order: number and year by link kind, the
 * caller's columns, the fixed tables, the caller's joins, the fixed rules, the caller's condition,
 * then the entity filter. Callers union a linked and an unlinked block with the same columns.
 * NomeDocumentoContratoSql reads aliases e, a and b, so it fits only blocks built with
 * comDocumento.
 */
#include "licitacon/files/eventos_con_sql.h"

#include "licitacon/contexto_licitacon.h"
#include "licitacon/regras_licitacon.h"

QString BlocoEventoContrato(const ContextoLicitacon& c, bool ligado, const QString& colunas,
                            const QString& juncoes, const QString& condicao, bool distinto, bool comDocumento)
{
    QString s = QStringLiteral("select ") + (distinto ? QStringLiteral("distinct ") : QString());
    // In the unlinked block, a process text nnnnnn/yy gives number nnnnnn from characters 1 to 6
    // and year 20yy from characters 8 and 9.
    s += ligado ? QStringLiteral(
                      "cast(z.NUMPRO as varchar(20)) as NR_LICITACAO, cast(z.ANO as varchar(4)) as "
                      "ANO_LICITACAO, ")
                : QStringLiteral(
                      "cast(substring(e.PROCLIC from 1 for 6) as varchar(20)) as NR_LICITACAO, "
                      "cast('20'||substring(e.PROCLIC from 8 for 2) as varchar(4)) as ANO_LICITACAO, ");
    s += colunas + QStringLiteral(" from TCERS_EVENTO a ");
    if (comDocumento)
        s += QStringLiteral("left join TCERS_DOCUMENTO b on b.CODEVENTO = a.CODEVENTO ");
    s += QStringLiteral("inner join CONTRATOS e on e.CODIGO = a.CONTRATO ");
    s += ligado ? QStringLiteral(
                      "inner join CADLICITACAO x on x.NLICITACAO = e.NUMLIC "
                      "inner join CADLIC z on z.NUMLIC = x.NUMLIC ")
                : QStringLiteral("inner join CADLICITACAO z on z.NLICITACAO = e.NUMLIC ");
    s += juncoes + QStringLiteral(" where a.TIPO = 'C'");
    // A procurement with a CADLIC row goes only to the linked block, so the two blocks never
    // overlap.
    if (!ligado)
        s += QStringLiteral(" and not exists (select w.NUMLIC from CADLIC w where w.NUMLIC = z.NUMLIC)");
    s += QStringLiteral(
             " and (e.VIGENI <= '%1')"
             " and exists (select x2.CONTRATO from TCERS_EVENTO x2 where x2.TIPO = 'C' and x2.CONTRATO = "
             "a.CONTRATO and (x2.TIPO_DOCUMENTO is not null and x2.TIPO_DOCUMENTO <> ''))"
             " and (e.ENVIOU_TCE is null or e.ENVIOU_TCE <> 'S')")
             .arg(c.sDtFimLC);
    return s + condicao + c.FiltroPara(QStringLiteral("z"));
}

QString NomeDocumentoContratoSql()
{
    return QStringLiteral(
        "cast('Contrato_'||REPLACE(REPLACE(REPLACE(e.CODIGO||'_'||a.SQ_EVENTO,'.','_'),'-','_'),'/','_')||'.'"
        "||b.TPARQDIGITAL as varchar(200))");
}
