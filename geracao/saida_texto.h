#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringEncoder>
#include <memory>

// Text written in Windows-1252 through a buffer into a device. A character
// Windows-1252 cannot hold is written as "?", one for each character (a
// character outside the basic plane included). Line breaks are counted as they
// pass, so the frame knows the file's line count without reading it back.
class SaidaTexto {
public:
    explicit SaidaTexto(QIODevice& dispositivo, QString nome = {});
    SaidaTexto(const SaidaTexto&) = delete;
    SaidaTexto& operator=(const SaidaTexto&) = delete;

    void escreve(const QString& texto);
    void escreveBytes(const QByteArray& bytes);  // already encoded
    void descarrega();                           // ErroArquivo when the device refuses
    // Line breaks written, plus a last unterminated line.
    qint64 linhas() const { return quebras_ + (ultimoSemQuebra_ ? 1 : 0); }

private:
    void anexado(qsizetype inicio);

    QIODevice& dispositivo_;
    QString nome_;
    QStringEncoder encoder_;
    QByteArray buffer_;
    qint64 quebras_ = 0;
    bool ultimoSemQuebra_ = false;
};

// Where a generated file goes. The frame asks for one per file, writes into
// its device and calls conclui() once the file is complete; a destination
// dropped without conclui() leaves nothing under the file's name.
class Destino {
public:
    virtual ~Destino() = default;
    virtual QIODevice& dispositivo() = 0;
    virtual void conclui() = 0;  // ErroArquivo when it cannot be completed
    virtual QString caminho() const = 0;
    virtual qint64 tamanho() const = 0;
};

// A file of the output folder, written into a temporary file beside its final
// name and moved into place by conclui(): a run that fails half-way never
// leaves a truncated file under the final name. An existing file is replaced
// (also when it is read-only).
std::unique_ptr<Destino> DestinoArquivo(const QString& caminho);
