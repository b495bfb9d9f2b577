#pragma once

#include <QString>
#include <stdexcept>

// Base of the program's own errors: each carries the text shown to the user,
// so one handler can present any of them.
class ErroRor : public std::runtime_error {
public:
    explicit ErroRor(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// A file that could not be created, written or replaced.
class ErroArquivo : public ErroRor {
public:
    using ErroRor::ErroRor;
};

// The silent stop of a run the user cancelled (or that a writer abandoned
// after telling why); the driver turns it into its own message. Not an
// ErroRor, so that no handler of errors takes it for one.
class OperacaoCancelada : public std::runtime_error {
public:
    OperacaoCancelada() : std::runtime_error("operation cancelled") {}
};
