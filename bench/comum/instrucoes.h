#pragma once

#include "db/conexao.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// The read statements a writer runs, collected from its connection, saved to
// a file and fetched bare: the baseline a writer is timed against. Only
// statements that read (SELECT, WITH) are kept: a write the writer makes is
// part of its work, not of the fetch.
struct Instrucao {
    QString sql;
    QVariantList parametros;
};

class ColetaInstrucoes {
public:
    explicit ColetaInstrucoes(Conexao& conexao);
    ~ColetaInstrucoes();
    bool salva(const QString& arquivo) const;

private:
    Conexao& conexao_;
    QList<Instrucao> instrucoes_;
};

// Saves statements in the form BuscaInstrucoes reads (what
// ColetaInstrucoes::salva writes).
bool SalvaInstrucoes(const QString& arquivo, const QList<Instrucao>& instrucoes);

// Executes and fetches every statement saved in arquivo, doing nothing per
// row; answers the rows fetched, or -1 when the file cannot be read.
qint64 BuscaInstrucoes(Conexao& conexao, const QString& arquivo);

// The timed modes of a benchmark program around one writer's run: "writer"
// times executa, "list" also collects the statements it runs into arquivo,
// "fetch" times the bare fetch of the list saved in arquivo. executa answers
// the detail lines written, or none when the run was interrupted. Prints
// "<ms> <rows>" and answers the exit status: 0, 2 for an unknown mode, 3 for
// an interrupted run, 4 when the list cannot be saved or read.
int MedeModo(const QString& modo, Conexao& conexao, const QString& arquivo,
             const std::function<std::optional<qint64>()>& executa);
