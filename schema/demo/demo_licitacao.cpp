/*
 * Plans one procurement per call of Licitacoes::gera and hands it to grava. The plan covers the
 * modality drawn from entity weights, dates and numbers, the nature bought, a judgment level and
 * distinct catalogue items. For competitive modalities it also draws bidders whose price factors
 * per judged unit choose each winner. processo_ and numpro_ persist between calls, so the numbers
 * keep rising across the year's procurements. modalidade falls back to the table's first row for
 * an unknown especie.
 */
#include "schema/demo/demo_licitacao.h"

#include "schema/demo/demo_licitacoes.h"

#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_nomes.h"

#include <map>
#include <set>

namespace licitacao {

namespace {

const Modalidade kModalidades[] = {
    {8, "PE01", "PE01", "PREGÃO ELETRÔNICO", true},
    {9, "PP01", "PP01", "PREGÃO PRESENCIAL", true},
    {4, "CCO2", "CCO5", "CONVITE", true},
    {15, "TOM3", "TOM6", "TOMADA DE PREÇOS", true},
    {2, "CON4", "CON7", "CONCORRÊNCIA", true},
    {10, "DIS1", "DIS8", "DISPENSA DE LICITAÇÃO", false},
    {11, "INE9", "INE9", "INEXIGIBILIDADE", false},
    {13, "ADE1", "ADE1", "ADESÃO A ATA DE REGISTRO DE PREÇOS", false},
};

}  // namespace

const Modalidade& modalidade(int especie)
{
    for (const Modalidade& m : kModalidades)
        if (m.especie == especie)
            return m;
    return kModalidades[0];
}

// Modalities each entity uses, by weight.

namespace {

// These are pairs of especie and weight, and each list adds to 100. Entity 2 uses only 10 and 4,
// entity 3 only 9 and 10, and any other entity all eight table rows.
std::vector<std::pair<int, int>> modalidadesDe(int empresa)
{
    if (empresa == 2)
        return {{10, 60}, {4, 40}};
    if (empresa == 3)
        return {{9, 50}, {10, 50}};
    return {{8, 30}, {9, 10}, {4, 10}, {15, 12}, {2, 5}, {10, 20}, {11, 8}, {13, 5}};
}

}  // namespace

Licitacao Licitacoes::gera(const Entidade& e, char comp, bool comEstrangeiro)
{
    Licitacao l;
    // When processo_ reaches 1 the procurement gets numlic 101, and proclic then multiplies it by
    // 7, giving "000707/" followed by the two-digit year.
    l.numlic = ++processo_ + 100;
    l.empresa = e.codigo;
    l.especie = comEstrangeiro ? 9 : sorteia(modalidadesDe(e.codigo));
    // A fifth are of the year before, still running through their contracts.
    const bool anterior = a_.chance(200);
    const int ano = anterior ? m_.ex.ano - 1 : m_.ex.ano;
    l.datae =
        anterior ? a_.dia(QDate(ano, 3, 1), QDate(ano, 12, 1)) : a_.dia(QDate(ano, 1, 5), QDate(ano, 11, 25));
    l.dtreal = l.datae.addDays(a_.entre(8, 20));
    l.dthom = l.dtreal.addDays(a_.entre(3, 15));
    l.proclic = QStringLiteral("%1/%2")
                    .arg(l.numlic * 7, 6, 10, QLatin1Char('0'))
                    .arg(ano % 100, 2, 10, QLatin1Char('0'));
    // Only comp '3' can be homologated, and only when dthom is five days or more before
    // m_.ex.fim(). With a year ending on 31 December, a dthom of 28 December stays open.
    l.homologada = comp == '3' && l.dthom <= m_.ex.fim().addDays(-5);

    // What it buys: the nature of one of the entity's fichas.
    const Natureza naturezas[] = {Natureza::Material, Natureza::Servicos, Natureza::Equipamentos,
                                  Natureza::Obras};
    Natureza n = naturezas[a_.entre(0, 3)];
    const bool aceitaObra = l.especie == 2 || l.especie == 15 || l.especie == 4 || l.especie == 10;
    // Works need especie 2, 15, 4 or 10. When the modality refuses works, or the entity has no
    // ficha of the drawn nature, Material is taken instead, or Servicos if Material has no ficha
    // either.
    if ((n == Natureza::Obras && !aceitaObra) || fichasDe(e.codigo, n).empty())
        n = fichasDe(e.codigo, Natureza::Material).empty() ? Natureza::Servicos : Natureza::Material;
    if (comEstrangeiro)
        n = Natureza::Servicos;
    l.obra = n == Natureza::Obras;
    const std::vector<const Ficha*> fichas = fichasDe(e.codigo, n);
    std::vector<const Produto*> produtos;
    for (const Produto& p : Produtos())
        if (p.natureza == n)
            produtos.push_back(&p);

    const Modalidade& mod = modalidade(l.especie);
    // Judgment: global for works, by item for direct contracts, otherwise by item, lot or the whole.
    const int sorteio = a_.entre(1, 100);
    // Competitive modalities draw 'G' for 1-15, 'L' for 16-40 and 'I' for 41-100. The same draw
    // above 90 turns item judgment in especie 8 into highest discount.
    const char nivel = l.obra             ? 'G'
                       : !mod.competitiva ? 'I'
                       : sorteio <= 15    ? 'G'
                       : sorteio <= 40    ? 'L'
                                          : 'I';
    const QString julgamento = nivel == 'G'   ? QStringLiteral("MENOR PRECO GLOBAL")
                               : nivel == 'L' ? QStringLiteral("MENOR PRECO GLOBAL POR LOTE")
                               : l.especie == 8 && sorteio > 90 ? QStringLiteral("MAIOR DESCONTO POR ITEM")
                                                                : QStringLiteral("MENOR PRECO POR ITEM");
    // The count is capped by the number of products of the nature, so that the distinct-product
    // draw below can end.
    const int quantos = std::min<int>(int(produtos.size()), l.obra            ? a_.entre(1, 2)
                                                            : nivel == 'L'    ? a_.entre(4, 8)
                                                            : mod.competitiva ? a_.entre(2, 7)
                                                                              : a_.entre(1, 3));
    const int lotes = nivel == 'L' ? std::min(quantos, a_.entre(2, 3)) : 0;
    std::set<int> usados;
    for (int i = 1; i <= quantos; ++i) {
        ItemLicitado it;
        it.item = i;
        int p;
        do
            p = a_.entre(0, int(produtos.size()) - 1);
        while (!usados.insert(p).second);
        it.produto = produtos[size_t(p)];
        it.ficha = fichas[size_t(a_.entre(0, int(fichas.size()) - 1))]->numero;
        const QString& u = it.produto->unidade;
        it.quantidade = u == QLatin1String("MES")     ? 12
                        : u == QLatin1String("HORA")  ? a_.entre(50, 800)
                        : u == QLatin1String("M2")    ? a_.entre(100, 3000)
                        : n == Natureza::Equipamentos ? a_.entre(1, 30)
                                                      : a_.entre(10, 500);
        it.precoEstimado = a_.entre(it.produto->precoMinimo, it.produto->precoMaximo);
        if (nivel == 'L')
            it.lote = QString::number((i - 1) * lotes / quantos + 1);
        it.itemp = nivel == 'G' ? 1 : nivel == 'L' ? it.lote.toInt() : i;
        l.itens.push_back(it);
    }

    // Bidders and what each asked, per judged unit; the cheapest wins.
    std::vector<Proposta> propostas;
    std::set<int> participantes;
    if (mod.competitiva && comp != '5') {
        const int quantosLicitantes = a_.entre(3, 5);
        for (int b = 0; b < quantosLicitantes; ++b) {
            const int codif = fornecedor(n, participantes);
            participantes.insert(codif);
            // Only the last bidder can be inactive, so at least two bidders stay active.
            propostas.push_back({codif, !(b == quantosLicitantes - 1 && a_.chance(100)), {}});
        }
        if (comEstrangeiro)
            for (const Credor& c : m_.credores)
                if (c.papel == Credor::Papel::Estrangeiro)
                    propostas.push_back({c.codif, true, {}});
        for (Proposta& p : propostas)
            for (const ItemLicitado& it : l.itens)
                p.fator[it.itemp] = m_.credor(p.codif).papel == Credor::Papel::Estrangeiro
                                        ? a_.entre(130, 150)
                                        : a_.entre(85, 115);
        const bool desertos = nivel == 'I';
        for (ItemLicitado& it : l.itens) {
            if (comp != '3' || (desertos && a_.chance(80)))
                continue;  // revoked, or nobody offered it
            const Proposta* melhor = nullptr;
            // The strict comparison keeps the earlier bidder on a tie.
            for (const Proposta& p : propostas)
                if (p.ativo && (!melhor || p.fator.at(it.itemp) < melhor->fator.at(it.itemp)))
                    melhor = &p;
            it.vencedor = melhor->codif;
            // An estimate of 1000 cents, factor 90 and draw 98 give 1000*90/100 = 900, then
            // 900*98/100 = 882.
            it.precoFinal = it.precoEstimado * melhor->fator.at(it.itemp) / 100 * a_.entre(97, 100) / 100;
        }
    } else if (comp == '3') {
        const int codif = fornecedor(n, {});
        for (ItemLicitado& it : l.itens) {
            it.vencedor = codif;
            it.precoFinal = it.precoEstimado * a_.entre(95, 105) / 100;
        }
    }
    // Clearing the winners makes grava count nothing as homologated and write no winner for this
    // procurement.
    if (!l.homologada)
        for (ItemLicitado& it : l.itens)
            it.vencedor = 0;
    // Numbers run per year and modality, so a previous-year procurement continues that year's
    // sequence.
    const int numpro = ++numpro_[{ano, l.especie}];
    grava(l, mod, comp, julgamento, numpro, propostas, (l.especie == 8 || l.especie == 9) && a_.chance(300));
    return l;
}

// Phase and event are stored as bare codes (the closing and sent-marking
// filters compare the whole text), the document type with its description.
}  // namespace licitacao

void GeraLicitacoes(Municipio& m, Gravador& g, std::vector<Licitacao>& geradas, Eventos& eventos)
{
    licitacao::Licitacoes(m, g, eventos).gera(geradas);
}
