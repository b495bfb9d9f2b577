// The procurement files: LICITACAO, LICITANTE, DOTACAO_LIC.

#include "licitacon/files/fundamentacao.h"
#include "tests/licitacon/licitacon_teste.h"

#include <algorithm>

namespace {

using Estado = ObservadorGeracao::Estado;

// Tests the procurement files LICITACAO, LICITANTE and DOTACAO_LIC, and the mapping of
// legal-ground texts by CodigoFundamentacao. The Licitacoes fixture adds four suppliers: one
// national company, one foreign, one person, and one company without any document number. The
// convite, dispensa and pregaoGlobal helpers build procurements 1, 2 and 4. item and licitante add
// items, session, status and bidder rows. Each test runs gera() on the files chosen with so() and
// compares detail lines, logged errors or the status in obs, resetting obs before a repeated run.
TEST(Fundamentacao, StoredTextsCompareExactly)
{
    // Only an exact match gives a code. The codes differ only in the ordinal sign (º or °) and in
    // blanks, so a text with the other sign or one more blank gets an empty code, as does an
    // unknown article.
    const std::pair<QString, const char*> casos[] = {
        {"A24XXII(Art. 24, inc. XXII, da Lei n\u00BA 8.666/93)", "A24XXII"},
        {"A28II(Art. 28, \u00A7 3\u00BA, inc. II, da Lei n\u00B0 13.303/2016)", "A28II"},
        {"A29IX(Art. 29, inc. IX, da Lei n\u00B0 13.303/2016)", "A29IX"},
        {"A29XV(Art. 29, inc.XV, da Lei n\u00B0 13.303/2016)", "A29XV"},
        {"A30(Art. 30 da Lei n\u00BA 13.019/14)", "A30"},
        {"LF13019(Lei Federal n\u00B0 13.019/14)", "LF13019"},
        {"A25CAPT(Art. 25, \"caput\", da Lei n\u00BA 8.666/93)", "A25CAPT"},
        {"A25III(Art. 25, \"inc. III\", da Lei n\u00BA 8.666/93)", "A25III"},
        {"A30IIG(Art. 30, inc. II, al\u00EDnea \"g\" da Lei n\u00B0 13.303/2016)", "A30IIG"},
        {"A31(Art.31 da Lei n\u00BA 13.019/14)", "A31"},
        {"Chamada Publica - Lei Federal 11.947/2009", "OUTC"},
        // The other ordinal sign, a blank more, an unknown code: no code.
        {"A24I(Art. 24, inc. I, da Lei n\u00B0 8.666/93)", ""},
        {"A29XV(Art. 29, inc. XV, da Lei n\u00B0 13.303/2016)", ""},
        {"A24III(Art. 24, inc. III, da Lei n\u00BA 8.666/93)", ""},
        {"", ""},
    };
    for (const auto& [texto, codigo] : casos)
        EXPECT_EQ(CodigoFundamentacao(texto), QString::fromLatin1(codigo)) << texto.toStdString();
}

class Licitacoes : public LicitaconTeste {
protected:
    Licitacoes()
    {
        // INSMF "12.345.678/0001-99" is written as 12345678000199 in LICITANTE, with its
        // punctuation removed.
        db.linha("DESFOR", {{"CODIF", 10},
                            {"NOME", "ACME LTDA"},
                            {"CODTIP", "01"},
                            {"INSMF", "12.345.678/0001-99"},
                            {"AUDESP_NUMERO", "12345678000199"}});
        // For the foreign supplier the bidder line shows "E|AR99887", which is INSMF "ar-99 887"
        // upper-cased with the hyphen and blank removed, not AUDESP_NUMERO.
        db.linha("DESFOR", {{"CODIF", 11},
                            {"NOME", "FOREIGN SA"},
                            {"CODTIP", "01"},
                            {"ESTRANGEIRO", "S"},
                            {"INSMF", "ar-99 887"},
                            {"AUDESP_NUMERO", "EX99887"}});
        db.linha("DESFOR", {{"CODIF", 12},
                            {"NOME", "JOSÉ DA SILVA"},
                            {"CODTIP", "02"},
                            {"INSMF", "123.456.789-09"},
                            {"AUDESP_NUMERO", "12345678909"}});
        // No document number: its bidder line has an empty document, and LCE05 is logged.
        db.linha("DESFOR", {{"CODIF", 13}, {"NOME", "SEM DOCUMENTO"}, {"CODTIP", "01"}});
    }

    // An item of a procurement with its product, quotation link, the
    // procurement's session 1 and a judgment status row: for the whole
    // procurement (status "P"), its lot ("L") or the item ("I").
    void item(int numlic, int item, const QVariant& lote, int ficha, const QString& elemento, char status)
    {
        // The product code joins procurement and item, e.g. "P4.1".
        const QString cadpro = QStringLiteral("P%1.%2").arg(numlic).arg(item);
        db.linha("CADEST", {{"CADPRO", cadpro}, {"DISC1", "PRODUTO"}});
        db.linha("CADPROLIC", {{"NUMLIC", numlic},
                               {"ITEM", item},
                               {"LOTELIC", lote},
                               {"CADPRO", cadpro},
                               {"FICHA", ficha},
                               {"ELEMENTO", elemento}});
        db.linha("CADPROLIC_DETALHE", {{"NUMLIC", numlic}, {"ITEM_CADPROLIC", item}, {"CADPRO", cadpro}});
        // The session row is added only for a procurement's first item, so later items reuse
        // session 1.
        if (valor(QStringLiteral("select count(*) from CADLIC_SESSAO where NUMLIC = %1").arg(numlic)) == "0")
            db.linha("CADLIC_SESSAO", {{"NUMLIC", numlic}, {"SESSAO", 1}});
        if (status == 'I')
            db.linha("CADPRO_STATUS", {{"NUMLIC", numlic}, {"SESSAO", 1}, {"ITEM", item}});
        else if (status == 'L')
            db.linha("CADPRO_STATUS", {{"NUMLIC", numlic}, {"SESSAO", 1}, {"LOTELIC", lote}});
        else if (valor(QStringLiteral("select count(*) from CADPRO_STATUS where NUMLIC = %1").arg(numlic)) ==
                 "0")
            db.linha("CADPRO_STATUS", {{"NUMLIC", numlic}, {"SESSAO", 1}});
    }
    void licitante(int numlic, int codif, const char* status, const QVariant& identificacao = {},
                   const QVariant& tipoEmpresa = {}, const QVariant& preferencia = {})
    {
        // Each bidder gets session 1. A null identification, company type or preference stays null
        // in PROLICS.
        db.linha("PROLICS", {{"NUMLIC", numlic},
                             {"SESSAO", 1},
                             {"CODIF", codif},
                             {"STATUS", status},
                             {"IDENTIFIC", identificacao},
                             {"TIPO_EMPRESA", tipoEmpresa},
                             {"USA_PREFERENCIA", preferencia}});
    }

    // 1: an invitation judged by item, with a committee, a description
    // that holds a "|" and a line break, the chamada publica legal ground.
    void convite()
    {
        // The description comes out as "REFORMA   ESCOLA  CENTRO": "|", CR and LF each become a
        // blank. VALOR "1234.50" is written as 1234,50, and ESPECIETCE 4 gives CNV.
        licitacao(1, {{"ESPECIETCE", 4},
                      {"DISCR", "REFORMA | ESCOLA\r\nCENTRO"},
                      {"DISCR7", "MENOR PRECO"},
                      {"OBRA", "N"},
                      {"VALOR", "1234.50"},
                      {"DTHOM", QDate(2017, 3, 20)},
                      {"DTADJ", QDate(2017, 3, 15)},
                      {"ARTIGO_INCISO", "Chamada Publica - Lei Federal 11.947/2009"}});
        db.linha("COMISSAO", {{"CODCOMISS", 3}, {"DATA", QDate(2017, 1, 2)}, {"TIPO", "P"}});
        db.linha("LICITCOMISS", {{"NUMLIC", 1}, {"CODCOMISS", 3}});
    }
    // 2: a works dispensation with two winners, closed.
    void dispensa()
    {
        // ESPECIETCE 10 gives PRD, and the ground's text maps to A24II in the line. The closing
        // event with phase HAB gives "OSE|HAB".
        licitacao(2, {{"ESPECIETCE", 10},
                      {"OBRA", "S"},
                      {"VALOR", "100"},
                      {"ARTIGO_INCISO", "A24II(Art. 24, inc. II, da Lei n\u00BA 8.666/93)"}});
        evento("L", 2, "ENC", QDate(2017, 5, 1), "HOM - HOMOLOGAÇÃO", "HAB");
        db.linha("CADPRO_FINAL",
                 {{"NUMLIC", 2}, {"ULT_SESSAO", 1}, {"CODIF", 12}, {"ITEMP", 1}, {"SUBEM", 1}});
        db.linha("CADPRO_FINAL",
                 {{"NUMLIC", 2}, {"ULT_SESSAO", 1}, {"CODIF", 10}, {"ITEMP", 2}, {"SUBEM", 1}});
    }
    // 4: an electronic auction judged globally, in the adjudication phase.
    void pregaoGlobal()
    {
        // ESPECIETCE 8 gives PRE. "MENOR PRECO GLOBAL" still gives MPR, and VALOR1 appears near
        // the end as 999,99.
        licitacao(4, {{"ESPECIETCE", 8},
                      {"DISCR7", "MENOR PRECO GLOBAL"},
                      {"VALOR", "50"},
                      {"VALOR1", "999.99"},
                      {"COMP", "1"}});
        evento("L", 4, "EFI", QDate(2017, 6, 1), "ADJ - ADJUDICAÇÃO", "ADH");
    }
};

TEST_F(Licitacoes, ProcurementLines)
{
    convite();
    dispensa();
    pregaoGlobal();
    // Procurement 1 has no items and still shows I, while this item without a lot gives G.
    item(4, 1, {}, 0, "30", 'P');  // an item without lot: level G
    so({"LICITACAO"});
    gera();

    EXPECT_EQ(detalhes("LICITACAO.txt"),
              (QStringList{
                  // 1-14, 15-18, 19-28, 29-32, 33, 34-37, 38-41, 42, 43-45, 46-49, 50-53, 54-55, 56-57
                  "1|2017|CNV|3|2017|P|000001|17|CSE|INT|MPR|I||LT|"
                  "N||N||"
                  "||||||||||"
                  "N||||"
                  "REFORMA   ESCOLA  CENTRO|"
                  "|14|1|11947/09|"
                  "||||"
                  "1234,50|"
                  "||N|"
                  "10/03/2017|20/03/2017|15/03/2017|S|"
                  "||||"
                  "|N|"
                  "||",
                  "2|2017|PRD||||000002|17|OSE|HAB|NSA|I||LT|"
                  "N||||"
                  "||||||||||"
                  "N||||"
                  "|"
                  "A24II||||"
                  "||||"
                  "100,00|"
                  "||N|"
                  "10/03/2017|||S|"
                  "J|12345678000199|J|12345678000199|"
                  "|N|"
                  "||",
                  "4|2017|PRE||||000004|17|CSE|ADH|MPR|G||LU|"
                  "N||N|N|"
                  "||||||||||"
                  "N|D|||"
                  "|"
                  "||||"
                  "||||"
                  "50,00|"
                  "N||N|"
                  "10/03/2017|||S|"
                  "||||"
                  "999,99|N|"
                  "||",
              }));
    // No errors were logged, so the file's status is Gerado.
    EXPECT_EQ(obs.status[0].estado, Estado::Gerado);
}

TEST_F(Licitacoes, Layout13LineHas55Fields)
{
    dispensa();
    entrada.dataFim = "30/11/2017";
    so({"LICITACAO"});
    gera();
    // Under the November layout, the line drops the last two fields of the December one, here both
    // empty.
    EXPECT_EQ(detalhes("LICITACAO.txt"), QStringList{"2|2017|PRD||||000002|17|OSE|HAB|NSA|I||LT|"
                                                     "N||||"
                                                     "||||||||||"
                                                     "N||||"
                                                     "|"
                                                     "A24II||||"
                                                     "||||"
                                                     "100,00|"
                                                     "||N|"
                                                     "10/03/2017|||S|"
                                                     "J|12345678000199|J|12345678000199|"
                                                     "|N|"});
}

TEST_F(Licitacoes, SelectionRule)
{
    licitacao(1);
    // An earlier-year procurement still goes out while TCERS_PARAM has no LICANO.
    licitacao(2, {{"DATAE", QDate(2016, 12, 1)}});  // an earlier year
    licitacao(3);                                   // events without document type
    db.executa("UPDATE TCERS_EVENTO SET TIPO_DOCUMENTO = '' WHERE NUMLIC = 3");
    licitacao(5, {}, {{"ENVIOU_TCE", "S"}});       // sent
    licitacao(6, {}, {{"ENVIOU_TCE", "X"}});       // released to be sent again
    licitacao(7, {{"EMPRESA", 2}});                // another entity
    licitacao(8, {{"DATAE", QDate(2018, 1, 5)}});  // after the end date
    so({"LICITACAO"});
    // The first field of each line is the procurement number.
    const auto numeros = [&] {
        QStringList r;
        for (const QString& l : detalhes("LICITACAO.txt"))
            r << l.section('|', 0, 0);
        return r;
    };
    gera();
    // 3 is left out for lacking document types, 5 as already sent, 7 as another entity's and 8 as
    // after the end date. The mark "X" lets 6 go out again.
    EXPECT_EQ(numeros(), (QStringList{"1", "2", "6"}));

    // With LICANO 2017, the 2016 procurement 2 is left out.
    db.executa("INSERT INTO TCERS_PARAM (LICANO) VALUES ('2017')");
    obs = ObservadorGravador();
    gera();
    EXPECT_EQ(numeros(), (QStringList{"1", "6"}));
}

TEST_F(Licitacoes, DeliveryMarksTheClosedAndTheNextRunLeavesThemOut)
{
    convite();
    dispensa();  // closed in May
    gera();
    EXPECT_EQ(detalhes("LICITACAO.txt").size(), 2);
    // After the first run, the closed dispensation is marked "S" with the date 2017-12-31, so the
    // second run leaves it out. Procurement 1 is not closed and goes out again.
    EXPECT_EQ(valor("select ENVIOU_TCE || ' ' || DTENVIO_TCE from CADLICITACAO where NLICITACAO = 2"),
              "S 2017-12-31");

    obs = ObservadorGravador();
    gera();
    const QStringList l = detalhes("LICITACAO.txt");
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].startsWith("1|2017|CNV|"));
}

TEST_F(Licitacoes, BidderLines)
{
    convite();
    item(1, 1, {}, 0, "30", 'I');
    // "NÃO CONVIDADO E PARTICIPANTE" gives NCP, and the preference "S" ends the line.
    licitante(1, 10, "A", "NÃO CONVIDADO E PARTICIPANTE", "ME", "S");
    licitante(1, 11, "I");
    licitacao(4, {{"ESPECIETCE", 7}, {"DISCR7", "GLOBAL"}});  // auction of goods, global judgment
    item(4, 1, {}, 0, "30", 'P');
    licitante(4, 12, "A", "CONVIDADO E PARTICIPANTE", "EPP", "N");
    licitante(4, 13, "D");
    // The dispensation's bidder gives no line.
    dispensa();  // no bidders file for dispensations
    item(2, 1, {}, 0, "30", 'I');
    licitante(2, 10, "A");
    so({"LICITANTE"});
    gera();

    QStringList l = detalhes("LICITANTE.txt");
    std::sort(l.begin(), l.end());
    EXPECT_EQ(l, (QStringList{
                     "1|2017|CNV|E|AR99887|||CEP||N",
                     "1|2017|CNV|J|12345678000199|||NCP||S",
                     "4|2017|MAI|F|12345678909|||CEP|H|",
                     "4|2017|MAI|J||||CEP|D|",
                 }));
    // Supplier 13 still gets a line with an empty document, and its error sets the status to
    // ComErro.
    EXPECT_EQ(errosLog(),
              QStringList{"LCE05 LICITANTE FORNECEDOR: 13, NOME: SEM DOCUMENTO: Número de Documento do "
                          "Licitante não Informado."});
    EXPECT_EQ(obs.status[0].estado, Estado::ComErro);
}

TEST_F(Licitacoes, AllocationLines)
{
    // The link group "001" and code "040" appear together as 1040. CATEGORIA, GRUPO and MODALIDADE
    // followed by the element give 339030.
    db.linha("DESDIS", {{"FICHA", 100},
                        {"EMPRESA", 1},
                        {"PROJATIV", "2001"},
                        {"FONCODIGO", "0001"},
                        {"VINGRUPO", "001"},
                        {"VINCODIGO", "040"},
                        {"CATEGORIA", "3"},
                        {"GRUPO", "3"},
                        {"MODALIDADE", "90"}});
    // Without PROJATIV, lines of this allocation have an empty project field, and LDT04 is logged
    // once for procurement 1.
    db.linha("DESDIS", {{"FICHA", 101},
                        {"EMPRESA", 1},
                        {"FONCODIGO", "0002"},
                        {"VINGRUPO", "002"},
                        {"VINCODIGO", "050"},
                        {"CATEGORIA", "3"},
                        {"GRUPO", "3"},
                        {"MODALIDADE", "90"}});
    convite();  // judged by item
    // Items 2 and 3 share allocation 101 but differ in element, so they give two lines: 339039 and
    // 339036.
    item(1, 1, {}, 100, "30", 'I');
    item(1, 2, {}, 101, "39", 'I');
    item(1, 3, {}, 101, "36", 'I');
    licitacao(4, {{"ESPECIETCE", 7}, {"DISCR7", "GLOBAL"}, {"COMP", "1"}});  // global, whole procurement
    item(4, 1, {}, 100, "30", 'P');
    // COMP "3" gives no allocation lines for procurement 5.
    licitacao(5, {{"ESPECIETCE", 7}, {"DISCR7", "GLOBAL"}, {"COMP", "3"}});  // finished, no contract running
    item(5, 1, {}, 100, "30", 'P');
    licitacao(6, {{"ESPECIETCE", 7}, {"DISCR7", "GLOBAL"}});  // status per lot
    // Element "39.01" ends as 339039.
    item(6, 1, "1", 100, "39.01", 'L');                       // dots dropped
    so({"DOTACAO_LIC"});
    gera();

    EXPECT_EQ(detalhes("DOTACAO_LIC.txt"), (QStringList{
                                               "1|2017|CNV|2001|1040|339030",
                                               "4|2017|MAI|2001|1040|339030",
                                               "1|2017|CNV||2050|339036",
                                               "1|2017|CNV||2050|339039",
                                               "6|2017|MAI|2001|1040|339039",
                                           }));
    EXPECT_EQ(errosLog(),
              QStringList{"LDT04 DOTACAO_LIC LICITAÇÃO: 000001/17: Projeto Atividade não informado."});

    // Resources by source.
    db.executa("INSERT INTO TCERS_PARAM (SIAPC) VALUES ('F')");
    obs = ObservadorGravador();
    gera();
    EXPECT_EQ(detalhes("DOTACAO_LIC.txt").value(0), "1|2017|CNV|2001|0001|339030");
}

}  // namespace
