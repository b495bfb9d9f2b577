#pragma once

#include <QString>
#include <functional>
#include <optional>

class EscritaPAD;
class QIODevice;
struct ContextoSiapc;

// A PAD file of an earlier year that the user brings by hand into the folder
// of auxiliary files (last December's files, or older registries). It was
// written by another program or another installation, may have crossed an
// editor or a mail program, and arrives in any letter case, with CR LF or LF
// line ends, with or without its header and trailer. The reader hands over
// only the detail lines it can vouch for, each exactly of the layout's width,
// and reports everything else with its line number; it never guesses a
// missing code or amount (only trailing blanks, see below).
//
// Decisions on what arrives:
// - the header (first line: 14-digit CNPJ, "0101" + year, two dates) is
//   optional; when it is dated this year or later the file is not of an
//   earlier year and nothing of it is copied;
// - the trailer is only a line that begins with "FINALIZADOR"; it is
//   optional; a count that differs from the detail lines read is reported
//   (the lines are still copied), and lines after it are reported, not copied;
// - a line shorter than the width whose missing part lies in the layout's
//   trailing text fields (see LeiauteAnterior) is read as if padded with
//   blanks: an editor that strips trailing blanks shortens a line exactly so;
//   a line that misses more (part of a code, an amount or a constant, which
//   are never blank) was cut, not stripped, and is reported, not copied;
// - a longer line is cut when the excess is only blanks (editors pad),
//   otherwise reported, not copied;
// - a line with control characters is reported, not copied; a file with NUL
//   bytes is not text and nothing of it is copied; blank lines are skipped;
// - an empty file (no line at all) is reported.
// The layout of an earlier year's file as the reader needs it: the width of
// its detail lines, and the end of the last field that is never blank (a
// code or an amount written as digits, a constant). The fields after that
// one are text that may be blank, so a line of at least minima characters
// lost nothing but blanks. The layout says this, not the reader: the reader
// knows no field, and one number per layout is all that stripping trailing
// blanks can touch. A layout whose last field is never blank has minima ==
// largura.
struct LeiauteAnterior {
    int largura;
    int minima;
};

class ArquivoAnterior {
public:
    struct Problema {
        const char* codigo;  // for the error log, e.g. "ANT_03"
        qint64 linha;        // line number in the file; 0: the file as a whole
        QString descricao;   // what is wrong, for the error log
    };
    using RecebeLinha = std::function<void(const QString& linha)>;
    // The same with the line's number in the file, for readers that check
    // the fields of a line and report what they find by its line.
    using RecebeLinhaNumerada = std::function<void(const QString& linha, qint64 numero)>;
    using RecebeProblema = std::function<void(const Problema& problema)>;

    // The regular file named nome directly inside pasta, letter case ignored
    // (the exact name wins when several differ only by case). Nothing outside
    // pasta is looked at: no sub-folder, no link. None when pasta is empty.
    static std::optional<ArquivoAnterior> localiza(const QString& pasta, const QString& nome);

    const QString& caminho() const { return caminho_; }
    QString nome() const;  // as it stands in the folder

    // Reads the file: every sound detail line, decoded from Windows-1252 and
    // exactly leiaute.largura characters long, goes to linha in file order;
    // each problem to problema. anoAtual ("2017") is the year being
    // generated. Answers the lines handed over. ErroArquivo when the file
    // cannot be read.
    qint64 le(const LeiauteAnterior& leiaute, const QString& anoAtual, const RecebeLinha& linha,
              const RecebeProblema& problema) const;
    qint64 leNumeradas(const LeiauteAnterior& leiaute, const QString& anoAtual,
                       const RecebeLinhaNumerada& linha, const RecebeProblema& problema) const;

    // The same reading from an open, seekable device (the file, or bytes in
    // memory); origem names it in the ErroArquivo messages.
    static qint64 leNumeradas(QIODevice& dispositivo, const QString& origem, const LeiauteAnterior& leiaute,
                              const QString& anoAtual, const RecebeLinhaNumerada& linha,
                              const RecebeProblema& problema);

private:
    explicit ArquivoAnterior(QString caminho) : caminho_(std::move(caminho)) {}
    QString caminho_;
};

// For SIAPC writers. The auxiliary file nome the writer needs; when it is not
// in the folder: the "Erro" box "Arquivo <nome> não encontrado no diretório
// dos Arquivos Auxiliares!" and the run cancelled (OperacaoCancelada).
ArquivoAnterior ExigeArquivoAnterior(const ContextoSiapc& c, EscritaPAD& e, const QString& nome);

// Reads arquivo (see ArquivoAnterior::le) into linha, each problem into the
// run's error log (kind: the file's name, id: its line). A file that cannot
// be read: the box "Erro ao importar arquivo." and the run cancelled.
qint64 ImportaArquivoAnterior(const ContextoSiapc& c, EscritaPAD& e, const ArquivoAnterior& arquivo,
                              const LeiauteAnterior& leiaute, const ArquivoAnterior::RecebeLinha& linha);

// As ImportaArquivoAnterior, for writers that read fields of each line
// (amounts, dates, signs): verifica gets the line, its number and a function
// that logs a problem of that line the same way as the reader's own (same
// kind and solution, id "LINHA n", within the same limit of rows).
using VerificaLinhaAnterior =
    std::function<void(const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema)>;
qint64 ImportaArquivoAnteriorVerificando(const ContextoSiapc& c, EscritaPAD& e,
                                         const ArquivoAnterior& arquivo, const LeiauteAnterior& leiaute,
                                         const VerificaLinhaAnterior& verifica);
