#pragma once

#include <QStringList>

// ror-ar licitacon: the LICITACON generation without a window. argumentos
// are the words after "licitacon". Exit status: 0 generated, 1 generated with
// logged errors, 2 nothing to export, 3 stopped by an input check or a
// cancellation, 4 a database or file error (also when the sent marks could
// not be written).
int ComandoLicitacon(const QStringList& argumentos);

extern const char* const kAjudaLicitacon;
