#pragma once

#include <QString>

// Where the suite's configuration file KLAV.INI and the year's databases and
// data folders are. Every function looks at the file afresh, since other
// modules of the suite may change it while the program runs, but reads it
// from disk only when it has changed since the last reading.

// The program folder, where the shared KLAV.INI lives: KLAV_DIR when set, else
// the executable's folder. Ends with "/".
QString PastaPrograma();

// The folder the configuration file arquivo is to be read from. With
// TERMINAL_SERVICES=S each user keeps a copy in APPDATA/Quorvel/KLAV_8/, made
// from the program folder's file when missing (or when forcaCopia asks for it)
// and never overwritten; when the copy cannot be made, the program folder.
QString PastaConfiguracao(const QString& arquivo, bool forcaCopia);

// A database folder (kinds "B", "BA", "BA<n>": the path the database server
// opens, "host:path" for a remote server) or a data folder on this workstation
// (kinds "D", "DA", "DA<n>") of the year Ano, or of Ano - n (Ano - 1 without
// n); the kind in any case. Ends with a separator: the server's ("/" when
// SO_Servidor is LINUX, else "\") for a remote database, this platform's for
// the rest. An unknown kind gives an empty text. An Ano that is not a number
// is used as written for "B"/"D" and counts as 0 for the earlier years, so the
// folder named does not exist and the connection to it fails.
QString CaminhoBase(const QString& tipo);

struct ParametrosConexao {
    QString banco;
    QString usuario;
    QString senha;
    QString charset;
    QString biblioteca;  // client library; empty lets the connection pick its own
};

// The connection settings of KLAV.INI for the database banco: Usuario_Banco,
// Senha_Banco and CharSet (the suite's standard user, password and WIN1252
// when missing or blank) and DLL. The password is a secret: never log it.
// CharSet is the suite's character set, not the connection's: see
// ConfigConexao.
ParametrosConexao ParametrosKlav(const QString& banco);

// A key of section KLAV of the configuration file.
QString LeKlavIni(const QString& chave, const QString& padrao = {});

// The Ano key of KLAV.INI in the program folder itself, never the per-user copy.
QString AnoIni();

// How many times this process has read a KLAV.INI from disk.
qint64 LeiturasKlavIni();
