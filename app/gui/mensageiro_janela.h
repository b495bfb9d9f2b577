#pragma once

#include "base/mensageiro.h"

class QWidget;

// Messages as modal message boxes, owned by the active window.
class MensageiroJanela : public Mensageiro {
public:
    void mensagem(Icone icone, const QString& titulo, const QString& texto) override;
};
