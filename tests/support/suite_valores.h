#pragma once

#include "schema/schema_suite.h"

#include <QString>
#include <QStringList>

// The suite's scripts (tables, views, procedure) with the amount columns
// declared as `tipo`: NUMERIC(15,2) always, NUMERIC(18,4) (quantities and
// unit prices) too when quantidades is set. The same names with the types a
// customer's database may have, for a BancoTeste built from DDL.
inline QString DdlSuiteComValores(const QString& tipo, bool quantidades = false)
{
    QString ddl = ScriptsSuite().join(QLatin1Char('\n'));
    ddl.replace(QLatin1String("NUMERIC(15,2)"), tipo);
    if (quantidades)
        ddl.replace(QLatin1String("NUMERIC(18,4)"), tipo);
    return ddl;
}
