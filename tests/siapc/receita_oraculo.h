#pragma once

#include <QStringList>

class Conexao;
struct ContextoSiapc;

// The revenue files computed the slow, literal way: every amount by a
// correlated prefix-matching subquery per chart row, the deduction tree by
// the procedure called per level, eighteen monthly and bimonthly statements
// joined row by row for RECEITA. The writers must produce the same bytes.
//
// Two repairs of the long-form statements: the comma after "END AS
// UNIORCAM", and the budget-unit and resource subqueries take the first
// ficha (lowest entity, then ficha) of the chosen entities instead of
// failing with "multiple rows in singleton select" when codes are shared.
namespace oraculo {

// Detail lines, without header and trailer.
QStringList BalRec(Conexao& conexao, const ContextoSiapc& c);
QStringList Receita(Conexao& conexao, const ContextoSiapc& c);

// The statements themselves, for the benchmark of the old way.
QString SqlBalRec(const ContextoSiapc& c);
QString SqlReceitaPrincipal(const ContextoSiapc& c);
QString SqlReceitaMes(const ContextoSiapc& c, int mes);
QString SqlReceitaBimestre(const ContextoSiapc& c, int bimestre);

}  // namespace oraculo
