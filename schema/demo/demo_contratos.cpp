/*
 * Turns homologated procurements into purchase records on the municipality and, by chance, into
 * contracts. Contracts are written with their allocations, items, events, amendments, apostilles
 * and conclusions. It also adds registros(1) procurements from the year before, each with one
 * services contract and purchase. A Contratos instance keeps the run's counters: contract sequence
 * per signature year, event sequence per contract, and contracts written. The event code counter
 * in Eventos is shared with the caller. gera walks the procurements, contrato writes one contract,
 * and evento writes an event with its document.
 */
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_licitacao.h"
#include "schema/demo/demo_nomes.h"

#include <map>
#include <set>

namespace {

class Contratos {
public:
    Contratos(Municipio& m, Gravador& g, Eventos& eventos)
        : m_(m), g_(g), a_(m.raiz.ramo("contratos")), eventos_(eventos)
    {
        // Staff with the CargoServidor() cargo are the pool that contract inspectors are drawn
        // from.
        for (const Credor& c : m.credores)
            if (c.papel == Credor::Papel::Servidor && c.cargo == CargoServidor())
                fiscais_.push_back(&c);
    }

    void gera(const std::vector<Licitacao>& licitacoes);

private:
    // Quantity and unit price are integers. Their product is written as the total through
    // Centavos.
    struct Item {
        int item;
        QString lote;
        int ficha;
        qint64 quantidade, preco;
    };
    void contrato(int empresa, int codif, int numlic, const QString& proclic, const QDate& assinatura,
                  bool obra, const QString& objeto, const std::vector<Item>& itens);
    // An event with its one document.
    void evento(const QString& codigo, const char* tipoEvento, const QDate& data, const char* tipoDocumento,
                const QString& veiculo, const QString& termo = {}, const QDate& dataTermo = {});

    Municipio& m_;
    Gravador& g_;
    Aleatorio a_;
    Eventos& eventos_;
    std::vector<const Credor*> fiscais_;
    // Restarts at 1 for each signature year.
    std::map<int, int> sequencia_;  // per year
    // Numbers each contract's events from 1.
    std::map<QString, int> sqEvento_;
    // Counts contracts written by this instance. The fifth is a revenue contract, and multiples of
    // 7 that end are rescinded.
    int contratos_ = 0;
};

void Contratos::evento(const QString& codigo, const char* tipoEvento, const QDate& data,
                       const char* tipoDocumento, const QString& veiculo, const QString& termo,
                       const QDate& dataTermo)
{
    // CODEVENTO is shared with every other user of Eventos, while SQ_EVENTO is per contract.
    const int codevento = ++eventos_.codevento;
    g_.linha(
        "TCERS_EVENTO",
        {"CODEVENTO", "TIPO", "CONTRATO", "TIPO_FASE", "TIPO_EVENTO", "TIPO_DOCUMENTO", "DT_EVENTO",
         "SQ_EVENTO", "TERMO", "DTLAN"},
        {codevento, QStringLiteral("C"), codigo, QStringLiteral("EXE"), QString::fromLatin1(tipoEvento),
         QString::fromUtf8(tipoDocumento), data, ++sqEvento_[codigo],
         termo.isEmpty() ? Nulo() : QVariant(termo), dataTermo.isValid() ? QVariant(dataTermo) : Nulo()});
    // Drops the first six characters, so "CTR - CONTRATO" becomes "CONTRATO".
    const QString titulo = QString::fromUtf8(tipoDocumento).mid(6);
    g_.linha("TCERS_DOCUMENTO", {"CODEVENTO", "TITULO", "VEICPUB", "ARQDIGITAL", "TPARQDIGITAL"},
             {codevento, titulo, veiculo, DocumentoDigital(titulo), QStringLiteral("pdf")});
}

void Contratos::contrato(int empresa, int codif, int numlic, const QString& proclic, const QDate& assinatura,
                         bool obra, const QString& objeto, const std::vector<Item>& itens)
{
    // The year's sequence padded to 4 digits, a slash and the year's last two digits: the seventh
    // contract of a year starts with 0007.
    const QString codigo = QStringLiteral("%1/%2")
                               .arg(++sequencia_[assinatura.year()], 4, 10, QLatin1Char('0'))
                               .arg(assinatura.year() % 100, 2, 10, QLatin1Char('0'));
    // Works always run 12 months; other contracts run 12 or 6 by chance. The term ends the day
    // before the anniversary, so a contract signed on the 10th ends on the 9th.
    const QDate fim = assinatura.addMonths(obra || a_.chance(500) ? 12 : 6).addDays(-1);
    qint64 valor = 0;
    std::set<int> fichas;
    for (const Item& it : itens) {
        valor += it.quantidade * it.preco;
        fichas.insert(it.ficha);
    }
    // One contract brings money in instead of spending it.
    const bool receita = ++contratos_ == 5;
    const Credor* fiscal = fiscais_[size_t(a_.entre(0, int(fiscais_.size()) - 1))];
    g_.linha(
        "CONTRATOS",
        {"CODIGO", "ANO", "EMPRESA", "CODIF", "NUMLIC", "PROCLIC", "VALCON", "VIGENI", "VIGENF", "DTASSI",
         "OBJETO", "OBJETO_COMPLETO", "GARANT", "TIPO_CONTRATO", "RESPON_DOC", "EMPENHADOANT",
         "LIQUIDADOANT"},
        {codigo, assinatura.year(), empresa, codif, numlic, proclic, Centavos(valor), assinatura, fim,
         assinatura, objeto.left(500),
         objeto + QStringLiteral(", CONFORME ESPECIFICAÇÕES DO TERMO DE REFERÊNCIA E DA PROPOSTA VENCEDORA."),
         obra ? QVariant(QStringLiteral("CAUÇÃO EM DINHEIRO DE 5% DO VALOR CONTRATADO")) : Nulo(),
         receita ? QStringLiteral("R") : QStringLiteral("P"), fiscal->documento, Centavos(0), Centavos(0)});
    if (!receita)
        for (const int f : fichas)
            g_.linha("CONTRATOS_DOTACAO", {"CONTRATO", "FICHA"}, {codigo, f});
    // Quantity times 10000 and price times 100 go to DecimosMilesimos. For 3 units at 1250, that
    // gives 30000 and 125000, and the total Centavos(3750).
    for (const Item& it : itens)
        g_.linha("CONTRATOSITEMLICIT", {"CONTRATO", "ITEM", "LOTELIC", "QTD", "VLUNIT", "VLTOTAL"},
                 {codigo, it.item, it.lote.isEmpty() ? QStringLiteral("1") : it.lote,
                  DecimosMilesimos(it.quantidade * 10000), DecimosMilesimos(it.preco * 100),
                  Centavos(it.quantidade * it.preco)});

    evento(codigo, "ASS", assinatura, "CTR - CONTRATO", QStringLiteral("Quadro de Aviso"));
    // Publication comes three days after signature, but never after the exercise end.
    evento(codigo, "PUB", std::min(assinatura.addDays(3), m_.ex.fim()), "EXT - EXTRATO DO CONTRATO",
           QStringLiteral("Diário Oficial do Município"));

    // Amendments and apostilles registered while the contract runs.
    const QDate ultimo = std::min(fim, m_.ex.fim());
    bool prorrogado = false;
    int termos = 0;
    // Requires more than 40 days of remaining term.
    if (assinatura.addDays(40) < ultimo && a_.chance(350)) {
        const char* const tipos[] = {"Prorrogação", "Acréscimo", "Diminuição", "Equilíbrio Ec. Fin.",
                                     "Alteração de cláusula contratual"};
        for (int n = a_.entre(1, 2); n > 0; --n) {
            const QString tipo = QString::fromUtf8(a_.um(tipos));
            const QDate data = a_.dia(assinatura.addDays(30), ultimo);
            // Amendments and apostilles share one term number sequence per contract.
            const QString termo = QStringLiteral("%1/%2").arg(++termos).arg(data.year());
            const bool prorrogacao = tipo == QStringLiteral("Prorrogação");
            prorrogado = prorrogado || prorrogacao;
            // Increase adds 5 to 25% of the value, and decrease subtracts 5 to 20%. Rebalancing
            // moves it by -8 to 8% plus 100, and extension is zero; other kinds are NULL. Example:
            // value 100000 with a 10% increase gives 10000.
            const QVariant v =
                tipo == QStringLiteral("Acréscimo")       ? Centavos(valor * a_.entre(5, 25) / 100)
                : tipo == QStringLiteral("Diminuição")    ? Centavos(-valor * a_.entre(5, 20) / 100)
                : tipo.startsWith(QLatin1String("Equil")) ? Centavos(valor * a_.entre(-8, 8) / 100 + 100)
                : prorrogacao                             ? Centavos(0)
                                                          : Nulo();
            g_.linha("CONTRATOSADITAMENTO",
                     {"CONTRATO", "TERMO", "DTLAN", "DATAABERTURA", "DATAENCERRAMENTO", "TIPOHIST", "VALOR"},
                     {codigo, termo, data, prorrogacao ? fim.addDays(1) : data,
                      prorrogacao ? fim.addYears(1) : fim, tipo, v});
            evento(codigo, "TAD", data, "TAD - TERMO ADITIVO", QStringLiteral("Diário Oficial do Município"),
                   termo, data);
        }
    }
    if (assinatura.addDays(40) < ultimo && a_.chance(150)) {
        const QDate data = a_.dia(assinatura.addDays(30), ultimo);
        const QString termo = QStringLiteral("%1/%2").arg(++termos).arg(data.year());
        const int k = a_.entre(0, 2);
        g_.linha("CONTRATOSAPOSTILAMENTO",
                 {"CONTRATO", "TERMO", "DTLAN", "DATAENCERRAMENTO", "DESCRICAO", "VALOR"},
                 {codigo, termo, data, fim,
                  k == 0   ? QStringLiteral("REAJUSTE DE PREÇOS PELO IPCA CONFORME CLÁUSULA CONTRATUAL")
                  : k == 1 ? QStringLiteral("SUPRESSÃO DE QUANTITATIVOS POR APOSTILAMENTO")
                           : QStringLiteral("ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA"),
                  k == 0   ? Centavos(valor * a_.entre(2, 6) / 100)
                  : k == 1 ? Centavos(-valor / 20)
                           : Nulo()});
        evento(codigo, "APO", data, "APO - APOSTILA", QStringLiteral("Quadro de Aviso"), termo, data);
    }
    // A contract that ended is concluded (and then marked as sent by the
    // next procurement run).
    if (!prorrogado && fim.addDays(1) <= m_.ex.fim() && a_.chance(500))
        evento(codigo, contratos_ % 7 == 0 ? "RES" : "CON", fim.addDays(1),
               contratos_ % 7 == 0 ? "RES - TERMO DE RESCISÃO" : "TRD - TERMO DE RECEBIMENTO DEFINITIVO",
               QStringLiteral("Quadro de Aviso"));
}

void Contratos::gera(const std::vector<Licitacao>& licitacoes)
{
    for (const Licitacao& l : licitacoes) {
        // Procurements that were not homologated produce nothing.
        if (!l.homologada)
            continue;
        std::map<int, std::vector<Item>> porVencedor;
        // Items with no winner (vencedor 0) are left out. The rest are grouped by the winner's
        // codif.
        for (const ItemLicitado& it : l.itens)
            if (it.vencedor)
                porVencedor[it.vencedor].push_back(
                    {it.item, it.lote, it.ficha, it.quantidade, it.precoFinal});
        for (const auto& [codif, itens] : porVencedor) {
            // What the winner is to be committed, by allocation.
            std::map<int, qint64> porFicha;
            for (const Item& it : itens)
                porFicha[it.ficha] += it.quantidade * it.preco;
            // One purchase per allocation is recorded whether or not a contract is signed.
            for (const auto& [ficha, valor] : porFicha)
                m_.compras.push_back({l.empresa, ficha, l.numlic, l.proclic, codif, valor, l.dthom});
            // Signature comes 2 to 10 days after homologation. A contract is written only if that
            // falls inside the exercise and the chance succeeds.
            const QDate assinatura = l.dthom.addDays(a_.entre(2, 10));
            if (assinatura <= m_.ex.fim() && a_.chance(700))
                contrato(l.empresa, codif, l.numlic, l.proclic, assinatura, l.obra,
                         QStringLiteral("CONTRATAÇÃO DE ") + l.itens.front().produto->descricao, itens);
        }
    }
    // Contracts of procurements the suite only knows by their court-side record.
    for (qint64 k = 1; k <= m_.ex.registros(1); ++k) {
        // Codes start at 900001. For k = 1, PROCLIC is 000101, a slash and the previous year's
        // last two digits.
        const int nlicitacao = 900000 + int(k);
        const int ano = m_.ex.ano - 1;
        const QString proclic =
            QStringLiteral("%1/%2").arg(nlicitacao % 1000 + 100, 6, 10, QLatin1Char('0')).arg(ano % 100);
        g_.linha("CADLICITACAO", {"NLICITACAO", "NUMLIC", "EMPRESA", "PROCLIC", "ESPECIETCE", "CADLIC"},
                 {nlicitacao, nlicitacao, 1, proclic, 10, QStringLiteral("S")});
        int ficha = 0;
        // Keeps the last services allocation of entity 1. It stays 0 if there is none.
        for (const Ficha& f : m_.fichas)
            if (f.empresa == 1 && f.natureza == Natureza::Servicos)
                ficha = f.numero;
        int codif = 0;
        // Starts with the first services supplier; later ones replace it by chance.
        for (const Credor& c : m_.credores)
            if (c.papel == Credor::Papel::Fornecedor && c.ramo == Natureza::Servicos &&
                (codif == 0 || a_.chance(100)))
                codif = c.codif;
        // Twelve months at a random monthly price. The purchase below records 12 times that price,
        // dated at the exercise start.
        const qint64 meses = 12, mensal = a_.entre(500000, 3000000);
        contrato(1, codif, nlicitacao, proclic, QDate(ano, a_.entre(6, 12), a_.entre(1, 28)), false,
                 QStringLiteral("PRESTAÇÃO DE SERVIÇOS DE MANUTENÇÃO PREDIAL"),
                 {{1, {}, ficha, meses, mensal}});
        m_.compras.push_back({1, ficha, nlicitacao, proclic, codif, meses * mensal, m_.ex.inicio()});
    }
}

}  // namespace

void GeraContratos(Municipio& m, Gravador& g, const std::vector<Licitacao>& licitacoes, Eventos& eventos)
{
    Contratos(m, g, eventos).gera(licitacoes);
}
