#pragma once

#include "format/decimal.h"

#include <QString>

#include <ostream>

// Readable failure messages for the types the helpers take and return.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const Decimal& d, std::ostream* os)
{
    *os << d.unscaled << "e-" << d.scale;
}
