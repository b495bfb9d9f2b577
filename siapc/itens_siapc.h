#pragma once

#include <QStringView>
#include <span>

struct ContextoSiapc;
class EscritaPAD;

// A SIAPC writer: the file of its table row, written through the frame.
using EscritorPAD = void(const ContextoSiapc& contexto, EscritaPAD& escrita);

// When an item runs, besides being ticked.
enum RegraItem : unsigned {
    SoExecutivo = 1u << 0,      // not for an entity of TIPO 2 (a chamber)
    SoSextoBimestre = 1u << 1,  // only when the 6th bimester is chosen
    PrecisaAnterior = 1u << 2,  // reads last December's files: that folder must exist
    Diario = 1u << 3,           // the journal: takes a remittance number, ticked only by hand
    ComDiario = 1u << 4,        // not on the checklist: written after the journal when it is ticked
};

// One file item of the SIAPC run.
struct ItemSiapc {
    const char* item;     // name on the checklist and on the command line
    const char* arquivo;  // file name, exact letter case
    const char* legenda;  // status caption
    unsigned regras;
    EscritorPAD* escritor;  // nullptr: not written yet, skipped without a status row

    bool tem(RegraItem r) const { return (regras & r) != 0; }
};

// The checklist, in the order the writers run.
inline constexpr int kItensChecklist = 26;

// Every item: the checklist's, then those written with the journal.
std::span<const ItemSiapc> ItensSiapc();
std::span<const ItemSiapc> ChecklistSiapc();
// Position in ItensSiapc() of the item named nome (letter case ignored), or -1.
int IndiceItemSiapc(QStringView nome);
