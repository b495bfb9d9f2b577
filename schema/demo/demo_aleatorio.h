#pragma once

#include <QDate>
#include <QtGlobal>
#include <string_view>
#include <vector>

// The generator's only source of chance: splitmix64 with integer-only helpers,
// so that one seed gives the same municipality with every compiler and
// library (the standard distributions differ between implementations).
class Aleatorio {
public:
    explicit Aleatorio(quint64 semente) : semente_(semente), estado_(semente) {}

    // An independent stream for one part of the data: adding rows in one part
    // leaves the others unchanged.
    Aleatorio ramo(std::string_view rotulo) const
    {
        quint64 h = 1469598103934665603ull;  // FNV-1a
        for (const char c : rotulo) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return Aleatorio(mistura(semente_ ^ h));
    }

    quint64 proximo() { return mistura(estado_ += 0x9E3779B97F4A7C15ull); }

    // Uniform in [min, max]; the modulo bias is far below anything visible.
    qint64 entre(qint64 min, qint64 max)
    {
        if (max <= min)
            return min;
        return min + static_cast<qint64>(proximo() % (static_cast<quint64>(max - min) + 1));
    }
    int entre(int min, int max) { return static_cast<int>(entre(qint64(min), qint64(max))); }

    bool chance(int porMil) { return entre(0, 999) < porMil; }

    // Spread over the decades between min and max: as many small amounts as
    // large ones, like real expenses.
    qint64 valorLog(qint64 min, qint64 max)
    {
        std::vector<std::pair<qint64, qint64>> faixas;
        for (qint64 a = min; a < max; a *= 10)
            faixas.emplace_back(a, std::min(max, a * 10));
        if (faixas.empty())
            return min;
        const auto& f = faixas[static_cast<size_t>(entre(0, int(faixas.size()) - 1))];
        return entre(f.first, f.second);
    }

    QDate dia(const QDate& de, const QDate& ate) { return de.addDays(entre(qint64(0), de.daysTo(ate))); }

    template <class T>
    const T& um(const std::vector<T>& v)
    {
        return v[static_cast<size_t>(entre(0, int(v.size()) - 1))];
    }
    template <class T, size_t N>
    const T& um(const T (&v)[N])
    {
        return v[static_cast<size_t>(entre(0, int(N) - 1))];
    }

private:
    static quint64 mistura(quint64 z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    quint64 semente_;
    quint64 estado_;
};

// Integer square root: registries grow with the square root of the scale.
inline qint64 RaizInteira(qint64 n)
{
    qint64 r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}
