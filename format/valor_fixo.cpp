#include "format/funcoes.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {

using Digits = QVarLengthArray<char, 64>;

void prependZeros(Digits& v, qsizetype count)
{
    if (count > 0)
        v.insert(v.cbegin(), count, '0');
}

// digits / 10^scale with exactly d decimals, rounded half away from zero.
// Works on the decimal digits themselves, so any scale is exact.
QString fixedPoint(bool negative, Digits v, int scale, int d)
{
    d = qMax(d, 0);
    if (scale < 0) {
        v.insert(v.cend(), -qsizetype(scale), '0');
        scale = 0;
    }
    if (scale > d) {
        const qsizetype drop = scale - d;
        prependZeros(v, drop + 1 - v.size());
        const bool up = v[v.size() - drop] >= '5';
        v.resize(v.size() - drop);
        if (up) {
            qsizetype i = v.size() - 1;
            for (; i >= 0 && v[i] == '9'; --i)
                v[i] = '0';
            if (i < 0)
                v.insert(v.cbegin(), '1');
            else
                ++v[i];
        }
    } else {
        v.insert(v.cend(), qsizetype(d - scale), '0');
    }
    prependZeros(v, d + 1 - v.size());

    qsizetype first = 0;  // leading zeros of the integer part go, one stays
    while (first < v.size() - d - 1 && v[first] == '0')
        ++first;
    const bool zero = std::all_of(v.cbegin() + first, v.cend(), [](char c) { return c == '0'; });

    Digits out;
    if (negative && !zero)
        out.append('-');
    out.append(v.constData() + first, v.size() - d - first);
    if (d > 0) {
        out.append(',');
        out.append(v.constData() + v.size() - d, d);
    }
    return QString::fromLatin1(out.constData(), out.size());
}

}  // namespace

QString ValorFixo(int d, const Decimal& x)
{
    const bool negative = x.unscaled < 0;
    // Unsigned negation also covers the smallest qint64.
    const quint64 magnitude = negative ? 0 - quint64(x.unscaled) : quint64(x.unscaled);
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    return fixedPoint(negative, Digits(buf, end), x.scale, d);
}

QString ValorFixo(int d, double x)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // 18 significant digits first ("d.ddddddddddddddddde+xx"), then the
    // decimal rounding: a double such as 0.1 is taken as the 0.1 it stands for.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::abs(x), std::chars_format::scientific, 17).ptr;
    const char* const e = std::find(buf, end, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    Digits v;
    v.append(buf[0]);
    v.append(buf + 2, e - (buf + 2));
    return fixedPoint(std::signbit(x), v, 17 - exponent, d);
}
