#pragma once

#include "base/erro.h"

// A database error as the server reported it: the first Firebird error code
// of the status vector (e.g. 335544665 for a duplicate key) and the text the
// client library formats for the whole vector. Messages to the user are
// chosen by the code, so it must be kept.
class ErroBanco : public ErroRor {
public:
    ErroBanco(long codigo, const QString& texto) : ErroRor(texto), codigo_(codigo) {}

    long codigo() const { return codigo_; }

    // Another transaction holds the row (lock conflict, deadlock, update
    // conflict, lock time-out): worth telling the user to try again later.
    bool conflitoDeTrava() const
    {
        constexpr long kLockConflict = 335544345, kDeadlock = 335544336, kUpdateConflict = 335544451,
                       kLockTimeout = 335544510;
        return codigo_ == kLockConflict || codigo_ == kDeadlock || codigo_ == kUpdateConflict ||
               codigo_ == kLockTimeout;
    }

private:
    long codigo_;
};

// An error of the data-access layer itself, worded as the layer reports it
// ("qrAux: Field 'X' not found", "Dataset not in edit or insert mode"): the
// global handler recognises these texts.
class ErroConjunto : public ErroRor {
public:
    using ErroRor::ErroRor;
};
