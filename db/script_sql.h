#pragma once

#include <QString>
#include <QStringList>

class Conexao;

// Splits an SQL script into statements: ";" ends a statement unless a
// "SET TERM" changed the terminator (procedure and trigger bodies); comments
// and quoted texts are respected. SET TERM lines themselves are not returned.
QStringList DivideScript(const QString& script);

// Runs every statement of the script, each committed on its own (DDL must be
// committed before the next statement can use what it created).
void ExecutaScript(Conexao& conexao, const QString& script);
