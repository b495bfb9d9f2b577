/*
 * Builds the shared contract SELECT that a BlocoContrato fills with its own columns, joins and
 * condition. A linked block reaches the procurement through CADLICITACAO and CADLIC. An unlinked
 * block takes only procurements that have no CADLIC row, and reads their number and year from a
 * process text. ChaveContrato gives the log key of a contract row.
 */
#include "licitacon/files/contratos_sql.h"

#include "db/consulta.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/regras_licitacon.h"

QString SqlContrato(const ContextoLicitacon& c, const BlocoContrato& b, bool ligado)
{
    // With no linked procurement, number and year are cut from the process text: characters 1–6,
    // and "20" before characters 8–9.
    const QString numero = ligado ? QStringLiteral("cast(z.NUMPRO as varchar(20))")
                                  : QStringLiteral("substring(%1 from 1 for 6)").arg(b.processoSemLicitacao);
    const QString ano = ligado
                            ? QStringLiteral("cast(z.ANO as varchar(4))")
                            : QStringLiteral("'20'||substring(%1 from 8 for 2)").arg(b.processoSemLicitacao);
    // ORDEM_LIC pads the number with zeros to 20 characters, so a text sort follows the numbers:
    // "45" sorts before "123".
    QString s = QStringLiteral("select ") + (b.distinto ? QStringLiteral("distinct ") : QString()) + numero +
                QStringLiteral(" as NR_LICITACAO, ") + ano + QStringLiteral(" as ANO_LICITACAO, ") +
                ModalidadeSql(QStringLiteral("z.ESPECIETCE")) +
                QStringLiteral(
                    " as CD_TIPO_MODALIDADE, substring(a.CODIGO from 1 for 4) as NR_CONTRATO, "
                    "a.ANO as ANO_CONTRATO, lpad(") +
                numero + QStringLiteral(", 20, '0') as ORDEM_LIC, ") + b.colunas +
                QStringLiteral(" from CONTRATOS a ") + b.juncoes;
    if (ligado)
        s += QStringLiteral(
            " inner join CADLICITACAO x on x.NLICITACAO = a.NUMLIC "
            "inner join CADLIC z on z.NUMLIC = x.NUMLIC where 1 = 1");
    else
        s += QStringLiteral(
            " inner join CADLICITACAO z on z.NLICITACAO = a.NUMLIC where not exists "
            "(select w.NUMLIC from CADLIC w where w.NUMLIC = z.NUMLIC)");
    // After the joins come the block's own condition, the contract selection for the period and
    // the entity filter on the block's alias.
    return s + b.condicao + SelecaoContrato(c, QStringLiteral("a")) + c.FiltroPara(b.aliasEntidade);
}

QString ChaveContrato(const Consulta& r)
{
    // For example NR_CONTRATO "0012" and ANO_CONTRATO "2023" give "CONTRATO: 0012/2023".
    return QStringLiteral("CONTRATO: ") + r.campo("NR_CONTRATO").asString() + QLatin1Char('/') +
           r.campo("ANO_CONTRATO").asString();
}
