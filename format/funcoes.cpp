#include "format/funcoes.h"

#include <algorithm>
#include <array>

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// What the text cleaning does to one character. The Latin-1 block is a table;
// above it only the en dash is special.
struct CharMaps {
    std::array<char16_t, 256> semAcento{};  // RemoveAcentos
    std::array<char16_t, 256> limpa{};      // LimpaTexto; 0 = dropped
};

constexpr CharMaps buildCharMaps()
{
    CharMaps m;
    for (char16_t c = 0; c < 256; ++c)
        m.semAcento[c] = c;
    const auto map = [&m](const char16_t* from, char16_t to) {
        for (; *from; ++from)
            m.semAcento[*from] = to;
    };
    map(u"áâãàäå", u'a');
    map(u"ÁÂÃÀÄÅ", u'A');
    map(u"éêèë", u'e');
    map(u"ÉÊÈË", u'E');
    map(u"íîìï", u'i');
    map(u"ÍÎÌÏ", u'I');
    map(u"óôõòö", u'o');
    map(u"ÓÔÕÒÖ", u'O');
    map(u"úûùü", u'u');
    map(u"ÚÛÙÜ", u'U');
    map(u"ç", u'c');
    map(u"Ç", u'C');
    map(u"ñ", u'n');
    map(u"Ñ", u'N');
    map(u"ýÿ", u'y');
    map(u"Ý", u'Y');

    // Quotes, slashes and CR become blanks and every blank is then removed, so
    // all of them simply vanish, as do the removed punctuation marks. After
    // the accents go, only a-z are upper-cased (º and ª stay).
    for (char16_t c = 0; c < 256; ++c) {
        const char16_t plain = m.semAcento[c];
        m.limpa[c] = (plain >= u'a' && plain <= u'z') ? char16_t(plain - u'a' + u'A') : plain;
    }
    for (const char16_t* p = u"'\"\\/\r -`´_."; *p; ++p)
        m.limpa[*p] = 0;
    return m;
}

constexpr CharMaps kMaps = buildCharMaps();
constexpr char16_t kEnDash = 0x2013;

// The last n kept characters of text, zero-filled on the left: one pass from
// the end, one allocation. keep() answers the character to write, or 0.
template <typename Keep>
QString lastKeptZeroFilled(const QString& text, int n, Keep keep)
{
    if (n <= 0)
        return {};
    QString out(n, Qt::Uninitialized);
    QChar* const o = out.data();
    qsizetype k = n;
    const QChar* const begin = text.constData();
    for (const QChar* p = begin + text.size(); p != begin && k > 0;) {
        if (const char16_t c = keep((--p)->unicode()))
            o[--k] = QChar(c);
    }
    while (k > 0)
        o[--k] = u'0';
    return out;
}

char16_t digitOnly(char16_t c)
{
    return isDigit(c) ? c : 0;
}

// Units of text that make its first n characters, and how many characters
// that is: a character outside the basic plane (a pair of surrogates, one
// "?" in the output's code page) counts as one, so a field cut or filled by
// characters keeps its width in the file.
struct Prefix {
    qsizetype units;
    int chars;
};
Prefix firstChars(const QString& text, int n)
{
    const QChar* const p = text.constData();
    const qsizetype size = text.size();
    qsizetype units = 0;
    int chars = 0;
    for (; units < size && chars < n; ++chars)
        units += (p[units].isHighSurrogate() && units + 1 < size && p[units + 1].isLowSurrogate()) ? 2 : 1;
    return {units, chars};
}

// The first n characters of text, filled on the given side up to n.
QString cutAndFill(const QString& text, int n, QChar fill, bool fillLeft)
{
    if (n <= 0)
        return {};
    const Prefix kept = firstChars(text, n);
    const qsizetype filled = n - kept.chars;
    QString out(kept.units + filled, fill);
    std::copy_n(text.constData(), kept.units, out.data() + (fillLeft ? filled : 0));
    return out;
}

template <typename Drop>
QString without(const QString& text, Drop drop)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : text)
        if (!drop(c.unicode()))
            *o++ = c;
    out.truncate(o - out.constData());
    return out;
}

}  // namespace

QString CompletaDireita(int n, const QString& text)
{
    return cutAndFill(text, n, u' ', false);
}

QString ZerosEsquerda(const QString& text, int n)
{
    return cutAndFill(text, n, u'0', true);
}

QString ZerosDireita(const QString& text, int n)
{
    return cutAndFill(text, n, u'0', false);
}

QString Direita(const QString& text, int n)
{
    const auto width = static_cast<quint8>(n);
    // Counted from the end, a pair of surrogates being one character.
    qsizetype start = text.size();
    for (int chars = 0; start > 0 && chars < width; ++chars)
        start -=
            (start >= 2 && text[start - 1].isLowSurrogate() && text[start - 2].isHighSurrogate()) ? 2 : 1;
    return start == 0 ? text : text.mid(start);
}

QString Replica(int n, QChar c)
{
    return n > 0 ? QString(n, c) : QString();
}

QString SoNumeros(const QString& text)
{
    return without(text, [](char16_t c) { return !isDigit(c); });
}

QString SoNumerosZeros(const QString& text, int n)
{
    return lastKeptZeroFilled(text, n, digitOnly);
}

QString SoNumerosXZeros(const QString& text, int n)
{
    return lastKeptZeroFilled(
        text, n, [](char16_t c) -> char16_t { return (isDigit(c) || c == u'x' || c == u'X') ? c : 0; });
}

// Removing full stops and cleaning the text never adds or drops a digit, so
// the numeric field is the zero-filled digits, computed in one pass.
QString CampoNumerico(const QString& text, int n)
{
    return lastKeptZeroFilled(text, n, digitOnly);
}

QString CampoNumericoX(const QString& text, int n)
{
    return lastKeptZeroFilled(text, n, [](char16_t c) -> char16_t {
        return isDigit(c) ? c : (c == u'x' || c == u'X') ? u'X' : 0;
    });
}

QString CampoValor(const QString& text, int n)
{
    return CampoNumerico(text, n);
}

QString LimpaTexto(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* const o = out.data();
    qsizetype k = 0;
    for (const QChar qc : text) {
        const char16_t in = qc.unicode();
        const char16_t c = in < 256 ? kMaps.limpa[in] : (in == kEnDash ? 0 : in);
        // Trimming the start: control characters before the first kept one go.
        if (c == 0 || (k == 0 && c <= u' '))
            continue;
        o[k++] = QChar(c);
    }
    while (k > 0 && o[k - 1].unicode() <= u' ')
        --k;
    out.truncate(k);
    return out;
}

QString RemoveAcentos(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : text)
        *o++ = c.unicode() < 256 ? QChar(kMaps.semAcento[c.unicode()]) : c;
    return out;
}

QString RemoveQuebras(const QString& text)
{
    return without(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

QString RemoveEspacos(const QString& text)
{
    return without(text, [](char16_t c) { return c == u' '; });
}

bool SoEspacos(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

bool EhDigito(const QString& text)
{
    return !text.isEmpty() && QStringView(u"0123456789").contains(text);
}
