#pragma once

#include "verificacao/verificacao.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// ror-ar verificar: the check of a delivery's files before they are sent.
// argumentos are the words after "verificar". Exit status: 0 no error
// (warnings do not count), 1 errors, 3 a bad option, 4 the CSV file could not
// be written.
int ComandoVerificar(const QStringList& argumentos);

extern const char* const kAjudaVerificar;

// Prints a check the same way for every command: the errors, the warnings
// (each after "Aviso: "), the observations, the totals table and a one-line
// summary. True when no error was found (warnings and observations do not
// count).
bool ImprimeVerificacao(const ResultadoVerificacao& r, QTextStream& out);

// The check at the end of a generation run: the files of pasta, printed under
// a heading. True when no error was found.
bool VerificaSaida(const QString& pasta, Sistema sistema, const QString& auxiliar, QTextStream& out);
