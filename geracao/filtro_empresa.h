#pragma once

#include <QList>
#include <QString>

class Conexao;

// The entities of a group (TABEMPREL). The group code travels as a bound
// value: it is what the user typed.
QList<qint64> EmpresasDoGrupo(Conexao& conexao, qint64 grupo);

// The group's entities as "(prefixEMPRESA=1 OR prefixEMPRESA=4)", or empty
// when it has none.
QString FiltroGrupo(const QString& prefixo, const QList<qint64>& empresas);
