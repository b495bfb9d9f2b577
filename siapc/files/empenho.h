#pragma once

#include <QString>

// The statement of the commitments file for an entity filter (already
// adapted to the allocation alias B) and the period's end ('dd.mm.yyyy').
QString SqlEmpenho(const QString& filtroB, const QString& sDtFim);
