#pragma once

#include <QStringList>

// True when the arguments name a headless command or ask for help.
bool EhLinhaComando(int argc, char** argv);

// Runs the headless command of the arguments (the program's name first);
// answers the process exit status.
int ExecutaLinhaComando(const QStringList& argumentos);
