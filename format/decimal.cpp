#include "format/decimal.h"

#include <cmath>

namespace {

// Canonical form (no trailing zero digits), so equal values compare equal
// field by field without any risk of overflow from rescaling.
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

bool operator==(const Decimal& a, const Decimal& b)
{
    const Decimal x = normalised(a);
    const Decimal y = normalised(b);
    return x.unscaled == y.unscaled && x.scale == y.scale;
}
