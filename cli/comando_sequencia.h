#pragma once

#include <QStringList>

// ror-ar sequencia: numbers the journal entries of one month and entity for
// the court's journal file, without a window. argumentos are the words after
// "sequencia". Exit status: 0 numbered, 3 refused (a bad option, a ledger or
// journal lock check, another user numbering the entity) or stopped, with
// nothing numbered, 4 a database error.
int ComandoSequencia(const QStringList& argumentos);

extern const char* const kAjudaSequencia;
