#pragma once

#include "geracao/observador.h"

#include <QIcon>

class QProgressBar;

// What the generation windows show of a run, alike in both.

// The state icon of a file in the status list: a coloured disc with a white
// mark (a cross, a tick, three dots, a dash).
QIcon IconeEstado(ObservadorGeracao::Estado estado);

// A progress bar at posicao of maximo, with its percentage; a maximum of 0
// shows an empty bar, and values beyond an int are clamped. The share is
// shown as a whole percentage, rounded.
void MostraProgresso(QProgressBar* barra, qint64 posicao, qint64 maximo);
