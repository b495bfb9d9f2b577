#pragma once

#include <QStringList>

// "ror-ar demo --pasta DIR [--ano AAAA] [--escala N] [--semente N]
// [--substituir]": creates the demo municipality's databases and KLAV.INI in
// DIR; --help shows the usage. The arguments are
// the words after "demo". Answers 0 on success, 3 for bad options, 4 when a
// database or file could not be made.
int ComandoDemo(const QStringList& argumentos);
