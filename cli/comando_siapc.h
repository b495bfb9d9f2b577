#pragma once

#include <QStringList>

// ror-ar siapc: the SIAPC generation without a window. argumentos are the
// words after "siapc". Exit status: 0 generated, 1 generated with logged
// errors, 2 nothing to export, 3 stopped by an input check, the pre-check or
// a cancellation, 4 a database or file error.
int ComandoSiapc(const QStringList& argumentos);

extern const char* const kAjudaSiapc;
