#pragma once

#include <QString>
#include <functional>

// A fictional municipality for newcomers, tests and benchmarks: the year's
// database and the previous year's, filled with consistent data from which
// every file of the program can be written.
struct OpcoesDemo {
    QString pasta;  // created if missing; the databases go to ARQ<ano>/ and ARQ<ano-1>/
    int ano = 2017;
    int escala = 1;                 // multiplies the volume of movements; registries grow more slowly
    quint64 semente = 1;            // the same seed gives the same data on every machine
    bool substituiKlavIni = false;  // a KLAV.INI already in pasta is refused unless set
};

// Creates pasta/ARQ<ano>/KLAV<ano>.FDB, pasta/ARQ<ano-1>/KLAV<ano-1>.FDB and
// pasta/KLAV.INI (local mode). Throws std::runtime_error, before creating
// anything, when a database already exists, when a KLAV.INI (any case) is
// there and substituiKlavIni is not set, or the options are invalid; database
// errors pass as ErroBanco. KLAV.INI is Windows-1252 text, or UTF-8 when the
// folder's name has characters Windows-1252 lacks, so that it reads back.
// progresso receives one line per step.
void CriaDemo(const OpcoesDemo& opcoes, std::function<void(const QString&)> progresso = {});
