/*
 * Declares the procurement generator. Licitacoes writes through the shared Gravador, draws from
 * its own "licitacoes" branch of the municipality's random root, and numbers events through the
 * shared Eventos. The public gera writes the committees first and keeps them in comissoes_, then
 * generates each entity's procurements and appends them to the caller's vector. numpro_ and
 * processo_ carry numbering from one procurement to the next, so calls must stay in one object.
 */
#pragma once

// The procurement step's generator, shared by its planning
// (demo_licitacao.cpp) and its writing (demo_licitacao_grava.cpp).

#include "schema/demo/demo_licitacao.h"

#include <map>
#include <set>

class Gravador;

namespace licitacao {

struct Modalidade {
    int especie;
    const char* modlic;
    const char* modlicObra;
    const char* nome;
    bool competitiva;
};

const Modalidade& modalidade(int especie);

struct Proposta {
    int codif;
    bool ativo;
    std::map<int, int> fator;  // itemp -> price factor in percent of the estimate
};

class Licitacoes {
public:
    Licitacoes(Municipio& m, Gravador& g, Eventos& eventos)
        : m_(m), g_(g), a_(m.raiz.ramo("licitacoes")), eventos_(eventos)
    {
    }

    void gera(std::vector<Licitacao>& geradas)
    {
        comissoes_ = GravaComissoes(m_, g_, a_);
        for (const Entidade& e : m_.entidades) {
            // The base count is 22 for entity 1, 2 for entity 2 and 3 for every other entity,
            // scaled by the year's registry factor.
            const qint64 quantas = m_.ex.registros(e.codigo == 1 ? 22 : e.codigo == 2 ? 2 : 3);
            for (qint64 i = 0; i < quantas; ++i) {
                // The prefecture has one deserted and one revoked procurement.
                const char comp = e.codigo == 1 && i == 3 ? '5' : e.codigo == 1 && i == 5 ? '7' : '3';
                // Only the first procurement of entity 3 is generated with a foreign participant.
                geradas.push_back(gera(e, comp, e.codigo == 3 && i == 0));
            }
        }
    }

private:
    // Weighted draw over (value, weight) pairs: r falls in 1..total and each weight is subtracted
    // until r reaches zero or below. With weights {1:3, 2:1}, total is 4; r=3 gives 3-3=0 and
    // returns 1, while r=4 gives 1, then 0, and returns 2.
    int sorteia(const std::vector<std::pair<int, int>>& pesos)
    {
        int total = 0;
        for (const auto& p : pesos)
            total += p.second;
        int r = a_.entre(1, total);
        for (const auto& p : pesos)
            if ((r -= p.second) <= 0)
                return p.first;
        return pesos.front().first;
    }

    // Keeps only fichas of the entity and nature with initial-budget credit "OR". The pointers
    // point into m_.fichas and stay valid only while that vector is not resized.
    std::vector<const Ficha*> fichasDe(int empresa, Natureza n) const
    {
        std::vector<const Ficha*> r;
        for (const Ficha& f : m_.fichas)
            if (f.empresa == empresa && f.natureza == n && f.credito == QLatin1String("OR"))
                r.push_back(&f);
        return r;
    }

    // Tries up to 200 random creditors for a supplier of the given branch outside exceto. If none
    // is found, it takes the first supplier of any branch outside exceto, and as a last resort it
    // answers 1.
    int fornecedor(Natureza ramo, const std::set<int>& exceto)
    {
        for (int t = 0; t < 200; ++t) {
            const Credor& c = m_.credores[size_t(a_.entre(0, int(m_.credores.size()) - 1))];
            if (c.papel == Credor::Papel::Fornecedor && c.ramo == ramo && !exceto.count(c.codif))
                return c.codif;
        }
        for (const Credor& c : m_.credores)
            if (c.papel == Credor::Papel::Fornecedor && !exceto.count(c.codif))
                return c.codif;
        return 1;
    }

    Licitacao gera(const Entidade& e, char comp, bool comEstrangeiro);
    void grava(const Licitacao& l, const Modalidade& mod, char comp, const QString& julgamento, int numpro,
               const std::vector<Proposta>& propostas, bool registroPreco);
    int evento(const Licitacao& l, int& sq, const char* fase, const char* codigo, const QDate& data,
               const char* tipoDocumento);
    void documento(int codevento, const Licitacao& l, const char* tipo, const QString& veiculo, int codif = 0,
                   int sessao = 0, int recurso = 0);

    Municipio& m_;
    Gravador& g_;
    Aleatorio a_;
    Eventos& eventos_;
    std::vector<Comissao> comissoes_;
    std::map<std::pair<int, int>, int> numpro_;  // (year, modality) -> last number
    // Running process counter shared by every procurement generated by this object.
    int processo_ = 0;
};

}  // namespace licitacao
