#pragma once

#include <QStringList>

// True when the arguments are for the command line: a command, --help,
// --version or an unknown option (answered with the usage). Without
// arguments, or with only Qt's own options such as -style, the window opens.
bool EhLinhaComando(int argc, char** argv);

// Runs the headless command of the arguments (the program's name first);
// answers the process exit status.
int ExecutaLinhaComando(const QStringList& argumentos);
