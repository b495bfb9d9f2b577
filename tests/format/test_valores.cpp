// Amounts: exact decimals, fixed-point text and the amount field.

#include "format/funcoes.h"
#include "tests/format/impressao.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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
    for (const char* text : {"", "-", ".", "1.2.3", "1,2.3", "12a", "1 2", "1234567890123456789"}) {
        bool ok = true;
        EXPECT_EQ(Decimal::fromString(QString::fromLatin1(text), &ok), Decimal{}) << text;
        EXPECT_FALSE(ok) << text;
    }
}

TEST(Decimal, EqualityIsNumeric)
{
    EXPECT_EQ((Decimal{150, 2}), (Decimal{15, 1}));
    EXPECT_EQ((Decimal{0, 2}), (Decimal{0, 0}));
    EXPECT_EQ((Decimal{12, -2}), (Decimal{1200, 0}));
    EXPECT_NE((Decimal{15, 1}), (Decimal{105, 2}));
    EXPECT_NE((Decimal{-15, 1}), (Decimal{15, 1}));
}

TEST(Decimal, ToDoubleKeepsTheScale)
{
    EXPECT_DOUBLE_EQ((Decimal{123450, 2}).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ((Decimal{-5, 1}).toDouble(), -0.5);
    EXPECT_DOUBLE_EQ((Decimal{12, -2}).toDouble(), 1200.0);
}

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
    EXPECT_EQ(CampoValor(ValorFixo(2, -1234.5), 13), "0000000123450");
}

}  // namespace
