#pragma once

#include "geracao/log_erros.h"

#include <QStringList>
#include <QStringView>
#include <initializer_list>

// The rows of a run's error log, a text a row: the fields asked for in that
// order, joined by " | ". aparados: each field trimmed first (a key read from
// a CHAR column keeps its blanks in the log).
//   LinhasDoLog(log, {&LinhaLogErros::tipo, &LinhaLogErros::seq}) -> {"DECRETO | DEC_04", ...}
inline QStringList LinhasDoLog(const LogErros& log, std::initializer_list<QString LinhaLogErros::*> campos,
                               bool aparados = true)
{
    QStringList r;
    for (const LinhaLogErros& linha : log.linhas()) {
        QStringList textos;
        for (QString LinhaLogErros::*campo : campos)
            textos << (aparados ? (linha.*campo).trimmed() : linha.*campo);
        r << textos.join(QStringLiteral(" | "));
    }
    return r;
}
