#pragma once

#include <QString>

struct ContextoLicitacon;

// SQL pieces and rules shared by the LICITACON writers.

// The three-letter modality code of an ESPECIETCE column (empty for any
// other number), as a case expression on coluna.
QString ModalidadeSql(const QString& coluna);

// Judgment level of a procurement (alias of its CADLIC row): "L" global
// judgment with every item in a lot, "G" global judgment, "I" by item.
QString NivelJulgamentoSql(const QString& alias);
// The object characteristic the same conditions give: "LT", "LU", "LT".
QString CaracteristicaObjetoSql(const QString& alias);
// Document kind of a supplier (alias of its DESFOR row): "J" company, "F"
// person, "E" foreign, "P" provisional.
QString TipoDocumentoSql(const QString& alias);

// The procurement selection rule: a procurement a (CADLIC) joined to z
// (CADLICITACAO) is reported when dated (colunaData, DATAE or DTREAL) up to
// the end date, of a year from AnoInicialLC on, with at least one event that
// carries a document type, not yet sent, and of the entities of the run.
// Starts with " and ".
QString SelecaoLicitacao(const ContextoLicitacon& c, const QString& a, const QString& z,
                         const QString& colunaData);

// The contract selection rule for contract alias a: validity started by the
// end date, at least one contract event with a document type, not yet sent.
// Starts with " and "; the entity filter is the caller's (its alias varies).
QString SelecaoContrato(const ContextoLicitacon& c, const QString& a);

// Judgment type and object type "JJJ.OOO" of a procurement from its modality
// code, works flag and judgment text; empty for modalities that have none.
QString TIPO_JULGAMENTO(const QString& modalidade, const QString& obra, const QString& julgamento);
