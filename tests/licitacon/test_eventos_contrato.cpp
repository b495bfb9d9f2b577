// The contract event, document and amendment files: EVENTO_CON,
// DOCUMENTO_CON, ALTERACAO.

#include "tests/licitacon/licitacon_teste.h"

#include <algorithm>

namespace {

// Tests the contract files EVENTO_CON, DOCUMENTO_CON and ALTERACAO. The EventosContrato fixture
// creates supplier 10, contract 0001/17 on procurement 1, and contract 0003/17 on court-side
// record 30. alteracoes() adds seven additive terms and three apostilles to 0001/17, each as a
// TCERS_EVENTO row paired with its term row by CONTRATO, TERMO and DTLAN, plus one term event
// without its term row. ordenadas sorts a copy of a list so that line order does not matter in a
// comparison.
QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

class EventosContrato : public LicitaconTeste {
protected:
    EventosContrato()
    {
        db.linha("DESFOR", {{"CODIF", 10}, {"NOME", "ACME LTDA"}, {"CODTIP", "01"}});
        licitacao(1);
        contrato("0001/17", 1, {{"CODIF", 10}});  // its signature: event 2, sequence 3
        // A contract on a court-side record alone (process 000045/17).
        db.linha("CADLICITACAO", {{"NLICITACAO", 30},
                                  {"NUMLIC", 999},
                                  {"EMPRESA", 1},
                                  {"PROCLIC", "000045/17"},
                                  {"ESPECIETCE", 10}});
        contrato("0003/17", 30, {{"CODIF", 10}, {"PROCLIC", "000045/17"}});  // event 3, sequence 4
    }
    // A contract event of sequence sq with its term (TERMO, DTLAN).
    void eventoTermo(int codevento, int sq, const char* contrato, const char* tipoEvento, const char* termo,
                     const QDate& lancamento)
    {
        db.linha("TCERS_EVENTO", {{"CODEVENTO", codevento},
                                  {"TIPO", "C"},
                                  {"CONTRATO", contrato},
                                  {"TIPO_EVENTO", tipoEvento},
                                  {"TIPO_DOCUMENTO", tipoEvento},
                                  {"DT_EVENTO", lancamento},
                                  {"SQ_EVENTO", sq},
                                  {"TERMO", termo},
                                  {"DTLAN", lancamento}});
    }
    void aditamento(int codevento, const char* termo, const char* tipo, const QVariant& valor,
                    const QVariant& abertura = QDate(2017, 10, 1),
                    const QVariant& encerramento = QDate(2018, 3, 31))
    {
        // The day comes from the code: event 11 falls on 12/10/2017. The sequence is code × 10, so
        // 110. Both show in the event line "110|TAD|12/10/2017", where the term "1/2017" is
        // written as "12017".
        const QDate lancamento(2017, 10, codevento % 28 + 1);
        eventoTermo(codevento, codevento * 10, "0001/17", "TAD - TERMO ADITIVO", termo, lancamento);
        db.linha("CONTRATOSADITAMENTO", {{"CONTRATO", "0001/17"},
                                         {"TERMO", termo},
                                         {"DTLAN", lancamento},
                                         {"DATAABERTURA", abertura},
                                         {"DATAENCERRAMENTO", encerramento},
                                         {"TIPOHIST", tipo},
                                         {"VALOR", valor}});
    }
    void apostila(int codevento, const char* termo, const char* descricao, const QVariant& valor)
    {
        // Apostilles fall in November, so event 21 gives 22/11/2017 and sequence 210.
        const QDate lancamento(2017, 11, codevento % 28 + 1);
        eventoTermo(codevento, codevento * 10, "0001/17", "APO - APOSTILA", termo, lancamento);
        db.linha("CONTRATOSAPOSTILAMENTO", {{"CONTRATO", "0001/17"},
                                            {"TERMO", termo},
                                            {"DTLAN", lancamento},
                                            {"DATAENCERRAMENTO", QDate(2018, 1, 31)},
                                            {"DESCRICAO", descricao},
                                            {"VALOR", valor}});
    }
    void alteracoes()
    {
        // A positive increase becomes ACA, with "1500.5" written as 1500,50 in the increase
        // column.
        aditamento(11, "1/2017", "Acréscimo", "1500.5");
        // A reduction becomes RVS, with its value in the next column and without the sign: "-200"
        // gives 200,00.
        aditamento(12, "2/2017", "Diminuição", "-200");
        // Economic balance becomes REF with its text. A positive value goes in the increase column
        // and "-300" in the reduction column.
        aditamento(13, "3/2017", "Equilíbrio Ec. Fin.", "300");
        aditamento(14, "4/2017", "Equilíbrio Ec. Fin.", "-300");
        // An extension becomes PPC with the day count from start to end: 2019-01-01 to 2019-12-31
        // is 364.
        aditamento(15, "5/2017", "Prorrogação", QVariant(), QDate(2019, 1, 1), QDate(2019, 12, 31));
        aditamento(16, "6/2017", "Prorrogação", QVariant(), QVariant(), QDate(2019, 12, 31));
        // A type not in these kinds becomes OUT with the type as text. The CRLF is removed without
        // a space, giving "Reajustede preços".
        aditamento(17, "7/2017", "Reajuste\r\nde preços", "0");
        // Apostilles map the same way: 50 gives ACA and -20 gives RVS. With no value, the
        // description "Troca do fiscal" goes out as OUT.
        apostila(21, "1/2017", "Reajuste anual", "50");
        apostila(22, "2/2017", "Supressão", "-20");
        apostila(23, "3/2017", "Troca do fiscal", QVariant());
        // A term event without its term: in neither file.
        eventoTermo(24, 240, "0001/17", "TAD - TERMO ADITIVO", "9/2017", QDate(2017, 12, 1));
    }
};

TEST_F(EventosContrato, AmendmentLinesOfEveryKind)
{
    alteracoes();
    so({"ALTERACAO"});
    gera();
    // The contract code "0001/17" is split into number "0001" and year "2017".
    const QString f = "1|2017|CNV|0001|2017|C|";
    EXPECT_EQ(detalhes("ALTERACAO.txt"), (QStringList{
                                             f + "210|ACA|||50,00||||||||||",
                                             f + "220|RVS||||20,00|||||||||",
                                             f + "230|OUT|Troca do fiscal||||||||||||",
                                             f + "110|ACA|||1500,50||||||||||",
                                             f + "120|RVS||||200,00|||||||||",
                                             f + "130|REF|||300,00||||||Equilíbrio Ec. Fin.||||",
                                             f + "140|REF||||300,00|||||Equilíbrio Ec. Fin.||||",
                                             f + "150|PPC||364|||||||||||",
                                             // Without its start date an extension has no day count.
                                             f + "160|PPC|||||||||||||",
                                             f + "170|OUT|Reajustede preços||||||||||||",
                                         }));
    // With a November end date, the line has four fields fewer at its end.
    entrada.dataFim = "30/11/2017";
    obs = ObservadorGravador();
    gera();
    EXPECT_EQ(detalhes("ALTERACAO.txt").value(0), f + "210|ACA|||50,00||||||");
}

TEST_F(EventosContrato, EventLines)
{
    alteracoes();
    so({"EVENTO_CON"});
    gera();
    const QString f = "1|2017|CNV|0001|2017|C|";
    // Both sides are sorted because line order is not what is under test. Event 24, whose term row
    // is missing, must not appear.
    EXPECT_EQ(ordenadas(detalhes("EVENTO_CON.txt")),
              ordenadas({
                  f + "110|TAD|12/10/2017|M||12017||",
                  f + "120|TAD|13/10/2017|M||22017||",
                  f + "130|TAD|14/10/2017|M||32017||",
                  f + "140|TAD|15/10/2017|M||42017||",
                  f + "150|TAD|16/10/2017|M||52017||",
                  f + "160|TAD|17/10/2017|M||62017||",
                  f + "170|TAD|18/10/2017|M||72017||",
                  f + "210|APO|22/11/2017|M||12017||",
                  f + "220|APO|23/11/2017|M||22017||",
                  f + "230|APO|24/11/2017|M||32017||",
                  f + "3|ASS|01/04/2017|M||||",
                  // The process number 000045 of the court-side record as 45.
                  "45|2017|PRD|0003|2017|C|4|ASS|01/04/2017|M||||",
              }));
    EXPECT_TRUE(errosLog().isEmpty());
}

TEST_F(EventosContrato, DocumentLinesAndCopies)
{
    // Both documents belong to event 2, the signature of sequence 3. Its document lines carry
    // "EDL" where the event line says ASS.
    db.linha("TCERS_DOCUMENTO", {{"CODEVENTO", 2},
                                 {"TITULO", "CONTRATO"},
                                 {"ARQDIGITAL", QByteArray("%PDF-C1")},
                                 {"TPARQDIGITAL", "pdf"}});
    db.linha("TCERS_DOCUMENTO", {{"CODEVENTO", 2},
                                 {"TITULO", "ANEXO"},
                                 {"ARQDIGITAL", QByteArray("%PDF-C2")},
                                 {"TPARQDIGITAL", "PDF"}});
    // A term whose document may be missing: blank, no copy.
    eventoTermo(30, 31, "0001/17", "TAD - TERMO ADITIVO", "1/2017", QDate(2017, 10, 2));
    db.linha("TCERS_DOCUMENTO",
             {{"CODEVENTO", 30}, {"ARQDIGITAL", QByteArray(" ")}, {"TPARQDIGITAL", "pdf"}});
    // Any other event's document is copied even empty.
    eventoTermo(32, 33, "0001/17", "PUB - PUBLICACAO", "", QDate(2017, 4, 5));
    // No ARQDIGITAL at all: this event is not a term, so an empty file is still copied.
    db.linha("TCERS_DOCUMENTO", {{"CODEVENTO", 32}, {"TPARQDIGITAL", "txt"}});
    // A contract code that names a drive and folders.
    contrato("C:\\tmp\\x", 1, {{"CODIF", 10}});  // event 4, sequence 5
    db.linha("TCERS_DOCUMENTO",
             {{"CODEVENTO", 4}, {"ARQDIGITAL", QByteArray("hostil")}, {"TPARQDIGITAL", "pdf"}});
    so({"DOCUMENTO_CON"});
    gera();
    // "PDF" sorts before "pdf" by byte value, so the ANEXO (%PDF-C2) gets the plain name and the
    // CONTRATO gets "_2". Event 30's blank document keeps its name, _31.pdf, but has no copy.
    EXPECT_EQ(ordenadas(detalhes("DOCUMENTO_CON.txt")),
              ordenadas({
                  // Two documents of one event, in order of file type: the later
                  // one gets "_2".
                  "1|2017|CNV|0001|2017|C|3|EDL|Contrato_0001_17_3.PDF",
                  "1|2017|CNV|0001|2017|C|3|EDL|Contrato_0001_17_3_2.pdf",
                  "1|2017|CNV|0001|2017|C|31|TAD|Contrato_0001_17_31.pdf",
                  "1|2017|CNV|0001|2017|C|33|PUB|Contrato_0001_17_33.txt",
                  "1|2017|CNV|C:\\t|2017|C|5|EDL|Contrato_C__tmp_x_5.pdf",
                  // A contract event without documents: no name.
                  "45|2017|PRD|0003|2017|C|4|EDL|",
              }));
    // The files are in byte order: "_3.PDF" comes before "_33.txt", which comes before "_3_2.pdf",
    // since "." < "3" < "_".
    EXPECT_EQ(arquivosNaSaida(),
              (QStringList{"Contrato_0001_17_3.PDF", "Contrato_0001_17_33.txt", "Contrato_0001_17_3_2.pdf",
                           "Contrato_C__tmp_x_5.pdf", "DOCUMENTO_CON.txt"}));
    EXPECT_EQ(bytes("Contrato_C__tmp_x_5.pdf"), "hostil");
    EXPECT_EQ(bytes("Contrato_0001_17_33.txt"), "");
    EXPECT_EQ(bytes("Contrato_0001_17_3.PDF"), "%PDF-C2");
    EXPECT_EQ(bytes("Contrato_0001_17_3_2.pdf"), "%PDF-C1");
}

}  // namespace
