#pragma once

#include <QString>

class Conexao;
class Consulta;
class LinhaPAD;
struct ParametrosSiapc;

// Whether DESPES has an active index led by NEMPG: the commitments statement
// then looks descriptions up by number alone.
bool IndiceNumeroEmpenho(Conexao& conexao);

// The statement of the commitments file for an entity filter (already
// adapted to the allocation alias B) and the period's end ('dd.mm.yyyy').
QString SqlEmpenho(const QString& filtroB, const QString& sDtFim, bool indiceNumero);

// The 707 characters of one row of that statement.
void LinhaEmpenho(const ParametrosSiapc& p, const Consulta& r, LinhaPAD& l);
