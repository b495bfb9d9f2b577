// Codes: account and item levels, taxpayer numbers, search filters.

#include "format/funcoes.h"
#include "tests/format/impressao.h"

#include <gtest/gtest.h>

namespace {

// One code and the level text the function is expected to return for it.
struct CodeCase {
    const char* code;
    const char* level;
};

// The cases read the 14 digits as groups of 1,1,1,1,2,2,2,2,2. The level is the deepest group
// holding a non-zero digit, so 33903900000000 stays at 5: its 3 and 9 share the fifth group. A
// non-zero last group, a code of another length and the empty code all give "0". All zeros give
// "1".
TEST(NivelRubrica, FirstMatchingGroupWins)
{
    const CodeCase cases[] = {
        {"30000000000000", "1"},
        {"33000000000000", "2"},
        {"33900000000000", "3"},
        {"33910000000000", "4"},
        {"33903000000000", "5"},
        {"33903900000000", "5"},
        {"33903039000000", "6"},
        {"33903039010000", "7"},
        {"33903039010200", "8"},
        {"33903039010203", "0"},
        {"00000000000000", "1"},
        {"339", "0"},
        {"", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NivelRubrica(c.code), c.level) << c.code;
}

// Here 13 digits split as 1,1,1,1,1,2,2,2,2. A non-zero last pair gives "9", and so does a short
// code, unlike NivelRubrica's "0" for the same case.
TEST(NivelConta, FirstMatchingGroupWins)
{
    const CodeCase cases[] = {
        {"1000000000000", "1"}, {"1100000000000", "2"}, {"1110000000000", "3"}, {"1111000000000", "4"},
        {"1111100000000", "5"}, {"1111101000000", "6"}, {"1111101010000", "7"}, {"1111101010100", "8"},
        {"1110101000012", "9"}, {"111", "9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NivelConta(c.code), c.level) << c.code;
}

TEST(ValidaCPF, ElevenDigitsWithBothCheckDigits)
{
    // 12345678909: first check digit computes to 10; 25419127300: to 11 and 10.
    for (const char* valid : {"52998224725", "11144477735", "12345678909", "25419127300"})
        EXPECT_TRUE(ValidaCPF(valid)) << valid;
    // The rejected texts include a changed last or second-to-last digit, punctuated forms, ten and
    // twelve digits, a letter and the empty text.
    for (const char* invalid : {"52998224726", "52998224715", "12345678900", "529.982.247-25", "5299822472",
                                "529982247250", "5299822472a", ""})
        EXPECT_FALSE(ValidaCPF(invalid)) << invalid;
}

TEST(ValidaCNPJ, FourteenDigitsWithBothCheckDigits)
{
    // 86685376000100: check digits compute to 10 and 11.
    for (const char* valid : {"11222333000181", "33000167000101", "86685376000100"})
        EXPECT_TRUE(ValidaCNPJ(valid)) << valid;
    // The rejected texts include a changed last or second-to-last digit, the punctuated form,
    // thirteen digits and the empty text.
    for (const char* invalid :
         {"11222333000180", "11222333000191", "11.222.333/0001-81", "1122233300018", ""})
        EXPECT_FALSE(ValidaCNPJ(invalid)) << invalid;
}

// The text is split at ';' into terms. Each term becomes an upper-cased "Upper(column) like ?"
// condition bound as a parameter, and the conditions are joined with AND. Only the first term is
// anchored at the start; later terms get '%' on both sides.
TEST(FiltroPalavras, TermsAreBoundValues)
{
    const FiltroSql one = FiltroPalavras("NOME", "maria");
    EXPECT_EQ(one.condicao, " (Upper(NOME) like ?)");
    EXPECT_EQ(one.parametros, QStringList{"MARIA%"});

    // Every term but the last is trimmed; the first is a prefix.
    const FiltroSql three = FiltroPalavras("F.NOME", " silva ; joão;costa ");
    EXPECT_EQ(three.condicao,
              " (Upper(F.NOME) like ?) AND  (Upper(F.NOME) like ?) AND  (Upper(F.NOME) like ?)");
    EXPECT_EQ(three.parametros, (QStringList{"SILVA%", "%JOÃO%", "%COSTA %"}));
}

TEST(FiltroPalavras, TypedQuotesCannotChangeTheStatement)
{
    // The typed text carries a quote, a closing parenthesis and a comment marker.
    const QString typed = "d'avila') or 1=1 --";
    const FiltroSql bound = FiltroPalavras("NOME", typed);
    EXPECT_EQ(bound.condicao, " (Upper(NOME) like ?)");
    EXPECT_EQ(bound.parametros, QStringList{"D'AVILA') OR 1=1 --%"});

    // The literal variant doubles every single quote inside the quoted pattern, so a typed quote
    // closes nothing. Terms are still split at ';' and wrapped with '%' as in the bound form.
    EXPECT_EQ(FiltroPalavrasLiteral("NOME", typed), " (Upper(NOME) like 'D''AVILA'') OR 1=1 --%')");
    EXPECT_EQ(FiltroPalavrasLiteral("NOME", "ana;o'neil"),
              " (Upper(NOME) like 'ANA%') AND  (Upper(NOME) like '%O''NEIL%')");
}

}  // namespace
