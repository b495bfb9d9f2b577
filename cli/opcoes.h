#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>

// What the headless generation commands read alike. Each answers false after
// writing to err why the command line is refused.

// --help or -h among the arguments: the command's help is written to out.
bool PedeAjuda(const QStringList& argumentos, const char* ajuda, QTextStream& out);

// "--name value" pairs into the named texts; an unknown option, or one
// without its value, is refused. `dadas` receives the options given.
bool LeOpcoesComValor(const QStringList& argumentos, const std::map<QString, QString*>& destinos,
                      const QString& comando, QTextStream& err, QSet<QString>* dadas = nullptr);

// Exactly one of --entidade and --grupo, a whole number within the range of
// the database's INTEGER columns (a larger one would only come back as an
// arithmetic overflow).
bool ConfereEntidadeOuGrupo(const QString& entidade, const QString& grupo, QTextStream& err);

// An existing output folder; its absolute path in `caminho`.
bool ConferePastaSaida(const QString& saida, QString& caminho, QTextStream& err);
