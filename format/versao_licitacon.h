#pragma once

#include <QString>
#include <QStringView>

// The LICITACON layout version of a delivery from its end date (DD/MM/AAAA,
// blanks around it ignored): "1.3" for a delivery ending before December
// 2017, "1.4" from then on. The run takes it from the end date it was given,
// the check of a delivered folder from the end date in its headers; both
// read it here, so a folder is checked with the version it was written in.
// A text that is no valid date gives the current version, "1.4": the run
// never asks with one (it refuses such an end date first), and a header
// holding one is reported by the check and its lines read as the current
// layout lays them out.
QString VersaoLayoutLicitacon(QStringView fimRemessa);
