#pragma once

#include "schema/demo/demo_modelo.h"

class Gravador;
struct Produto;

// Procurements of the year (and some of the year before, whose contracts run
// on) with everything the procurement files read: units of measure with the
// court's codes, products, committees, items and lots, quotations, bidders,
// sessions, proposals, judgment, final results, events and documents.

struct ItemLicitado {
    int item = 0;
    QString lote;   // empty when the item belongs to no lot
    int itemp = 0;  // what was judged: the whole procurement, the lot or the item
    const Produto* produto = nullptr;
    int ficha = 0;
    qint64 quantidade = 0;     // units
    qint64 precoEstimado = 0;  // unit price, cents
    qint64 precoFinal = 0;
    int vencedor = 0;  // 0 when the item was deserted or failed
};

struct Licitacao {
    int numlic = 0;  // also its court-side number NLICITACAO
    int empresa = 0;
    int especie = 0;  // ESPECIETCE
    QString proclic;
    QDate datae, dtreal, dthom;
    bool homologada = false;
    bool obra = false;
    std::vector<ItemLicitado> itens;
};

// Units of measure with the court's codes (two not yet related) and products.
void GravaCatalogo(Gravador& g);

// A standing committee and a bidding team per entity, more in a large city,
// each with its appointment document and members.
struct Comissao {
    int codigo;
    int empresa;
    bool pregao;
};
std::vector<Comissao> GravaComissoes(Municipio& m, Gravador& g, Aleatorio& a);

// Numbers shared by the procurement and contract events.
struct Eventos {
    int codevento = 0;
};

void GeraLicitacoes(Municipio& m, Gravador& g, std::vector<Licitacao>& geradas, Eventos& eventos);

// Contracts of the winners with allocations, items, amendments, apostilles
// and events, and a contract whose procurement has only its court-side
// record. Adds to Municipio::compras what the winners are to be committed.
void GeraContratos(Municipio& m, Gravador& g, const std::vector<Licitacao>& licitacoes, Eventos& eventos);

// Procurements of every modality, one before LICANO and one already sent, a
// contract with "|" and line breaks in its object; and, in the pension fund,
// rows that fail the LICITACON files' checks (demo_licitacon.cpp).
void GeraCasosLicitacon(Municipio& m, Gravador& g, Eventos& eventos);

// A few bytes standing for a scanned document.
QByteArray DocumentoDigital(const QString& titulo);
