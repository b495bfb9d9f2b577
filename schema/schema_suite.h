#pragma once

#include <QStringList>

struct ConfigConexao;

// Creates a new database with every table, view and procedure of the suite
// that the program reads or writes. Fails if the file exists.
void CriaBancoSuite(const ConfigConexao& config);

// The scripts that build the schema, in the order they run.
QStringList ScriptsSuite();

// Every object the program's statements rely on: "TABLE", "TABLE.COLUMN",
// "VIEW.COLUMN" or "PROCEDURE NAME".
QStringList ObjetosExigidos();
