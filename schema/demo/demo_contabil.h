#pragma once

class Gravador;
struct Municipio;

// The court chart of accounts, the opening entries, and the journal made from
// every accounting event of the other steps: two lines per event, numbered
// with the sequence the accounting sequence window would give (one number
// per entity, kind, date, event and key, continuing month after month), so
// that every number balances. Then the monthly balances, with the closing
// months 13 and 14. Runs last.
void GeraContabilidade(Municipio& m, Gravador& g);
