#pragma once

#include <QString>

struct ContextoLicitacon;

// The contract event statements' common part: events a of contracts e
// reaching their procurement linked (CADLICITACAO x, CADLIC z) or unlinked
// (only CADLICITACAO z; number and year from the contract's process text).
// Each block starts with NR_LICITACAO and ANO_LICITACAO (text), then
// colunas, and reads TCERS_EVENTO a, TCERS_DOCUMENTO b (left, when
// comDocumento), CONTRATOS e, then juncoes; it keeps what condicao keeps and
// the events of contracts in force by the end date, with an event carrying a
// document type, not yet sent, of the run's entities (alias z).
QString BlocoEventoContrato(const ContextoLicitacon& c, bool ligado, const QString& colunas,
                            const QString& juncoes, const QString& condicao, bool distinto = true,
                            bool comDocumento = true);

// The contract document's name: "Contrato_" + contract code + "_" + event
// sequence (".", "-" and "/" made "_") + "." + file type; null without type.
QString NomeDocumentoContratoSql();
