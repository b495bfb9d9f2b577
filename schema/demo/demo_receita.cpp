/*
 * Generates the demo's revenue side for one exercise. It produces the revenue chart, one revenue
 * ficha per item plus deduction fichas, their yearly and monthly forecasts, and the day-by-day
 * collections with the journal entries each one causes. Forecasts are sized from what the budget
 * side committed in m.fichas, so GeraReceita must run after those fichas carry their empenhado
 * values. prefixo, nivelDe and ancestral walk each code up to its synthetic ancestors, and every
 * ancestor must be named in sinteticas(). All random draws come from one Aleatorio derived from
 * the year, so the order of the draws fixes the output.
 */
#include "schema/demo/demo_receita.h"

#include "schema/demo/demo_contas.h"
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// Codes are NNNN.NN.NN.NN.NN.NN.NN; a code of level 11 has one pair more.
constexpr const char* kModelo = "0000.00.00.00.00.00.00";

// Length of the code prefix that identifies a level. Levels 1 to 4 are the first one to four
// digits; each later level adds a dot and two digits. So level 5 is 7 characters ("1112.02"),
// level 10 is 22 and level 11 is 25.
int prefixo(int nivel)
{
    return nivel <= 4 ? nivel : 3 * nivel - 8;
}

// Any code longer than the 22-character template is level 11. Otherwise the level is the deepest
// one whose own segment holds a nonzero digit. For "1112.02.00.00.00.00.00", levels 10 to 6 hold
// only zeros and the level-5 segment ".02" does not, giving 5. For "1240.00.00.00.00.00.00", the
// fourth digit is 0 and the third is 4, giving 3. An all-zero code is level 1.
int nivelDe(const QString& codigo)
{
    if (codigo.size() > 22)
        return 11;
    for (int n = 10; n > 1; --n) {
        const QString resto = codigo.mid(prefixo(n - 1), prefixo(n) - prefixo(n - 1));
        if (resto.contains(QRegularExpression(QStringLiteral("[1-9]"))))
            return n;
    }
    return 1;
}

// Returns the ancestor at the given level: that level's prefix followed by the template's zeros.
// ancestral("1112.02.00.00.00.00.00", 3) is "111" plus "0.00.00.00.00.00.00". Level 10 cuts a
// level-11 code to its first 22 characters, which is how "2471.99.01.01.01.01.01.01" finds its
// parent.
QString ancestral(const QString& codigo, int nivel)
{
    if (nivel == 10)
        return codigo.left(22);
    return codigo.left(prefixo(nivel)) + QString::fromLatin1(kModelo).mid(prefixo(nivel));
}

enum class Ritmo { Diario, Decendial, Semanal, Mensal };

// One analytic revenue item. vpa is the account credited when the item is collected; for the item
// with deduction code "91" it is also the account debited on restitution. ritmo chooses the
// collection days through dias.
struct Rubrica {
    const char* codigo;
    const char* nome;
    int empresa;
    int parte;  // share of the entity's revenue, in percent
    const char* recurso;
    qint64 vpa;
    Ritmo ritmo;
    const char* deducao;  // court code of the FUNDEB deduction or restitution, or none
};

// Built once. Every code here must have all its ancestors named in sinteticas(), or GeraReceita
// throws. An item with a non-null deducao gets a deduction ficha. The rural land tax share has an
// empty deducao, so it is deducted at the FUNDEB rate but has no court code.
const std::vector<Rubrica>& rubricas()
{
    using namespace conta;
    static const std::vector<Rubrica> r = {
        {"1112.02.00.00.00.00.00", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", 1, 5, "0001",
         VpaImpostosPatrimonio, Ritmo::Diario, "91"},
        {"1112.04.31.00.00.00.00", "IMPOSTO DE RENDA RETIDO NA FONTE - RENDIMENTOS DO TRABALHO", 1, 3, "0001",
         VpaImpostosPatrimonio, Ritmo::Mensal, nullptr},
        {"1112.08.00.00.00.00.00", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS", 1, 2, "0001",
         VpaImpostosPatrimonio, Ritmo::Diario, nullptr},
        {"1113.05.00.00.00.00.00", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA", 1, 6, "0001", VpaIss,
         Ritmo::Diario, nullptr},
        {"1121.25.00.00.00.00.00", "TAXA DE FISCALIZAÇÃO DE LOCALIZAÇÃO E FUNCIONAMENTO", 1, 1, "0001",
         VpaTaxas, Ritmo::Diario, nullptr},
        {"1122.90.00.00.00.00.00", "TAXA DE COLETA DE LIXO", 1, 1, "0001", VpaTaxas, Ritmo::Diario, nullptr},
        {"1240.00.00.00.00.00.00", "CONTRIBUIÇÃO PARA O CUSTEIO DA ILUMINAÇÃO PÚBLICA", 1, 2, "0001",
         VpaIluminacao, Ritmo::Semanal, nullptr},
        {"1325.01.01.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS DE RECURSOS NÃO VINCULADOS", 1, 1, "0001",
         VpaRendimentos, Ritmo::Mensal, nullptr},
        {"1721.01.02.00.00.00.00", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", 1, 25, "0001",
         VpaUniao, Ritmo::Decendial, "95"},
        {"1721.01.05.00.00.00.00", "COTA-PARTE DO IMPOSTO TERRITORIAL RURAL", 1, 1, "0001", VpaUniao,
         Ritmo::Mensal, ""},
        {"1721.33.00.00.00.00.00", "TRANSFERÊNCIAS DO SUS - ATENÇÃO BÁSICA", 1, 6, "4500", VpaUniao,
         Ritmo::Mensal, nullptr},
        {"1721.35.01.00.00.00.00", "TRANSFERÊNCIAS DO SALÁRIO-EDUCAÇÃO", 1, 2, "1008", VpaUniao,
         Ritmo::Mensal, nullptr},
        {"1722.01.01.00.00.00.00", "COTA-PARTE DO ICMS", 1, 22, "0001", VpaEstado, Ritmo::Semanal, "95"},
        {"1722.01.02.00.00.00.00", "COTA-PARTE DO IPVA", 1, 4, "0001", VpaEstado, Ritmo::Semanal, "95"},
        {"1722.01.04.00.00.00.00", "COTA-PARTE DO IPI SOBRE EXPORTAÇÃO", 1, 1, "0001", VpaEstado,
         Ritmo::Mensal, "95"},
        {"1724.01.00.00.00.00.00", "TRANSFERÊNCIAS DE RECURSOS DO FUNDEB", 1, 12, "0031", VpaFundeb,
         Ritmo::Semanal, nullptr},
        {"1910.99.00.00.00.00.00", "OUTRAS MULTAS", 1, 1, "0001", VpaOutras, Ritmo::Diario, nullptr},
        {"2210.01.00.00.00.00.00", "ALIENAÇÃO DE VEÍCULOS", 1, 1, "0001", BensMoveis, Ritmo::Mensal, nullptr},
        {"2471.99.01.01.01.01.01.01", "CONVÊNIO ESTADUAL DE PAVIMENTAÇÃO - PARCELA ÚNICA", 1, 3, "1091",
         VpaEstado, Ritmo::Mensal, nullptr},
        {"1210.29.01.00.00.00.00", "CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL PARA O RPPS", 3, 45, "0050",
         VpaContribuicaoServidor, Ritmo::Mensal, nullptr},
        {"1325.01.02.00.00.00.00", "REMUNERAÇÃO DOS INVESTIMENTOS DO RPPS", 3, 15, "0050", VpaRendimentos,
         Ritmo::Mensal, nullptr},
        {"7210.29.01.00.00.00.00", "CONTRIBUIÇÃO PATRONAL DE SERVIDOR ATIVO - INTRAORÇAMENTÁRIA", 3, 40,
         "0050", VpaContribuicaoPatronal, Ritmo::Mensal, nullptr},
    };
    return r;
}

// Names of the synthetic levels, looked up by exact code. Each key must match the ancestor as
// ancestral() builds it, zeros included.
const std::map<QString, QString>& sinteticas()
{
    static const std::map<QString, QString> s = {
        {"1000.00.00.00.00.00.00", "RECEITAS CORRENTES"},
        {"1100.00.00.00.00.00.00", "RECEITA TRIBUTÁRIA"},
        {"1110.00.00.00.00.00.00", "IMPOSTOS"},
        {"1112.00.00.00.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"},
        {"1112.04.00.00.00.00.00", "IMPOSTO DE RENDA RETIDO NAS FONTES"},
        {"1113.00.00.00.00.00.00", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"},
        {"1120.00.00.00.00.00.00", "TAXAS"},
        {"1121.00.00.00.00.00.00", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
        {"1122.00.00.00.00.00.00", "TAXAS PELA PRESTAÇÃO DE SERVIÇOS"},
        {"1200.00.00.00.00.00.00", "RECEITAS DE CONTRIBUIÇÕES"},
        {"1210.00.00.00.00.00.00", "CONTRIBUIÇÕES SOCIAIS"},
        {"1210.29.00.00.00.00.00", "CONTRIBUIÇÃO PARA O REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"},
        {"1300.00.00.00.00.00.00", "RECEITA PATRIMONIAL"},
        {"1320.00.00.00.00.00.00", "RECEITAS DE VALORES MOBILIÁRIOS"},
        {"1325.00.00.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
        {"1325.01.00.00.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS DE RECURSOS"},
        {"1700.00.00.00.00.00.00", "TRANSFERÊNCIAS CORRENTES"},
        {"1720.00.00.00.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
        {"1721.00.00.00.00.00.00", "TRANSFERÊNCIAS DA UNIÃO"},
        {"1721.01.00.00.00.00.00", "PARTICIPAÇÃO NA RECEITA DA UNIÃO"},
        {"1721.35.00.00.00.00.00", "TRANSFERÊNCIAS DO FNDE"},
        {"1722.00.00.00.00.00.00", "TRANSFERÊNCIAS DOS ESTADOS"},
        {"1722.01.00.00.00.00.00", "PARTICIPAÇÃO NA RECEITA DOS ESTADOS"},
        {"1724.00.00.00.00.00.00", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS"},
        {"1900.00.00.00.00.00.00", "OUTRAS RECEITAS CORRENTES"},
        {"1910.00.00.00.00.00.00", "MULTAS E JUROS DE MORA"},
        {"2000.00.00.00.00.00.00", "RECEITAS DE CAPITAL"},
        {"2200.00.00.00.00.00.00", "ALIENAÇÃO DE BENS"},
        {"2210.00.00.00.00.00.00", "ALIENAÇÃO DE BENS MÓVEIS"},
        {"2400.00.00.00.00.00.00", "TRANSFERÊNCIAS DE CAPITAL"},
        {"2470.00.00.00.00.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS"},
        {"2471.00.00.00.00.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS DOS ESTADOS"},
        {"2471.99.00.00.00.00.00", "OUTRAS TRANSFERÊNCIAS DE CONVÊNIOS DOS ESTADOS"},
        {"2471.99.01.00.00.00.00", "CONVÊNIOS PARA INFRAESTRUTURA URBANA"},
        {"2471.99.01.01.00.00.00", "CONVÊNIOS PARA PAVIMENTAÇÃO"},
        {"2471.99.01.01.01.00.00", "PAVIMENTAÇÃO - PROGRAMA ESTADUAL"},
        {"2471.99.01.01.01.01.00", "PAVIMENTAÇÃO - PROGRAMA ESTADUAL - ETAPA 1"},
        {"2471.99.01.01.01.01.01", "PAVIMENTAÇÃO - PROGRAMA ESTADUAL - ETAPA 1 - PARCELAS"},
        {"7000.00.00.00.00.00.00", "RECEITAS CORRENTES INTRAORÇAMENTÁRIAS"},
        {"7200.00.00.00.00.00.00", "RECEITAS DE CONTRIBUIÇÕES INTRAORÇAMENTÁRIAS"},
        {"7210.00.00.00.00.00.00", "CONTRIBUIÇÕES SOCIAIS INTRAORÇAMENTÁRIAS"},
        {"7210.29.00.00.00.00.00", "CONTRIBUIÇÃO PATRONAL PARA O RPPS - INTRAORÇAMENTÁRIA"},
    };
    return s;
}

// Days of the month on which a revenue comes in.
std::vector<int> dias(Ritmo r, Aleatorio& a, int escala, int ultimo)
{
    // Diario draws 2 + 2·escala days independently between 1 and the month's last day, so a day
    // may repeat and be posted twice; escala 1 gives four postings. Decendial uses days 10, 20 and
    // the last day, Semanal uses fixed weekly days, and Mensal uses one day from 5 to 25. The sort
    // makes a month's postings go out in date order.
    std::vector<int> d;
    switch (r) {
        case Ritmo::Diario:
            for (int i = 0, n = 2 + 2 * escala; i < n; ++i)
                d.push_back(a.entre(1, ultimo));
            break;
        case Ritmo::Decendial:
            d = {10, 20, ultimo};
            break;
        case Ritmo::Semanal:
            d = {7, 14, 21, 28};
            break;
        case Ritmo::Mensal:
            d = {a.entre(5, 25)};
            break;
    }
    std::sort(d.begin(), d.end());
    return d;
}

// A revenue ficha: either a Rubrica with its number and code, or that Rubrica's deduction. A
// deduction's code is the item's code with a leading 9, and it points at the same Rubrica.
struct FichaReceita {
    int ficha;
    QString codigo;
    const Rubrica* rubrica;
    bool deducao;
    qint64 previsto = 0;  // yearly forecast (negative for a deduction)
};

}  // namespace

void GeraReceita(Municipio& m, Gravador& g)
{
    Aleatorio a = m.raiz.ramo("receita").ramo(QByteArray::number(m.ex.ano).toStdString());

    // The chart: every revenue, its ancestors, and an old code no longer valid.
    std::map<QString, std::pair<QString, char>> plano;  // code -> name, type
    // Each item goes in as analytic (A), and each of its ancestors, from level 1 up to one level
    // below its own, goes in as synthetic (S). The map merges shared ancestors and sorts the rows
    // by code. A missing ancestor name throws std::logic_error naming the code.
    for (const Rubrica& r : rubricas()) {
        const QString codigo = QString::fromLatin1(r.codigo);
        plano[codigo] = {QString::fromUtf8(r.nome), 'A'};
        for (int n = 1; n < nivelDe(codigo); ++n) {
            const QString pai = ancestral(codigo, n);
            const auto s = sinteticas().find(pai);
            if (s == sinteticas().end())
                throw std::logic_error("demo: revenue chart without " + pai.toStdString());
            plano[pai] = {s->second, 'S'};
        }
    }
    for (const auto& [codigo, nomeTipo] : plano)
        g.linha("RECTAB", {"CODRE", "NOMRE", "NIVEL", "TIPO", "VALIDO"},
                {codigo, nomeTipo.first, nivelDe(codigo), QString(QLatin1Char(nomeTipo.second)),
                 QStringLiteral("S")});
    // The inactive code is written after the sorted chart with VALIDO N and gets no ficha.
    g.linha("RECTAB", {"CODRE", "NOMRE", "NIVEL", "TIPO", "VALIDO"},
            {QStringLiteral("1910.38.00.00.00.00.00"), QStringLiteral("MULTAS DE TRÂNSITO (DESATIVADA)"), 5,
             QStringLiteral("A"), QStringLiteral("N")});

    // What each entity must collect: a little more than it committed (the
    // prefecture also funds the chamber).
    std::map<int, qint64> alvo;
    // Target collection per entity: the committed amount of every non-extra ficha plus 3%, with
    // entity 2's commitments counted under entity 1. For example, 1,000,000 cents committed gives
    // a target of 1,030,000.
    for (const Ficha& f : m.fichas)
        if (!f.extra())
            alvo[f.empresa == 2 ? 1 : f.empresa] += f.empenhado * 103 / 100;

    std::vector<FichaReceita> fichas;
    for (const Rubrica& r : rubricas()) {
        FichaReceita f{int(fichas.size()) + 1, QString::fromLatin1(r.codigo), &r, false};
        // Yearly forecast: the item's percent share of its entity's target, scaled to twelve
        // months when the exercise covers fewer, then moved by 95–110%. Integer division applies
        // at each step, in this order. With target 1,000,000, share 25 and 6 months, 250,000 × 12
        // / 6 = 500,000, which then becomes 475,000 to 550,000.
        f.previsto = alvo[r.empresa] * r.parte / 100 * 12 / m.ex.meses() * a.entre(95, 110) / 100;
        fichas.push_back(f);
    }
    // n is read before the loop, so the deductions appended here are not themselves deducted. A
    // deduction forecasts minus 20% of its item when its code is anything but "91", the empty code
    // included, and minus 1% for "91". Deduction numbers continue after the items.
    for (size_t i = 0, n = fichas.size(); i < n; ++i)
        if (fichas[i].rubrica->deducao) {
            FichaReceita d{int(fichas.size()) + 1, u'9' + fichas[i].codigo, fichas[i].rubrica, true};
            const bool fundeb = QLatin1String(fichas[i].rubrica->deducao) != QLatin1String("91");
            d.previsto = -fichas[i].previsto * (fundeb ? 20 : 1) / 100;
            fichas.push_back(d);
        }

    std::map<QString, int> recursoPorCodigo;
    for (size_t i = 0; i < m.recursos.size(); ++i)
        recursoPorCodigo[m.recursos[i].codigo()] = int(i);
    const char* const meses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                 "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    QStringList colsPrevisao = {"CODRE"};
    for (const char* c : meses)
        colsPrevisao << QString::fromLatin1(c);
    std::map<int, qint64> previstoPorEntidade;
    for (FichaReceita& f : fichas) {
        const Rubrica& r = *f.rubrica;
        const Entidade& e = m.entidade(r.empresa);
        // Deduction fichas are always funded by resource 0031, whatever their item's resource is;
        // at() throws if that code is missing.
        const int recurso =
            recursoPorCodigo.at(f.deducao ? QStringLiteral("0031") : QString::fromLatin1(r.recurso));
        const Recurso& rec = m.recursos[size_t(recurso)];
        // TIPO_TCE is 0401 for entity 1; for any other entity it is that entity's organ and unit
        // codes joined.
        g.linha("RECDIS", {"FICHA", "EMPRESA", "CODRE", "TIPO_TCE", "FONCODIGO", "VINGRUPO", "VINCODIGO"},
                {f.ficha, e.codigo, f.codigo, e.codigo == 1 ? QStringLiteral("0401") : e.orgao + e.unidade,
                 rec.codigo(), rec.vingrupo, rec.vincodigo});
        QVariantList previsao = {f.codigo};
        qint64 distribuido = 0;
        // Months 1 to 11 each take a twelfth of the forecast, moved by 90–110%, and December takes
        // what is left, so the twelve values sum exactly to the forecast. A forecast of 1,200
        // gives about 100 in each of the first eleven months and the balance in December.
        for (int mes = 1; mes <= 12; ++mes) {
            const qint64 v = mes == 12 ? f.previsto - distribuido : f.previsto / 12 * a.entre(90, 110) / 100;
            distribuido += v;
            previsao << Centavos(v);
        }
        g.linha("PREREC", colsPrevisao, previsao);
        g.linha("RECORC", {"CODRE", "EMPRESA", "TOTOR"}, {f.codigo, e.codigo, Centavos(f.previsto)});
        previstoPorEntidade[e.codigo] += f.previsto;
        // Every fifth item ficha (by number) gets one forecast change of −8% to +12%, dated
        // between the start of movement and 30 days before year end. A rise debits
        // AlteracaoPrevisao and credits ReceitaARealizar; a cut swaps the sides and posts the
        // absolute value. A zero change is still written to RECALP but is not journaled.
        if (!f.deducao && f.ficha % 5 == 0) {
            const QDate data = a.dia(m.ex.inicioMovimento(), m.ex.fim().addDays(-30));
            const qint64 valor = f.previsto * a.entre(-8, 12) / 100;
            g.linha("RECALP", {"FICHA", "DTLAN", "VALOR"}, {f.ficha, data, Centavos(valor)});
            Lancamento l;
            l.data = data;
            l.ug = qint16(e.codigo);
            l.numero = f.ficha;
            l.ref = f.ficha;
            l.fato = Fato::AlteracaoPrevisao;
            l.debito = valor >= 0 ? conta::AlteracaoPrevisao : conta::ReceitaARealizar;
            l.credito = valor >= 0 ? conta::ReceitaARealizar : conta::AlteracaoPrevisao;
            l.valor = std::abs(valor);
            if (l.valor)
                m.lanca(l);
        }
        // The deduction row carries the item's code with the leading 9 removed. When the court
        // code is not empty, COD_TCE is that code prefixed to the item's code; the empty code
        // gives a null.
        if (f.deducao)
            g.linha("RECORC_DEDUCOES", {"CODRE", "COD_TCE"},
                    {f.codigo.mid(1),
                     *r.deducao ? QVariant(QString::fromLatin1(r.deducao) + f.codigo.mid(1)) : Nulo()});
    }
    // Posts one opening forecast entry per entity, on the first day of the exercise, for the net
    // of its items and their negative deductions.
    for (const auto& [empresa, total] : previstoPorEntidade) {
        Lancamento l;
        l.data = m.ex.inicio();
        l.ug = qint16(empresa);
        l.valor = total;
        l.fato = Fato::PrevisaoReceita;
        l.debito = conta::PrevisaoInicial;
        l.credito = conta::ReceitaARealizar;
        m.lanca(l);
    }

    // Postings. A deducted revenue brings its deduction on the same day.
    std::map<std::pair<int, QDate>, qint64> realizadoNoMes;
    std::map<std::tuple<int, QDate, int>, qint64> ddr;
    int documento = 0;
    // Writes one collection row and its journal entry to the first bank account the entity holds
    // for the ficha's resource, so contasDe must return at least one account. A positive value
    // debits the bank and credits the item's vpa; a negative one, which is a reversal or
    // deduction, swaps the sides. Deductions charge vpa for code "91" and VpdFundeb otherwise.
    // Document numbers run 1, 2, 3… across all fichas.
    const auto posta = [&](const FichaReceita& f, const QDate& dia, qint64 valor) {
        const Rubrica& r = *f.rubrica;
        const int recurso =
            recursoPorCodigo.at(f.deducao ? QStringLiteral("0031") : QString::fromLatin1(r.recurso));
        g.linha("RECEIT", {"FICHA", "DTREC", "VAREC"}, {f.ficha, dia, Centavos(valor)});
        const ContaBancaria* c = m.contasDe(r.empresa, recurso).front();
        Lancamento l;
        l.data = dia;
        l.ug = qint16(r.empresa);
        l.numero = ++documento;
        l.ref = f.ficha;
        l.valor = std::abs(valor);
        const bool entra = valor > 0;
        if (f.deducao) {
            l.fato = Fato::DeducaoReceita;
            const qint64 custo = QLatin1String(r.deducao) == QLatin1String("91") ? r.vpa : conta::VpdFundeb;
            l.debito = entra ? c->balcoTce : custo;
            l.credito = entra ? custo : c->balcoTce;
        } else {
            l.fato = Fato::Receita;
            l.debito = entra ? c->balcoTce : r.vpa;
            l.credito = entra ? r.vpa : c->balcoTce;
        }
        m.lanca(l);
        const QDate fimDoMes(dia.year(), dia.month(), dia.daysInMonth());
        realizadoNoMes[{r.empresa, fimDoMes}] += valor;
        ddr[{r.empresa, fimDoMes, recurso}] += valor;
    };
    // Maps an item's code to its deduction ficha. The pointers stay valid because fichas is not
    // resized after this point.
    std::map<QString, const FichaReceita*> deducaoDe;
    for (const FichaReceita& f : fichas)
        if (f.deducao)
            deducaoDe[f.codigo.mid(1)] = &f;
    for (const FichaReceita& f : fichas) {
        if (f.deducao)
            continue;
        const Rubrica& r = *f.rubrica;
        const auto d = deducaoDe.find(f.codigo);
        // True when the item's deduction code is not "91". These items lose a fifth of every
        // collection on the same day, while the "91" item instead gets a 10% restitution with a
        // 30% chance.
        const bool fundeb = d != deducaoDe.end() && QLatin1String(r.deducao) != QLatin1String("91");
        for (int mes = m.ex.mesInicial; mes <= 12; ++mes) {
            const int ultimo = QDate(m.ex.ano, mes, 1).daysInMonth();
            const std::vector<int> quando = dias(r.ritmo, a, m.ex.escala, ultimo);
            // Items credited to VpaImpostosPatrimonio collect four times their monthly twelfth in
            // March and April.
            const qint64 mensal =
                f.previsto / 12 * (r.vpa == conta::VpaImpostosPatrimonio && mes >= 3 && mes <= 4 ? 4 : 1);
            for (const int dia : quando) {
                const QDate data(m.ex.ano, mes, dia);
                // Each posting is the monthly amount split over the rhythm's days, moved by
                // 70–130% and never below 100 cents. For example, 40,000 a month on a weekly
                // rhythm is 10,000 per day, posted as 7,000 to 13,000.
                const qint64 valor =
                    std::max<qint64>(100, mensal / qint64(quando.size()) * a.entre(70, 130) / 100);
                posta(f, data, valor);
                if (fundeb)
                    posta(*d->second, data, -valor / 5);
                else if (d != deducaoDe.end() && a.chance(30))
                    posta(*d->second, data, -valor / 10);  // a tax paid twice, given back
                // a.chance(10) is drawn before the day test, so the sequence of draws does not
                // depend on the day. The day test keeps the next-day reversal inside the same
                // month, so a posting and its reversal fall into the same month-end totals.
                if (a.chance(10) && dia < ultimo)          // posted to the wrong revenue and reversed
                    posta(f, data.addDays(1), -valor);
            }
        }
    }
    // One month-end entry per entity moves the net collected amount from ReceitaARealizar to
    // ReceitaRealizada, numbered by the month.
    for (const auto& [chave, valor] : realizadoNoMes) {
        Lancamento l;
        l.data = chave.second;
        l.ug = qint16(chave.first);
        l.numero = chave.second.month();
        l.valor = valor;
        l.fato = Fato::ResumoReceita;
        l.debito = conta::ReceitaARealizar;
        l.credito = conta::ReceitaRealizada;
        m.lanca(l);
    }
    // For each entity, month and resource, a positive net debits ControleDisponibilidade and
    // credits DdrDisponivel, a negative one swaps them with the absolute value, and a zero net is
    // not posted. FUNDEB deductions land on resource 0031, the same resource as the FUNDEB
    // transfers.
    for (const auto& [chave, valor] : ddr) {
        const auto& [empresa, mes, recurso] = chave;
        Lancamento l;
        l.data = mes;
        l.ug = qint16(empresa);
        l.numero = mes.month();
        l.ref = recurso;
        l.recurso = qint16(recurso);
        l.valor = std::abs(valor);
        l.fato = Fato::DdrArrecadacao;
        l.debito = valor > 0 ? conta::ControleDisponibilidade : conta::DdrDisponivel;
        l.credito = valor > 0 ? conta::DdrDisponivel : conta::ControleDisponibilidade;
        if (l.valor)
            m.lanca(l);
    }
}
