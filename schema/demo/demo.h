#pragma once

#include <QString>
#include <functional>

// A fictional municipality for newcomers, tests and benchmarks: the year's
// database and the previous year's, filled with consistent data from which
// every file of the program can be written.
struct OpcoesDemo {
    QString pasta;  // created if missing; the databases go to ARQ<ano>/ and ARQ<ano-1>/
    int ano = 2017;
    int escala = 1;       // multiplies the volume of movements; registries grow more slowly
    quint64 semente = 1;  // the same seed gives the same data on every machine
};

// Creates pasta/ARQ<ano>/KLAV<ano>.FDB, pasta/ARQ<ano-1>/KLAV<ano-1>.FDB and
// pasta/KLAV.INI (local mode). Throws std::runtime_error when a database
// already exists or the options are invalid; database errors pass as ErroBanco.
// progresso receives one line per step.
void CriaDemo(const OpcoesDemo& opcoes, std::function<void(const QString&)> progresso = {});
