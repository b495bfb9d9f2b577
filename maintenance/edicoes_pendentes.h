#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class ConjuntoCache;
class Conexao;

// The edits of a grid not yet saved, carried across a reload of its dataset
// (a new filter, a replication written straight to the table): changed rows
// are found again by their key as read, new rows are added again. Reloading
// never throws away what the user typed without asking.
class EdicoesPendentes {
public:
    // The pending rows of conjunto; chave names the fields that identify a row.
    EdicoesPendentes(const ConjuntoCache& conjunto, QStringList chave);

    bool vazio() const { return linhas_.empty(); }

    // Forgets the changed rows for which descarta answers true; it reads the
    // row's values by field name.
    void descartaSe(
        const std::function<bool(const std::function<QVariant(const QString&)>& valor)>& descarta);

    // How many changed rows a dataset opened with sql and parametros would not show.
    int ausentes(Conexao& conexao, const QString& sql, const QVariantList& parametros = {}) const;

    // Writes the edits into conjunto, just reopened, as pending edits again;
    // rows it does not show are left out.
    void reaplica(ConjuntoCache& conjunto) const;

private:
    struct Linha {
        bool nova = false;
        QVariantList chave;  // original key values of a changed row
        QVariantList valores;
        QVariantList originais;
    };
    QStringList campos_;
    QStringList chave_;
    std::vector<Linha> linhas_;
};
