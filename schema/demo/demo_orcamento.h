#pragma once

#include <QStringList>

class Gravador;
struct Ficha;
struct Municipio;

// Organs, units, functions, subfunctions, programmes, projects and
// activities and expense elements, written at once; the fichas (allocations)
// are only planned here and written by GravaDotacoes.
void GeraEstruturaOrcamentaria(Municipio& m, Gravador& g);

// The fichas with allocations that cover what was committed, the decrees that
// altered them and their journal events.
void GravaDotacoes(Municipio& m, Gravador& g);

// The subdivisions (desdobros) of the ficha's element that commitments use.
QStringList DesdobrosDe(const Ficha& f);
