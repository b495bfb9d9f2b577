#pragma once

#include <QString>
#include <QStringList>

// The court's units of measure: the codes offered in the units-of-measure
// grid, in alphabetical order.
const QStringList& SiglasUnidadeTce();

// The legend beside that grid: two lines of advice, an empty line, then one
// line per code (code, tab, meaning), with two codes the list lacks.
QString LegendaUnidadesTce();
