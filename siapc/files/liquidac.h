#pragma once

#include <QString>

// The statement of the liquidations file for an entity filter (already
// adapted to the allocation alias B) and the period's end ('dd.mm.yyyy').
QString SqlLiquidac(const QString& filtroB, const QString& sDtFim);
