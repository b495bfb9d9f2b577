/*
 * SQL expressions shared by the event and document statements; each takes a column and returns
 * text to paste into a select.
 */
#include "licitacon/files/eventos_sql.h"

QString CodigoSql(const QString& coluna)
{
    return QStringLiteral("replace(substring(%1 from 1 for 3), '___','')").arg(coluna);
}

QString VeiculoSql(const QString& coluna)
{
    // A null or unlisted medium falls to the else branch and gives ''.
    return QStringLiteral(
               "case %1 when 'Diário Oficial do Estado' then 'E' when 'Diário Oficial da União' then 'U' "
               "when 'Diário Oficial do Município' then 'O' when 'Diário Eletrônico' then 'L' "
               "when 'Jornal de Grande Circulação' then 'J' when 'Jornal Regional' then 'J' "
               "when 'Quadro de Aviso' then 'M' when 'Internet' then 'I' when 'Não publicado' then 'N' "
               "else '' end")
        .arg(coluna);
}
