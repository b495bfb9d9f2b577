// The LICITACON layout version of a delivery by its end date: the one rule
// the run writes by and the check of a delivered folder reads by.

#include "format/versao_licitacon.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(VersaoLayoutLicitacon, DecemberOf2017OnIsVersion14AndNoDateTheCurrentOne)
{
    const std::pair<const char*, const char*> casos[] = {
        // Dates: the run's end date, the header's third field.
        {"15/02/2017", "1.3"},
        {"31/12/2016", "1.3"},
        {"30/11/2017", "1.3"},
        {"01/12/2017", "1.4"},
        {"31/12/2017", "1.4"},
        {"31/01/2018", "1.4"},
        {" 31/12/2017 ", "1.4"},
        {" 30/11/2017 ", "1.3"},
        // No date, not even one month and year would place: the current version.
        {"31/02/2017", "1.4"},
        {"31/13/2016", "1.4"},
        {"1/11/2017", "1.4"},
        {"30-11-2017", "1.4"},
        {"novembro", "1.4"},
        {"", "1.4"},
    };
    for (const auto& [fim, versao] : casos)
        EXPECT_EQ(VersaoLayoutLicitacon(QString::fromLatin1(fim)), QString::fromLatin1(versao)) << fim;
}

}  // namespace
