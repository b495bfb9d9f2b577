#pragma once

#include <QString>
#include <stdexcept>

// A typed text that is not a valid date or number, raised by the windows when
// they convert what the user typed.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};
