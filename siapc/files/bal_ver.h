#pragma once

#include <QString>

struct ContextoSiapc;
class EscritaPAD;

// The months a trial balance reads from the monthly balances and the
// journal: BAL_VER the bimester's, BVER_ENC November to the closing month 14.
struct MesesBalancete {
    int abertura = 1;     // month whose opening balance is reported
    int movimentoDe = 1;  // first and last month of the debits and credits
    int movimentoAte = 2;
    int fechamento = 2;         // month whose closing balance is reported
    bool encerramento = false;  // the closing trial balance (BVER_ENC)
    // By group, the resource-control accounts open with the journal's
    // opening entries (a period starting on 1 January) instead of every
    // entry before the first month.
    bool aberturaPorLancamentos = false;
};

// The statement for one entity (filtro is FILTRO_EMPRESA, adapted here):
// columns UNIORCAM, BALCO, TITCO, TIPO, GRUPO, D_C, ISF, RECURSO_VINCULADO,
// SALDO_ANTERIOR_DEVEDOR, SALDO_ANTERIOR_CREDOR, DEBITO, CREDITO,
// SALDO_ATUAL_DEVEDOR, SALDO_ATUAL_CREDOR, ordered by account and unit.
QString SqlBalanceteEntidade(const MesesBalancete& meses, const QString& filtro);
// The statement for an entity group: UG first, then the same columns, the
// balances netted over the group's entities, ordered by account, resource
// link and unit.
QString SqlBalanceteGrupo(const MesesBalancete& meses, const QString& filtro);

// Writes the 261-character trial-balance lines of the statement the run's
// mode asks for.
void EscreveBalancete(const ContextoSiapc& c, EscritaPAD& e, const MesesBalancete& meses);
