#pragma once

#include <QString>

// The commitment key by which the commitments, liquidations and payments
// files refer to one commitment: "000" + year of origin + number in six
// digits; the municipality of Velorina keys by entity as well (number in five).
QString ChaveEmpenho(const QString& municipio, const QString& ano, const QString& empresa,
                     const QString& nempg);
