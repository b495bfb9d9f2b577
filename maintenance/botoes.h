#pragma once

#include <QPushButton>
#include <QString>

// A button of a maintenance window. Enter in a grid or a field must never
// press a button by itself (save, close, search), so none is ever default.
inline QPushButton* BotaoManutencao(const QString& texto, const QString& nome, QWidget* pai,
                                    int larguraMinima = 0)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (larguraMinima > 0)
        b->setMinimumWidth(larguraMinima);
    return b;
}
