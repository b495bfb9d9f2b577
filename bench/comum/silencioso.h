#pragma once

#include "geracao/observador.h"

#include <cstdio>

// The observer of a benchmark run: messages go to stderr (so that a refusal
// is seen), the status list is not kept, and the detail lines of the files
// written are counted (each file's count less the moldura lines of its frame).
class ObservadorSilencioso : public ObservadorGeracao {
public:
    explicit ObservadorSilencioso(int moldura = 0) : moldura_(moldura) {}

    void mensagem(Icone, const QString& titulo, const QString& texto) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
    }
    void adicionaStatus(const QString&) override {}
    void completaStatus(const QString&, Estado, int linhas, const QString&, const QString&,
                        const QString&) override
    {
        linhasArquivo += linhas > moldura_ ? linhas - moldura_ : 0;
        ultimoTotal = linhas;
    }

    qint64 linhasArquivo = 0;  // detail lines of every file so far
    int ultimoTotal = 0;       // the last file's count as the status list shows it

private:
    int moldura_;
};
