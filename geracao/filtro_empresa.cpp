/*
 * Looks up a group's entity codes with the group bound as a query value, then builds an OR
 * condition from them, each code entering the SQL text only as a formatted integer.
 */
#include "geracao/filtro_empresa.h"

#include "db/consulta.h"

#include <QStringList>

QList<qint64> EmpresasDoGrupo(Conexao& conexao, qint64 grupo)
{
    Consulta q(conexao, QStringLiteral("qrAux"));
    q.abre(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {grupo});
    QList<qint64> r;
    for (; !q.eof(); q.proximo())
        r << q.campo("EMPRESA").asInteger();
    return r;
}

QString FiltroGrupo(const QString& prefixo, const QList<qint64>& empresas)
{
    QStringList termos;
    for (const qint64 e : empresas)
        termos << prefixo + QStringLiteral("EMPRESA=") + QString::number(e);
    // An empty list gives an empty string, not "()", so a caller must check before appending it to
    // a WHERE clause.
    if (termos.isEmpty())
        return {};
    return QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
