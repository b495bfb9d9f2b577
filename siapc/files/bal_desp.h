#pragma once

#include <QString>
#include <array>
#include <cstddef>

// The statements of the expense balance. Every one answers first the eight
// columns of the allocation key (ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA,
// PROJATIV, CATEC, FONTE): `principal` the keys of the chosen entities with
// DOTAC and ALTDO, each of `valores` one year-to-date amount of the line
// (column VALOR), in the order the line writes them.
inline constexpr size_t kValoresBalDesp = 9;
struct SqlBalDesp {
    QString principal;
    std::array<QString, kValoresBalDesp> valores;
};

// tipoSiapc "F" keys by the source code, anything else by the resource link;
// filtroY is the entity filter adapted to the allocation alias y.
SqlBalDesp MontaSqlBalDesp(const QString& tipoSiapc, const QString& anoExercicio, const QString& sDtFim,
                           const QString& filtroY);
