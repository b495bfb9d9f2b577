#pragma once

class Gravador;
struct Municipio;

// The chamber's decrees registered carelessly: each one fails a different
// check of the decrees file, so that a run for the chamber writes the file
// and ends with the errors logged. Only in the year's database; called
// before the fichas are written, whose alterations it adds to.
void GravaDecretosComFalhas(Municipio& m, Gravador& g);
