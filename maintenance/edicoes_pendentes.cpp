/*
 * Snapshots the pending rows of a ConjuntoCache so they survive closing it and reopening it with
 * another query. The constructor keeps, for each new or changed row, its current and original
 * values and its key read from the original values. ausentes counts changed rows a query would no
 * longer return, descartaSe drops changed rows by a caller's predicate, and reaplica writes the
 * snapshot into the reopened dataset. Callers build it before closing and call reaplica after
 * opening.
 */
#include "maintenance/edicoes_pendentes.h"

#include "db/conjunto_cache.h"

EdicoesPendentes::EdicoesPendentes(const ConjuntoCache& conjunto, QStringList chave)
    : chave_(std::move(chave))
{
    // An inactive dataset gives an empty snapshot: ausentes returns 0 and reaplica does nothing.
    if (!conjunto.ativo())
        return;
    for (int i = 0; i < conjunto.quantidadeCampos(); ++i)
        campos_ << conjunto.definicao(i).nome;
    for (int p = 0; p < conjunto.quantidade(); ++p) {
        const ConjuntoCache::Pendencia pendencia = conjunto.pendenciaNaLinha(p);
        if (pendencia == ConjuntoCache::Pendencia::Nenhuma)
            continue;
        Linha l;
        l.nova = pendencia == ConjuntoCache::Pendencia::Nova;
        for (int i = 0; i < conjunto.quantidadeCampos(); ++i) {
            l.valores << conjunto.valorNaLinha(p, i);
            l.originais << conjunto.valorOriginalNaLinha(p, i);
        }
        for (const QString& c : chave_)
            l.chave << conjunto.valorOriginalNaLinha(p, conjunto.indice(c));
        linhas_.push_back(std::move(l));
    }
}

void EdicoesPendentes::descartaSe(
    const std::function<bool(const std::function<QVariant(const QString&)>& valor)>& descarta)
{
    // New rows are never discarded; the predicate reads current values by field name,
    // case-insensitively, and gets an empty QVariant for an unknown field.
    std::erase_if(linhas_, [&](const Linha& l) {
        if (l.nova)
            return false;
        return descarta([&](const QString& campo) {
            for (qsizetype k = 0; k < campos_.size(); ++k)
                if (campos_[k].compare(campo, Qt::CaseInsensitive) == 0)
                    return l.valores[k];
            return QVariant();
        });
    });
}

int EdicoesPendentes::ausentes(Conexao& conexao, const QString& sql, const QVariantList& parametros) const
{
    if (linhas_.empty())
        return 0;
    // The query runs on a separate dataset, leaving the one being edited untouched.
    ConjuntoCache novo(&conexao, QStringLiteral("cdsVerifica"));
    novo.abre(sql, parametros);
    int faltam = 0;
    for (const Linha& l : linhas_)
        if (!l.nova && !novo.localiza(chave_, l.chave, false))
            ++faltam;
    return faltam;
}

void EdicoesPendentes::reaplica(ConjuntoCache& conjunto) const
{
    for (const Linha& l : linhas_) {
        if (l.nova) {
            conjunto.insere();
        } else {
            // A changed row missing from the reopened dataset is dropped without notice.
            if (!conjunto.localiza(chave_, l.chave, false))
                continue;
            conjunto.edita();
        }
        // Only what the user changed: a value the table changed meanwhile stays.
        for (qsizetype i = 0; i < campos_.size(); ++i)
            if (l.nova || ComparaValores(l.valores[i], l.originais[i]) != 0)
                conjunto.setValor(campos_[i], l.valores[i]);
        conjunto.grava();
    }
}
