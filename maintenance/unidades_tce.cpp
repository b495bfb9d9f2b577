/*
 * A fixed table of unit-of-measure codes, each with its meaning in Portuguese. SiglasUnidadeTce
 * gives just the codes, built once on first call and reused after that. LegendaUnidadesTce builds
 * a help text: two introduction lines, a blank line, then one line per code sorted by code. The
 * legend includes two extra codes, BOT and KCAL, that the code list does not.
 */
#include "maintenance/unidades_tce.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Pairs a code with its meaning; the meaning is read as UTF-8 because several entries are
// accented.
struct Unidade {
    const char* sigla;
    const char* significado;
};

// The codes of the list, each with its meaning.
const Unidade kUnidades[] = {
    {"ADES", "adesivo"},
    {"AMP", "ampola"},
    {"ANO", "ano"},
    {"BAND", "bandeja"},
    {"BAST", "bastão"},
    {"BG", "bisnaga"},
    {"BL", "bloco"},
    {"BLD", "balde"},
    {"BLI", "blister"},
    {"BLS", "bolsa"},
    {"BOB", "bobina"},
    {"BOMB", "bombona"},
    {"BRR", "barra"},
    {"CAP", "cápsula"},
    {"CARR", "carretel"},
    {"CART", "cartela"},
    {"CENTO", "cento"},
    {"CH", "chapa"},
    {"CJ", "conjunto"},
    {"CM", "centímetro"},
    {"CMCOL", "centímetro.coluna"},
    {"CN", "cone"},
    {"COL", "coleção"},
    {"COM", "comprimido"},
    {"CRG", "carga"},
    {"CX", "caixa"},
    {"DIA", "dia"},
    {"DOSE", "dose"},
    {"DRG", "drágea"},
    {"DZ", "dúzia"},
    {"EMB", "embalagem"},
    {"ENV", "envelope"},
    {"ES", "estojo"},
    {"FA", "frasco-ampola"},
    {"FD", "fardo"},
    {"FITA", "fita"},
    {"FL", "folha"},
    {"FLAC", "flaconete"},
    {"FR", "frasco"},
    {"G", "grama"},
    {"GAL", "galão"},
    {"GFA", "garrafa"},
    {"H", "hora"},
    {"HA", "hectare"},
    {"JG", "jogo"},
    {"KG", "quilograma"},
    {"KIT", "kit"},
    {"KM", "quilômetro"},
    {"KM2", "quilômetro quadrado"},
    {"KMROD", "quilômetro rodado"},
    {"KWH", "quilowatt-hora"},
    {"L", "litro"},
    {"LB", "libra"},
    {"LDIL", "litro diluído"},
    {"LT", "lata"},
    {"M", "metro"},
    {"M2", "metro quadrado"},
    {"M3", "metro cúbico"},
    {"M3XKM", "cubico.quilometro"},
    {"MB", "megabyte"},
    {"MD", "módulo"},
    {"MES", "mês"},
    {"MIL", "milheiro"},
    {"MIN", "minuto"},
    {"ML", "mililitro"},
    {"MOL", "molho"},
    {"NOV", "novelo"},
    {"PAC", "pacote"},
    {"PAR", "par"},
    {"PC", "peça"},
    {"PG", "página"},
    {"POS", "porção"},
    {"POT", "pote"},
    {"PT", "ponto"},
    {"RD", "rede"},
    {"REF", "refil"},
    {"RL", "rolo"},
    {"RLT", "relatório"},
    {"SC", "saco"},
    {"SCH", "sachê"},
    {"SECAO", "seção"},
    {"SEM", "semana"},
    {"SER", "serviço"},
    {"SUP", "supositório"},
    {"T", "tonelada"},
    {"TB", "tubo"},
    {"TBT", "tablete"},
    {"TIRA", "tira"},
    {"TL", "talão"},
    {"TM", "tambor"},
    {"TST", "teste"},
    {"TX", "taxa"},
    {"TXKM", "taxa por quilômetro"},
    {"UN", "unidade"},
    {"UNMES", "unidade por mês"},
    {"VD", "vidro"},
    {"VG", "viagem"},
};

}  // namespace

const QStringList& SiglasUnidadeTce()
{
    // A function-local static is initialised once, on the first call, and every later call returns
    // the same list.
    static const QStringList siglas = [] {
        QStringList l;
        for (const Unidade& u : kUnidades)
            l << QString::fromLatin1(u.sigla);
        return l;
    }();
    return siglas;
}

QString LegendaUnidadesTce()
{
    std::vector<std::pair<QString, QString>> linhas;
    for (const Unidade& u : kUnidades)
        linhas.emplace_back(QString::fromLatin1(u.sigla), QString::fromLatin1(u.sigla) + QLatin1Char('\t') +
                                                              QString::fromUtf8(u.significado));
    // Two codes the list lacks, written as they always were.
    linhas.emplace_back(QStringLiteral("BOT"), QStringLiteral("BOT         Botijão"));
    linhas.emplace_back(QStringLiteral("KCAL"), QStringLiteral("KCAL       Quilocaloria "));
    // The pairs sort by code first, by character value; "KCAL" comes before "KG" because 'C'
    // precedes 'G', and "BOT" falls between "BOMB" and "BRR".
    std::sort(linhas.begin(), linhas.end());
    // The empty third entry becomes a blank line between the introduction and the list once the
    // lines are joined.
    QStringList texto = {QStringLiteral("Informar a sigla da Unidade de Medidade "),
                         QStringLiteral("conforme padrão disponibilizado pelo TCE."), QString()};
    for (const auto& l : linhas)
        texto << l.second;
    return texto.join(QLatin1Char('\n'));
}
