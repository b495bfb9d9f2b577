// LIQUIDAC.txt: which liquidation movements are listed, how they are added
// up, and the 708 characters each group becomes.

#include "tests/siapc/execucao_teste.h"

#include <algorithm>
#include <functional>

namespace {

// One expected detail line, field by field in the order of the layout
// (position and width in the comments). The defaults are those of the
// fixture's ordinary liquidation 1 of commitment 1.
struct LinhaLiquidac {
    QString chave = "0002017000001";          //   1  13  "000" + year + number
    QString numero = "00000000000000000001";  //  14  20
    QString data = "20032017";                //  34   8
    QString valor = "0000000150025";          //  42  13  hundredths, no sign
    QString sinal = "+";                      //  55   1
    QString brancos165 = QString(165, ' ');   //  56 165
    QString zeros30 = QString(30, '0');       // 221  30
    QString descricao = "ENTREGADOMATERIAL";  // 251 400  blank-filled
    QString x = "X";                          // 651   1
    QString zeros20 = QString(20, '0');       // 652  20
    QString brancos20 = QString(20, ' ');     // 672  20
    QString zeros4 = "0000";                  // 692   4
    QString existeNota = "N";                 // 696   1
    QString nota = "000000000";               // 697   9
    QString serie = "   ";                    // 706   3

    // Concatenates the fields in layout order. Their widths add up to 708
    // (13+20+8+13+1+165+30+400+1+20+20+4+1+9+3), and only the description is padded here. Any
    // field a case overrides must therefore already have its exact width, or the whole line stops
    // matching.
    QString texto() const
    {
        return chave + numero + data + valor + sinal + brancos165 + zeros30 + Brancos(descricao, 400) + x +
               zeros20 + brancos20 + zeros4 + existeNota + nota + serie;
    }
};

// Generates only LIQUIDAC and prepares the allocations that the cases point their commitments at.
// Allocation 11 has a resource link, 20 and 22 are extra-budgetary with different balance
// accounts, and 30 belongs to entity 2.
class Liquidac : public ExecucaoTeste {
protected:
    Liquidac()
    {
        marcaSo({"LIQUIDAC"});
        ficha(11, {{"VINGRUPO", "502"}, {"VINCODIGO", "001"}});
        ficha(20, {{"EXTRA", "S"}, {"BALCO", "321100000000000"}});
        ficha(22, {{"EXTRA", "S"}, {"BALCO", "113110000000000"}});
        ficha(30, {{"EMPRESA", 2}});
        // Only allocation 11's resource link is registered.
        db.linha("VINCODIGO", {{"VINGRUPO", "502"}, {"VINCODIGO", "001"}});
    }
    // Adds an invoice row for the liquidation numbered numsub of commitment pkemp. Number and
    // series are QVariant so that a case can store nulls.
    void nota(int pkemp, int numsub, const QVariant& numero, const QVariant& serie)
    {
        db.linha("NOTA", {{"PKEMP", pkemp}, {"NUMSUB", numsub}, {"NOTA", numero}, {"SERIE", serie}});
    }
};

// Takes the list by value and sorts the copy, so both sides compare as multisets: duplicates still
// count, order does not.
QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());  // the statement has no order of its own
    return l;
}

TEST_F(Liquidac, EachLiquidationGroupBecomesItsWholeLine)
{
    struct Caso {
        const char* oQue;
        QVariantMap empenho;  // commitment number is the case's position + 1
        std::function<void(int pkemp)> movimentos;
        QList<LinhaLiquidac> esperadas;
    };
    // Builds the key of a 2017 commitment; for example, chave(5) gives "0002017000005". n must be
    // the case's position plus one, so inserting or moving a case shifts every later key.
    const auto chave = [](int n) { return "0002017" + QString::number(n).rightJustified(6, '0'); };
    const Caso casos[] = {
        {"ordinary, resource link not registered", {}, [&](int p) { liquidacao(p, 1); }, {{}}},
        {"invoice with number and series",
         {},
         [&](int p) {
             // Liquidation number 12345 fills the 20-character number field. The invoice "NF-123"
             // is expected as 123 zero-filled to nine, its series "A" blank-filled to three, and
             // the flag set to S.
             liquidacao(p, 12345);
             nota(p, 12345, "NF-123", "A");
         },
         {{.chave = chave(2),
           .numero = "00000000000000012345",
           .existeNota = "S",
           .nota = "000000123",
           .serie = "A  "}}},
        {"invoice numbered 0",
         {},
         [&](int p) {
             liquidacao(p, 1);
             // An invoice numbered 0 leaves the flag at N and the number at zeros, yet its series
             // 1 is still written.
             nota(p, 1, "0", "1");
         },
         {{.chave = chave(3), .serie = "1  "}}},
        {"invoice row without number or series",
         {},
         [&](int p) {
             liquidacao(p, 1);
             // A row whose number and series are both null yields exactly the ordinary line.
             nota(p, 1, QVariant(), QVariant());
         },
         {{.chave = chave(4)}}},
        {"reversal on the same date lowers the sum",
         {},
         [&](int p) {
             // The reversal has the same date, so it is netted into one line: 1000.00 - 200.00 =
             // 800.00, written in hundredths as 0000000080000 with sign +.
             liquidacao(p, 1, {{"VADEM", "1000.00"}});
             estorno(p, 1, {{"VALOR", "200.00"}});
         },
         {{.chave = chave(5), .valor = "0000000080000"}}},
        {"reversal on another date: a second, negative line",
         {},
         [&](int p) {
             // This reversal is dated differently, so it is not netted. The liquidation keeps its
             // 1000.00, and the reversal gets its own line with date 05042017, 300.00 unsigned in
             // the value field and - in the sign field.
             liquidacao(p, 1, {{"VADEM", "1000.00"}});
             estorno(p, 1, {{"VALOR", "300.00"}, {"DATAE", QDate(2017, 4, 5)}});
         },
         {{.chave = chave(6), .valor = "0000000100000"},
          {.chave = chave(6), .data = "05042017", .valor = "0000000030000", .sinal = "-"}}},
        {"movements that cancel out",
         {},
         [&](int p) {
             // A sum of zero from real movements still gives a line, unlike the zero movement
             // below, which gives none.
             liquidacao(p, 1, {{"VADEM", "100.00"}});
             estorno(p, 1, {{"VALOR", "100.00"}});
         },
         {{.chave = chave(7), .valor = "0000000000000"}}},
        {"zero movement",
         {},
         [&](int p) {
             liquidacao(p, 1, {{"VADEM", "0.00"}});
         },
         {}},
        {"after the period",
         {},
         [&](int p) {
             // Dated after the period being generated, so nothing is listed.
             liquidacao(p, 1, {{"DATAE", QDate(2017, 5, 2)}});
         },
         {}},
        {"an earlier bimester",
         {},
         [&](int p) {
             // A movement from an earlier bimester is still listed, with its own date.
             liquidacao(p, 1, {{"DATAE", QDate(2017, 1, 10)}});
         },
         {{.chave = chave(10), .data = "10012017"}}},
        {"reinforcement commitment", {{"REFORCO", "S"}}, [&](int p) { liquidacao(p, 1); }, {}},
        {"extra-budgetary, account 3211",
         {{"FICHA", 20}},
         [&](int p) { liquidacao(p, 1); },
         {{.chave = chave(12)}}},
        {"extra-budgetary, other account", {{"FICHA", 22}}, [&](int p) { liquidacao(p, 1); }, {}},
        {"another entity", {{"FICHA", 30}}, [&](int p) { liquidacao(p, 1); }, {}},
        {"carried over from 2015",
         {{"ANO_RESTO", "2015"}},
         [&](int p) { liquidacao(p, 1); },
         {{.chave = "0002015000015"}}},
        {"no description",
         {},
         [&](int p) {
             // A null description is written as NADA INFORMADO.
             liquidacao(p, 1, {{"PRODU", QVariant()}});
         },
         {{.chave = chave(16), .descricao = "NADA INFORMADO"}}},
        {"registered resource link",
         {{"FICHA", 11}},
         [&](int p) { liquidacao(p, 1); },
         {{.chave = chave(17)}}},
    };
    QStringList esperadas;
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        // empenho creates commitment i + 1 with the case's fields and returns its key, which the
        // case then uses for its movements.
        c.movimentos(empenho(i + 1, c.empenho));
        for (const LinhaLiquidac& l : c.esperadas)
            esperadas << l.texto();
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // All cases share one run. The 708-wide detail lines are compared sorted, so neither the
    // output order nor the order of the cases matters, only which lines exist.
    EXPECT_EQ(ordenadas(detalhes("LIQUIDAC.txt", 708)), ordenadas(esperadas));
}

TEST_F(Liquidac, KeyFormFollowsTheMunicipalitySetting)
{
    // With the municipality row present, commitment 123 carried over from 2016 gets the key
    // 0002016100123 rather than 0002016000123.
    liquidacao(empenho(123, {{"ANO_RESTO", "2016"}}), 1);
    db.linha("TCERS_PARAM", {{"MUNICIPIO", "VELORINA"}});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(detalhes("LIQUIDAC.txt", 708), QStringList{LinhaLiquidac{.chave = "0002016100123"}.texto()});
}

}  // namespace
