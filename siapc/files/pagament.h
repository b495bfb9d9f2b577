#pragma once

#include <QString>

// The statement of the payments file for an entity filter (already adapted
// to the allocation alias C) and the period's end ('dd.mm.yyyy'). For an
// entity of type 1 (or a group holding one) the payments of budget units
// the court codes "02" are left out.
QString SqlPagament(const QString& filtroC, const QString& sDtFim, bool entidadeTipo1);
