/*
 * Writes a text file in Windows-1252 through a byte buffer into a QSaveFile. The constructor
 * removes any file already under the name and opens the temporary one. escreve encodes each piece
 * of text, counts its line breaks and flushes whenever the buffer reaches the threshold. conclui
 * flushes the rest, fixes the line count and commits. The destructor discards the temporary file
 * when conclui never committed it.
 */
#include "siapc/arquivo_pad.h"

#include "app/excecoes.h"

#include <QDir>

namespace {
constexpr qsizetype kTamanhoBuffer = 1 << 16;
}

SaidaTexto::SaidaTexto(const QString& caminho)
    : caminho_(caminho), arquivo_(caminho), encoder_("windows-1252")
{
    // Replacing a file must also work where the old one is read-only.
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw ErroArquivo(
            QStringLiteral("Não foi possível excluir o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
    if (!arquivo_.open(QIODevice::WriteOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), arquivo_.errorString()));
    // One call to escreve may push the buffer past kTamanhoBuffer before it is flushed, so room
    // beyond the threshold is reserved.
    buffer_.reserve(kTamanhoBuffer + 4096);
}

SaidaTexto::~SaidaTexto()
{
    // commit closes the file, so it is still open only when conclui was not reached or failed
    // before committing; cancelWriting then drops the temporary file and leaves the final name
    // untouched.
    if (arquivo_.isOpen())
        arquivo_.cancelWriting();
}

void SaidaTexto::escreve(const QString& texto)
{
    if (texto.isEmpty())
        return;
    bool ascii = true;
    for (const QChar c : texto) {
        // Below 0x80, Latin-1 and Windows-1252 give the same bytes, so pure ASCII text skips the
        // encoder.
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    const qsizetype inicio = buffer_.size();
    if (ascii) {
        buffer_ += texto.toLatin1();
    } else {
        QByteArray b = encoder_.encode(texto);
        // The encoder marks characters outside the code page with SUB.
        b.replace('\x1a', '?');
        buffer_ += b;
    }
    // Only the bytes this call appended are scanned, so each break is counted once even when the
    // buffer holds earlier text.
    for (qsizetype i = inicio; i < buffer_.size(); ++i)
        if (buffer_[i] == '\n')
            ++quebras_;
    ultimoSemQuebra_ = !buffer_.endsWith('\n');
    if (buffer_.size() >= kTamanhoBuffer)
        descarrega();
}

void SaidaTexto::descarrega()
{
    if (buffer_.isEmpty())
        return;
    if (arquivo_.write(buffer_) != buffer_.size())
        throw ErroArquivo(QStringLiteral("Erro gravando o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho_), arquivo_.errorString()));
    buffer_.resize(0);
}

void SaidaTexto::conclui()
{
    descarrega();
    // Example: "A\nB" gives quebras_ 1 and ultimoSemQuebra_ true, so linhas_ is 2; "A\nB\n" gives
    // 2 as well.
    linhas_ = quebras_ + (ultimoSemQuebra_ ? 1 : 0);
    if (!arquivo_.commit())
        throw ErroArquivo(QStringLiteral("Erro gravando o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho_), arquivo_.errorString()));
}
