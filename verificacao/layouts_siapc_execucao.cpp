#include "verificacao/layout.h"

#include <array>

// The detail lines of the SIAPC budget-execution and balance files. A field
// is Digitos only where the writer always puts digits there (zero-filled
// numbers, amounts, constant zeros); text taken from the database as it is
// stays Livre, so that the check reports what the court rejects and not what
// the database legitimately holds.

namespace {

using C = Conteudo;

// The first 21 columns, the allocation's classification, are the same in
// the commitments line and in the expense balance line.
constexpr CampoLayout kEmpenho[] = {
    {"ORGAO", 1, 2, C::Digitos},
    {"UNIDADE", 3, 2, C::Digitos},
    {"FUNCAO", 5, 2, C::Digitos},
    {"SUBFUNCAO", 7, 3, C::Digitos},
    {"PROGRAMA", 10, 4, C::Digitos},
    {"ZEROS_14", 14, 3, C::Digitos},
    {"PROJATIV", 17, 5, C::Digitos},
    {"RUBRICA", 22, 15, C::Digitos},
    {"RECURSO", 37, 4, C::Digitos},
    {"ZEROS_41", 41, 4, C::Digitos},
    // "000" + year of origin (a text of the database for carried-over
    // commitments) + number.
    {"CHAVE_EMPENHO", 45, 13, C::Livre},
    {"DATA_EMPENHO", 58, 8, C::Data},
    {"VALOR", 66, 13, C::Valor},
    {"SINAL", 79, 1, C::Sinal},
    {"CREDOR", 80, 10, C::Digitos},
    {"BRANCOS_90", 90, 165, C::Brancos},
    {"CARACTERISTICA_PECULIAR", 255, 3, C::Digitos},
    {"BRANCOS_258", 258, 2, C::Brancos},
    {"REGISTRO_PRECO", 260, 1, C::Lista, "S|N"},
    {"BRANCOS_261", 261, 20, C::Brancos},
    {"PROCESSO_LICITACAO", 281, 20, C::Digitos},
    // "20" + two characters of the process number as typed.
    {"ANO_PROCESSO", 301, 4, C::Livre},
    {"HISTORICO", 305, 400, C::Livre},
    {"NSA", 705, 3, C::Fixo, "NSA"},
};

constexpr CampoLayout kLiquidac[] = {
    {"CHAVE_EMPENHO", 1, 13, C::Livre},
    {"NUMERO_LIQUIDACAO", 14, 20, C::Digitos},
    {"DATA_LIQUIDACAO", 34, 8, C::Data},
    {"VALOR", 42, 13, C::Valor},
    {"SINAL", 55, 1, C::Sinal},
    {"BRANCOS_56", 56, 165, C::Brancos},
    {"ZEROS_221", 221, 30, C::Digitos},
    {"HISTORICO", 251, 400, C::Livre},
    {"CONSTANTE_X", 651, 1, C::Fixo, "X"},
    {"ZEROS_652", 652, 20, C::Digitos},
    {"BRANCOS_672", 672, 20, C::Brancos},
    {"ZEROS_692", 692, 4, C::Digitos},
    {"EXISTE_NOTA", 696, 1, C::Lista, "S|N"},
    {"NUMERO_NOTA", 697, 9, C::Digitos},
    {"SERIE_NOTA", 706, 3, C::Livre},
};

constexpr CampoLayout kPagament[] = {
    {"CHAVE_EMPENHO", 1, 13, C::Livre},
    {"NUMERO_PAGAMENTO", 14, 20, C::Digitos},
    {"DATA_PAGAMENTO", 34, 8, C::Data},
    {"VALOR", 42, 13, C::Valor},
    {"SINAL", 55, 1, C::Sinal},
    {"BRANCOS_56", 56, 120, C::Brancos},
    {"BRANCOS_176", 176, 30, C::Brancos},
    {"CONTA_DEBITO", 206, 20, C::Digitos},
    {"UNIORCAM_DEBITO", 226, 4, C::Digitos},
    {"CONTA_CREDITO", 230, 20, C::Digitos},
    {"UNIORCAM_CREDITO", 250, 4, C::Digitos},
    {"HISTORICO", 254, 400, C::Livre},
    {"NUMERO_LIQUIDACAO", 654, 20, C::Digitos},
};

// Amounts without sign: reductions and reallocations out are written as
// positive digits.
constexpr CampoLayout kBalDesp[] = {
    {"ORGAO", 1, 2, C::Digitos},
    {"UNIDADE", 3, 2, C::Digitos},
    {"FUNCAO", 5, 2, C::Digitos},
    {"SUBFUNCAO", 7, 3, C::Digitos},
    {"PROGRAMA", 10, 4, C::Digitos},
    {"ZEROS_14", 14, 3, C::Digitos},
    {"PROJATIV", 17, 5, C::Digitos},
    {"ELEMENTO_DESPESA", 22, 6, C::Digitos},
    {"RECURSO", 28, 4, C::Digitos},
    {"DOTACAO_INICIAL", 32, 13, C::Valor},
    {"ZEROS_45", 45, 13, C::Digitos},
    {"CREDITO_SUPLEMENTAR", 58, 13, C::Valor},
    {"CREDITO_ESPECIAL", 71, 13, C::Valor},
    {"CREDITO_EXTRAORDINARIO", 84, 13, C::Valor},
    {"REDUCAO", 97, 13, C::Valor},
    {"REMANEJAMENTO_ENTRADA", 110, 13, C::Valor},
    {"REMANEJAMENTO_SAIDA", 123, 13, C::Valor},
    {"EMPENHADO", 136, 13, C::Valor},
    {"LIQUIDADO", 149, 13, C::Valor},
    {"PAGO", 162, 13, C::Valor},
    {"ZEROS_175", 175, 13, C::Digitos},
    {"ZEROS_188", 188, 13, C::Digitos},
    {"ZEROS_201", 201, 13, C::Digitos},
};

// A decree without a date is written with the date system's zero day,
// 30121899, which is a date. An alteration whose origin of the resource is
// not known is written with origin "0" (and logged by the run).
constexpr CampoLayout kDecreto[] = {
    {"LEI", 1, 20, C::Livre},
    {"DATA_LEI", 21, 8, C::Data},
    {"DECRETO", 29, 20, C::Livre},
    {"DATA_DECRETO", 49, 8, C::Data},
    {"VALOR_CREDITO", 57, 13, C::Valor},
    {"VALOR_DEBITO", 70, 13, C::Valor},
    {"TIPO_CREDITO", 83, 1, C::Lista, "1|2|3"},
    {"ORIGEM_RECURSO", 84, 1, C::Lista, "0|1|2|3|4|5|6"},
};

// The trial balance line, with and without the closing entries. The
// financial/permanent indicator is "F", "P" or left blank.
constexpr CampoLayout kBalVer[] = {
    {"CONTA", 1, 20, C::Digitos},
    {"UNIORCAM", 21, 4, C::Digitos},
    {"SALDO_ANTERIOR_DEVEDOR", 25, 13, C::Valor},
    {"SALDO_ANTERIOR_CREDOR", 38, 13, C::Valor},
    {"DEBITO", 51, 13, C::Valor},
    {"CREDITO", 64, 13, C::Valor},
    {"SALDO_ATUAL_DEVEDOR", 77, 13, C::Valor},
    {"SALDO_ATUAL_CREDOR", 90, 13, C::Valor},
    {"TITULO", 103, 148, C::Livre},
    {"TIPO_CONTA", 251, 1, C::Livre},
    {"NIVEL", 252, 2, C::Digitos},
    {"BRANCO_254", 254, 1, C::Brancos},
    {"ESCRITURACAO", 255, 1, C::Lista, "S|N"},
    {"GRUPO", 256, 1, C::Livre},
    {"INDICADOR_SUPERAVIT", 257, 1, C::Lista, "F|P", true},
    {"RECURSO_VINCULADO", 258, 4, C::Livre},
};

constexpr CampoLayout kRdExtra[] = {
    {"CONTA", 1, 20, C::Digitos},      {"UNIORCAM", 21, 4, C::Digitos},
    {"SALDO_FINAL", 25, 13, C::Valor}, {"IDENTIFICADOR", 38, 1, C::Lista, "R|D"},
    {"TIPO", 39, 2, C::Fixo, "07"},
};

// A copy of last year's December trial balance: the account, the unit and
// the amounts are checked to be digits before they are copied, the rest is
// copied as it stands.
constexpr CampoLayout kBverAnt[] = {
    {"CONTA", 1, 20, C::Digitos},
    {"UNIORCAM", 21, 4, C::Digitos},
    {"SALDO_ANTERIOR_DEVEDOR", 25, 13, C::Valor},
    {"SALDO_ANTERIOR_CREDOR", 38, 13, C::Valor},
    {"DEBITO", 51, 13, C::Valor},
    {"CREDITO", 64, 13, C::Valor},
    {"SALDO_ATUAL_DEVEDOR", 77, 13, C::Valor},
    {"SALDO_ATUAL_CREDOR", 90, 13, C::Valor},
    {"TITULO", 103, 148, C::Livre},
    {"TIPO_CONTA", 251, 1, C::Livre},
    {"NIVEL", 252, 2, C::Livre},
    {"BRANCO_254", 254, 1, C::Livre},
    {"ESCRITURACAO", 255, 1, C::Lista, "S|N"},
    {"GRUPO", 256, 1, C::Livre},
    {"REPETICAO_253", 257, 3, C::Livre},
    {"INDICADOR_SUPERAVIT", 260, 1, C::Lista, "F|P", true},
};

constexpr CampoLayout kTce4111[] = {
    {"CONTA", 1, 20, C::Digitos},         {"UNIORCAM", 21, 4, C::Digitos},
    {"ZEROS_25", 25, 4, C::Digitos},      {"NUMERO_LANCAMENTO", 29, 12, C::Digitos},
    {"ZEROS_41", 41, 12, C::Digitos},     {"NUMERO_DOCUMENTO", 53, 13, C::Digitos},
    {"DATA_LANCAMENTO", 66, 8, C::Data},  {"VALOR", 74, 17, C::Valor},
    {"NATUREZA", 91, 1, C::Lista, "D|C"}, {"ZEROS_92", 92, 12, C::Digitos},
    {"HISTORICO", 104, 150, C::Livre},    {"TIPO_DOCUMENTO", 254, 1, C::Lista, "0|1|2|3"},
};

constexpr std::array kLayouts{
    LayoutArquivo{"EMPENHO", "EMPENHO.txt", 707, kEmpenho},
    LayoutArquivo{"LIQUIDAC", "LIQUIDAC.txt", 708, kLiquidac},
    LayoutArquivo{"PAGAMENT", "PAGAMENT.txt", 673, kPagament},
    LayoutArquivo{"BAL_DESP", "BAL_DESP.txt", 213, kBalDesp},
    LayoutArquivo{"DECRETO", "DECRETO.txt", 84, kDecreto},
    LayoutArquivo{"BAL_VER", "BAL_VER.txt", 261, kBalVer},
    LayoutArquivo{"BVER_ENC", "BVER_ENC.txt", 261, kBalVer},
    LayoutArquivo{"RD_EXTRA", "RD_EXTRA.txt", 40, kRdExtra},
    LayoutArquivo{"BVER_ANT", "BVER_ANT.txt", 260, kBverAnt},
    LayoutArquivo{"TCE_4111", "TCE_4111.txt", 254, kTce4111},
};

}  // namespace

std::span<const LayoutArquivo> LayoutsSiapcExecucao()
{
    return kLayouts;
}
