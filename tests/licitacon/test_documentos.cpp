// The procurement event and document files (EVENTO_LIC, DOCUMENTO_LIC) and
// the copies of attached documents into the output folder.

#include "base/erro.h"
#include "licitacon/documentos_lc.h"
#include "tests/licitacon/licitacon_teste.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

// Tests the DOCUMENTO_LIC and EVENTO_LIC files and the copying of attached documents.
// NomeArquivoSeguro and NomesDocumentos are checked on their own first. The Documentos fixture
// then fills the test database with two suppliers, procurement 5 with events, documents and an
// appeal, and procurement 8 of another entity. Each fixture test selects the file with so(), runs
// gera() and compares what detalhes(), bytes() or the output folder hold. Runs that change the end
// date reset obs before calling gera() again.
TEST(NomeDocumento, EveryPathPieceOfADatabaseNameBecomesAnUnderscore)
{
    // From these cases, each "/", "\", ":", "|", "*", "?", CR and LF becomes one "_", and each
    // ".." becomes one "_" as well, as does a name that is a lone dot. So
    // "Licitacao_5_3.pdf/../../x" becomes "Licitacao_5_3.pdf" followed by five underscores, one
    // each for "/", "..", "/", "..", "/", and then "x". "$" and dots inside a name are kept.
    const std::pair<const char*, const char*> casos[] = {
        {"Licitacao_5_3.pdf", "Licitacao_5_3.pdf"},
        {"Licitacao_5_3.pdf/../../x", "Licitacao_5_3.pdf_____x"},
        {"Contrato_0001\\17_2.pdf", "Contrato_0001_17_2.pdf"},
        {"..\\..\\Windows\\x.pdf", "____Windows_x.pdf"},
        {"C:\\x.pdf", "C__x.pdf"},
        {"/etc/passwd", "_etc_passwd"},
        {"\\\\servidor\\c$\\x", "__servidor_c$_x"},
        {"a|b\r\n.pdf", "a_b__.pdf"},
        {"x.p*d?f", "x.p_d_f"},
        {"..", "_"},
        {"...", "_."},
        {".", "_"},
        {"", ""},
    };
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(NomeArquivoSeguro(QString::fromUtf8(nome)), QString::fromUtf8(esperado)) << nome;
}

TEST(NomeDocumento, ALaterDocumentOfTheSameNameGetsANumberBeforeItsExtension)
{
    // reserva cleans a name and then numbers it against earlier names without regard to case.
    // "X.PDF" clashes with "x.pdf", and "X_2.PDF" clashes with the reserved "x_2.pdf", so it gets
    // _3. The second "x.pdf" skips _2 and _3 and gets _4. "a/b.pdf" is cleaned to "a_b.pdf" before
    // it is reserved, so the later "a_b.pdf" becomes "a_b_2.pdf".
    NomesDocumentos nomes;
    QStringList r;
    for (const char* n :
         {"x_2.pdf", "x.pdf", "X.PDF", "x.pdf", "semextensao", "SEMEXTENSAO", "", "a/b.pdf", "a_b.pdf"})
        r << nomes.reserva(QString::fromLatin1(n));
    EXPECT_EQ(r, (QStringList{"x_2.pdf", "x.pdf", "X_3.PDF", "x_4.pdf", "semextensao", "SEMEXTENSAO_2", "",
                              "a_b.pdf", "a_b_2.pdf"}));
}

class Documentos : public LicitaconTeste {
protected:
    Documentos()
    {
        // CODTIP "01" shows up as "J" and "02" as "F" in the document lines, and AUDESP_NUMERO is
        // written as stored, dots included.
        db.linha(
            "DESFOR",
            {{"CODIF", 10}, {"NOME", "ACME LTDA"}, {"CODTIP", "01"}, {"AUDESP_NUMERO", "12345678000199"}});
        db.linha("DESFOR", {{"CODIF", 12},
                            {"NOME", "JOSÉ DA SILVA"},
                            {"CODTIP", "02"},
                            {"AUDESP_NUMERO", "123.456.789-09"}});
        // Procurement 5 (an invitation): its opening event (code 1, sequence 2)
        // without phase, a judgment event (3) with four proposals and an
        // appeal (4) whose document's file type tries to leave the folder.
        licitacao(5);
        evento("L", 5, "JUL - JULGAMENTO", QDate(2017, 4, 10), "PRO - PROPOSTA", "ADJ - ADJUDICACAO");
        // Event code 2 is the judgment event. Its sequence 3 names the copies "Licitacao_5_3", and
        // the file type keeps its case, so "PDF" gives ".PDF".
        documento(2, "PROPOSTA A", "%PDF-A", "pdf", 10);
        documento(2, "PROPOSTA B", "%PDF-B", "PDF", 12);
        // With no file type, the line gets no name and no copy is written.
        documento(2, "PROPOSTA C", "sem tipo", QVariant());
        // Content of blanks and line breaks still takes a name, Licitacao_5_3_3.pdf, but no file
        // is written.
        documento(2, "PROPOSTA D", QByteArray(" \r\n\t"), "pdf");
        evento("L", 5, "REC - RECURSO", QDate(2017, 5, 2), "ATA - ATA", "REC - RECURSO");
        // The appeal's supplier, 12, and its date, 20/05/2017, reach the appeal's EVENTO_LIC line.
        db.linha("RECURSO_INTERPOSICAO_LIC", {{"NUMLIC", 5},
                                              {"SESSAO", 1},
                                              {"COD_RECURSO", 1},
                                              {"CODIF", 12},
                                              {"RESULTADO", "Desprovido"},
                                              {"DT_RECURSO", QDate(2017, 5, 20)}});
        // This document is tied to the appeal through NUMLIC, SESSAO and COD_RECURSO. Joined, its
        // name is "Licitacao_5_4.../../x". Cleaning turns the "..." into "_." and the following
        // "/", "..", "/" into "___", which gives "Licitacao_5_4_.___x".
        db.linha("TCERS_DOCUMENTO", {{"CODEVENTO", 3},
                                     {"TITULO", "ATA"},
                                     {"VEICPUB", "Internet"},
                                     {"NUMLIC", 5},
                                     {"SESSAO", 1},
                                     {"COD_RECURSO", 1},
                                     {"ARQDIGITAL", QByteArray("ata")},
                                     {"TPARQDIGITAL", "../../x"}});
        // A placeholder event type: no event line.
        evento("L", 5, "___", QDate(2017, 5, 3), "ATA - ATA", "REC - RECURSO");
        // Another entity's procurement: nothing of it.
        licitacao(8, {{"EMPRESA", 2}});
        evento("L", 8, "JUL - JULGAMENTO", QDate(2017, 4, 10), "PRO - PROPOSTA", "ADJ - ADJUDICACAO");
        // proximoEvento_ - 1 is the code of the event just created, so this document belongs to
        // procurement 8. It must appear nowhere.
        documento(proximoEvento_ - 1, "OUTRA", "%PDF-8", "pdf");
    }
    // A QString content is stored as Latin-1 bytes, so ARQDIGITAL always receives a byte array or
    // the value as passed. A null codif leaves the document without a supplier.
    void documento(int codevento, const char* titulo, const QVariant& conteudo, const QVariant& tipo,
                   const QVariant& codif = {})
    {
        db.linha("TCERS_DOCUMENTO", {{"CODEVENTO", codevento},
                                     {"TITULO", titulo},
                                     {"CODIF", codif},
                                     {"ARQDIGITAL", conteudo.typeId() == QMetaType::QString
                                                        ? QVariant(conteudo.toString().toLatin1())
                                                        : conteudo},
                                     {"TPARQDIGITAL", tipo}});
    }
};

TEST_F(Documentos, EventLinesByLayout)
{
    so({"EVENTO_LIC"});
    gera();
    // The judgment line appears four times, once for each of its four documents. The "___" event
    // and procurement 8 give no line.
    const QStringList dezembro{
        "5|2017|CNV|2||ABE|01/03/2017|||P|||D||",
        "5|2017|CNV|3|ADJ|JUL|10/04/2017|||P|||D||",
        "5|2017|CNV|3|ADJ|JUL|10/04/2017|||P|||D||",
        "5|2017|CNV|3|ADJ|JUL|10/04/2017|||P|||D||",
        "5|2017|CNV|3|ADJ|JUL|10/04/2017|||P|||D||",
        "5|2017|CNV|4|REC|REC|02/05/2017|I||F|123.456.789-09|20/05/2017|I||",
    };
    EXPECT_EQ(detalhes("EVENTO_LIC.txt"), dezembro);

    // With a November end date, each line loses its last two characters.
    entrada.dataFim = "30/11/2017";
    obs = ObservadorGravador();
    gera();
    QStringList novembro;
    for (const QString& l : dezembro)
        novembro << l.chopped(2);
    EXPECT_EQ(detalhes("EVENTO_LIC.txt"), novembro);
}

TEST_F(Documentos, DocumentLinesAndCopies)
{
    // The output folder inside another: nothing may reach the outer one.
    ASSERT_TRUE(QDir(saida.path()).mkdir("saida"));
    // Nesting the output folder lets the test check that no name written from the database escapes
    // into the outer temporary folder.
    entrada.caminho = saida.filePath("saida");
    so({"DOCUMENTO_LIC"});
    gera();
    const QDir pasta(saida.filePath("saida"));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"saida"});
    QFile f(pasta.filePath("DOCUMENTO_LIC.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last piece is the empty text after the final CRLF. removeFirst drops the line that comes
    // before the details.
    QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
    l.removeFirst();
    l.removeLast();  // after the last line break
    EXPECT_EQ(l, (QStringList{
                     // Two proposals of one event: the later one gets "_2".
                     "5|2017|CNV|PRO|Licitacao_5_3.pdf|ADJ|3|J|12345678000199",
                     "5|2017|CNV|PRO|Licitacao_5_3_2.PDF|ADJ|3|F|123.456.789-09",
                     // Content without file type: no copy, no name.
                     "5|2017|CNV|PRO||ADJ|3|P|",
                     // Blank content: its name, no copy.
                     "5|2017|CNV|PRO|Licitacao_5_3_3.pdf|ADJ|3|P|",
                     "5|2017|CNV|ATA|Licitacao_5_4_.___x|REC|4||",
                 }));
    // Only three copies are expected: the document without a type and the blank one leave no file.
    // Hidden makes any dot-named file show up too.
    EXPECT_EQ(pasta.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"DOCUMENTO_LIC.txt", "Licitacao_5_3.pdf", "Licitacao_5_3_2.PDF",
                           "Licitacao_5_4_.___x"}));
    const auto conteudo = [&](const char* nome) {
        QFile d(pasta.filePath(QString::fromLatin1(nome)));
        // A missing file yields "(missing)", so the comparison fails with a readable value.
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray("(missing)");
    };
    EXPECT_EQ(conteudo("Licitacao_5_3.pdf"), "%PDF-A");
    EXPECT_EQ(conteudo("Licitacao_5_3_2.PDF"), "%PDF-B");
    EXPECT_EQ(conteudo("Licitacao_5_4_.___x"), "ata");
}

TEST_F(Documentos, ALargeDocumentIsCopiedWhole)
{
    // 24 MiB filled 32 bits at a time with a fixed seed, so every run gets the same content.
    QByteArray grande(24 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator gerador(16);
    gerador.fillRange(reinterpret_cast<quint32*>(grande.data()), grande.size() / 4);
    evento("L", 5, "HOM - HOMOLOGACAO", QDate(2017, 6, 1), "HOM - HOMOLOGACAO", "HOM - HOMOLOGACAO");
    documento(proximoEvento_ - 1, "HOMOLOGACAO", grande, "pdf");
    so({"DOCUMENTO_LIC"});
    gera();
    // value(5) is the sixth line, after the fixture's five documents. The new event's sequence, 8,
    // names the copy.
    EXPECT_EQ(detalhes("DOCUMENTO_LIC.txt").value(5), "5|2017|CNV|HOM|Licitacao_5_8.pdf|HOM|8||");
    // EXPECT_TRUE keeps gtest from printing two 24 MiB arrays on failure.
    EXPECT_TRUE(bytes("Licitacao_5_8.pdf") == grande);
}

TEST_F(Documentos, ADocumentThatCannotBeWrittenEndsTheRun)
{
    // A folder in the way of the document's name.
    ASSERT_TRUE(QDir(saida.path()).mkdir("Licitacao_5_3.pdf"));
    so({"DOCUMENTO_LIC"});
    EXPECT_THROW(gera(), ErroArquivo);
}

}  // namespace
