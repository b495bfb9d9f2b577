#pragma once

#include <QString>

// SQL pieces of the event and document files.

// The three-letter code that opens a stored phase, event or document type
// ("ABE - ABERTURA" gives "ABE"); the placeholder "___" counts as no code.
QString CodigoSql(const QString& coluna);

// The publication medium code of a stored medium text (empty for any other).
QString VeiculoSql(const QString& coluna);
