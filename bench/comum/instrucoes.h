#pragma once

#include "db/conexao.h"

#include <QList>
#include <QString>
#include <QVariantList>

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
