#pragma once

#include "db/transacao.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>

class Conexao;
class ComandoPreparado;

// Bulk insertion for the generator: one prepared INSERT per table, all in one
// transaction that is committed every few thousand rows (a single huge
// transaction makes the engine's undo log grow without bound).
class Gravador {
public:
    explicit Gravador(Conexao& conexao);
    ~Gravador();  // rolls back what was not concluded
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    // One row of the table, values in the order of the columns.
    void linha(const char* tabela, const QStringList& colunas, const QVariantList& valores);
    // Commits what is pending; the Gravador can go on being used.
    void conclui();

    const std::map<QString, qint64>& contagem() const { return contagem_; }

private:
    struct Insercao;
    void confirmaLote();

    Conexao& conexao_;
    std::optional<TransacaoGuarda> transacao_;  // declared first: outlives the prepared commands
    std::map<QString, std::unique_ptr<Insercao>> insercoes_;
    std::map<QString, qint64> contagem_;
    int pendentes_ = 0;
};

// Exact amounts: cents travel as NUMERIC with scale 2.
QVariant Centavos(qint64 valor);
// Quantities and unit prices with four decimals.
QVariant DecimosMilesimos(qint64 valor);
// A null of any type.
QVariant Nulo();
