// The contract files: CONTRATO, DOTACAO_CON, RESPONSAVEL_CON, LOTE_CON, ITEM_CON.

#include "tests/licitacon/licitacon_teste.h"

#include <algorithm>

namespace {

using Estado = ObservadorGeracao::Estado;

// Sorts a copy, for files whose line order the test does not fix.
QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The fixture sets up two suppliers, 10 a company and 12 a person, plus one budget sheet 100.
// Procurements 1 and 7 belong to entity 1 and 8 to entity 2. Records 30 and 31 have no CADLIC row.
// Contracts A to G cover the selection cases.
class Contratos : public LicitaconTeste {
protected:
    Contratos()
    {
        db.linha(
            "DESFOR",
            {{"CODIF", 10}, {"NOME", "ACME LTDA"}, {"CODTIP", "01"}, {"AUDESP_NUMERO", "12345678000199"}});
        db.linha("DESFOR", {{"CODIF", 12},
                            {"NOME", "JOSÉ DA SILVA"},
                            {"CODTIP", "02"},
                            {"AUDESP_NUMERO", "123.456.789-09"}});
        db.linha("DESDIS", {{"FICHA", 100},
                            {"EMPRESA", 1},
                            {"PROJATIV", "2001"},
                            {"VINGRUPO", "001"},
                            {"VINCODIGO", "040"},
                            {"CATEGORIA", "3"},
                            {"GRUPO", "3"},
                            {"MODALIDADE", "90"},
                            {"ELEMENTO", "30"}});
        licitacao(1, {{"ESPECIETCE", 4}, {"DISCR7", "MENOR PRECO"}});
        licitacao(7, {{"ESPECIETCE", 2}, {"DISCR7", "MENOR PRECO GLOBAL"}, {"OBRA", "S"}});
        licitacao(8, {{"EMPRESA", 2}});
        // Court-side records without a procurement row.
        db.linha("CADLICITACAO", {{"NLICITACAO", 30},
                                  {"NUMLIC", 999},
                                  {"EMPRESA", 1},
                                  {"PROCLIC", "000123/18"},
                                  {"ESPECIETCE", 10}});
        db.linha(
            "CADLICITACAO",
            {{"NLICITACAO", 31}, {"NUMLIC", 998}, {"EMPRESA", 1}, {"PROCLIC", "AB/17"}, {"ESPECIETCE", 4}});

        // A: a service contract with amendments before and after the end date.
        contrato("0001/17", 1,
                 {{"CODIF", 10},
                  {"VALCON", "15000.50"},
                  {"VIGENF", QDate(2018, 3, 31)},
                  {"DTASSI", QDate(2017, 3, 30)},
                  {"OBJETO_COMPLETO", "OBRA|PINTURA\r\n FASE 2"},
                  {"GARANT", "CAUÇÃO"},
                  {"RESPON_DOC", "123.456.789-09"},
                  {"PROCLIC", "000001/17"}});
        // Amendment 1 is launched before the end date 31/12/2017, while amendment 2 is launched
        // after it.
        aditamento("0001/17", "1", QDate(2017, 10, 1), QDate(2018, 6, 30));
        aditamento("0001/17", "2", QDate(2018, 1, 15), QDate(2018, 12, 31));
        db.linha("CONTRATOS_DOTACAO", {{"CONTRATO", "0001/17"}, {"FICHA", 100}});
        itemContrato("0001/17", 1, "1", "10", "12.345", "123.45");
        itemContrato("0001/17", 1, "1", "10", "12.345", "123.45");  // the same row again
        itemContrato("0001/17", 2, "1", "2.5", "100", "250");
        // B: a works contract that generates no expense, with no end date.
        contrato("0002/17", 7,
                 {{"CODIF", 12},
                  {"TIPO_CONTRATO", "R"},
                  {"VALCON", "800"},
                  {"VIGENI", QDate(2017, 5, 1)},
                  {"VIGENF", QVariant()}});
        itemContrato("0002/17", 1, "2", "1", "500", "500");
        // C: a contract on a court-side record only, without allocation.
        contrato("0003/17", 30,
                 {{"CODIF", 10},
                  {"VALCON", "300"},
                  {"VIGENI", QDate(2017, 6, 1)},
                  {"RESPON_DOC", "123.456.789-09"},
                  {"PROCLIC", "000045/17"}});
        itemContrato("0003/17", 1, "1", "1", "300", "300");
        // D: its court-side record's process text is no number.
        contrato("0004/17", 31,
                 {{"CODIF", 10}, {"VALCON", "10"}, {"VIGENI", QDate(2017, 7, 1)}, {"TIPO_CONTRATO", "X"}});
        // Left out: another entity's, one already sent.
        contrato("0005/17", 8, {{"CODIF", 10}, {"EMPRESA", 2}, {"RESPON_DOC", "123.456.789-09"}});
        contrato("0006/17", 1, {{"CODIF", 10}, {"ENVIOU_TCE", "S"}, {"RESPON_DOC", "123.456.789-09"}});
        // G: validity from 2015: no lot or item lines.
        contrato("0007/15", 1,
                 {{"ANO", 2015},
                  {"CODIF", 10},
                  {"VALCON", "1"},
                  {"TIPO_CONTRATO", "R"},
                  {"VIGENI", QDate(2015, 1, 1)},
                  {"VIGENF", QDate(2015, 12, 31)}});
        itemContrato("0007/15", 1, "1", "1", "1", "1");
    }
    void aditamento(const char* contrato, const char* termo, const QDate& lancamento,
                    const QDate& encerramento)
    {
        db.linha("CONTRATOSADITAMENTO", {{"CONTRATO", contrato},
                                         {"TERMO", termo},
                                         {"DTLAN", lancamento},
                                         {"DATAENCERRAMENTO", encerramento}});
    }
    // Quantities and amounts are passed as decimal text with a point.
    void itemContrato(const char* contrato, int item, const char* lote, const char* qtd, const char* unitario,
                      const char* total)
    {
        db.linha("CONTRATOSITEMLICIT", {{"CONTRATO", contrato},
                                        {"ITEM", item},
                                        {"LOTELIC", lote},
                                        {"QTD", qtd},
                                        {"VLUNIT", unitario},
                                        {"VLTOTAL", total}});
    }
};

// 0005 is another entity's contract and 0006 was already sent, so neither appears. The expected
// 364 for 0001 equals the days from 01/04/2017 to its VIGENF of 31/03/2018, and 0002, with no end
// date, has neither end nor count. The separator and line break in 0001's object text come out as
// single spaces. 0001's end shows 30/06/2018, the date of amendment 1.
TEST_F(Contratos, ContractLines)
{
    so({"CONTRATO"});
    gera();
    EXPECT_EQ(
        detalhes("CONTRATO.txt"),
        (QStringList{
            "7|2017|CNC|0002|2017|C|000007|2017|F|123.456.789-09|01/05/2017||800,00||N||||N||||N|",
            "AB/17|20|CNV|0004|2017|C|AB/17|20|J|12345678000199|01/07/2017|31/12/2017|10,00||N|183|||N||||S|",
            "1|2017|CNV|0001|2017|C|000001|2017|J|12345678000199|01/04/2017|30/06/2018|15000,50|30/03/2017|S|"
            "364|OBRA PINTURA FASE 2||N||||S|",
            "1|2017|CNV|0007|2015|C|000001|2017|J|12345678000199|01/01/2015|31/12/2015|1,00||N|364|||N||||N|",
            "123|2018|PRD|0003|2017|C|000123|2018|J|12345678000199|01/06/2017|31/12/"
            "2017|300,00||N|213|||N||||S|",
        }));
    // A process text that is no number is logged, and the run goes on.
    EXPECT_EQ(errosLog(),
              QStringList{"CTR01 CONTRATO CONTRATO: 0004/2017: Número da Licitação não é um número "
                          "inteiro: \"AB/17\"."});
    // The logged error marks the file as having errors, even though its other lines were written.
    EXPECT_EQ(obs.status[0].estado, Estado::ComErro);
}

// 0001's sheet 100 gives project 2001, VINGRUPO "001" plus VINCODIGO "040" as 1040, and category
// 3, group 3, modality 90 and element 30 joined as 339030. 0003 has no sheet, so its codes are
// empty and DTC07 is logged.
TEST_F(Contratos, AllocationLines)
{
    so({"DOTACAO_CON"});
    gera();
    EXPECT_EQ(detalhes("DOTACAO_CON.txt"), (QStringList{
                                               "1|2017|CNV|0001|2017|C|2001|1040|339030",
                                               "45|2017|PRD|0003|2017|C|||",
                                           }));
    EXPECT_EQ(errosLog(),
              QStringList{"DTC07 DOTACAO_CON CONTRATO: 0003/2017: Código do Projeto/Atividade não "
                          "informado ou Contrato não possui ficha relacionada."});
}

// Only 0001 and 0003 carry RESPON_DOC, written as digits only: "123.456.789-09" becomes
// 12345678909. With the end date moved to 30/11/2017, the last three fields disappear from the
// layout.
TEST_F(Contratos, PersonInChargeLinesByLayout)
{
    so({"RESPONSAVEL_CON"});
    gera();
    EXPECT_EQ(detalhes("RESPONSAVEL_CON.txt"),
              (QStringList{
                  "1|2017|CNV|0001|2017|C|F|12345678909|F|01/04/2017|31/12/2018|||",
                  "45|2017|PRD|0003|2017|C|F|12345678909|F|01/06/2017|31/12/2017|||",
              }));
    entrada.dataFim = "30/11/2017";
    // The observer is replaced so the second run's statuses start empty.
    obs = ObservadorGravador();
    gera();
    EXPECT_EQ(detalhes("RESPONSAVEL_CON.txt"),
              (QStringList{
                  "1|2017|CNV|0001|2017|C|F|12345678909|F|01/04/2017|31/12/2018",
                  "45|2017|PRD|0003|2017|C|F|12345678909|F|01/06/2017|31/12/2017",
              }));
}

// Lot 1 of 0001 totals 246,90 because the repeated 123.45 row is summed twice, yet ITEM_CON writes
// that item once. The unit price 12.345 is written as 12,35. Contract 0007, valid only in 2015,
// produces no lot or item line.
TEST_F(Contratos, LotAndItemLines)
{
    so({"LOTE_CON", "ITEM_CON"});
    gera();
    EXPECT_EQ(ordenadas(detalhes("LOTE_CON.txt")), (QStringList{
                                                       "1|2017|CNV|0001|2017|C|1|246,90",
                                                       "1|2017|CNV|0001|2017|C|2|250,00",
                                                       "7|2017|CNC|0002|2017|C|2|500,00",
                                                   }));
    // Read unsorted, the file's first line is contract 0002's lot.
    EXPECT_EQ(detalhes("LOTE_CON.txt").value(0), "7|2017|CNC|0002|2017|C|2|500,00");
    EXPECT_EQ(ordenadas(detalhes("ITEM_CON.txt")),
              (QStringList{
                  "1|2017|CNV|0001|2017|C|1|1|10,00|12,35|123,45||",
                  "1|2017|CNV|0001|2017|C|2|2|2,50|100,00|250,00||",
                  "7|2017|CNC|0002|2017|C|2|1|1,00|500,00|500,00|0,00|0,00",
              }));
    EXPECT_TRUE(errosLog().isEmpty());
}

// Only 0001, whose CON event falls before the end date, is marked as sent with the end date as its
// sending date. 0003's RES event is dated after it, so 0003 stays unmarked. The second run then
// leaves 0001 out and writes the other 4 contracts.
TEST_F(Contratos, DeliveryMarksConcludedContractsOnly)
{
    evento("C", "0001/17", "CON", QDate(2017, 12, 1));
    evento("C", "0003/17", "RES", QDate(2018, 1, 2));
    gera();
    EXPECT_EQ(
        valor("select list(CODIGO) from CONTRATOS where ENVIOU_TCE = 'S' and DTENVIO_TCE = '2017-12-31'"),
        "0001/17");
    obs = ObservadorGravador();
    gera();
    EXPECT_EQ(detalhes("CONTRATO.txt").size(), 4);
}

}  // namespace
