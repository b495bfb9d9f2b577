// The lot, item and proposal files: LOTE, ITEM, PROPOSTA, LOTE_PROP, ITEM_PROP.

#include "tests/licitacon/licitacon_teste.h"
#include "tests/support/suite_valores.h"

namespace {

using Estado = ObservadorGeracao::Estado;

// The number of fields of a line: the pieces between its "|", a closing
// "|" ending the last one.
qsizetype campos(const QString& linha)
{
    // Counts the "|" and adds one unless the line ends with "|", so "a|b" and "a|b|" both give 2,
    // "a||" gives 2 with the second empty, and an empty line gives 1.
    return linha.count(QLatin1Char('|')) + (linha.endsWith(QLatin1Char('|')) ? 0 : 1);
}

// Fixture for the lot, item and proposal files. It seeds three suppliers and three units, then
// offers row helpers and four scenario methods that tests combine before gera(). The expected
// lines show supplier 10 (CODTIP "01") as J|12345678000199 and supplier 12 (CODTIP "02") as
// F|12345678909, both taken from AUDESP_NUMERO rather than INSMF.
class Lotes : public LicitaconTeste {
protected:
    // The DDL goes straight to the base fixture. Empty means its default schema; LotesEmDouble
    // passes one whose amount and quantity columns are DOUBLE PRECISION.
    explicit Lotes(const QString& ddl = {}) : LicitaconTeste(ddl)
    {
        db.linha("DESFOR", {{"CODIF", 10},
                            {"NOME", "ACME LTDA"},
                            {"CODTIP", "01"},
                            {"INSMF", "12.345.678/0001-99"},
                            {"AUDESP_NUMERO", "12345678000199"}});
        db.linha("DESFOR", {{"CODIF", 12},
                            {"NOME", "JOSÉ DA SILVA"},
                            {"CODTIP", "02"},
                            {"INSMF", "123.456.789-09"},
                            {"AUDESP_NUMERO", "12345678909"}});
        // Supplier 13 has neither INSMF nor AUDESP_NUMERO. It bids in porItem only as a
        // disqualified bidder, and none of its rows reach the expected files.
        db.linha("DESFOR", {{"CODIF", 13}, {"NOME", "SEM DOCUMENTO"}, {"CODTIP", "01"}});
        // Only KG, UN and M2 exist, so a product unit outside them ("FD" in porItem) leaves ITEM's
        // unit field empty while LOTE still prints it inside the description.
        db.linha("CADUNIMEDIDA", {{"SIGLA", "KG"}, {"DESCRICAO", "QUILO"}, {"SIGLA_TCE", "KG"}});
        db.linha("CADUNIMEDIDA", {{"SIGLA", "UN"}, {"DESCRICAO", "UNIDADE"}, {"SIGLA_TCE", "UN"}});
        db.linha("CADUNIMEDIDA", {{"SIGLA", "M2"}, {"DESCRICAO", "METRO QUADRADO"}, {"SIGLA_TCE", "M2"}});
    }

    // A procurement with its only bidding stage (session 1).
    void licitacaoCom(int numlic, const QVariantMap& cadlic, const QString& fase = QStringLiteral("ADH"))
    {
        // An empty phase skips the homologation event, as procurement 5 in LotLines does. The
        // session-1 row must exist because every status, bidder, proposal and final row below is
        // written for SESSAO 1.
        licitacao(numlic, cadlic);
        if (!fase.isEmpty())
            evento("L", numlic, "HOM", QDate(2017, 4, 1), "HOM - HOMOLOGAÇÃO", fase);
        db.linha("CADLIC_SESSAO", {{"NUMLIC", numlic}, {"SESSAO", 1}});
    }
    void item(int numlic, int item, const QVariant& lote, const QString& produto, const QVariant& unidade,
              const QVariant& quantidade, const QVariant& unitario, const QVariant& total,
              const QVariant& tipo = {})
    {
        // The product code is "P<numlic>.<item>", e.g. "P1.2", so each item of each procurement
        // gets its own CADEST row and product description.
        const QString cadpro = QStringLiteral("P%1.%2").arg(numlic).arg(item);
        db.linha("CADEST", {{"CADPRO", cadpro}, {"DISC1", produto}, {"UNID1", unidade}, {"TIPOPRO", tipo}});
        db.linha("CADPROLIC", {{"NUMLIC", numlic},
                               {"ITEM", item},
                               {"LOTELIC", lote},
                               {"CADPRO", cadpro},
                               {"QUAN1", quantidade},
                               {"VAMED1", unitario},
                               {"VATOMED1", total}});
    }
    // The judgment status of the whole procurement (no item, no lot), of a
    // lot or of an item, answered by the proposals and results of itemp.
    void status(int numlic, const QVariant& item, const QVariant& lote, int itemp,
                const QVariant& aceito = {})
    {
        // A null item and null lot give the whole-procurement status used by the global scenario.
        // In porItem, aceito "D" on item 2 shows up as status D on that item's LOTE and ITEM
        // lines.
        db.linha("CADPRO_STATUS", {{"NUMLIC", numlic},
                                   {"SESSAO", 1},
                                   {"ITEM", item},
                                   {"LOTELIC", lote},
                                   {"ITEMP", itemp},
                                   {"ACEITO", aceito}});
    }
    // PROLIC registers the bidder and PROLICS gives its session-1 status: "A" keeps it in, "I"
    // drops it, and a null is used for the competition in porLote.
    void licitante(int numlic, int codif, const QVariant& status)
    {
        db.linha("PROLIC", {{"NUMLIC", numlic}, {"CODIF", codif}});
        db.linha("PROLICS", {{"NUMLIC", numlic}, {"SESSAO", 1}, {"CODIF", codif}, {"STATUS", status}});
    }
    // Writes one session-1 proposal row to CADPRO_PROPOSTA. The expected PROPOSTA totals use these
    // values only when a bidder has no final result, e.g. 150,25 for supplier 12 in the global
    // scenario and 85000 + 6000 = 91000 in porLote.
    void proposta(int numlic, int codif, int itemp, const QVariant& unitario, const QVariant& total,
                  const QVariant& subem = {})
    {
        db.linha("CADPRO_PROPOSTA", {{"NUMLIC", numlic},
                                     {"SESSAO", 1},
                                     {"CODIF", codif},
                                     {"ITEMP", itemp},
                                     {"SUBEM", subem},
                                     {"VAUN1", unitario},
                                     {"VATO1", total}});
    }
    // Final results outrank proposals in the expected files. Only finals with subem 1 count as
    // homologated: in porItem, supplier 12's subem-0 final on item 1 leaves the lot at 310,10. In
    // TwoWinners, both subem-1 finals add up to 5,50 + 12,25 = 17,75.
    void final(int numlic, int codif, int itemp, const QVariant& unitario, const QVariant& total, int subem)
    {
        db.linha("CADPRO_FINAL", {{"NUMLIC", numlic},
                                  {"ULT_SESSAO", 1},
                                  {"CODIF", codif},
                                  {"ITEMP", itemp},
                                  {"SUBEM", subem},
                                  {"VAUNF", unitario},
                                  {"VATOF", total}});
    }

    // 1: an electronic auction judged by item, homologated: item 1 won by
    // 10 (12 lost it), item 2 deserted without a final result, item 3 won by
    // 12 with a unit outside the unit table and no quantity.
    void porItem()
    {
        // DTENV shows up as the proposal date 02/04/2017 in PROPOSTA, and only for this
        // procurement.
        licitacaoCom(1, {{"ESPECIETCE", 8}, {"DISCR7", "MENOR PRECO"}, {"DTENV", QDate(2017, 4, 2)}});
        // The "|" and the CRLF in the name must not break the line: the expected text is "ARROZ
        // TIPO 1PACOTE", the "|" becoming a space between the two existing spaces and the CRLF
        // removed. The unit 3.455 is written 3,46.
        item(1, 1, {}, "ARROZ | TIPO 1\r\nPACOTE", "KG", "100", "3.455", "345.50");
        // TIPOPRO "S" appears as S in ITEM's type column, where items without a type show M.
        item(1, 2, {}, "FEIJAO", "KG", "10", "7.1", "71", "S");
        // With no quantity or prices, ITEM writes 0,00 for each and leaves the unit empty, since
        // FD is not a known unit. LOTE's estimated value is 0,00, yet it shows 49,99 homologated
        // from the final.
        item(1, 3, {}, "CAFE", "FD", {}, {}, {});
        status(1, 1, {}, 1);
        status(1, 2, {}, 2, "D");
        status(1, 3, {}, 3);
        licitante(1, 10, "A");
        licitante(1, 12, "A");
        licitante(1, 13, "I");  // out after qualification
        proposta(1, 10, 1, "3.2", "320", 1);
        proposta(1, 12, 1, "3.3", "330");
        // The lowest proposal, 300, belongs to the disqualified supplier 13 and affects no
        // expected line.
        proposta(1, 13, 1, "3", "300");
        // Supplier 12's PROPOSTA total adds its two finals, 330 + 49,99 = 379,99, whatever their
        // subem, while LOTE_PROP keeps one line for each of items 1 and 3.
        proposta(1, 12, 3, "5", "50", 1);
        // The final 310.10 rather than the proposal 320 is what LOTE, PROPOSTA and LOTE_PROP show
        // for supplier 10.
        final(1, 10, 1, "3.1", "310.10", 1);
        final(1, 12, 1, "3.3", "330", 0);
        final(1, 12, 3, "5", "49.99", 1);
    }
    // 2: an invitation judged globally, items without lot, two of equal
    // value, homologated 100.00 for the whole.
    void global()
    {
        licitacaoCom(2, {{"ESPECIETCE", 4}, {"DISCR7", "MENOR PRECO GLOBAL"}});
        item(2, 1, {}, "CADEIRA", "UN", "2", "50", "100");
        item(2, 2, {}, "MESA", "UN", "1", "100", "100");
        item(2, 3, {}, "ARMARIO", "UN", "1", "0.99", "0.99");
        status(2, {}, {}, 1);
        licitante(2, 10, "A");
        licitante(2, 12, "A");
        proposta(2, 10, 1, "100", "100", 1);
        proposta(2, 12, 1, "150.25", "150.25");
        final(2, 10, 1, "100", "100", 1);
    }
    // 3: a competition judged by lot, lots 1 and 2 with their descriptions,
    // still open (phase ADH not reached).
    void porLote()
    {
        // Lot values add up their items: lot 1 is 80000 + 5100 = 85100,00 and lot 2 is 6005,00.
        // The descriptions come from CADLOTELIC.
        licitacaoCom(3, {{"ESPECIETCE", 2}, {"DISCR7", "GLOBAL"}, {"OBRA", "S"}}, "ABE");
        db.linha("CADLOTELIC", {{"NUMLIC", 3}, {"LOTELIC", "1"}, {"DESCR", "PAVIMENTACAO"}});
        db.linha("CADLOTELIC", {{"NUMLIC", 3}, {"LOTELIC", "2"}, {"DESCR", "DRENAGEM"}});
        item(3, 1, "1", "ASFALTO", "M2", "1000", "80", "80000");
        item(3, 2, "1", "MEIO-FIO", "M2", "200", "25.5", "5100");
        item(3, 3, "2", "TUBO", "M2", "50", "120.1", "6005");
        status(3, {}, "1", 1);
        status(3, {}, "2", 2);
        // A bidder with no session status still yields a PROPOSTA line for this procurement.
        licitante(3, 10, {});
        proposta(3, 10, 1, "85000", "85000");
        proposta(3, 10, 2, "6000", "6000");
    }
    // 4: a works dispensation by item, won by 12.
    void dispensa()
    {
        // With no DISCR7, the LOTE description is product plus unit, "REPARO M2", and supplier 12
        // appears as the F winner.
        licitacaoCom(4, {{"ESPECIETCE", 10}, {"OBRA", "S"}});
        item(4, 1, {}, "REPARO", "M2", "10", "15", "150", "S");
        status(4, 1, {}, 1);
        licitante(4, 12, "A");
        proposta(4, 12, 1, "14", "140", 1);
        final(4, 12, 1, "14", "140", 1);
    }
};

// The expected list runs by the third field (CNC, CNV, PRD, PRE) and then by lot, not by
// procurement number.
TEST_F(Lotes, LotLines)
{
    porItem();
    global();
    porLote();
    dispensa();
    // Procurement 5 has no phase and is marked as sent, so it yields no line although it has an
    // item and a status.
    licitacaoCom(5, {{"ESPECIETCE", 8}}, {});  // sent already: left out
    db.executa("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NUMLIC = 5");
    item(5, 1, {}, "X", "KG", "1", "1", "1");
    status(5, 1, {}, 1);
    so({"LOTE"});
    gera();

    const QStringList l = detalhes("LOTE.txt");
    EXPECT_EQ(l, (QStringList{
                     "3|2017|CNC|1|PAVIMENTACAO|85100,00||A|||||N||",
                     "3|2017|CNC|2|DRENAGEM|6005,00||A|||||N||",
                     "2|2017|CNV|1|Proposta para todos os itens|200,99|100,00|A|J|12345678000199|||||",
                     "4|2017|PRD|1|REPARO M2|150,00||A|||F|12345678909|||",
                     "1|2017|PRE|1|ARROZ   TIPO 1PACOTE KG|345,50|310,10|A|J|12345678000199|||||",
                     "1|2017|PRE|2|FEIJAO KG|71,00|0,00|D|J|12345678000199|||||",
                     "1|2017|PRE|3|CAFE FD|0,00|49,99|A|F|12345678909|||||",
                 }));
    // Every line of this LOTE layout has 14 fields, counted with campos so that trailing empty
    // fields count too.
    for (const QString& linha : l)
        EXPECT_EQ(campos(linha), 14) << linha.toStdString();
    EXPECT_EQ(errosLog(), QStringList{});
    EXPECT_EQ(obs.status[0].estado, Estado::Gerado);
}

// Every expected ITEM line of this layout has 30 fields. Unit prices are rounded to two places, so
// 3.455 gives 3,46, and the homologated unit 3.1 gives 3,10.
TEST_F(Lotes, ItemLines)
{
    porItem();
    global();
    porLote();
    dispensa();
    so({"ITEM"});
    gera();
    const QStringList l = detalhes("ITEM.txt");
    EXPECT_EQ(
        l, (QStringList{
               "3|2017|CNC|1|1|1|LOTE|1,00|UN|85100,00|85100,00|01/03/"
               "2017|0,00||1|COTACAO||||0,00|0,00|E|||||||||",
               "3|2017|CNC|2|2|2|LOTE|1,00|UN|6005,00|6005,00|01/03/"
               "2017|0,00||1|COTACAO||||0,00|0,00|E|||||||||",
               "2|2017|CNV|1|1|1|LOTE|1,00|UN|200,99|200,99|||||||100,00|100,00|||E|||J|12345678000199|||||",
               "4|2017|PRD|1|1|1|REPARO|10,00|M2|15,00|150,00|01/03/"
               "2017|0,00||1|COTACAO||||0,00|0,00|S|||||F|12345678909|||",
               "1|2017|PRE|1|1|1|ARROZ   TIPO "
               "1PACOTE|100,00|KG|3,46|345,50||||||A|3,10|310,10|||M|||J|12345678000199|||N||",
               "1|2017|PRE|2|2|2|FEIJAO|10,00|KG|7,10|71,00||||||D|0,00|0,00|||S|||J|12345678000199|||N||",
               "1|2017|PRE|3|3|3|CAFE|0,00||0,00|0,00||||||A||49,99|||M|||F|12345678909|||N||",
           }));
    for (const QString& linha : l)
        EXPECT_EQ(campos(linha), 30) << linha.toStdString();
}

// The dispensation of procurement 4 adds no line to any of these three files. ITEM_PROP lists only
// item 1 of procurement 1, while LOTE_PROP also carries supplier 12's item 3.
TEST_F(Lotes, ProposalLines)
{
    porItem();
    global();
    porLote();
    dispensa();
    so({"PROPOSTA", "LOTE_PROP", "ITEM_PROP"});
    gera();
    EXPECT_EQ(detalhes("PROPOSTA.txt"), (QStringList{
                                            "3|2017|CNC|J|12345678000199||C|91000,00||||",
                                            "2|2017|CNV|J|12345678000199||C|100,00||||",
                                            "2|2017|CNV|F|12345678909||C|150,25||||",
                                            "1|2017|PRE|J|12345678000199|02/04/2017|C|310,10||||",
                                            "1|2017|PRE|F|12345678909|02/04/2017|C|379,99||||",
                                        }));
    EXPECT_EQ(detalhes("LOTE_PROP.txt"), (QStringList{
                                             "3|2017|CNC|J|12345678000199|1|0,00|85000,00|||D||",
                                             "3|2017|CNC|J|12345678000199|2|0,00|6000,00|||D||",
                                             "2|2017|CNV|J|12345678000199|1||100,00|||||",
                                             "2|2017|CNV|F|12345678909|1||150,25|||||",
                                             "1|2017|PRE|J|12345678000199|1||310,10|||||",
                                             "1|2017|PRE|F|12345678909|1||330,00|||||",
                                             "1|2017|PRE|F|12345678909|3||49,99|||||",
                                         }));
    EXPECT_EQ(detalhes("ITEM_PROP.txt"),
              (QStringList{
                  "3|2017|CNC|J|12345678000199|1|1|0,00|0,00|0,00|85000,00|85000,00|||||",
                  "3|2017|CNC|J|12345678000199|2|2|0,00|0,00|0,00|6000,00|6000,00|||||",
                  "2|2017|CNV|J|12345678000199|1|1||||100,00|100,00|||||",
                  "2|2017|CNV|F|12345678909|1|1||||150,25|150,25|||||",
                  "1|2017|PRE|J|12345678000199|1|1||||3,10|310,10|||C||H",
                  "1|2017|PRE|F|12345678909|1|1||||3,30|330,00|||D||H",
              }));
}

// With the end date 30/11/2017, the same data gives the same leading fields but shorter lines in
// all five files; the trailing columns of the other tests are gone.
TEST_F(Lotes, Layout13)
{
    porItem();
    dispensa();
    entrada.dataFim = "30/11/2017";
    so({"LOTE", "ITEM", "PROPOSTA", "LOTE_PROP", "ITEM_PROP"});
    gera();
    EXPECT_EQ(detalhes("LOTE.txt"),
              (QStringList{
                  "4|2017|PRD|1|REPARO M2|150,00||A|||F|12345678909",
                  "1|2017|PRE|1|ARROZ   TIPO 1PACOTE KG|345,50|310,10|A|J|12345678000199||",
                  "1|2017|PRE|2|FEIJAO KG|71,00|0,00|D|J|12345678000199||",
                  "1|2017|PRE|3|CAFE FD|0,00|49,99|A|F|12345678909||",
              }));
    EXPECT_EQ(detalhes("ITEM.txt"),
              (QStringList{
                  "4|2017|PRD|1|1|1|REPARO|10,00|M2|15,00|150,00|01/03/"
                  "2017|0,00||1|COTACAO||||0,00|0,00|S|||||F|12345678909",
                  "1|2017|PRE|1|1|1|ARROZ   TIPO "
                  "1PACOTE|100,00|KG|3,46|345,50||||||A|3,10|310,10|||M|||J|12345678000199||",
                  "1|2017|PRE|2|2|2|FEIJAO|10,00|KG|7,10|71,00||||||D|0,00|0,00|||S|||J|12345678000199||",
                  "1|2017|PRE|3|3|3|CAFE|0,00||0,00|0,00||||||A||49,99|||M|||F|12345678909||",
              }));
    EXPECT_EQ(detalhes("PROPOSTA.txt"), (QStringList{
                                            "1|2017|PRE|J|12345678000199|02/04/2017|C|310,10|||",
                                            "1|2017|PRE|F|12345678909|02/04/2017|C|379,99|||",
                                        }));
    EXPECT_EQ(detalhes("LOTE_PROP.txt"), (QStringList{
                                             "1|2017|PRE|J|12345678000199|1||310,10|||",
                                             "1|2017|PRE|F|12345678909|1||330,00|||",
                                             "1|2017|PRE|F|12345678909|3||49,99|||",
                                         }));
    EXPECT_EQ(detalhes("ITEM_PROP.txt"), (QStringList{
                                             "1|2017|PRE|J|12345678000199|1|1||||3,10|310,10|||C",
                                             "1|2017|PRE|F|12345678909|1|1||||3,30|330,00|||D",
                                         }));
}

// Two winners sharing an item give one line, that of the lower code, with
// both results homologated; an item without any bidder or quotation has no
// winner, and its line is logged.
TEST_F(Lotes, TwoWinnersOneLineAndNoWinnerLogged)
{
    // Supplier 12 is added before 10, yet the single expected line carries 10's document because
    // the lower code is chosen.
    licitacaoCom(6, {{"ESPECIETCE", 8}, {"DISCR7", "MENOR PRECO"}});
    item(6, 1, {}, "AREIA", "M2", "10", "2", "20");
    status(6, 1, {}, 1);
    licitante(6, 12, "A");
    licitante(6, 10, "A");
    final(6, 12, 1, "1", "5.50", 1);
    // The homologated total is 5,50 + 12,25 = 17,75, and ITEM's unit is 17,75 / 10 = 1,775,
    // written 1,78.
    final(6, 10, 1, "1.5", "12.25", 1);
    // Procurement 7 has no bidder, proposal or final. Its LOTE line shows type P with an empty
    // document, and both LOTE and ITEM log a missing winner document.
    licitacaoCom(7, {{"ESPECIETCE", 8}, {"DISCR7", "MENOR PRECO"}});
    item(7, 1, {}, "BRITA", "M2", "1", "9.99", "9.99");
    status(7, 1, {}, 1);
    so({"LOTE", "ITEM"});
    gera();

    EXPECT_EQ(detalhes("LOTE.txt"), (QStringList{
                                        "6|2017|PRE|1|AREIA M2|20,00|17,75|A|J|12345678000199|||||",
                                        "7|2017|PRE|1|BRITA M2|9,99|0,00|A|P||||||",
                                    }));
    EXPECT_EQ(detalhes("ITEM.txt").value(0),
              "6|2017|PRE|1|1|1|AREIA|10,00|M2|2,00|20,00||||||A|1,78|17,75|||M|||J|12345678000199|||N||");
    EXPECT_EQ(errosLog(), (QStringList{
                              "LLO10 LOTE LICITAÇÃO: 000007/17, LICITANTE: , NOME:: Número de Documento do "
                              "Licitante Vencedor não Informado.",
                              "LIT26 ITEM LICITAÇÃO: 000007/17, LICITANTE: , NOME:: Número de Documento do "
                              "Licitante Vencedor não Informado.",
                          }));
}

// A lot named with letters cannot be written as a number: the line keeps
// the name, the log says so, and the run goes on.
TEST_F(Lotes, LotThatIsNoNumberIsLogged)
{
    // No CADLOTELIC row is added, so the lot's description field stays empty. The value 1,00 is
    // the item total, and 0,00 is homologated because no final exists.
    licitacaoCom(8, {{"ESPECIETCE", 2}, {"DISCR7", "GLOBAL"}});
    item(8, 1, "A", "TIJOLO", "UN", "1", "1", "1");
    status(8, {}, "A", 1);
    licitante(8, 10, "A");
    so({"LOTE"});
    gera();
    EXPECT_EQ(detalhes("LOTE.txt"), QStringList{"8|2017|CNC|A||1,00|0,00|A|J|12345678000199|||N||"});
    EXPECT_EQ(errosLog(), QStringList{"LLO04 LOTE LICITAÇÃO: 000008/17: Número do Lote ou do Item não é um "
                                      "número inteiro: \"A\"."});
}

// Quantities and prices with more decimals than the files write, on a
// database whose amount and quantity columns are binary floats: each field
// is rounded once, from the stored value, and the homologated unit price
// agrees with the total beside it.
class LotesEmDouble : public Lotes {
protected:
    // The second argument is passed to DdlSuiteComValores as it stands.
    LotesEmDouble() : Lotes(DdlSuiteComValores(QStringLiteral("DOUBLE PRECISION"), true)) {}
};

TEST_F(LotesEmDouble, QuantitiesAndPricesRoundOnceFromTheStoredValue)
{
    licitacaoCom(1, {{"ESPECIETCE", 8}, {"DISCR7", "MENOR PRECO"}, {"DTENV", QDate(2017, 4, 2)}});
    // Quantity 2.004951 is written 2,00 and unit 1.234951 is written 1,23, while the total 2.48
    // stays 2,48. The homologated unit becomes 1,24, so it is not taken from the stored 1.234951,
    // which alone would round to 1,23.
    item(1, 1, {}, "OLEO", "KG", "2.004951", "1.234951", "2.48");
    // 10.004951 rounds to 10,00 in every field, including the totals and homologated values of
    // LOTE, ITEM and ITEM_PROP.
    item(1, 2, {}, "SAL", "KG", "1", "10.004951", "10.004951");
    status(1, 1, {}, 1);
    status(1, 2, {}, 2);
    licitante(1, 10, "A");
    proposta(1, 10, 1, "1.234951", "2.48", 1);
    proposta(1, 10, 2, "10.004951", "10.004951", 1);
    final(1, 10, 1, "1.234951", "2.48", 1);
    final(1, 10, 2, "10.004951", "10.004951", 1);
    // Judged globally: 30,005 shared among three items is 10,001666... each,
    // and the lot's line is the whole again, 30,01.
    licitacaoCom(2, {{"ESPECIETCE", 4}, {"DISCR7", "MENOR PRECO GLOBAL"}});
    item(2, 1, {}, "CADEIRA", "UN", "1", "10", "10");
    item(2, 2, {}, "MESA", "UN", "1", "10", "10");
    // The estimated whole is 10 + 10 + 10.005 = 30.005, which rounds to 30,01 as LOTE's value,
    // just as the homologated 30.005 does.
    item(2, 3, {}, "BANCO", "UN", "1", "10.005", "10.005");
    status(2, {}, {}, 1);
    licitante(2, 10, "A");
    proposta(2, 10, 1, "30.005", "30.005", 1);
    final(2, 10, 1, "30.005", "30.005", 1);
    so({"LOTE", "ITEM", "ITEM_PROP"});
    gera();

    EXPECT_EQ(detalhes("LOTE.txt"),
              (QStringList{
                  "2|2017|CNV|1|Proposta para todos os itens|30,01|30,01|A|J|12345678000199|||||",
                  "1|2017|PRE|1|OLEO KG|2,48|2,48|A|J|12345678000199|||||",
                  "1|2017|PRE|2|SAL KG|10,00|10,00|A|J|12345678000199|||||",
              }));
    // 2,004951 units at 1,234951 are 2,00 and 1,23, not 2,01 and 1,24
    // through four decimals; 10,004951 is 10,00 as unit price, total and
    // homologated unit price alike.
    EXPECT_EQ(detalhes("ITEM.txt"),
              (QStringList{
                  "2|2017|CNV|1|1|1|LOTE|1,00|UN|30,01|30,01|||||||30,01|30,01|||E|||J|12345678000199|||||",
                  "1|2017|PRE|1|1|1|OLEO|2,00|KG|1,23|2,48||||||A|1,24|2,48|||M|||J|12345678000199|||N||",
                  "1|2017|PRE|2|2|2|SAL|1,00|KG|10,00|10,00||||||A|10,00|10,00|||M|||J|12345678000199|||N||",
              }));
    EXPECT_EQ(detalhes("ITEM_PROP.txt"), (QStringList{
                                             "2|2017|CNV|J|12345678000199|1|1||||30,01|30,01|||||",
                                             "1|2017|PRE|J|12345678000199|1|1||||1,23|2,48|||C||H",
                                             "1|2017|PRE|J|12345678000199|2|2||||10,00|10,00|||C||H",
                                         }));
}

}  // namespace
