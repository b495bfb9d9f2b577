// Padding and digits: fixed-width text and numeric fields.

#include "format/funcoes.h"
#include "tests/format/impressao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TextWidthCase {
    QString text;
    int width;
    QString expected;
};

// Runs f on every case and reports the text and width of any mismatch. Taking a std::function lets
// both plain functions and lambdas that reorder arguments fit.
void expectAll(const std::function<QString(const QString&, int)>& f,
               std::initializer_list<TextWidthCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(f(c.text, c.width), c.expected)
            << "text \"" << c.text.toStdString() << "\", width " << c.width;
}

TEST(CompletaDireita, CutsTheEndAndFillsWithBlanksOnTheRight)
{
    // CompletaDireita takes the width first, hence the lambda. Width counts characters, not UTF-16
    // units, so "A😀B" at 3 is unchanged. A width of 0 or less gives the empty text.
    expectAll([](const QString& t, int n) { return CompletaDireita(n, t); }, {{"ABCDE", 3, "ABC"},
                                                                              {"", 3, "   "},
                                                                              {"AB", 5, "AB   "},
                                                                              {"ÁGUA", 4, "ÁGUA"},
                                                                              {"AB", 0, ""},
                                                                              {"AB", -1, ""},
                                                                              // One character each, as
                                                                              // each is one "?" in a file.
                                                                              {"A→B", 4, "A→B "},
                                                                              {"A😀B", 3, "A😀B"},
                                                                              {"A😀B", 2, "A😀"},
                                                                              {"😀😀", 3, "😀😀 "}});
}

TEST(ZerosEsquerda, CutsTheEndAndFillsOnTheLeft)
{
    // A long text keeps its first characters, not its last. Letters are not filtered out.
    expectAll(ZerosEsquerda, {{"123456", 4, "1234"},
                              {"12", 4, "0012"},
                              {"AB", 3, "0AB"},
                              {"", 2, "00"},
                              {"12", 0, ""},
                              {"😀1", 3, "0😀1"}});
}

TEST(ZerosDireita, CutsTheEndAndFillsOnTheRight)
{
    // A negative width gives the empty text, like zero.
    expectAll(ZerosDireita,
              {{"123456", 4, "1234"}, {"12", 4, "1200"}, {"", 2, "00"}, {"12", -3, ""}, {"1😀23", 3, "1😀2"}});
}

TEST(Direita, KeepsTheEndWithAByteWidth)
{
    // The width behaves as if reduced modulo 256: 259 keeps 3 characters and 256 keeps none. The
    // emoji counts as one character.
    expectAll(Direita, {{"ABCDEF", 3, "DEF"},
                        {"AB", 5, "AB"},
                        {"ABCDEF", 259, "DEF"},
                        {"ABC", 256, ""},
                        {"ABC", 0, ""},
                        {"A😀B", 2, "😀B"},
                        {"😀B", 2, "😀B"}});
}

TEST(Replica, RepeatsTheCharacterOrGivesNothing)
{
    EXPECT_EQ(Replica(3, u'*'), "***");
    EXPECT_EQ(Replica(0, u'*'), "");
    EXPECT_EQ(Replica(-2, u'*'), "");
}

TEST(SoNumeros, KeepsOnlyAsciiDigits)
{
    // Only ASCII 0 to 9 are kept. Separators, signs, letters and blanks vanish.
    EXPECT_EQ(SoNumeros("12.345-6/ab 7"), "1234567");
    EXPECT_EQ(SoNumeros(QStringLiteral("١٢³½")), "");  // other scripts' digits, superscripts
    EXPECT_EQ(SoNumeros(""), "");
}

TEST(SoNumerosZeros, KeepsTheLastDigits)
{
    // Digits are kept first, then the last n of them are zero-padded on the left: "12.345-6" gives
    // 123456, whose last 5 are 23456.
    expectAll(SoNumerosZeros, {{"12.345-6", 5, "23456"},
                               {"", 3, "000"},
                               {"a1b2", 4, "0012"},
                               {"x12X", 5, "00012"},
                               {"123", 0, ""}});
}

TEST(SoNumerosXZeros, KeepsXAsItIs)
{
    // x and X are kept as digits and keep their case. A long result keeps its end, so "x12" at
    // width 2 is "12".
    expectAll(SoNumerosXZeros, {{"12.34x-X", 8, "001234xX"}, {"x12", 2, "12"}, {"ab", 2, "00"}});
}

// The field is exactly n digits whatever the text holds: separators, signs,
// letters and blanks vanish and a long number loses its leading digits.
TEST(CampoNumerico, IsTheZeroFilledDigits)
{
    // "R$ -1.234,50" keeps the digits 123450, which are zero-padded to 13.
    expectAll(CampoNumerico, {{"01.234.567/0001-89", 14, "01234567000189"},
                              {"R$ -1.234,50", 13, "0000000123450"},
                              {" 12 34 ", 6, "001234"},
                              {"abc", 4, "0000"},
                              {"123456", 4, "3456"},
                              {"", 2, "00"},
                              {"12", 0, ""}});
}

TEST(CampoNumericoX, UpperCasesX)
{
    // Unlike SoNumerosXZeros, x becomes X. "1234x" at width 3 keeps its last three characters,
    // 34X.
    expectAll(CampoNumericoX,
              {{"12.345-x", 7, "012345X"}, {"1x2X", 4, "1X2X"}, {"x.y.z", 3, "00X"}, {"1234x", 3, "34X"}});
}

}  // namespace
