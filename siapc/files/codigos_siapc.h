#pragma once

#include <QString>

struct ParametrosSiapc;

// Codes written alike by the movement files and the registry files, so that
// every reference in one finds its row in the other.

// The resource code, 4 digits: with TipoSIAPC "V" the third character of the
// link group followed by the link code, otherwise the source code.
QString CodigoRecurso(const ParametrosSiapc& p, const QString& vingrupo, const QString& vincodigo,
                      const QString& fonte);

// The expense element code, 15 digits: RubZeros in front of the code, the
// first 15 characters kept, then zero-filled.
QString CodigoRubrica(const ParametrosSiapc& p, const QString& rubrica);
