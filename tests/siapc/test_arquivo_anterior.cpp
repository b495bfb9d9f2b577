// Reading a PAD file of an earlier year brought by hand into the folder of
// auxiliary files: what is copied and what is reported, file by file.

#include "siapc/arquivo_anterior.h"

#include "base/erro.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

namespace {

// Lines of a 10-character layout whose every field is never blank.
constexpr LeiauteAnterior kLeiaute{10, 10};
// Thirty-eight digits and then 80 'N's, 118 characters, far longer than the 10-character layout.
// The cases expect such a first line to be taken as a header, neither copied nor reported. Its
// year digits read 2016, one year before the "2017" that le and leMemoria pass by default. The
// refused header near the end of the first test carries 2017 in the same places.
const QByteArray kCabecalho = "12345678000190010120163112201631122016" + QByteArray(80, 'N');

// What one read hands to its two callbacks, kept in call order so a case can compare whole lists.
struct Lido {
    QStringList linhas;
    QStringList problemas;  // "code@line"
    // One text per problem, in the same order as problemas, so index i of both lists is the same
    // report.
    QStringList descricoes;
};

// Each test gets a fresh QTemporaryDir, so files written by grava never carry over into another
// test. le reads through the folder search, and leMemoria reads through a device; the first test
// expects both to give the same lines and problems.
class ArquivoAnteriorTeste : public ::testing::Test {
protected:
    // Writes bytes under nome inside pasta, replacing any file already there. A failed ASSERT_TRUE
    // only returns from grava; the calling test goes on.
    void grava(const QString& nome, const QByteArray& bytes)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Writes the bytes as ORGAO.TXT and finds that file through localiza, the same way the folder
    // search is used. It then records every copied line and every reported problem. If localiza
    // finds nothing, the failure is recorded and an empty Lido is returned, so the caller's
    // comparisons still run and fail visibly.
    Lido le(const QByteArray& bytes, const QString& ano = QStringLiteral("2017"),
            const LeiauteAnterior& leiaute = kLeiaute)
    {
        grava(QStringLiteral("ORGAO.TXT"), bytes);
        Lido r;
        const auto a = ArquivoAnterior::localiza(pasta.path(), QStringLiteral("ORGAO.TXT"));
        if (!a) {
            ADD_FAILURE() << "not found";
            return r;
        }
        a->le(
            leiaute, ano, [&](const QString& l) { r.linhas << l; },
            [&](const ArquivoAnterior::Problema& p) {
                r.problemas << QString::fromLatin1(p.codigo) + QLatin1Char('@') + QString::number(p.linha);
                r.descricoes << p.descricao;
            });
        return r;
    }

    // The same bytes read from memory, through the device form.
    static Lido leMemoria(const QByteArray& bytes, const QString& ano = QStringLiteral("2017"),
                          const LeiauteAnterior& leiaute = kLeiaute)
    {
        // gtest allows ASSERT_* only in functions returning void, which is why this helper
        // returning Lido uses EXPECT_TRUE.
        QBuffer b;
        b.setData(bytes);
        EXPECT_TRUE(b.open(QIODevice::ReadOnly));
        Lido r;
        // leNumeradas takes any open device plus a name used in messages. Its line callback gets a
        // second qint64 argument, ignored here.
        ArquivoAnterior::leNumeradas(
            b, QStringLiteral("memória"), leiaute, ano, [&](const QString& l, qint64) { r.linhas << l; },
            [&](const ArquivoAnterior::Problema& p) {
                r.problemas << QString::fromLatin1(p.codigo) + QLatin1Char('@') + QString::number(p.linha);
                r.descricoes << p.descricao;
            });
        return r;
    }

    QTemporaryDir pasta;
};

// A device that hands over its bytes until it is rewound, and fails every
// read after that.
class FalhaAoRelerTeste : public QIODevice {
public:
    // With Unbuffered, each read goes straight to readData, so the failure after a rewind cannot
    // be hidden by bytes QIODevice buffered earlier.
    explicit FalhaAoRelerTeste(QByteArray dados) : dados_(std::move(dados)) { open(ReadOnly | Unbuffered); }
    // Not sequential, so pos and seek are meaningful and a reader can go back to the start.
    bool isSequential() const override { return false; }
    qint64 size() const override { return dados_.size(); }
    bool seek(qint64 posicao) override
    {
        // Once any seek to position 0 happens, relida_ stays true; seeks elsewhere leave it
        // unchanged.
        relida_ = relida_ || posicao == 0;
        return QIODevice::seek(posicao);
    }

protected:
    qint64 readData(char* destino, qint64 maximo) override
    {
        // After the rewind, every read returns -1 and sets the error string that the ErroArquivo
        // text is expected to end with.
        if (relida_) {
            setErrorString(QStringLiteral("falha simulada"));
            return -1;
        }
        // Copies no more than what remains past pos(); at the end n is 0, which QIODevice takes as
        // end of data.
        const qint64 n = std::min(maximo, dados_.size() - pos());
        std::memcpy(destino, dados_.constData() + pos(), static_cast<size_t>(n));
        return n;
    }
    // Writes are refused; the device is only read.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dados_;
    bool relida_ = false;
};

// Each case runs twice, once from a file and once from memory, and both runs must give the same
// lines and problems.
TEST_F(ArquivoAnteriorTeste, CopiesSoundLinesAndReportsEveryOtherCaseWithItsLine)
{
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QStringList linhas;
        QStringList problemas;
    };
    // The trailer is "FINALIZADOR" followed by a ten-digit count of detail lines: two lines give
    // 0000000002, and none give 0000000000. "Windows-1252 text" decodes \xc3 as Ã and \xda as Ú,
    // making exactly 10 characters. In "not text", the explicit size 19 keeps the embedded NULs in
    // the QByteArray. That case expects no lines even though its first line is sound, so the whole
    // file is judged before anything is copied.
    const Caso casos[] = {
        {"header, CR LF, trailer",
         kCabecalho + "\r\nAAAAAAAAAA\r\nBBBBBBBBBB\r\nFINALIZADOR0000000002",
         {"AAAAAAAAAA", "BBBBBBBBBB"},
         {}},
        {"LF line ends, trailer with a line break",
         kCabecalho + "\nAAAAAAAAAA\nBBBBBBBBBB\nFINALIZADOR0000000002\n",
         {"AAAAAAAAAA", "BBBBBBBBBB"},
         {}},
        {"no header, no trailer: every line is a detail",
         "AAAAAAAAAA\r\nBBBBBBBBBB",
         {"AAAAAAAAAA", "BBBBBBBBBB"},
         {}},
        {"header and trailer only", kCabecalho + "\r\nFINALIZADOR0000000000", {}, {}},
        {"header with its blanks cut by an editor",
         kCabecalho.left(40) + "\r\nAAAAAAAAAA",
         {"AAAAAAAAAA"},
         {}},
        {"FINALIZADOR inside a detail line is data",
         "AFINALIZAD\r\nFINALIZADOR0000000001",
         {"AFINALIZAD"},
         {}},
        {"blank lines are skipped",
         "\r\nAAAAAAAAAA\r\n\r\nBBBBBBBBBB\r\n\r\n",
         {"AAAAAAAAAA", "BBBBBBBBBB"},
         {}},
        {"Windows-1252 text",
         "ORG\xc3O SA\xda"
         "D\r\n",
         {QStringLiteral("ORGÃO SAÚD")},
         {}},
        {"short line: reported, not copied",
         "AAAAAAAAAA\r\nBBBB\r\nCCCCCCCCCC",
         {"AAAAAAAAAA", "CCCCCCCCCC"},
         {"ANT_07@2"}},
        {"long line padded with blanks: cut", "AAAAAAAAAA    \r\n", {"AAAAAAAAAA"}, {}},
        {"long line with more data: reported, not copied",
         "AAAAAAAAAAXX\r\nBBBBBBBBBB",
         {"BBBBBBBBBB"},
         {"ANT_07@1"}},
        {"trailer count differs: lines copied, reported",
         "AAAAAAAAAA\r\nFINALIZADOR0000000005",
         {"AAAAAAAAAA"},
         {"ANT_05@2"}},
        {"trailer without its count", "AAAAAAAAAA\r\nFINALIZADOR", {"AAAAAAAAAA"}, {"ANT_04@2"}},
        {"lines after the trailer: reported, not copied",
         "AAAAAAAAAA\r\nFINALIZADOR0000000001\r\nBBBBBBBBBB\r\nCCCCCCCCCC",
         {"AAAAAAAAAA"},
         {"ANT_03@3", "ANT_03@4"}},
        {"control characters in a line", "AAAA\tAAAAA\r\nBBBBBBBBBB", {"BBBBBBBBBB"}, {"ANT_06@1"}},
        {"a lone CR inside a line", "AAAA\rAAAAA\nBBBBBBBBBB", {"BBBBBBBBBB"}, {"ANT_06@1"}},
        {"not text: nothing copied", QByteArray("AAAAAAAAAA\r\nPK\x03\x04\0\0\x14", 19), {}, {"ANT_01@0"}},
        {"empty file", "", {}, {"ANT_08@0"}},
        {"only line breaks", "\r\n\r\n", {}, {"ANT_08@0"}},
        {"header of the year being generated: nothing copied",
         "12345678000190010120173112201731122017\r\nAAAAAAAAAA",
         {},
         {"ANT_02@1"}},
    };
    // SCOPED_TRACE attaches the case name to any failure inside this iteration.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Lido r = le(c.bytes);
        EXPECT_EQ(r.linhas, c.linhas);
        EXPECT_EQ(r.problemas, c.problemas);
        const Lido m = leMemoria(c.bytes);
        EXPECT_EQ(m.linhas, c.linhas);
        EXPECT_EQ(m.problemas, c.problemas);
    }
}

// A layout whose last four characters are a text field that may be blank:
// an editor that strips trailing blanks leaves at least six characters.
TEST_F(ArquivoAnteriorTeste, ALineShortOnlyByTrailingTextIsReadAsPaddedWithBlanks)
{
    // A line of 6 to 10 characters is expected padded with blanks to 10: "BBBBBB" becomes "BBBBBB
    // " and "CCCCCCTE" becomes "CCCCCCTE  ". kLeiaute, with both values 10, leaves no room for
    // padding.
    constexpr LeiauteAnterior kComTexto{10, 6};
    // The expected text for the 5-character "BBBBB" of the third case.
    const QString curta = QStringLiteral(
        "Linha com 5 caracteres, o leiaute tem 10 (no mínimo 6 quando o fim da "
        "linha é branco); não foi copiada.");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QStringList linhas;
        QStringList problemas;
        QStringList descricoes;
    };
    const Caso casos[] = {
        {"whole lines, and lines stripped down to the minimum or to within the text",
         kCabecalho + "\r\nAAAAAATEXT\r\nBBBBBB\r\nCCCCCCTE\nDDDDDDT  \r\nFINALIZADOR0000000004",
         {"AAAAAATEXT", "BBBBBB    ", "CCCCCCTE  ", "DDDDDDT   "},
         {},
         {}},
        {"a Windows-1252 character before the stripped blanks",
         "ORG\xc3OSA\r\n",
         {QStringLiteral("ORGÃOSA   ")},
         {},
         {}},
        {"shorter than the minimum: part of a field that is never blank is missing",
         "AAAAAATEXT\r\nBBBBB\r\nCCCCCC",
         {"AAAAAATEXT", "CCCCCC    "},
         {"ANT_07@2"},
         {curta}},
        {"what the reader refuses stays refused",
         "AAAAAA\tX\r\nBBBBBBTEXTXX\r\nCCCCCC\r\nFINALIZADOR0000000003\r\nDDDDDD",
         {"CCCCCC    "},
         {"ANT_06@1", "ANT_07@2", "ANT_03@5"},
         {QStringLiteral("Linha com caracteres de controle (não é texto); não foi copiada."),
          QStringLiteral("Linha com 12 caracteres, o leiaute tem 10; não foi copiada."),
          QStringLiteral("Linha depois do FINALIZADOR; não foi copiada.")}},
        {"not text: nothing copied", QByteArray("AAAAAA\r\nBB\0", 11), {}, {"ANT_01@0"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both readings of a case go through the same checks; the initializer list holds copies of
        // both results.
        for (const Lido& r : {le(c.bytes, QStringLiteral("2017"), kComTexto),
                              leMemoria(c.bytes, QStringLiteral("2017"), kComTexto)}) {
            EXPECT_EQ(r.linhas, c.linhas);
            EXPECT_EQ(r.problemas, c.problemas);
            // An empty descricoes means the case leaves the problem texts unchecked.
            if (!c.descricoes.isEmpty()) {
                EXPECT_EQ(r.descricoes, c.descricoes);
            }
        }
    }
}

// The expected empty list shows that no line reaches the callback before the rewind. The error
// text joins the name passed to leNumeradas with the device's error string.
TEST_F(ArquivoAnteriorTeste, ADeviceThatFailsMidwayIsAReadErrorNamingItsOrigin)
{
    FalhaAoRelerTeste dispositivo("AAAAAAAAAA\r\nBBBBBBBBBB\r\n");
    QStringList linhas;
    try {
        ArquivoAnterior::leNumeradas(
            dispositivo, QStringLiteral("ORGAO.TXT"), kLeiaute, QStringLiteral("2017"),
            [&](const QString& l, qint64) { linhas << l; }, [](const ArquivoAnterior::Problema&) {});
        ADD_FAILURE() << "no error";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Erro lendo ORGAO.TXT: falha simulada"));
    }
    EXPECT_EQ(linhas, QStringList());
}

TEST_F(ArquivoAnteriorTeste, FindsTheFileWhateverItsLetterCaseOnlyInsideTheFolder)
{
    // Returns the found path relative to the folder, or "(none)", so the expectations read as file
    // names.
    const auto acha = [&](const QString& p, const QString& nome) {
        const auto a = ArquivoAnterior::localiza(p, nome);
        return a ? QDir(p).relativeFilePath(a->caminho()) : QStringLiteral("(none)");
    };
    EXPECT_EQ(acha(pasta.path(), "RUBRICA.TXT"), "(none)");
    grava("rubrica.txt", "x");
    // A lower-case file is found for an upper-case request.
    EXPECT_EQ(acha(pasta.path(), "RUBRICA.TXT"), "rubrica.txt");
    grava("RUBRICA.TXT", "x");
    // When both spellings exist, the exact one is chosen.
    EXPECT_EQ(acha(pasta.path(), "RUBRICA.TXT"), "RUBRICA.TXT");  // the exact name wins
    // A trailing slash on the folder and a mixed-case request still resolve to the exact-case
    // file.
    EXPECT_EQ(acha(pasta.path() + "/", "Rubrica.Txt"), "RUBRICA.TXT");

    // Not a folder of that name, not another folder, not a link leading out.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("ORGAO.TXT"));
    // A directory named ORGAO.TXT is not taken as the file.
    EXPECT_EQ(acha(pasta.path(), "ORGAO.TXT"), "(none)");
    QTemporaryDir fora;
    QFile alvo(fora.filePath("FUNCAO.TXT"));
    ASSERT_TRUE(alvo.open(QIODevice::WriteOnly));
    alvo.close();
    // A link inside the folder pointing at a file outside it.
    ASSERT_TRUE(QFile::link(alvo.fileName(), pasta.filePath("FUNCAO.TXT")));
    EXPECT_EQ(acha(pasta.path(), "FUNCAO.TXT"), "(none)");
    // A name that climbs out with "../" into the other temporary folder is refused as well.
    EXPECT_EQ(acha(pasta.path(), "../" + QFileInfo(fora.path()).fileName() + "/FUNCAO.TXT"), "(none)");
    // An empty folder path and a missing folder both give nothing.
    EXPECT_FALSE(ArquivoAnterior::localiza(QString(), "FUNCAO.TXT"));
    EXPECT_FALSE(ArquivoAnterior::localiza(pasta.filePath("falta"), "RUBRICA.TXT"));
}

}  // namespace
