#pragma once

struct Municipio;
class Gravador;

// Registry codes that belong to one year only: a housing programme closed at
// the end of the previous year and an innovation office opened in the year.
// With them the registry files of the year show codes that come only from
// last December's files, codes that are new, and (all the others) codes in both.
void GravaCadastrosDoAno(const Municipio& m, Gravador& g);
