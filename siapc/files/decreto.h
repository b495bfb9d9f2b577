#pragma once

#include <QString>

// The statement of the decrees file for an entity filter (already adapted to
// the allocation alias C) and the period's end ('dd.mm.yyyy').
QString SqlDecreto(const QString& filtroC, const QString& sDtFim);
