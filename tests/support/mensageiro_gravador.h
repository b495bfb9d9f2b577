#pragma once

#include "base/mensageiro.h"

#include <QList>

// Keeps every message instead of showing it.
class MensageiroGravador : public Mensageiro {
public:
    struct Msg {
        Icone icone;
        QString titulo;
        QString texto;
    };
    void mensagem(Icone icone, const QString& titulo, const QString& texto) override
    {
        mensagens.append({icone, titulo, texto});
    }
    QList<Msg> mensagens;
};
