#pragma once

#include "db/comando.h"
#include "db/conexao.h"
#include "db/conjunto_cache.h"
#include "db/consulta.h"

#include <QString>

// The data module: the fiscal year's connection and the previous year's, the
// general-purpose query objects, the municipality row, the entity locks and
// the save-edits sequence. One lives for the whole run of the program.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // ErrosGravacao := 0; opens the CADCLI row (the first use of Conexao) and
    // takes the fiscal year from it.
    void DataModuleCreate();

    // Entity locks ("TDO" journal lock TRAVADIARIO, "TRA" general lock TRAVA).
    void LiberaTrava(const QString& tipo, const QString& empresa);
    void RestauraTrava(const QString& tipo, const QString& empresa, const QString& data);

    // Saving edits: post, transaction, apply, commit when nothing failed;
    // otherwise roll back everything and reload the dataset. Answers the
    // failed-row count, also kept in ErrosGravacao.
    int SalvaEdicoes(ConjuntoCache& conjunto);

    ::Conexao Conexao;
    ::Conexao ConexaoAnt;
    Consulta qrAux;
    Comando qrAtualiza;
    ConjuntoCache qrCliente;
    ConjuntoCache CdsEntidade;
    ConjuntoCache cdsCadCli;
    ConjuntoCache CdsTravaEntidade;

    QString AnoExercicio;
    int ErrosGravacao = 0;

private:
    bool posicionaEntidade(const QString& empresa);
};
