#pragma once

#include "format/decimal.h"

#include <QString>
#include <functional>
#include <optional>

class Consulta;
class EscritaLC;
struct ContextoLicitacon;

// The statements of the lot, item and proposal files share one shape: the
// union of three blocks, one per judgment level, each reading the items of
// a procurement (CADPROLIC I) with the judgment status of the procurement's
// latest session (CADPRO_STATUS S) recorded at that level:
// - global ('G'): judgment text with "GLOBAL", status for the whole
//   procurement; the lot is the procurement (or the items' lot), the item is
//   the lot itself;
// - by lot ('L'): judgment text with "GLOBAL", status per lot; lot and item
//   are the lot;
// - by item ('I'): judgment text without "GLOBAL", status per item; each item
//   is its own lot.
// Aliases every block offers: I, L (CADLIC), Z (CADLICITACAO), SS (latest
// session), S, P (CADEST), LO (CADLOTELIC), U (CADUNIMEDIDA).
enum class NivelLote { Global, PorLote, PorItem };

struct BlocoLote {
    // The block's columns for a level (the code picks its own expressions).
    std::function<QString(NivelLote)> colunas;
    QString juncoes;                               // after the common joins
    QString condicao;                              // after the selection rule, starting with " and "
    QString colunaData = QStringLiteral("DATAE");  // the selection rule's date bound
    bool unidadeObrigatoria = false;               // items without a known unit are left out
};

// "select distinct ... union select distinct ... union select distinct ...".
QString UniaoLotes(const ContextoLicitacon& c, const BlocoLote& b);

// Column expressions per level.
QString NivelSql(NivelLote n);             // 'G', 'L', 'I'
QString NrLoteSql(NivelLote n);            // as varchar(10)
QString NrItemSql(NivelLote n);            // as varchar(10)
QString DsItemSql(NivelLote n);            // "LOTE" or the product, 500 characters
QString UnidadeSql(NivelLote n);           // 'UN' or the court's unit code
QString OrcamentoSql(NivelLote n);         // 'E', or 'S' service / 'M' material
QString QuantidadeSql(NivelLote n);        // 1 or the item's quantity
QString UnitarioEstimadoSql(NivelLote n);  // the lot's total or the item's unit price
// The winning final result of the status item (the procurement's, the
// lot's or the item's), whole, and the number of items it is shared among
// equally (1 by item). A line adds up its items' results and divides once
// (Homologado): shares cut to a few decimals and added back could fall a
// cent short of the whole.
QString HomologadoSql(NivelLote n);
QString PartesSql(NivelLote n);
// The homologated amount of a line whose rows give the summed results in
// coluna and their number of parts in PARTES, over `por` more (the
// quantity, for a unit price); rounded once to cents. Nothing when `por` is
// zero.
std::optional<Decimal> Homologado(const Consulta& r, const char* coluna, const Decimal& por = {1, 0});

// The result of a lot or item: deserted, failed, revoked or adjudicated.
QString ResultadoLoteSql();
// The phase of the procurement's latest event up to the end date ("INT"
// when none).
QString FaseSql(const ContextoLicitacon& c);
// The winner of the status item: the active bidder with the lowest code
// among those whose final result won it, else the active bidder with the
// lowest code, else the winning quotation's supplier.
QString VencedorSql();

// A lot or item number, stored as text, written as an integer. A text that
// is no integer cannot be, and must not end the run: the record is logged
// under codigo and chave and the text written as it stands.
QString NumeroLote(EscritaLC& e, const QString& texto, const QString& chave, const char* codigo);

// A row of the lot and item files, about the winner of its status item. The
// lot number and the winner's document type and number must be there; each
// missing one is logged under the writing file's code. The row's state
// decides which of its fields are written.
struct CodigosVencedor {
    const char* lote;             // "Número do Lote da Licitação não informado."
    const char* tipoDocumento;    // the winner's document type missing
    const char* numeroDocumento;  // the winner's document number missing
};
struct LinhaVencedor {
    QString licitacao;  // "LICITAÇÃO: <process>", the key of its log entries
    bool direta;        // a direct award (PRD, PRI, RPO)
    bool homologado;    // ratified (phase ADH) in a modality that has ratification
    bool vencedor;      // phase ADH and not a direct award: the winner is written
};
LinhaVencedor ConfereVencedor(EscritaLC& e, const Consulta& r, const CodigosVencedor& codigos);
