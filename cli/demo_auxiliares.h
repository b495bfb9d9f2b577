#pragma once

#include <QString>
#include <functional>

// Last December's files of the demo municipality, for trying the files read
// from the auxiliary folder: the registry, commitment, liquidation, payment
// and trial balance files of entity 1 for the 6th bimester of ano - 1, written by the program itself from the previous
// year's database into pasta/DEZEMBRO<ano - 1>. Those files carry in turn a
// few codes of ano - 2 (a tourism office closed two years ago), read from a
// small hand-made set. Answers the folder; std::runtime_error when the run
// does not end cleanly; database errors pass as they are.
QString GravaArquivosAuxiliaresDemo(const QString& pasta, int ano,
                                    const std::function<void(const QString&)>& progresso = {});
