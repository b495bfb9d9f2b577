#pragma once

#include <QStringList>

struct ConfigConexao;

// The suite's database as a customer may really have it: the same tables,
// views and procedure under the same names, other column types. Amounts in
// NUMERIC(18,4) or DOUBLE PRECISION, text in UTF8 (in a WIN1252 database),
// names and full-width codes blank-padded in CHAR, a few integer codes in
// NUMERIC(15,0). The table of types is at the top of the source.

// The suite's scripts with those types, and the same as one script (for
// BancoTeste, which keeps a template of each schema).
QStringList ScriptsOutrosTipos();
QString DdlOutrosTipos();

// Copies every row of every table of destino, an empty database, from the
// table of the same name of origem, column by column by name. With origem a
// database of the suite's own schema and destino one of DdlOutrosTipos, both
// hold the same data.
void CopiaLinhas(const ConfigConexao& origem, const ConfigConexao& destino);

// Appends texts with characters that Windows-1252 lacks (arrows, math signs,
// a character outside the Basic Multilingual Plane) to a few texts that reach
// the files of both systems: into outros, a database of DdlOutrosTipos, as
// they are; into referencia, of the suite's own schema, as the output writes
// them, each such character a "?". Files written from the two are then the
// same bytes.
void SemeiaForaDoWindows1252(const ConfigConexao& referencia, const ConfigConexao& outros);
