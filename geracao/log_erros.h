#pragma once

#include "db/conjunto_cache.h"

#include <QSet>
#include <QString>

// The error log of a run: one row per record with bad data, the first check
// that failed for that record (kind TIPO and key ID, letter case ignored).
// Rows are kept in the cached dataset cdsXML_Erros that the window, the
// report and the command line read; a hash set of the keys beside it keeps
// registering a row constant-time however many rows the log holds.
class LogErros {
public:
    // Column widths of ID and ERRO: the SIAPC log keeps 60/256, LICITACON 500/1024.
    LogErros(int larguraId, int larguraErro);

    // Empty log (the dataset defined and open).
    void cria();
    // Answers whether a row was added (false: the record already had one).
    bool registra(const QString& codigo, const QString& solucao, const QString& erro, const QString& id,
                  const QString& tipo);
    bool vazio() const { return chaves_.isEmpty(); }
    // The log as the XML data packet the program has always saved.
    bool salva(const QString& arquivo) const;

    const ConjuntoCache& cdsXML_Erros() const { return cds_; }

private:
    int larguraId_, larguraErro_;
    ConjuntoCache cds_;
    QSet<QString> chaves_;
};
