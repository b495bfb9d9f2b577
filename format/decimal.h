#pragma once

#include <QStringView>
#include <QtGlobal>

// An exact NUMERIC value as the database hands it over:
// value = unscaled / 10^scale. Amounts stay in this form from the query to
// the file, so no binary rounding ever touches them.
struct Decimal {
    qint64 unscaled = 0;
    int scale = 0;

    double toDouble() const;

    // Accepts an optional sign, digits and at most one "." or "," as the
    // decimal separator ("1234.50", "-0.5", "1234,50"). Surrounding blanks are
    // ignored. On malformed text or more than 18 digits: zero, *ok = false.
    static Decimal fromString(QStringView text, bool* ok = nullptr);

    // Numeric equality: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b);
};
