#include "format/decimal.h"

#include "base/erro.h"
#include "format/funcoes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Sums, products and rescalings are worked out in 128 bits, with every step
// checked; only the result must fit the 64 bits of a Decimal.
__extension__ typedef __int128 Largo;

constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();

// 10^n for 0 <= n <= 38, the powers a Largo holds.
bool potencia10(int n, Largo& p)
{
    if (n < 0 || n > 38)
        return false;
    p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return true;
}

bool cabe64(Largo v)
{
    return v >= kMin64 && v <= kMax64;
}

// v * 10^n, when it fits a Largo.
bool multiplica10(Largo v, int n, Largo& r)
{
    if (v == 0) {
        r = 0;
        return true;
    }
    Largo p;
    return potencia10(n, p) && !__builtin_mul_overflow(v, p, &r);
}

// n / d rounded half away from zero (d != 0).
Largo divideArredondando(Largo n, Largo d)
{
    Largo q = n / d;
    const Largo r = n % d;
    const Largo ar = r < 0 ? -r : r;
    const Largo ad = d < 0 ? -d : d;
    if (ar >= ad - ar)  // 2|r| >= |d| without overflowing
        q += (n < 0) == (d < 0) ? 1 : -1;
    return q;
}

[[noreturn]] void foraDoLimite(const QString& conta)
{
    throw ErroRor(QStringLiteral("Valor fora do limite de 18 dígitos: ") + conta + QLatin1Char('.'));
}

QString Texto(const Decimal& d)
{
    return ValorFixo(qMax(d.scale, 0), d);
}

// Trailing zero digits dropped down to scale 0: the same value, the smallest
// scale that holds it.
Decimal enxuto(Decimal d)
{
    if (d.unscaled == 0)
        return {};
    while (d.scale > 0 && d.unscaled % 10 == 0) {
        d.unscaled /= 10;
        --d.scale;
    }
    return d;
}

// Canonical form (no trailing zero digits at any scale), so equal values
// compare equal field by field without any risk of overflow from rescaling.
Decimal normalised(Decimal d)
{
    if (d.unscaled == 0)
        return {};
    while (d.unscaled % 10 == 0) {
        d.unscaled /= 10;
        --d.scale;
    }
    return d;
}

}  // namespace

double Decimal::toDouble() const
{
    // Dividing by an exact power of ten keeps the result correctly rounded
    // for the usual scales (0..22).
    if (scale >= 0)
        return static_cast<double>(unscaled) / std::pow(10.0, scale);
    return static_cast<double>(unscaled) * std::pow(10.0, -scale);
}

Decimal Decimal::fromString(QStringView text, bool* ok)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';

    quint64 magnitude = 0;
    int digits = 0;
    int scale = 0;
    bool separatorSeen = false;
    bool valid = i < t.size();
    for (; valid && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // 18 digits always fit in qint64; more would need a wider type.
            if (++digits > 18) {
                valid = false;
                break;
            }
            magnitude = magnitude * 10 + (c - u'0');
            if (separatorSeen)
                ++scale;
        } else if ((c == u'.' || c == u',') && !separatorSeen) {
            separatorSeen = true;
        } else {
            valid = false;
        }
    }
    valid = valid && digits > 0;
    if (ok)
        *ok = valid;
    if (!valid)
        return {};
    const auto value = static_cast<qint64>(magnitude);
    return {negative ? -value : value, scale};
}

Decimal Decimal::fromDouble(double value, int digits)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    digits = std::clamp(digits, 1, 17);
    const bool negative = value < 0;
    const double magnitude = std::abs(value);

    // The decimal exponent of the value once rounded to `digits` digits.
    char buf[400];
    auto fim = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1).ptr;
    const char* const e = std::find(buf, fim, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), fim, exponent);

    // The decimals those digits reach, capped; one correct rounding of the
    // binary value to that position.
    const int decimals = std::min(digits - 1 - exponent, kMaxFloatDecimals);
    Largo v = 0;
    int scale = decimals;
    if (decimals >= 0) {
        fim = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals).ptr;
        for (const char* p = buf; p < fim; ++p)
            if (*p >= '0' && *p <= '9')
                v = v * 10 + (*p - '0');
    } else {
        // 10^digits or more: the significant digits and a negative scale,
        // brought back to scale 0 while the value fits.
        for (const char* p = buf; p < e; ++p)
            if (*p >= '0' && *p <= '9')
                v = v * 10 + (*p - '0');
        Largo r;
        while (scale < 0 && multiplica10(v, 1, r) && cabe64(r)) {
            v = r;
            ++scale;
        }
    }
    return enxuto({static_cast<qint64>(negative ? -v : v), scale});
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale == scale)
        return *this;
    Largo r;
    if (newScale > scale) {
        if (!multiplica10(unscaled, newScale - scale, r) || !cabe64(r))
            foraDoLimite(Texto(*this) + QStringLiteral(" com %1 decimais").arg(newScale));
    } else {
        Largo p;
        r = potencia10(scale - newScale, p) ? divideArredondando(unscaled, p) : 0;
    }
    return {static_cast<qint64>(r), newScale};
}

std::optional<Decimal> Decimal::quotient(const Decimal& a, const Decimal& b, int decimals)
{
    if (b.unscaled == 0)
        return std::nullopt;
    // a / b * 10^decimals = A * 10^(sb + decimals - sa) / B
    const int e = b.scale + decimals - a.scale;
    Largo n = a.unscaled, d = b.unscaled;
    const bool cabe = e >= 0 ? multiplica10(n, e, n) : multiplica10(d, -e, d);
    if (!cabe) {
        // Only a divisor too large to matter: the quotient rounds to zero.
        if (e < 0)
            return Decimal{0, decimals};
        foraDoLimite(Texto(a) + QStringLiteral(" / ") + Texto(b));
    }
    const Largo q = divideArredondando(n, d);
    if (!cabe64(q))
        foraDoLimite(Texto(a) + QStringLiteral(" / ") + Texto(b));
    return Decimal{static_cast<qint64>(q), decimals};
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (b.unscaled == 0)
        return a;
    if (a.unscaled == 0)
        return b;
    const int scale = qMax(a.scale, b.scale);
    Largo x, y;
    if (multiplica10(a.unscaled, scale - a.scale, x) && multiplica10(b.unscaled, scale - b.scale, y)) {
        Largo soma;
        if (!__builtin_add_overflow(x, y, &soma)) {
            // Too long at the finer scale, the same sum may fit a coarser
            // one when its last digits are zeros.
            Decimal d{0, scale};
            while (!cabe64(soma) && soma % 10 == 0) {
                soma /= 10;
                --d.scale;
            }
            if (cabe64(soma)) {
                d.unscaled = static_cast<qint64>(soma);
                return d;
            }
        }
    }
    foraDoLimite(Texto(a) + QStringLiteral(" + ") + Texto(b));
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    Largo produto = Largo(a.unscaled) * b.unscaled;  // two 64-bit factors always fit
    Decimal d{0, a.scale + b.scale};
    while (!cabe64(produto) && produto % 10 == 0) {
        produto /= 10;
        --d.scale;
    }
    if (!cabe64(produto))
        foraDoLimite(Texto(a) + QStringLiteral(" * ") + Texto(b));
    d.unscaled = static_cast<qint64>(produto);
    return d;
}

Decimal operator-(const Decimal& a)
{
    if (a.unscaled == kMin64)
        foraDoLimite(QStringLiteral("-(") + Texto(a) + QLatin1Char(')'));
    return {-a.unscaled, a.scale};
}

bool operator==(const Decimal& a, const Decimal& b)
{
    const Decimal x = normalised(a);
    const Decimal y = normalised(b);
    return x.unscaled == y.unscaled && x.scale == y.scale;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    const int sa = (a.unscaled > 0) - (a.unscaled < 0);
    const int sb = (b.unscaled > 0) - (b.unscaled < 0);
    if (sa != sb || sa == 0)
        return sa <=> sb;
    const int scale = qMax(a.scale, b.scale);
    Largo x, y;
    const bool cabeX = multiplica10(a.unscaled, scale - a.scale, x);
    const bool cabeY = multiplica10(b.unscaled, scale - b.scale, y);
    if (cabeX && cabeY)
        return x < y ? std::strong_ordering::less
                     : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
    // The one that does not fit 128 bits at the common scale is the larger
    // in magnitude: the other is below 2^63.
    const bool maiorA = !cabeX;
    return sa > 0 ? (maiorA ? std::strong_ordering::greater : std::strong_ordering::less)
                  : (maiorA ? std::strong_ordering::less : std::strong_ordering::greater);
}
