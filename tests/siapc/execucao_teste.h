#pragma once

#include "tests/siapc/geracao_teste.h"

#include <QHash>
#include <QVariantMap>

// A SIAPC run over the budget execution of entity 1 (and of entity 2, the
// chamber, for what must stay out): allocation 10 of entity 1, creditor 55
// and bank account 1234-5 exist; the helpers add rows made of ordinary
// defaults overridden by the test's own values.
class ExecucaoTeste : public GeracaoTeste {
protected:
    explicit ExecucaoTeste(const QString& ddl = {});  // the suite's own scripts when empty

    // An allocation with the classification of allocation 10
    // (02.01.04.122.0001.2001, element 3.3.90.30, link 501/040, source 0040).
    void ficha(int numero, const QVariantMap& proprios = {});
    // A commitment movement of allocation 10; answers its PKEMP.
    int empenho(int nempg, const QVariantMap& proprios = {});
    // A liquidation of a commitment movement, and a reversal of one.
    void liquidacao(int pkemp, int numsub, const QVariantMap& proprios = {});
    void estorno(int pkemp, int numsub, const QVariantMap& proprios = {});
    // A payment apportionment from bank account 1234-5.
    void pagamento(int pkemp, int numsub, const QVariantMap& proprios = {});
    // A budget alteration of an allocation.
    void alteracao(int ficha, const QVariantMap& proprios = {});

    // The detail lines of a file once its frame (header, trailer with the
    // count) is checked; every line must be `tamanho` characters long.
    QStringList detalhes(const QString& arquivo, int tamanho);

private:
    int pkemp_ = 0;
    int ordem_ = 0;
    QHash<int, int> nempgs_;  // PKEMP -> commitment number
};
