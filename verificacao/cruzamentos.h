#pragma once

#include <QString>

struct ResultadoVerificacao;

// The files of one delivery against each other (what the court compares
// across files). Each reads the files it needs from pasta; a file that is
// missing is said in r.observacoes, not reported as a finding.

// SIAPC: commitment keys of LIQUIDAC in EMPENHO (this delivery, or auxiliar:
// an earlier bimester's folder of the same year, when given), PAGAMENT's
// liquidations in LIQUIDAC, BAL_VER balanced, BAL_DESP against the sums of
// EMPENHO, LIQUIDAC and PAGAMENT where they are comparable.
void CruzaSiapc(const QString& pasta, const QString& auxiliar, ResultadoVerificacao& r);

// LICITACON: every line's procurement is in LICITACAO.
void CruzaLicitacon(const QString& pasta, ResultadoVerificacao& r);
