#pragma once

#include <QStringList>

class Conexao;
struct ContextoSiapc;

// The commitments file by its first statement: the description of each row
// looked up by number and allocation together, which made the engine gather
// every movement of the allocation per row. The writer must produce the same
// bytes, in the same order.
namespace oraculo {

// Detail lines, without header and trailer, each made as the writer makes it.
QStringList Empenho(Conexao& conexao, const ContextoSiapc& c);

// The statement itself.
QString SqlEmpenho(const ContextoSiapc& c);

}  // namespace oraculo
