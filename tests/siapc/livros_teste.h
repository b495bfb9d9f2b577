#pragma once

#include "tests/siapc/execucao_teste.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <tuple>

// Consistent books for the trial-balance files: a small court chart, journal
// entries of two lines each (CONDIA_TCE) and the monthly balances computed
// from them (CONPLA_TCE_MES, months 1 to 14, synthetic accounts summed), for
// entity 1 (budget unit 0101) and entity 2 (0202).
class LivrosTeste : public ExecucaoTeste {
protected:
    LivrosTeste();

    // An account of the chart: "A" takes entries, "S" synthetic.
    void conta(const QString& balco, const QString& titulo, const char* tipo);
    // One journal entry; mes overrides the month of the monthly balances
    // (13 and 14 for the closing entries dated 31 December); ie 1 are the
    // opening entries, which make the opening balance of January.
    void lanca(int ug, QDate data, int ie, const QString& debito, const QString& credito, qint64 centavos,
               const QString& fonte = {}, int mes = 0);
    // Writes the monthly balances of everything posted so far.
    void gravaSaldos();

private:
    struct Saldo {
        qint64 inicial = 0, debito = 0, credito = 0;
    };
    using Chave = std::tuple<int, QString, QString>;  // entity, account, indicator
    std::map<Chave, std::array<Saldo, 15>> saldos_;   // index 0: opening entries
    std::map<QString, QString> tipos_;
};

// Amount text of an amount in hundredths ("-12.34").
QString Reais(qint64 centavos);
