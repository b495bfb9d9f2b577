#pragma once

#include "siapc/arquivo_anterior.h"
#include "siapc/escrita_pad.h"

#include <QString>

struct ContextoSiapc;

// What the registry files (organs, units, functions, sub-functions,
// programmes, projects and activities, elements, resources, creditors) write
// alike.

// A registry that also carries the codes of earlier years: the sound detail
// lines of the auxiliary file of the same name (letter case ignored) first, in
// their order, then one line per row of sql. The auxiliary file must exist
// (otherwise the run is cancelled after saying so); its problems go to the
// error log and its unsound lines are left out; leiaute is the registry's
// line with the end of its last field that is never blank (the name after it
// may have lost its blanks to an editor).
void EscreveCadastroComAnteriores(const ContextoSiapc& c, EscritaPAD& e, const LeiauteAnterior& leiaute,
                                  const QString& sql, const EscritaPAD::FazLinha& linha);

// A text field: each line break becomes a blank (a break inside a name would
// split the fixed-width record), then blank-filled or cut to n.
QString TextoCadastro(const QString& texto, int n);

// The entity the registry is written for, as the organs and units files need
// it: its TIPO and CGC.
struct EntidadeCadastro {
    bool encontrada = false;
    QString tipo, cgc;
};
// The entity of type 1 of the group, or the chosen entity. With
// outrosTipos, a group without an entity of type 1 gives its first other one.
EntidadeCadastro LeEntidadeCadastro(const ContextoSiapc& c, EscritaPAD& e, bool outrosTipos);
