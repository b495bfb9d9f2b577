#pragma once

class Gravador;
struct Municipio;

// The municipality, its entities and groups, the export settings, the
// resources, the creditors and persons, and the bank accounts.
void GeraCadastros(Municipio& m, Gravador& g);
