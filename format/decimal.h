#pragma once

#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

// An exact NUMERIC value as the database hands it over:
// value = unscaled / 10^scale. Amounts stay in this form from the query to
// the file, so no binary rounding ever touches them: they are added at the
// finer of the two scales and rounded only when a field is written.
struct Decimal {
    qint64 unscaled = 0;
    int scale = 0;

    // The most decimals a value read from a binary floating-point column
    // keeps (what NUMERIC(18,6) holds); finer digits of such a value are the
    // residue of binary arithmetic, not data.
    static constexpr int kMaxFloatDecimals = 6;

    double toDouble() const;

    // Accepts an optional sign, digits and at most one "." or "," as the
    // decimal separator ("1234.50", "-0.5", "1234,50"). Surrounding blanks are
    // ignored. On malformed text or more than 18 digits: zero, *ok = false.
    static Decimal fromString(QStringView text, bool* ok = nullptr);

    // The decimal a binary floating-point value stands for: correctly rounded
    // to `digits` significant digits (15 for a double, 7 for a float: what
    // the format holds honestly) and to at most kMaxFloatDecimals decimals,
    // half away from zero, trailing zeros dropped. 0.1 gives 0.1 and
    // 0.1 + 0.2 gives 0.3. NaN and infinities give zero.
    static Decimal fromDouble(double value, int digits = 15);

    // The value at exactly newScale decimals: exact when widening, rounded
    // half away from zero when narrowing (2.675 to 2 decimals is 2.68, -0.004
    // is 0.00). Throws ErroRor when the result does not fit 18 digits.
    Decimal rescaled(int newScale) const;

    // a / b rounded half away from zero to `decimals` decimals from the exact
    // quotient; nothing when b is zero. Throws ErroRor when the result does
    // not fit 18 digits.
    static std::optional<Decimal> quotient(const Decimal& a, const Decimal& b, int decimals);

    // Exact sum at the finer scale of the two. Throws ErroRor when it does
    // not fit 18 digits at that scale.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    friend Decimal operator-(const Decimal& a);
    // Exact product at the sum of the scales (or a coarser one that loses
    // nothing). Throws ErroRor when it does not fit 18 digits.
    friend Decimal operator*(const Decimal& a, const Decimal& b);

    // Numeric equality and order: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
};
