#pragma once

#include <QString>

// Where the program's message boxes go: a real box in the window, a line on
// the command line, a record in tests. Code below the windows shows messages
// only through this.
class Mensageiro {
public:
    enum class Icone { Informacao, Aviso, Erro };

    virtual ~Mensageiro() = default;
    virtual void mensagem(Icone icone, const QString& titulo, const QString& texto) = 0;
};
