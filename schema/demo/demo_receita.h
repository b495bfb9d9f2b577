#pragma once

class Gravador;
struct Municipio;

// The revenue chart, the revenue fichas with their deductions (a ficha whose
// code is 9 followed by the deducted revenue's), monthly forecasts, initial
// budget and forecast alterations, the postings of the year and their
// journal events. The revenue follows what the expense step committed, so
// it runs after it.
void GeraReceita(Municipio& m, Gravador& g);
