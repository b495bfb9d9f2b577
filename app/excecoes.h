#pragma once

#include <QString>
#include <stdexcept>

// A file that could not be created, written or replaced.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The silent stop of a run the user cancelled (or that a writer abandoned
// after telling why); the driver turns it into its own message.
class OperacaoCancelada : public std::runtime_error {
public:
    OperacaoCancelada() : std::runtime_error("operation cancelled") {}
};
