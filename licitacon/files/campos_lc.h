#pragma once

#include "db/consulta.h"

#include <QString>
#include <initializer_list>

class EscritaLC;

// Field helpers of the LICITACON writers.

// A column's text as the database gives it (dates dd/mm/yyyy, empty for null).
inline QString Texto(const Consulta& r, const char* coluna)
{
    return r.campo(coluna).asString();
}
inline QString Aparado(const Consulta& r, const char* coluna)
{
    return r.campo(coluna).asString().trimmed();
}
// An amount: fixed notation, two decimals, decimal comma.
QString Valor(const Consulta& r, const char* coluna);

// mod occurs in lista (an empty mod never does): the layouts' test of a
// modality code against a list of codes.
bool Em(const QString& mod, const char* lista);
// mod is one of the codes.
bool UmDe(const QString& mod, std::initializer_list<const char*> codigos);

// A number stored as text (a process number, a lot) written as an integer in
// decimal, leading zeros dropped. A text that is no integer cannot be, and
// must not end the run: the record is logged under chave with codigo and
// oque ("Número da Licitação") and the text is written as it stands.
QString Inteiro(EscritaLC& e, const QString& texto, const QString& chave, const char* codigo,
                const char* oque);

// The parts of a committee's appointment act "number/yyyy": the number is
// all but the last five characters, the year the last four. A shorter act
// ("S/N") gives what it has (no number, the whole text as year) instead of
// an error.
QString NumeroAtoDesignacao(const QString& portaria);
QString AnoAtoDesignacao(const QString& portaria);
