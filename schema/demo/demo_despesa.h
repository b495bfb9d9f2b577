#pragma once

class Gravador;
struct Municipio;

// Budget execution: commitments with their annulments and reinforcements,
// liquidations with their invoices, payments split by bank account, the
// payables carried over from earlier years, and their journal events. Fills
// Ficha::empenhado and Municipio::restosDoAno.
//
// Liquidations never exceed their commitment nor payments their liquidation.
// Every liquidation has one invoice, except a few of the pension fund with
// two, which the pre-check of a run reports; liquidation reversals, which
// the pre-check also counts, are kept in the pension fund too.
void GeraDespesa(Municipio& m, Gravador& g);
