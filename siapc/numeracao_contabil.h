#pragma once

#include <QString>
#include <functional>

class Conexao;

// Numbers the journal entries of one entity and one month for the court: one
// sequence number SEQ_SAGRES per group of CONDIA_TCE lines that share unit
// type, entry kind (0 counts as 1), date, event and key, in that order,
// continuing from the highest number of the entity's earlier months of the
// year (January starts at 1).
//
// Numbering is all or nothing: it runs in one transaction, so a failure or a
// cancel part-way leaves the month exactly as it was. The entity's
// TABEMPRESA row is locked first, so two users numbering the same entity
// never interleave: the second one waits (at most the given time) and then
// numbers after the first, or gives up with a message and changes nothing.
class NumeracaoContabil {
public:
    enum class Situacao {
        Numerado,   // committed
        Recusado,   // a check failed; mensagem says which; nothing changed
        Cancelado,  // the progress callback asked to stop; nothing changed
    };
    struct Resultado {
        Situacao situacao = Situacao::Recusado;
        QString mensagem;
        int grupos = 0;    // numbers given
        int linhas = 0;    // journal lines numbered
        int primeiro = 0;  // first number given (0 when none)
        int ultimo = 0;    // last number given (0 when none)
    };
    // Called once with (0, total) when the groups are known, then after each
    // group; answering false cancels the whole numbering.
    using Progresso = std::function<bool(int feitos, int total)>;

    explicit NumeracaoContabil(Conexao& conexao) : conexao_(conexao) {}

    // The ledger and journal lock checks alone: an empty text when the month
    // may be numbered, else the message that refuses it.
    QString confere(int ug, int mes);

    // Checks and numbers. esperaMaxima (seconds, > 0) bounds the wait for
    // another user numbering the same entity. Database errors other than
    // that lock conflict are thrown (as ErroBanco), after the rollback.
    // Meant for a connection without a transaction of its own: inside a
    // caller's transaction the numbering joins it, and undoing it (on a
    // failure or a cancel) is then the caller's rollback.
    Resultado numera(int ug, int mes, const Progresso& progresso = {}, int esperaMaxima = 10);

    // The court's unit type of an entity from its TABEMPRESA row (alias B),
    // as an SQL expression; null for a type outside the court's table.
    static QString expressaoTipoUnidade();

private:
    Conexao& conexao_;
};
