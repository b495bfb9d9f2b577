#pragma once

#include <QStringView>
#include <span>

struct ContextoLicitacon;
class EscritaLC;

// A LICITACON writer: the file of its table row, written through the frame.
using EscritorLC = void(const ContextoLicitacon& contexto, EscritaLC& escrita);

// One file item of the LICITACON run. The item name is also the file's label
// in the error log (the file name without ".txt").
struct ItemLicitacon {
    const char* item;         // name on the command line and label in the error log
    const char* arquivo;      // file name, exact letter case
    const char* legenda;      // status caption
    bool contaComoExportado;  // a file with rows makes the run "exported"
    EscritorLC* escritor;     // nullptr: not written yet, skipped without a status row
};

inline constexpr int kItensLicitacon = 22;

// The 22 items in the order the writers run.
std::span<const ItemLicitacon> ItensLicitacon();
// Position in ItensLicitacon() of the item named nome (letter case ignored), or -1.
int IndiceItemLicitacon(QStringView nome);
