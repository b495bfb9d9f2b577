// The headless LICITACON command end to end, on a fresh demo municipality.

#include "cli/comando_licitacon.h"
#include "licitacon/itens_licitacon.h"
#include "schema/demo/demo.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// Reads a file as Windows-1252 and splits it on CRLF, dropping the empty piece left after a final
// CRLF; a missing file gives an empty list, which the later ASSERT_GT on the size turns into a
// failure rather than a crash.
QStringList linhas(const QTemporaryDir& pasta, const char* arquivo)
{
    QFile f(pasta.filePath(QString::fromLatin1(arquivo)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder d("windows-1252");
    QStringList l = QString(d.decode(f.readAll())).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Runs the command with its printed report captured into saida, so that a failed expectation can
// show what the command said; returns the command's exit code unchanged.
int executa(const QStringList& args, std::string& saida)
{
    testing::internal::CaptureStdout();
    const int r = ComandoLicitacon(args);
    saida = testing::internal::GetCapturedStdout();
    return r;
}

TEST(LicitaconNaDemo, DefaultEntityDeliversCleanAndFaultyEntityShowsItsChecks)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    qputenv("KLAV_DIR", pasta.path().toUtf8());

    // The pension fund keeps the rows that fail the checks.
    QTemporaryDir falhas;
    std::string texto;
    // Entity 3 must end with exit code 1, and its report must name every listed check code
    // together with the file it belongs to.
    EXPECT_EQ(executa({"--fim", "31/12/2017", "--entidade", "3", "--saida", falhas.path()}, texto), 1);
    for (const char* codigo : {"LIC01 LICITACAO", "LIC02 LICITACAO", "LCE05 LICITANTE", "CTR01 CONTRATO",
                               "DTC07 DOTACAO_CON", "ICON08 ITEM_CON"})
        EXPECT_NE(texto.find(codigo), std::string::npos) << codigo << " in\n" << texto;

    QTemporaryDir saida;
    EXPECT_EQ(executa({"--fim", "31/12/2017", "--entidade", "1", "--saida", saida.path()}, texto), 0)
        << texto;
    // One text file per written item; every other file is a document a
    // line announces, and every name announced is there.
    std::set<QString> esperados;
    // Only items that have a writer produce a text file; the rest add no name.
    for (const ItemLicitacon& item : ItensLicitacon())
        if (item.escritor)
            esperados.insert(QString::fromLatin1(item.arquivo));
    // The zero-based field, counted by '|', that holds a document's file name in each line after
    // the header; lines with that field empty announce no file.
    const std::pair<const char*, int> documentos[] = {
        {"COMISSAO.txt", 6}, {"DOCUMENTO_LIC.txt", 4}, {"DOCUMENTO_CON.txt", 8}};
    for (const auto& [arquivo, campo] : documentos) {
        const QStringList l = linhas(saida, arquivo);
        for (qsizetype i = 1; i < l.size(); ++i)
            if (const QString nome = l[i].section(QLatin1Char('|'), campo, campo); !nome.isEmpty())
                esperados.insert(nome);
    }
    // Hidden is included so that a stray dot file also shows up as an unexpected file.
    const QStringList presentes = QDir(saida.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(std::set<QString>(presentes.begin(), presentes.end()), esperados) << texto;

    // Every file: the header counts its lines, no field broke a line.
    const std::pair<const char*, qsizetype> separadores[] = {
        {"LICITACAO.txt", 57},       {"CONTRATO.txt", 23},     {"DOTACAO_CON.txt", 8},
        {"RESPONSAVEL_CON.txt", 13}, {"LOTE_CON.txt", 7},      {"DOTACAO_LIC.txt", 5},
        {"PESSOAS.txt", 19},         {"COMISSAO.txt", 6},      {"MEMCOMISSAO.txt", 14},
        {"EVENTO_LIC.txt", 14},      {"DOCUMENTO_LIC.txt", 8}, {"EVENTO_CON.txt", 13},
        {"DOCUMENTO_CON.txt", 8},    {"ALTERACAO.txt", 20},    {"LOTE.txt", 14},
        {"ITEM.txt", 30},            {"PROPOSTA.txt", 11},     {"LOTE_PROP.txt", 12},
        {"ITEM_PROP.txt", 16}};
    // The header's last field must equal the total line count with the header itself: a header and
    // three detail lines give l.size() 4 and a header ending in "|4". Each detail line must hold
    // exactly n separators, so a field with an embedded CRLF would split a line and fail here.
    for (const auto& [arquivo, n] : separadores) {
        const QStringList l = linhas(saida, arquivo);
        // ASSERT stops the test, because a missing file would otherwise pass the header check
        // vacuously.
        ASSERT_GT(l.size(), 1) << arquivo;
        EXPECT_TRUE(l.first().endsWith(QLatin1Char('|') + QString::number(l.size()))) << arquivo;
        for (qsizetype i = 1; i < l.size(); ++i)
            ASSERT_EQ(l[i].count(QLatin1Char('|')), n)
                << arquivo << " line " << i << ": " << l[i].toStdString();
    }
    const QStringList lic = linhas(saida, "LICITACAO.txt");
    std::set<QString> modalidades;
    for (qsizetype i = 1; i < lic.size(); ++i)
        modalidades.insert(lic[i].section(QLatin1Char('|'), 2, 2));
    // Field 2 of LICITACAO lines must take 20 distinct values across the demo's procurements.
    EXPECT_EQ(modalidades.size(), 20u);

    // The delivery marked the closed procurements: a second one leaves them out.
    QTemporaryDir segunda;
    // A second run of the same entity into a fresh folder must still succeed, with fewer LICITACAO
    // lines than the first but more than the header alone.
    EXPECT_EQ(executa({"--fim", "31/12/2017", "--entidade", "1", "--saida", segunda.path()}, texto), 0)
        << texto;
    const QStringList depois = linhas(segunda, "LICITACAO.txt");
    EXPECT_LT(depois.size(), lic.size());
    EXPECT_GT(depois.size(), 1);
    qunsetenv("KLAV_DIR");
}

}  // namespace
