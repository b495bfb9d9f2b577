#pragma once

#include <QLatin1StringView>
#include <QSet>
#include <QString>
#include <vector>

// One row of the error log: the first check that failed for one record.
struct LinhaLogErros {
    QString seq;      // the check's code ("DEC_04"), at most 10 characters
    QString tipo;     // the kind of record, the file's label ("DECRETO"), at most 60
    QString id;       // the record's key, cut to the log's width
    QString erro;     // what is wrong, cut to the log's width
    QString solucao;  // what to do about it, whole
};

// The error log of a run: one row per record with bad data, the first check
// that failed for that record (kind TIPO and key ID, letter case ignored),
// in the order registered. The window, the report and the command line read
// its rows; a hash set of the keys beside them keeps registering a row
// constant-time however many rows the log holds.
class LogErros {
public:
    // The status every row has in the saved file and in the window's log
    // pane: an error.
    static constexpr QLatin1StringView kStatus{"E"};

    // Widths of ID and ERRO: the SIAPC log keeps 60/256, LICITACON 500/1024.
    LogErros(int larguraId, int larguraErro);

    // Empties the log, for a new run.
    void cria();
    // Answers whether a row was added (false: the record already had one).
    bool registra(const QString& codigo, const QString& solucao, const QString& erro, const QString& id,
                  const QString& tipo);
    bool vazio() const { return linhas_.empty(); }
    const std::vector<LinhaLogErros>& linhas() const { return linhas_; }
    // The log as the XML data packet the program has always saved.
    bool salva(const QString& arquivo) const;

private:
    int larguraId_, larguraErro_;
    std::vector<LinhaLogErros> linhas_;
    QSet<QString> chaves_;
};
