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

    // What a save that the database refused leaves in the dataset: the
    // table's rows again (nothing pending), or every edit still pending with
    // the refused rows marked (ConjuntoCache::erroNaLinha), to be corrected
    // and saved again.
    enum class AposRecusa { Recarrega, MantemEdicoes };

    // Saving edits: post, transaction, apply, commit when nothing failed;
    // otherwise roll back everything and handle the dataset as apos says.
    // Answers the failed-row count, also kept in ErrosGravacao.
    int SalvaEdicoes(ConjuntoCache& conjunto, AposRecusa apos = AposRecusa::Recarrega);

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
