#pragma once

#include "format/decimal.h"

#include <QLatin1StringView>
#include <QString>

// Fields the commitments, liquidations and payments lines make alike.

// The description field: line breaks dropped, cleaned, cut to 400;
// "NADA INFORMADO" when nothing is left.
QString DescricaoExecucao(const QString& produ);

// The sign field of an amount written without its sign: "-" below zero,
// otherwise "+".
QLatin1StringView SinalValor(const Decimal& valor);
