/*
 * Writes the one budget structure, an organ and unit with a function, subfunction, program and
 * project/activity, that differs between the two databases. The exercise's starting month chooses
 * which structure is written, so each database holds a classification the other lacks.
 */
#include "schema/demo/demo_cadastros_ano.h"

#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

namespace {

// The fields are UTF-8 literals paired as code and name for each level.
struct Estrutura {
    const char *orgao, *nomeOrgao, *funcao, *nomeFuncao, *subfuncao, *nomeSubfuncao, *programa, *nomePrograma,
        *projativ, *nomeProjativ;
};

// Closed with the previous year: only last December's files carry it.
const Estrutura kSoAnterior = {"10",   "SECRETARIA MUNICIPAL DE HABITAÇÃO",
                               "16",   "HABITAÇÃO",
                               "482",  "HABITAÇÃO URBANA",
                               "0080", "MORADIA DIGNA",
                               "1080", "CONSTRUÇÃO DE MORADIAS POPULARES"};
// Opened in the year: only the database of the year has it.
const Estrutura kSoAtual = {"11",   "SECRETARIA MUNICIPAL DE INOVAÇÃO",
                            "19",   "CIÊNCIA E TECNOLOGIA",
                            "126",  "TECNOLOGIA DA INFORMAÇÃO",
                            "0100", "CIDADE DIGITAL",
                            "1100", "IMPLANTAÇÃO DA REDE MUNICIPAL DE DADOS"};

}  // namespace

void GravaCadastrosDoAno(const Municipio& m, Gravador& g)
{
    // The previous year's database is the one whose movements start in December.
    const Estrutura& e = m.ex.mesInicial == 12 ? kSoAnterior : kSoAtual;
    // The names carry accented letters written as UTF-8 literals, so they are decoded as UTF-8.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    g.linha("TABORGAO", {"PODER", "ORGAO", "NOME"}, {2, t(e.orgao), t(e.nomeOrgao)});
    // CODLO joins "02", the organ and "01". Organ "10" gives "021001" and organ "11" gives
    // "021101".
    g.linha("TABUNIDADE", {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODTCE"},
            {2, t(e.orgao), QStringLiteral("01"), QStringLiteral("02") + t(e.orgao) + QStringLiteral("01"),
             t(e.nomeOrgao), QStringLiteral("01")});
    g.linha("TABFUNCAO", {"FUNCAO", "NOME"}, {t(e.funcao), t(e.nomeFuncao)});
    g.linha("TABSUBFUNCAO", {"SUBFUNCAO", "NOME"}, {t(e.subfuncao), t(e.nomeSubfuncao)});
    g.linha("TABPROGRAMA", {"PROGRAMA", "NOME"}, {t(e.programa), t(e.nomePrograma)});
    g.linha("TABPROJATIV", {"PROJATIV", "NOME"}, {t(e.projativ), t(e.nomeProjativ)});
}
