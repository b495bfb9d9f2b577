/*
 * Writes a planned procurement into the procurement tables. grava derives the estimated and
 * homologated totals, groups the items by judged unit, and emits the header, price research,
 * items, lots, sessions, bidders, proposals, status, final results and event history. Events go
 * through evento, which takes the next shared code from eventos_ and numbers events within the
 * procurement through the caller's sq. documento attaches a document to an event. SQ_EVENTO
 * follows the order of the calls in grava, so reordering them renumbers the history.
 */
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_licitacoes.h"
#include "schema/demo/demo_nomes.h"

namespace licitacao {

// Because sq belongs to the caller, events are numbered 1, 2, 3 within one procurement in call
// order. A null tipoDocumento writes a null TIPO_DOCUMENTO.
int Licitacoes::evento(const Licitacao& l, int& sq, const char* fase, const char* codigo, const QDate& data,
                       const char* tipoDocumento)
{
    const int codevento = ++eventos_.codevento;
    g_.linha(
        "TCERS_EVENTO",
        {"CODEVENTO", "TIPO", "NUMLIC", "TIPO_FASE", "TIPO_EVENTO", "TIPO_DOCUMENTO", "DT_EVENTO",
         "SQ_EVENTO"},
        {codevento, QStringLiteral("L"), l.numlic, QString::fromLatin1(fase), QString::fromLatin1(codigo),
         tipoDocumento ? QVariant(QString::fromUtf8(tipoDocumento)) : Nulo(), data, ++sq});
    return codevento;
}

void Licitacoes::documento(int codevento, const Licitacao& l, const char* tipo, const QString& veiculo,
                           int codif, int sessao, int recurso)
{
    // The six-character code prefix is dropped, so "EDL - EDITAL DE LICITAÇÃO" becomes "EDITAL DE
    // LICITAÇÃO". A supplier's name is appended when codif is nonzero, and NUMLIC and SESSAO are
    // written only with a session.
    const QString titulo = QString::fromUtf8(tipo).mid(6);
    g_.linha("TCERS_DOCUMENTO",
             {"CODEVENTO", "TITULO", "VEICPUB", "CODIF", "NUMLIC", "SESSAO", "COD_RECURSO", "ARQDIGITAL",
              "TPARQDIGITAL"},
             {codevento, codif ? titulo + QStringLiteral(" - ") + m_.credor(codif).nome : titulo,
              veiculo.isEmpty() ? Nulo() : QVariant(veiculo), codif ? QVariant(codif) : Nulo(),
              sessao ? QVariant(l.numlic) : Nulo(), sessao ? QVariant(sessao) : Nulo(),
              recurso ? QVariant(recurso) : Nulo(), DocumentoDigital(titulo), QStringLiteral("pdf")});
}

void Licitacoes::grava(const Licitacao& l, const Modalidade& mod, char comp, const QString& julgamento,
                       int numpro, const std::vector<Proposta>& propostas, bool registroPreco)
{
    if (comp == '3' && !l.homologada)
        comp = '1';  // still open at the year's end
    // Amounts are quantity times unit cents, so 12 units at 1500 cents add 18000. Only items with
    // a winner add to homologado.
    qint64 estimado = 0, homologado = 0;
    std::map<int, std::vector<const ItemLicitado*>> porItemp;
    for (const ItemLicitado& it : l.itens) {
        estimado += it.quantidade * it.precoEstimado;
        homologado += it.vencedor ? it.quantidade * it.precoFinal : 0;
        porItemp[it.itemp].push_back(&it);
    }
    // The first item's ficha and product stand for the whole procurement, so grava needs at least
    // one item.
    const Ficha& principal = m_.ficha(l.itens.front().ficha);
    const QString objeto =
        QStringLiteral("%1 PARA %2")
            .arg(l.itens.front().produto->descricao, QStringLiteral("ATENDER ÀS NECESSIDADES DO MUNICÍPIO"));
    // A legal basis is written only for especie 11 and 10. A dispensa of material whose numlic is
    // a multiple of five becomes a public call, which also sets CHAMADAPUB.
    const char* artigo = l.especie == 11   ? "A25I(Art. 25, \"inc. I\", da Lei nº 8.666/93)"
                         : l.especie != 10 ? nullptr
                         : l.obra          ? "A24I(Art. 24, inc. I, da Lei nº 8.666/93)"
                         : l.numlic % 5 == 0 && principal.natureza == Natureza::Material
                             ? "Chamada Publica - Lei Federal 11.947/2009"
                             : "A24II(Art. 24, inc. II, da Lei nº 8.666/93)";
    const bool carona = l.especie == 13;
    // VALOR carries the estimate and VALOR1 the homologated total. The closing, homologation,
    // adjudication and sending dates, and the closing hour, stay null until the procurement is
    // homologated.
    g_.linha("CADLIC",
             {"NUMLIC",
              "EMPRESA",
              "NUMPRO",
              "ANO",
              "PROCLIC",
              "PROCESSO",
              "PROCESSO_ANO",
              "LICIT",
              "MODLIC",
              "ESPECIETCE",
              "DISCR",
              "DISCR7",
              "OBRA",
              "COMP",
              "VALOR",
              "VALOR1",
              "DATAE",
              "HORABE",
              "DTREAL",
              "HORREAL",
              "DTENC",
              "HORENC",
              "DTHOM",
              "DTADJ",
              "DTENV",
              "ARTIGO_INCISO",
              "CONTROLE_ATA_RP",
              "REGISTROPRECO",
              "CHAMADAPUB",
              "CARONA",
              "NOME_ORGAO_CARONA_RP",
              "DTAUTORIZA_CARONA_RP",
              "LIBERACOMPRA"},
             {l.numlic,
              l.empresa,
              numpro,
              l.datae.year(),
              l.proclic,
              QString::number(l.numlic * 3),
              QString::number(l.datae.year()),
              QString::fromUtf8(mod.nome),
              QString::fromLatin1(l.obra ? mod.modlicObra : mod.modlic),
              l.especie,
              objeto,
              julgamento,
              l.obra ? QStringLiteral("S") : QStringLiteral("N"),
              QString(QLatin1Char(comp)),
              Centavos(estimado),
              Centavos(homologado),
              l.datae,
              QStringLiteral("09:00"),
              l.dtreal,
              QStringLiteral("14:00"),
              l.homologada ? QVariant(l.dthom) : Nulo(),
              l.homologada ? QVariant(QStringLiteral("17:00")) : Nulo(),
              l.homologada ? QVariant(l.dthom) : Nulo(),
              l.homologada ? QVariant(l.dthom) : Nulo(),
              l.homologada ? QVariant(l.dthom) : Nulo(),
              artigo ? QVariant(QString::fromUtf8(artigo)) : Nulo(),
              QStringLiteral("N"),
              registroPreco ? QStringLiteral("S") : QStringLiteral("N"),
              artigo && QByteArray(artigo).startsWith("Chamada") ? QStringLiteral("S") : QStringLiteral("N"),
              carona ? QStringLiteral("S") : QStringLiteral("N"),
              carona ? QVariant(QStringLiteral("CONSÓRCIO INTERMUNICIPAL DO VALE")) : Nulo(),
              carona ? QVariant(l.datae) : Nulo(),
              QStringLiteral("S")});
    g_.linha("CADLICITACAO", {"NLICITACAO", "NUMLIC", "EMPRESA", "PROCLIC", "ESPECIETCE", "CADLIC"},
             {l.numlic, l.numlic, l.empresa, l.proclic, l.especie, QStringLiteral("S")});
    if (registroPreco)
        g_.linha("REGPRECO", {"NUMLIC", "DTPRAZO", "ULTIMA"},
                 {l.numlic, l.dthom.addYears(1), QStringLiteral("S")});
    // Links the entity's first committee whose pregao flag matches whether especie is 8 or 9. An
    // entity without such a committee gets no link.
    for (const Comissao& c : comissoes_)
        if (c.empresa == l.empresa && c.pregao == (l.especie == 8 || l.especie == 9)) {
            g_.linha("LICITCOMISS", {"NUMLIC", "CODCOMISS"}, {l.numlic, c.codigo});
            break;
        }

    // Items, lots, the price research behind them and the purchase requests.
    std::set<QString> lotes;
    g_.linha("CADORC", {"ID_CADORC", "NUMLIC"}, {l.numlic, l.numlic});
    std::set<int> cotantes;
    for (const ItemLicitado& it : l.itens)
        if (it.vencedor)
            cotantes.insert(it.vencedor);
    // Winners quote first, then other suppliers of the main nature are added until three suppliers
    // quote. The set keeps each supplier only once.
    while (cotantes.size() < 3)
        cotantes.insert(fornecedor(
            principal.natureza == Natureza::Obras ? Natureza::Obras : principal.natureza, cotantes));
    for (const int c : cotantes)
        g_.linha("FCADORC", {"ID_CADORC", "CODIF"}, {l.numlic, c});
    for (const ItemLicitado& it : l.itens) {
        const Ficha& f = m_.ficha(it.ficha);
        // Scale 4 needs quantities times 10000 and cents times 100, so 12 units become 120000 and
        // 1500 cents become 150000, read as 12.0000 and 15.0000.
        g_.linha("CADPROLIC",
                 {"NUMLIC", "ITEM", "LOTELIC", "CADPRO", "FICHA", "ELEMENTO", "QUAN1", "VAMED1", "VATOMED1"},
                 {l.numlic, it.item, it.lote.isEmpty() ? Nulo() : QVariant(it.lote), it.produto->codigo,
                  it.ficha, f.elemento, DecimosMilesimos(it.quantidade * 10000),
                  DecimosMilesimos(it.precoEstimado * 100), Centavos(it.quantidade * it.precoEstimado)});
        // A lot row is written only once, with the lot's first item.
        if (!it.lote.isEmpty() && lotes.insert(it.lote).second)
            g_.linha("CADLOTELIC", {"NUMLIC", "LOTELIC", "DESCR"},
                     {l.numlic, it.lote, QStringLiteral("LOTE %1 - %2").arg(it.lote, it.produto->descricao)});
        g_.linha("CADPRO", {"NUMLIC", "NUMORC", "ITEMORCPED", "CADPRO"},
                 {l.numlic, l.numlic, it.item, it.produto->codigo});
        g_.linha("CADPROLIC_DETALHE",
                 {"NUMLIC", "ITEM_CADPROLIC", "NUMORC", "ITEM", "CADPRO", "ID_CADORC", "ITEMORC"},
                 {l.numlic, it.item, l.numlic, it.item, it.produto->codigo, l.numlic, it.item});
        // The winner of the research is the cheapest quote; the procurement's winner quotes cheapest.
        int ganhou = 0;
        qint64 menor = 0;
        std::map<int, qint64> cotacoes;
        for (const int c : cotantes) {
            // Non-winners quote 101-120 percent of the estimate, while the winner quotes its final
            // price.
            const qint64 preco =
                c == it.vencedor ? it.precoFinal : it.precoEstimado * a_.entre(101, 120) / 100;
            cotacoes[c] = preco;
            // Quotes are taken in ascending codif order and the comparison is strict, so on a tie
            // the lower codif wins. Every quote row of the item carries that codif in GANHOU.
            if (!ganhou || preco < menor) {
                ganhou = c;
                menor = preco;
            }
        }
        for (const auto& [c, preco] : cotacoes)
            g_.linha("VCADORC", {"ID_CADORC", "ITEM", "CODIF", "VLRUNI", "GANHOU"},
                     {l.numlic, it.item, c, DecimosMilesimos(preco * 100), ganhou});
    }

    // Sessions, bidders, proposals, judgment and final result. An upheld
    // appeal makes a second session.
    int sq = 0;
    const QString veiculoEdital =
        mod.competitiva ? QStringLiteral("Diário Oficial do Município") : QStringLiteral("Quadro de Aviso");
    const char* const edital = !mod.competitiva
                                   ? (l.especie == 13 ? "ATA - ATA DE REGISTRO DE PREÇOS"
                                                      : "JUS - JUSTIFICATIVA DA CONTRATAÇÃO DIRETA")
                                   : "EDL - EDITAL DE LICITAÇÃO";
    // The opening event is recorded first, so its SQ_EVENTO is 1.
    documento(evento(l, sq, "INT", "ABE", l.datae, edital), l, edital, veiculoEdital);
    if (l.numlic == 101)
        evento(l, sq, "INT", "___", l.datae.addDays(1), nullptr);  // a note the court does not receive
    // An appeal needs two or more bidders and comp '3'. Only an upheld appeal adds session 2,
    // which the bidder and proposal rows then repeat.
    const bool recurso = propostas.size() >= 2 && comp == '3' && a_.chance(150);
    const bool provido = recurso && a_.chance(300);
    const int ultima = provido ? 2 : 1;
    for (int s = 1; s <= ultima; ++s)
        g_.linha("CADLIC_SESSAO", {"NUMLIC", "SESSAO"}, {l.numlic, s});
    for (const Proposta& p : propostas) {
        g_.linha("PROLIC", {"NUMLIC", "CODIF"}, {l.numlic, p.codif});
        // Size is drawn once per bidder, so every session row shows the same size. Only ME and EPP
        // can claim preference.
        const int porte = a_.entre(0, 2);
        for (int s = 1; s <= ultima; ++s)
            g_.linha("PROLICS",
                     {"NUMLIC", "SESSAO", "CODIF", "STATUS", "IDENTIFIC", "TIPO_EMPRESA", "USA_PREFERENCIA"},
                     {l.numlic, s, p.codif, p.ativo ? QStringLiteral("A") : QStringLiteral("I"),
                      l.especie == 4 ? QVariant(p.codif % 3 ? QStringLiteral("CONVIDADO E PARTICIPANTE")
                                                            : QStringLiteral("NÃO CONVIDADO E PARTICIPANTE"))
                                     : Nulo(),
                      porte == 0   ? QStringLiteral("ME")
                      : porte == 1 ? QStringLiteral("EPP")
                                   : QStringLiteral("DEM"),
                      porte < 2 && a_.chance(500) ? QStringLiteral("S") : QStringLiteral("N")});
        if (!p.ativo)
            continue;
        for (int s = 1; s <= ultima; ++s)
            for (const auto& [itemp, itens] : porItemp) {
                qint64 total = 0;
                // Session 2 prices are 2 percent lower: 10 units at 1000 cents with factor 90 give
                // 9000 in session 1 and 8820 in session 2.
                for (const ItemLicitado* it : itens)
                    total += it->quantidade * it->precoEstimado * p.fator.at(itemp) / 100 *
                             (s == 2 ? 98 : 100) / 100;
                // The winner is marked only in the last session, judged from the first item of the
                // unit.
                const bool venceu = s == ultima && itens.front()->vencedor == p.codif;
                // A unit of several items, whether a lot or the whole procurement, stores its
                // total as the unit price.
                const qint64 unitario =
                    itens.size() == 1 ? total / std::max<qint64>(1, itens.front()->quantidade) : total;
                g_.linha("CADPRO_PROPOSTA", {"NUMLIC", "SESSAO", "CODIF", "ITEMP", "SUBEM", "VAUN1", "VATO1"},
                         {l.numlic, s, p.codif, itemp, venceu ? 1 : 0, DecimosMilesimos(unitario * 100),
                          Centavos(total)});
            }
    }
    // The lot check must come before the global one, because "MENOR PRECO GLOBAL POR LOTE"
    // contains both words.
    const char nivel = julgamento.contains(QLatin1String("LOTE"))     ? 'L'
                       : julgamento.contains(QLatin1String("GLOBAL")) ? 'G'
                                                                      : 'I';
    for (const auto& [itemp, itens] : porItemp) {
        const ItemLicitado& primeiro = *itens.front();
        // A competitive unit counts as without proposal when comp is '5', or when it is
        // homologated with no winner and comp is not '7'. Such units get ACEITO 'D' and no final
        // rows.
        const bool semProposta =
            mod.competitiva && (comp == '5' || (comp != '7' && l.homologada && !primeiro.vencedor));
        g_.linha("CADPRO_STATUS", {"NUMLIC", "SESSAO", "ITEM", "LOTELIC", "ITEMP", "ACEITO", "ADJUDICADO"},
                 {l.numlic, ultima, nivel == 'I' ? QVariant(primeiro.item) : Nulo(),
                  nivel == 'L' ? QVariant(primeiro.lote) : Nulo(), itemp,
                  semProposta ? QStringLiteral("D") : QStringLiteral("S"),
                  primeiro.vencedor ? QStringLiteral("S") : QStringLiteral("N")});
        // Final result: every active bidder, or the supplier chosen directly.
        std::vector<int> finalistas;
        for (const Proposta& p : propostas)
            if (p.ativo)
                finalistas.push_back(p.codif);
        // Without bidders, the direct winner is the only finalist.
        if (propostas.empty() && primeiro.vencedor)
            finalistas.push_back(primeiro.vencedor);
        for (const int codif : finalistas) {
            if (semProposta)
                break;
            qint64 total = 0;
            // Losers are priced by the last digit of their codif, so codif 23 quotes 108 percent
            // of the estimate.
            for (const ItemLicitado* it : itens)
                total +=
                    it->quantidade *
                    (codif == it->vencedor ? it->precoFinal : it->precoEstimado * (105 + codif % 10) / 100);
            const qint64 unitario =
                itens.size() == 1 ? total / std::max<qint64>(1, primeiro.quantidade) : total;
            g_.linha("CADPRO_FINAL", {"NUMLIC", "ULT_SESSAO", "CODIF", "ITEMP", "SUBEM", "VAUNF", "VATOF"},
                     {l.numlic, ultima, codif, itemp, codif == primeiro.vencedor ? 1 : 0,
                      DecimosMilesimos(unitario * 100), Centavos(total)});
        }
    }

    // The events and documents of the procurement's history.
    if (mod.competitiva && comp != '5') {
        // The session minutes and one proposal document for each active bidder all attach to the
        // same session event.
        const char* const ata = "ATA - ATA DA SESSÃO PÚBLICA";
        const int sessao = evento(l, sq, "HAB", "SES", l.dtreal, ata);
        documento(sessao, l, ata, QStringLiteral("Quadro de Aviso"));
        for (const Proposta& p : propostas)
            if (p.ativo)
                documento(sessao, l, "PRO - PROPOSTA DE PREÇOS", {}, p.codif);
    }
    if (recurso) {
        int perdedor = 0;
        // The appellant is the last active bidder that did not win the first item. When there is
        // none, no appeal rows are written.
        for (const Proposta& p : propostas)
            if (p.ativo && p.codif != l.itens.front().vencedor)
                perdedor = p.codif;
        if (perdedor) {
            g_.linha(
                "RECURSO_INTERPOSICAO_LIC",
                {"NUMLIC", "SESSAO", "COD_RECURSO", "CODIF", "RESULTADO", "DT_RECURSO"},
                {l.numlic, 1, 1, perdedor, provido ? QStringLiteral("Provido") : QStringLiteral("Desprovido"),
                 l.dtreal.addDays(2)});
            const char* const tipo = "RCI - RECURSO ADMINISTRATIVO";
            // Session 1 and appeal code 1 match the RECURSO_INTERPOSICAO_LIC row above.
            documento(evento(l, sq, "HAB", "REC", l.dtreal.addDays(2), tipo), l, tipo, {}, perdedor, 1, 1);
        }
    }
    const auto comDocumento = [&](const char* fase, const char* codigo, const QDate& data, const char* tipo,
                                  const QString& veiculo) {
        documento(evento(l, sq, fase, codigo, data, tipo), l, tipo, veiculo);
    };
    // comp '5' gets the deserted-procurement minutes, and comp '7' gets a revocation term.
    if (comp == '5')
        comDocumento("HAB", "EFI", l.dtreal, "ATA - ATA DE LICITAÇÃO DESERTA",
                     QStringLiteral("Quadro de Aviso"));
    if (comp == '7')
        comDocumento("HAB", "REO", l.dtreal.addDays(10), "REV - TERMO DE REVOGAÇÃO",
                     QStringLiteral("Diário Oficial do Município"));
    if (l.homologada) {
        // Closing also requires its date, 30 days after homologation, to fall within m_.ex.fim().
        comDocumento("ADH", "HOM", l.dthom, "HOM - TERMO DE ADJUDICAÇÃO E HOMOLOGAÇÃO",
                     QStringLiteral("Internet"));
        // Some are closed (and then marked as sent by the next procurement run).
        if (l.dthom.addDays(30) <= m_.ex.fim() && a_.chance(200))
            comDocumento("ADH", "ENC", l.dthom.addDays(30), "ENC - TERMO DE ENCERRAMENTO",
                         QStringLiteral("Internet"));
    }
}

}  // namespace licitacao
