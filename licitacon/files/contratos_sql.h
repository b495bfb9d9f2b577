#pragma once

#include <QString>

struct ContextoLicitacon;

// The contract statements' common part. A contract reaches its procurement
// in one of two ways, and most statements are the union of one block each:
// linked (the court-side record CADLICITACAO x and the procurement CADLIC z)
// or unlinked (only the court-side record, here z, whose procurement has no
// CADLIC row; number and year then come from a process text nnnnnn/yy).
//
// Every block starts with the columns NR_LICITACAO (text), ANO_LICITACAO,
// CD_TIPO_MODALIDADE, NR_CONTRATO, ANO_CONTRATO and ORDEM_LIC (the number
// zero-filled, to order by it as a number), then colunas; it reads
// CONTRATOS a with juncoes, keeps what condicao and the contract selection
// rule keep, and the run's entities by aliasEntidade ("a" or "z").
struct BlocoContrato {
    QString colunas;
    QString juncoes;
    QString condicao;
    QString aliasEntidade;
    QString processoSemLicitacao;  // the process text of the unlinked block: "z.PROCLIC" or "a.PROCLIC"
    bool distinto = true;
};

QString SqlContrato(const ContextoLicitacon& c, const BlocoContrato& b, bool ligado);

// Key text of a contract in the error log.
class Consulta;
QString ChaveContrato(const Consulta& r);
