#pragma once

#include <QString>
#include <stdexcept>

// A database error as the server reported it: the first Firebird error code
// of the status vector (e.g. 335544665 for a duplicate key) and the text the
// client library formats for the whole vector. Messages to the user are
// chosen by the code, so it must be kept.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(long codigo, const QString& texto)
        : std::runtime_error(texto.toStdString()), codigo_(codigo), texto_(texto)
    {
    }

    long codigo() const { return codigo_; }
    const QString& texto() const { return texto_; }

private:
    long codigo_;
    QString texto_;
};

// An error of the data-access layer itself, worded as the layer reports it
// ("qrAux: Field 'X' not found", "Dataset not in edit or insert mode"): the
// global handler recognises these texts.
class ErroConjunto : public std::runtime_error {
public:
    explicit ErroConjunto(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};
