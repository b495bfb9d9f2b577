// BAL_DESP.txt: the allocation keys of the entity and the year-to-date
// amounts gathered under each; 213 characters a line.

#include "tests/siapc/execucao_teste.h"
#include "tests/support/suite_valores.h"

#include <algorithm>
#include <functional>

namespace {

// A 13-digit amount field with no value.
const QString kZeros13 = QString(13, '0');

// One expected detail line, field by field in the order of the layout
// (position and width in the comments). The defaults are allocation 10 of
// the fixture with no movement.
struct LinhaBalDesp {
    // Each default field below is a literal; together their widths run from 1 to 175 + 39 − 1 =
    // 213, the line width the file uses.
    QString orgao = "02";                //   1   2
    QString unidade = "01";              //   3   2
    QString funcao = "04";               //   5   2
    QString subfuncao = "122";           //   7   3
    QString programa = "0001";           //  10   4
    QString zeros3 = "000";              //  14   3
    QString projativ = "02001";          //  17   5
    QString catec = "339030";            //  22   6
    QString fonte = "1040";              //  28   4  3rd digit of the link group + link code
    // Amounts are in hundredths with no point: this is 10000.00, the fixture's allocation 10.
    QString dotacao = "0000001000000";   //  32  13
    QString zeros = kZeros13;            //  45  13
    QString suplementar = kZeros13;      //  58  13
    QString especial = kZeros13;         //  71  13
    QString extraordinario = kZeros13;   //  84  13
    QString reducao = kZeros13;          //  97  13
    QString remanejaEntrada = kZeros13;  // 110  13
    QString remanejaSaida = kZeros13;    // 123  13
    QString empenhado = kZeros13;        // 136  13
    QString liquidado = kZeros13;        // 149  13
    QString pago = kZeros13;             // 162  13
    QString zeros39 = QString(39, '0');  // 175  39

    // Concatenates the fields in layout order; if a field has the wrong width, the whole line will
    // mismatch.
    QString texto() const
    {
        return orgao + unidade + funcao + subfuncao + programa + zeros3 + projativ + catec + fonte + dotacao +
               zeros + suplementar + especial + extraordinario + reducao + remanejaEntrada + remanejaSaida +
               empenhado + liquidado + pago + zeros39;
    }
};

class BalDesp : public ExecucaoTeste {
protected:
    // Generation is limited to BAL_DESP. An empty ddl keeps the base schema, while BalDespTipada
    // passes one with other amount column types.
    explicit BalDesp(const QString& ddl = {}) : ExecucaoTeste(ddl) { marcaSo({"BAL_DESP"}); }

    // A commitment of an allocation with a liquidation and a payment of
    // the given amounts, all on date `data`.
    void executado(int ficha, const char* empenhado, const char* liquidado, const char* pago,
                   const QDate& data = QDate(2017, 3, 15), const QVariantMap& doEmpenho = {})
    {
        // Keys in doEmpenho overwrite these defaults, because QMap::insert replaces existing keys.
        QVariantMap e{{"FICHA", ficha}, {"VADEM", empenhado}, {"DATAE", data}};
        e.insert(doEmpenho);
        // ++nempg_ numbers each commitment of a fixture 1, 2, …; the liquidation and payment are
        // tied to the key empenho returns.
        const int pkemp = empenho(++nempg_, e);
        liquidacao(pkemp, 1, {{"VADEM", liquidado}, {"DATAE", data}});
        pagamento(pkemp, 1, {{"VALOR", pago}, {"DTLAN", data}});
    }

private:
    int nempg_ = 0;
};

QStringList ordenadas(QStringList l)
{
    // Sorting both sides makes the comparison ignore line order.
    std::sort(l.begin(), l.end());  // the statement has no order of its own
    return l;
}

TEST_F(BalDesp, EachKeyGathersItsYearToDateAmounts)
{
    // Each case is one allocation key (told apart by its project/activity)
    // with its allocations and movements.
    struct Caso {
        const char* oQue;
        std::function<void()> monta;
        LinhaBalDesp esperada;
    };
    // Each project/activity differs from every other case, so each case yields its own line. In
    // "credits…", IE 1 and 4 sum to 800.00 (80000), IE 3's −1500.00 becomes 150000 under reducao
    // with its sign dropped, and IE 9 splits into 200.00 in and 120.00 out. In "commitments…", the
    // dates show April 30 counted and May 1 left out. Only 1000 − 100 = 900.00 is committed; the
    // December and REFORCO "S" commitments add nothing, which gives 700 − 50 liquidated and 400 −
    // 30 paid.
    const Caso casos[] = {
        {"no movement in the year: allocation 10", [] {}, {}},
        {"credits, reductions and reallocations",
         [&] {
             ficha(101, {{"PROJATIV", "2101"}});
             alteracao(101, {{"IE", 1}, {"VALOR", "500.00"}});
             alteracao(101, {{"IE", 4}, {"VALOR", "300.00"}});
             alteracao(101, {{"IE", 3}, {"VALOR", "-1500.00"}});
             alteracao(101, {{"IE", 9}, {"VALOR", "200.00"}});
             alteracao(101, {{"IE", 9}, {"VALOR", "-120.00"}});
             alteracao(101,
                       {{"IE", 1}, {"VALOR", "999.00"}, {"DTLAN", QDate(2017, 5, 2)}});  // after the period
         },
         {.projativ = "02101",
          .suplementar = "0000000080000",
          .reducao = "0000000150000",
          .remanejaEntrada = "0000000020000",
          .remanejaSaida = "0000000012000"}},
        {"commitments, liquidations and payments up to the end date",
         [&] {
             ficha(102, {{"PROJATIV", "2102"}});
             executado(102, "1000.00", "700.00", "400.00");
             executado(102, "-100.00", "-50.00", "-30.00", QDate(2017, 4, 30));
             executado(102, "90.00", "80.00", "70.00", QDate(2017, 5, 1));    // after the period
             executado(102, "60.00", "60.00", "60.00", QDate(2016, 12, 31));  // before the year
             executado(102, "11.00", "11.00", "11.00", QDate(2017, 3, 1), {{"REFORCO", "S"}});
         },
         {.projativ = "02102",
          .empenhado = "0000000090000",
          .liquidado = "0000000065000",
          .pago = "0000000037000"}},
        {"special credit: allocation opened with nothing",
         [&] {
             ficha(103, {{"PROJATIV", "2103"}, {"CREDITO", "ES"}, {"DOTAC", "0.00"}});
             alteracao(103, {{"IE", 2}, {"VALOR", "5000.00"}});
         },
         {.projativ = "02103", .dotacao = kZeros13, .especial = "0000000500000"}},
        {"extraordinary credit: allocation opened with nothing",
         [&] {
             ficha(104, {{"PROJATIV", "2104"}, {"CREDITO", "EX"}, {"DOTAC", "0.00"}});
             alteracao(104, {{"IE", 3}, {"VALOR", "4000.00"}});
         },
         {.projativ = "02104", .dotacao = kZeros13, .extraordinario = "0000000400000"}},
        {"extra-budgetary allocation under the same key: neither its credits nor its commitments",
         [&] {
             ficha(105, {{"PROJATIV", "2105"}});
             ficha(110, {{"PROJATIV", "2105"}, {"EXTRA", "S"}, {"CREDITO", QVariant()}, {"DOTAC", "777.00"}});
             alteracao(110, {{"IE", 1}, {"VALOR", "250.00"}});
             executado(110, "33.00", "33.00", "33.00");
         },
         {.projativ = "02105"}},
        {"two allocations under one key",
         [&] {
             ficha(106, {{"PROJATIV", "2106"}});
             // The two allocations add up: 10000.00 + 2500.50 gives 0000001250050, and the
             // commitments of 10 and 20 give 30.00.
             ficha(107, {{"PROJATIV", "2106"}, {"DOTAC", "2500.50"}});
             executado(106, "10.00", "10.00", "10.00");
             executado(107, "20.00", "20.00", "20.00");
         },
         {.projativ = "02106",
          .dotacao = "0000001250050",
          .empenhado = "0000000003000",
          .liquidado = "0000000003000",
          .pago = "0000000003000"}},
        {"another entity's allocation under the same key",
         [&] {
             ficha(108, {{"PROJATIV", "2108"}});
             // The allocation of EMPRESA 2 contributes neither its 5.00 nor its movement, so only
             // allocation 108's defaults remain.
             ficha(109, {{"PROJATIV", "2108"}, {"EMPRESA", 2}, {"DOTAC", "5.00"}});
             executado(109, "40.00", "40.00", "40.00");
             alteracao(109, {{"IE", 1}, {"VALOR", "40.00"}});
         },
         {.projativ = "02108"}},
    };
    QStringList esperadas;
    for (const Caso& c : casos) {
        // All cases are set up before a single gera, so every key appears in one BAL_DESP.txt.
        c.monta();
        esperadas << c.esperada.texto();
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(ordenadas(detalhes("BAL_DESP.txt", 213)), ordenadas(esperadas));
}

TEST_F(BalDesp, ResourceSettingKeysTheLineAndItsAmountsAlike)
{
    executado(10, "12.34", "12.34", "12.34");
    struct Caso {
        const char* siapc;
        const char* fonte;
    };
    // SIAPC "V" expects fonte 1040 and "F" expects 0040: only the first digit changes, and the
    // amounts stay under the changed key.
    for (const Caso& c : {Caso{"V", "1040"}, Caso{"F", "0040"}}) {
        // TCERS_PARAM is emptied so the single row inserted next is the only setting read.
        db.executa("DELETE FROM TCERS_PARAM");
        db.linha("TCERS_PARAM", {{"SIAPC", c.siapc}});
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
        const LinhaBalDesp esperada{.fonte = c.fonte,
                                    .empenhado = "0000000001234",
                                    .liquidado = "0000000001234",
                                    .pago = "0000000001234"};
        EXPECT_EQ(detalhes("BAL_DESP.txt", 213), QStringList{esperada.texto()}) << c.siapc;
    }
}

// ---- amounts at the database's own scale -----------------------------------

// Every amount column (allocations, alterations, commitments, liquidations,
// payments) declared otherwise than NUMERIC(15,2). Each field is the exact
// year-to-date sum rounded once to cents, half away from zero: amounts below
// a cent add up before the rounding, and a sum below half a cent is zero
// whatever its sign.
class BalDespTipada : public BalDesp, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam gives the amount column type that DdlSuiteComValores builds the schema with.
    BalDespTipada() : BalDesp(DdlSuiteComValores(QString::fromLatin1(GetParam()))) {}
};

TEST_P(BalDespTipada, EachFieldIsTheExactSumRoundedToCents)
{
    struct Caso {
        const char* oQue;
        std::function<void()> monta;
        LinhaBalDesp esperada;
    };
    const Caso casos[] = {
        {"an initial allocation half a cent above a cent",
         [&] {
             // 1000.0050 rounds half away from zero to 1000.01, giving 0000000100001.
             ficha(201, {{"PROJATIV", "2201"}, {"DOTAC", "1000.0050"}});
         },
         {.projativ = "02201", .dotacao = "0000000100001"}},
        {"credits and reductions below a cent that cross one together",
         [&] {
             ficha(202, {{"PROJATIV", "2202"}});
             // Credits 0.004 + 0.004 = 0.008 round to one cent. Reductions −0.003 − 0.003 = −0.006
             // also give one cent, written without sign.
             alteracao(202, {{"IE", 1}, {"VALOR", "0.0040"}});
             alteracao(202, {{"IE", 1}, {"VALOR", "0.0040"}});
             alteracao(202, {{"IE", 3}, {"VALOR", "-0.0030"}});
             alteracao(202, {{"IE", 3}, {"VALOR", "-0.0030"}});
         },
         {.projativ = "02202", .suplementar = "0000000000001", .reducao = "0000000000001"}},
        {"a reallocation in of half a cent, one out below half a cent",
         [&] {
             ficha(203, {{"PROJATIV", "2203"}});
             // Half a cent in rounds up to 0.01, while −0.004 out rounds to zero. Under DOUBLE
             // PRECISION, 0.0050 is not held exactly, yet one cent is still expected.
             alteracao(203, {{"IE", 9}, {"VALOR", "0.0050"}});
             alteracao(203, {{"IE", 9}, {"VALOR", "-0.0040"}});
         },
         {.projativ = "02203", .remanejaEntrada = "0000000000001", .remanejaSaida = kZeros13}},
        {"commitments, liquidations and payments of four decimals",
         [&] {
             ficha(204, {{"PROJATIV", "2204"}});
             executado(204, "10.0040", "10.0040", "10.0040");
             executado(204, "10.0040", "10.0010", "9.9990");
         },
         // 20,0080, 20,0050 and 20,0030
         {.projativ = "02204",
          .empenhado = "0000000002001",
          .liquidado = "0000000002001",
          .pago = "0000000002000"}},
    };
    // Allocation 10 of the fixture has no movement, so its default line is expected unchanged next
    // to the cases.
    QStringList esperadas{LinhaBalDesp{}.texto()};  // allocation 10
    for (const Caso& c : casos) {
        c.monta();
        esperadas << c.esperada.texto();
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(ordenadas(detalhes("BAL_DESP.txt", 213)), ordenadas(esperadas));
}

// A four-decimal NUMERIC and binary floating point, both differing from NUMERIC(15,2).
INSTANTIATE_TEST_SUITE_P(ValoresFracionados, BalDespTipada,
                         ::testing::Values("NUMERIC(18,4)", "DOUBLE PRECISION"));

}  // namespace
