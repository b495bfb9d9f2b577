#pragma once

#include <QSet>
#include <QString>

class Campo;

// Copies of the digital files attached to committees, procurement events and
// contract events, written next to the text files under the name their line
// announces. The name comes from database columns (codes, acts, file types),
// so it is made safe before anything is written.

// A database-made name as a plain file name of the output folder: every
// character that separates or may not stand in a Windows file name
// (/ \ : * ? " < > | and control characters) becomes "_", and so does every
// "..", so no drive letter, absolute path or parent step survives. An empty
// name stays empty; a name of dots alone becomes "_".
QString NomeArquivoSeguro(const QString& nome);

// The names one file's documents announce. Two documents that would be
// written under one name (letter case ignored, as the court's and Windows'
// file systems do) would leave one document for both: the first keeps its
// name, each later one gets "_2", "_3"... before its extension.
class NomesDocumentos {
public:
    // The safe, distinct name of the next document; empty for an empty name.
    QString reserva(const QString& nomeDoBanco);

private:
    QSet<QString> usados_;  // lower case
};

// What to do with a document whose content is blank (null, empty or only
// blanks and control characters).
enum class SeVazio { NaoCopia, CopiaMesmoAssim };

// Whether a document's content is blank: null, empty or only blanks and
// control characters. Reads the blob piece by piece and stops at the first
// other byte, so a large document costs one chunk.
bool ConteudoEmBranco(const Campo& coluna);

// Copies the blob of coluna into pasta/nome (nome already safe, not empty):
// streamed to a temporary file in chunks as it arrives from the server, then
// moved into place, so a failed copy never leaves a partial document under
// the announced name. A blank content with SeVazio::NaoCopia writes nothing
// (and leaves any file of that name alone). Answers whether a file was
// written; ErroArquivo when it cannot be.
bool CopiaDocumento(const Campo& coluna, const QString& pasta, const QString& nome, SeVazio seVazio);
