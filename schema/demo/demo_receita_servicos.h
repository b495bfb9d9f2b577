#pragma once

class Gravador;
struct Municipio;

// Service revenue: a chart under 1600 that grows with the scale (about 1,200
// codes at scale 100, with codes at every level down to 11), fichas of the
// prefecture shared with the pension fund and the chamber, deductions at
// several levels, forecasts and their alterations, and postings every month
// (about 100,000 in the year at scale 100), with the journal events that go
// with them. Runs after the revenue step.
void GeraReceitaServicos(Municipio& m, Gravador& g);
