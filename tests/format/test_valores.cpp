// Amounts: exact decimals, fixed-point text and the amount field.

#include "base/erro.h"
#include "format/funcoes.h"
#include "tests/format/impressao.h"

#include <gtest/gtest.h>

#include <compare>
#include <limits>
#include <optional>

namespace {

// Either '.' or ',' separates the decimals. The scale is the number of digits after the separator,
// so "1234.50" keeps scale 2 with its trailing zero. A sign, surrounding blanks and a missing
// integer or fraction part are accepted.
TEST(Decimal, FromStringAcceptsBothSeparatorsAndASign)
{
    const struct {
        const char* text;
        Decimal expected;
    } cases[] = {
        {"1234.50", {123450, 2}}, {"1234,50", {123450, 2}},
        {"-0.5", {-5, 1}},        {"+7", {7, 0}},
        {" 12 ", {12, 0}},        {".5", {5, 1}},
        {"12.", {12, 0}},         {"999999999999999999", {999999999999999999, 0}},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const Decimal d = Decimal::fromString(QString::fromLatin1(c.text), &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(d.unscaled, c.expected.unscaled) << c.text;
        EXPECT_EQ(d.scale, c.expected.scale) << c.text;
    }
}

TEST(Decimal, FromStringRejectsMalformedText)
{
    // Every rejected text gives Decimal{} with ok false. The last case has 19 digits: it would fit
    // in a qint64, but only up to 18 are accepted.
    for (const char* text : {"", "-", ".", "1.2.3", "1,2.3", "12a", "1 2", "1234567890123456789"}) {
        bool ok = true;
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(text), &ok), Decimal{}) << text;
        EXPECT_FALSE(ok) << text;
    }
}

// Equality compares values, not fields. A negative scale multiplies, so {12, -2} is 1200, and zero
// is equal to zero at any scale.
TEST(Decimal, EqualityIsNumeric)
{
    EXPECT_EQ((Decimal{150, 2}), (Decimal{15, 1}));
    EXPECT_EQ((Decimal{0, 2}), (Decimal{0, 0}));
    EXPECT_EQ((Decimal{12, -2}), (Decimal{1200, 0}));
    EXPECT_NE((Decimal{15, 1}), (Decimal{105, 2}));
    EXPECT_NE((Decimal{-15, 1}), (Decimal{15, 1}));
}

// The value is unscaled times ten to the power of minus scale.
TEST(Decimal, ToDoubleKeepsTheScale)
{
    EXPECT_DOUBLE_EQ((Decimal{123450, 2}).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ((Decimal{-5, 1}).toDouble(), -0.5);
    EXPECT_DOUBLE_EQ((Decimal{12, -2}).toDouble(), 1200.0);
}

constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();

// Amounts of any scale are added exactly; the result keeps the finer scale,
// or a coarser one when only that fits and loses nothing.
TEST(Decimal, SumIsExactAtTheFinerScale)
{
    // The scale is checked apart from the value, because equality alone would accept {105, 1} for
    // the last case.
    const struct {
        Decimal a, b, soma;
        int escala;
    } casos[] = {
        {{100040, 4}, {100040, 4}, {200080, 4}, 4},  // 10,0040 + 10,0040
        {{1050, 2}, {-40, 4}, {104960, 4}, 4},       // 10,50 - 0,0040
        {{7, 0}, {25, 1}, {95, 1}, 1},
        {{-1, 18}, {1, 18}, {0, 18}, 18},
        {{kMax64, 0}, {0, 4}, {kMax64, 0}, 0},
        {{-5, 3}, {0, 0}, {-5, 3}, 3},
        // 10,5 is too long at 18 decimals, and exact at 17.
        {{500000000000000000, 18}, {10, 0}, {105, 1}, 17},
    };
    for (const auto& c : casos) {
        const Decimal soma = c.a + c.b;
        EXPECT_EQ(soma, c.soma) << c.a.unscaled << "e-" << c.a.scale << " + " << c.b.unscaled << "e-"
                                << c.b.scale;
        EXPECT_EQ(soma.scale, c.escala) << c.a.unscaled << "e-" << c.a.scale;
        // += must give the same result as +.
        Decimal acumulado = c.a;
        acumulado += c.b;
        EXPECT_EQ(acumulado, c.soma);
    }
    EXPECT_EQ((-Decimal{-40, 4}), (Decimal{40, 4}));
}

// Scales add in a product: 2004951e-6 × 3 is 6014853e-6. A zero factor gives zero even beside
// kMax64. A product past the qint64 range throws ErroRor.
TEST(Decimal, ProductIsExact)
{
    const struct {
        Decimal a, b, produto;
    } casos[] = {
        {{2004951, 6}, {3, 0}, {6014853, 6}},
        {{-15, 1}, {15, 1}, {-225, 2}},
        {{0, 4}, {kMax64, 0}, {0, 0}},
        {{500000000000000000, 18}, {20, 0}, {10, 0}},  // 10 is too long at 18 decimals
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.a * c.b, c.produto) << c.a.unscaled << "e-" << c.a.scale << " * " << c.b.unscaled;
    EXPECT_THROW((Decimal{kMax64, 0} * Decimal{2, 0}), ErroRor);
}

// Past 18 digits a sum cannot be held exactly: the run stops with an error
// instead of writing a wrapped-around amount.
TEST(Decimal, SumBeyondEighteenDigitsIsAnError)
{
    EXPECT_THROW((Decimal{kMax64, 0} + Decimal{1, 0}), ErroRor);
    EXPECT_THROW((Decimal{kMin64, 2} + Decimal{-1, 2}), ErroRor);
    EXPECT_THROW((Decimal{10, 0} + Decimal{1, 18}), ErroRor);  // 10,000000000000000001
    // kMin64 has no positive counterpart in a qint64.
    EXPECT_THROW((-Decimal{kMin64, 0}), ErroRor);
}

// Widening multiplies by a power of ten. Narrowing divides and rounds half away from zero: 2,675
// at 2 decimals is 267,5 hundredths, which gives 268, while -0,0040 gives -0,40 hundredths, which
// gives 0. Dropping more digits than the value has gives 0.
TEST(Decimal, RescaledWidensExactlyAndNarrowsHalfAwayFromZero)
{
    const struct {
        Decimal x;
        int escala;
        qint64 esperado;
    } casos[] = {
        {{2675, 3}, 2, 268},     {{-2675, 3}, 2, -268},    {{-40, 4}, 2, 0},         {{-50, 4}, 2, -1},
        {{49, 4}, 2, 0},         {{12345, 2}, 4, 1234500}, {{15, 1}, 0, 2},          {{-25, 1}, 0, -3},
        {{14, 1}, 0, 1},         {{12, -2}, 0, 1200},      {{5, 20}, 2, 0},          {{kMax64, 18}, 2, 922},
        {{kMin64, 18}, 2, -922}, {{kMax64, 40}, 0, 0},     {{kMin64, 0}, 0, kMin64},
    };
    for (const auto& c : casos) {
        const Decimal r = c.x.rescaled(c.escala);
        EXPECT_EQ(r.unscaled, c.esperado) << c.x.unscaled << "e-" << c.x.scale << " to " << c.escala;
        EXPECT_EQ(r.scale, c.escala);
    }
    // kMax64 / 5 times 10 exceeds the qint64 range.
    EXPECT_THROW((Decimal{kMax64 / 5, 0}.rescaled(1)), ErroRor);
}

// A quotient is rounded once, from the exact value: 30,0149 shared by 3 is
// 10,004966..., which is 10,00 (not 10,01 through 10,0050).
TEST(Decimal, QuotientRoundsOnceFromTheExactValue)
{
    // quotient(a, b, decimals) keeps the sign rule of division and rounds half away from zero.
    // 1000050e-4 / 2 is 50,0025, which gives 5000 hundredths. 345,50 / 100 is 3,455, which gives
    // 346.
    const struct {
        Decimal a, b;
        int decimais;
        qint64 esperado;
    } casos[] = {
        {{300149, 4}, {3, 0}, 2, 1000}, {{1, 0}, {3, 0}, 2, 33},
        {{2, 0}, {3, 0}, 2, 67},        {{-2, 0}, {3, 0}, 2, -67},
        {{2, 0}, {-3, 0}, 2, -67},      {{-2, 0}, {-3, 0}, 2, 67},
        {{5, 3}, {1, 0}, 2, 1},         {{1000050, 4}, {2, 0}, 2, 5000},
        {{100, 2}, {4, 1}, 2, 250},     {{3455000, 4}, {1000000, 4}, 2, 346},  // 345,50 for 100 units: 3,455
        {{1, 0}, {1, -30}, 2, 0},       {{1, 0}, {kMax64, -30}, 2, 0},
    };
    for (const auto& c : casos) {
        const std::optional<Decimal> q = Decimal::quotient(c.a, c.b, c.decimais);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->unscaled, c.esperado)
            << c.a.unscaled << "e-" << c.a.scale << " / " << c.b.unscaled << "e-" << c.b.scale;
        EXPECT_EQ(q->scale, c.decimais);
    }
    // A zero divisor at any scale gives no value. A quotient too large for a qint64 throws ErroRor
    // instead.
    EXPECT_FALSE(Decimal::quotient({5, 0}, {0, 4}, 2).has_value());
    EXPECT_THROW(Decimal::quotient({kMax64, 0}, {1, 18}, 2), ErroRor);
    // The divisor here is about 9,2e-22, so 1 divided by it is near 1,1e21, past the qint64 range.
    EXPECT_THROW(Decimal::quotient({1, 0}, {kMax64, 40}, 2), ErroRor);
}

TEST(Decimal, OrderIsNumericAtAnyScale)
{
    // The pairs compare values far apart in scale: {1, -19} is 10^19, above kMax64. {-kMax64, -30}
    // lies below kMin64.
    const std::pair<Decimal, Decimal> menorMaior[] = {
        {{15, 1}, {150001, 5}},
        {{-2, 0}, {-199, 2}},
        {{-1, 18}, {0, 0}},
        {{0, 4}, {1, 18}},
        {{kMax64, 0}, {1, -19}},
        {{kMax64, 0}, {kMax64, -30}},
        {{-kMax64, -30}, {kMin64, 0}},
    };
    for (const auto& [menor, maior] : menorMaior) {
        EXPECT_LT(menor, maior) << menor.unscaled << "e-" << menor.scale;
        EXPECT_GT(maior, menor) << maior.unscaled << "e-" << maior.scale;
    }
    // The three-way comparison gives strong_ordering::equal for the same value at different
    // scales.
    EXPECT_EQ((Decimal{150, 2} <=> Decimal{15, 1}), std::strong_ordering::equal);
}

// A binary float column holds the decimal it was given only approximately:
// its value is taken to the digits the format holds (15 for a double, 7 for
// a float) and at most six decimals, so 0.1 is 0.1 and the residue of a sum
// that should be zero is zero.
TEST(Decimal, FromDoubleTakesTheDigitsTheFormatHolds)
{
    // The second argument is the number of significant digits kept. -1e-7 is below six decimals
    // and gives zero. 6e-7 rounds up to 0,000001. 1e20 gives {1, -20}. NaN and the infinities give
    // zero.
    const struct {
        double x;
        int digitos;
        Decimal esperado;
    } casos[] = {
        {0.1, 15, {1, 1}},
        {0.1 + 0.2, 15, {3, 1}},
        {2.675, 15, {2675, 3}},
        {-10.004, 15, {-10004, 3}},
        {10.004 + 10.004, 15, {20008, 3}},
        {1e13, 15, {10000000000000, 0}},  // 20 digits at six decimals: once read as zero
        {123456789012.34, 15, {12345678901234, 2}},
        {0.1 + 0.2 - 0.3, 15, {}},
        {-1e-7, 15, {}},
        {6e-7, 15, {1, 6}},
        {1e20, 15, {1, -20}},
        {double(1234.56f), 7, {123456, 2}},
        {double(0.1f), 7, {1, 1}},
        {std::numeric_limits<double>::quiet_NaN(), 15, {}},
        {-std::numeric_limits<double>::infinity(), 15, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Decimal::fromDouble(c.x, c.digitos), c.esperado) << c.x;
    // The smallest scale that holds it, so that sums stay short.
    EXPECT_EQ(Decimal::fromDouble(0.1).scale, 1);
    // Through Decimal, 2.675 becomes the exact 2,675 and rounds up to 2,68. The double overload
    // below gives 2,67 for the same double.
    EXPECT_EQ(ValorFixo(2, Decimal::fromDouble(2.675)), "2,68");
    EXPECT_EQ(ValorFixo(0, Decimal::fromDouble(1e20)), "100000000000000000000");
}

// The output uses a comma for the decimals and no thousands separator. A negative amount that
// rounds to zero prints without a sign. The kMin and kMax cases print every digit they keep.
TEST(ValorFixo, DecimalIsExactAndRoundsHalfAwayFromZero)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const struct {
        Decimal x;
        int decimals;
        const char* expected;
    } cases[] = {
        {{123450, 2}, 2, "1234,50"},
        {{12345, 1}, 2, "1234,50"},
        {{-12345, 1}, 2, "-1234,50"},
        {{1234, 0}, 2, "1234,00"},
        {{12, -2}, 2, "1200,00"},
        {{0, 2}, 2, "0,00"},
        {{5, 3}, 2, "0,01"},
        {{-5, 3}, 2, "-0,01"},
        {{-4, 3}, 2, "0,00"},  // rounds to zero: no sign
        {{12344, 4}, 2, "1,23"},
        {{999, 3}, 2, "1,00"},
        {{-9995, 3}, 2, "-10,00"},
        {{995, 1}, 0, "100"},
        {{150, 2}, 0, "2"},
        {{-149, 2}, 0, "-1"},
        {{5, 20}, 2, "0,00"},
        {{999999999999999999, 0}, 2, "999999999999999999,00"},
        {{kMin, 2}, 2, "-92233720368547758,08"},
        {{kMax, 18}, 2, "9,22"},
        {{123450, 2}, 4, "1234,5000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValorFixo(c.decimals, c.x), c.expected)
            << c.x.unscaled << "e-" << c.x.scale << " to " << c.decimals;
}

// 123456789.125 is exact in binary, so it is a true tie and rounds away from zero. 2.675 is stored
// slightly below the tie and rounds down.
TEST(ValorFixo, DoubleTakes18SignificantDigitsThenRounds)
{
    const struct {
        double x;
        int decimals;
        const char* expected;
    } cases[] = {
        {1234.5, 2, "1234,50"},
        {-1234.5, 2, "-1234,50"},
        {0.1 + 0.2, 2, "0,30"},
        {0.1, 3, "0,100"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {123456789.125, 2, "123456789,13"},  // exact tie: away from zero
        {2.675, 2, "2,67"},                  // the double is 2.67499999999999982...
        {-0.001, 2, "0,00"},
        {-0.0, 2, "0,00"},
        {1e-300, 2, "0,00"},
        {1e20, 0, "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValorFixo(c.decimals, c.x), c.expected) << c.x << " to " << c.decimals;
    EXPECT_EQ(ValorFixo(2, Decimal::fromString(u"2.675")), "2,68");
}

// Amounts go into the files as hundredths without sign: the field is the
// digits of the fixed-point text, and an amount too long keeps its end.
TEST(CampoValor, AmountInHundredthsWithoutSign)
{
    // Each amount goes through ValorFixo with two decimals and then into the 13-digit field.
    // "1234567890123.45" has 15 digits, so the field keeps the last 13. The 0.004 case rounds to
    // 0,00 first.
    const struct {
        const char* amount;
        const char* expected;
    } cases[] = {
        {"1234.5", "0000000123450"},
        {"-1234.5", "0000000123450"},
        {"0", "0000000000000"},
        {"0.004", "0000000000000"},
        {"9999999999999.99", "9999999999999"},
        {"1234567890123.45", "3456789012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CampoValor(ValorFixo(2, Decimal::fromString(QString::fromLatin1(c.amount))), 13),
                  c.expected)
            << c.amount;
    // The double overload fills the field the same way as the Decimal one.
    EXPECT_EQ(CampoValor(ValorFixo(2, -1234.5), 13), "0000000123450");
}

}  // namespace
