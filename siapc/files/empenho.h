#pragma once

#include <QString>

class Consulta;
class LinhaPAD;
struct ParametrosSiapc;

// The statement of the commitments file for an entity filter (already
// adapted to the allocation alias B) and the period's end ('dd.mm.yyyy').
QString SqlEmpenho(const QString& filtroB, const QString& sDtFim);

// The 707 characters of one row of that statement.
void LinhaEmpenho(const ParametrosSiapc& p, const Consulta& r, LinhaPAD& l);
