#pragma once

#include <QStringList>
#include <functional>

class Conexao;
struct ContextoSiapc;

// The journal (TCE_4111) computed the first way: a union of the debit side
// and the credit side, each grouped apart, sorted by the union, and the
// history of every numbered group read before. The writer must produce the
// same bytes.
namespace oraculo {

// Detail lines, without header and trailer.
QStringList Diario(Conexao& conexao, const ContextoSiapc& c);
// The same lines handed over one at a time, for a year too large to hold.
void Diario(Conexao& conexao, const ContextoSiapc& c, const std::function<void(const QString&)>& linha);

// The journal statement and the history statement, for the benchmark of the old way.
QString SqlDiario(const ContextoSiapc& c);
QString SqlHistoricoDiario(const ContextoSiapc& c);

}  // namespace oraculo
