// The layouts of the SIAPC revenue, registry, cash-account, previous-year and
// supplementary files: what each field of a detail line may hold, as the
// writers in siapc/files write it.
//
// A field is Digitos only where the writer always puts digits there
// (CampoNumerico, ZerosEsquerda, CampoValor). The revenue amounts carry their
// own sign in front ("-" and 12 digits, or 13 digits); BRUB_ANT's likewise
// ("-" and 10, or 11). BREC_ANT and REC_ANT copy last December's BAL_REC and
// RECEITA lines: their amounts are checked by the copy, but the type, level
// and deduction code stand as they were in the old file, so they are free
// text here. The registries that carry earlier years (ORGAO to RUBRICA) copy
// whole lines of the same layout from the auxiliary files: the court asks for
// digits in their codes whichever year they are of, so a copied line that has
// anything else there is worth a finding.

#include "verificacao/layout.h"

#include <array>

namespace {

using C = Conteudo;

// An amount with its sign in its first position.
constexpr CampoLayout ValorSinalizado(const char* nome, int inicio, int largura)
{
    CampoLayout c{nome, inicio, largura, C::Valor};
    c.sinalNaFrente = true;
    return c;
}

// The court's three-digit code of a revenue deduction ("000": no deduction).
constexpr const char* kCodigosDeducao = "000|101|102|103|105|106|108|109";

// One field a line, in column order.
// clang-format off

// --- Revenue --------------------------------------------------------------

constexpr CampoLayout kBalRec[] = {
    {"CODIGO_RECEITA", 1, 20, C::Digitos},
    {"UNIDADE_ORCAMENTARIA", 21, 4, C::Digitos},
    ValorSinalizado("RECEITA_ORCADA", 25, 13),
    ValorSinalizado("RECEITA_REALIZADA", 38, 13),
    {"RECURSO_VINCULADO", 51, 4, C::Digitos},
    {"ESPECIFICACAO", 55, 170, C::Livre},
    {"TIPO_NIVEL", 225, 1, C::Lista, "S|A"},
    {"NUMERO_NIVEL", 226, 2, C::Digitos},
    {"CODIGO_DEDUCAO", 228, 3, C::Lista, kCodigosDeducao},
    ValorSinalizado("PREVISAO_ATUALIZADA", 231, 13),
};

// Realized revenue of each month, then the forecast of each bimester: chart
// codes write the forecast's digits alone, deduction codes "-" and 11 digits.
constexpr CampoLayout kReceita[] = {
    {"CODIGO_RECEITA", 1, 20, C::Digitos},
    {"UNIDADE_ORCAMENTARIA", 21, 4, C::Digitos},
    ValorSinalizado("REALIZADA_JAN", 25, 13),
    ValorSinalizado("REALIZADA_FEV", 38, 13),
    ValorSinalizado("REALIZADA_MAR", 51, 13),
    ValorSinalizado("REALIZADA_ABR", 64, 13),
    ValorSinalizado("REALIZADA_MAI", 77, 13),
    ValorSinalizado("REALIZADA_JUN", 90, 13),
    ValorSinalizado("REALIZADA_JUL", 103, 13),
    ValorSinalizado("REALIZADA_AGO", 116, 13),
    ValorSinalizado("REALIZADA_SET", 129, 13),
    ValorSinalizado("REALIZADA_OUT", 142, 13),
    ValorSinalizado("REALIZADA_NOV", 155, 13),
    ValorSinalizado("REALIZADA_DEZ", 168, 13),
    ValorSinalizado("PREVISAO_BIM_1", 181, 12),
    ValorSinalizado("PREVISAO_BIM_2", 193, 12),
    ValorSinalizado("PREVISAO_BIM_3", 205, 12),
    ValorSinalizado("PREVISAO_BIM_4", 217, 12),
    ValorSinalizado("PREVISAO_BIM_5", 229, 12),
    ValorSinalizado("PREVISAO_BIM_6", 241, 12),
    {"CODIGO_DEDUCAO", 253, 3, C::Lista, kCodigosDeducao},
    {"RECURSO_VINCULADO", 256, 4, C::Digitos},
};

// --- Registries -------------------------------------------------------------

constexpr CampoLayout kOrgao[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_ORGAO", 5, 2, C::Digitos},
    {"NOME_ORGAO", 7, 80, C::Livre},
};

constexpr CampoLayout kUniorcam[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_ORGAO", 5, 2, C::Digitos},
    {"CODIGO_UNIDADE", 7, 2, C::Digitos},
    {"NOME_UNIDADE", 9, 80, C::Livre},
    {"IDENTIFICADOR_UNIDADE", 89, 2, C::Digitos},
    {"CNPJ", 91, 14, C::Digitos},
};

constexpr CampoLayout kFuncao[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_FUNCAO", 5, 2, C::Digitos},
    {"NOME_FUNCAO", 7, 80, C::Livre},
};

constexpr CampoLayout kSubfunc[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_SUBFUNCAO", 5, 3, C::Digitos},
    {"NOME_SUBFUNCAO", 8, 80, C::Livre},
};

constexpr CampoLayout kPrograma[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_PROGRAMA", 5, 4, C::Digitos},
    {"NOME_PROGRAMA", 9, 80, C::Livre},
};

constexpr CampoLayout kProjativ[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_PROJATIV", 5, 5, C::Digitos},
    {"NOME_PROJATIV", 10, 80, C::Livre},
    {"TIPO_PROJATIV", 90, 2, C::Digitos},
};

// The kind (TIPO_CAT) is copied from the element register as it stands.
constexpr CampoLayout kRubrica[] = {
    {"EXERCICIO", 1, 4, C::Digitos},
    {"CODIGO_RUBRICA", 5, 15, C::Digitos},
    {"ESPECIFICACAO", 20, 110, C::Livre},
    {"TIPO_NIVEL", 130, 1, C::Livre},
    {"NUMERO_NIVEL", 131, 2, C::Digitos},
};

constexpr CampoLayout kRecurso[] = {
    {"CODIGO_RECURSO", 1, 4, C::Digitos},
    {"NOME_RECURSO", 5, 80, C::Livre},
    {"FINALIDADE", 85, 160, C::Livre},
};

constexpr CampoLayout kCredor[] = {
    {"CODIGO_CREDOR", 1, 10, C::Digitos},
    {"NOME_CREDOR", 11, 60, C::Livre},
    {"CPF_CNPJ", 71, 14, C::Digitos},
    {"INSCRICAO_ESTADUAL", 85, 15, C::Digitos},
    {"INSCRICAO_MUNICIPAL", 100, 15, C::Digitos},
    {"ENDERECO", 115, 50, C::Livre},
    {"CIDADE", 165, 30, C::Livre},
    {"UF", 195, 2, C::Livre},
    {"CEP", 197, 8, C::Digitos},
    {"TELEFONE", 205, 15, C::Digitos},
    {"FAX", 220, 15, C::Digitos},
    {"TIPO_CREDOR", 235, 2, C::Fixo, "01"},
};

// --- Cash accounts ----------------------------------------------------------

// The account number keeps an "X" check digit.
constexpr CampoLayout kCtaDisp[] = {
    {"CONTA_CONTABIL", 1, 20, C::Digitos},
    {"UNIDADE_ORCAMENTARIA", 21, 4, C::Digitos},
    {"RECURSO_VINCULADO", 25, 4, C::Digitos},
    {"BANCO", 29, 5, C::Digitos},
    {"AGENCIA", 34, 5, C::Digitos},
    {"CONTA_CORRENTE", 39, 20, C::Livre},
    {"TIPO_CONTA", 59, 1, C::Lista, "1|2|3|4"},
    {"CLASSIFICACAO", 60, 1, C::Lista, "1|2|3"},
};

// --- Previous year ------------------------------------------------------------

constexpr CampoLayout kBrecAnt[] = {
    {"CODIGO_RECEITA", 1, 20, C::Digitos},
    {"UNIDADE_ORCAMENTARIA", 21, 4, C::Digitos},
    ValorSinalizado("RECEITA_ORCADA", 25, 13),
    ValorSinalizado("RECEITA_REALIZADA", 38, 13),
    {"RECURSO_VINCULADO", 51, 4, C::Digitos},
    {"ESPECIFICACAO", 55, 170, C::Livre},
    {"TIPO_NIVEL", 225, 1, C::Livre},
    {"NUMERO_NIVEL", 226, 2, C::Livre},
    {"CODIGO_DEDUCAO", 228, 3, C::Livre},
};

constexpr CampoLayout kRecAnt[] = {
    {"CODIGO_RECEITA", 1, 20, C::Digitos},
    {"UNIDADE_ORCAMENTARIA", 21, 4, C::Digitos},
    ValorSinalizado("REALIZADA_JAN", 25, 13),
    ValorSinalizado("REALIZADA_FEV", 38, 13),
    ValorSinalizado("REALIZADA_MAR", 51, 13),
    ValorSinalizado("REALIZADA_ABR", 64, 13),
    ValorSinalizado("REALIZADA_MAI", 77, 13),
    ValorSinalizado("REALIZADA_JUN", 90, 13),
    ValorSinalizado("REALIZADA_JUL", 103, 13),
    ValorSinalizado("REALIZADA_AGO", 116, 13),
    ValorSinalizado("REALIZADA_SET", 129, 13),
    ValorSinalizado("REALIZADA_OUT", 142, 13),
    ValorSinalizado("REALIZADA_NOV", 155, 13),
    ValorSinalizado("REALIZADA_DEZ", 168, 13),
    {"CODIGO_DEDUCAO", 181, 3, C::Livre},
    {"RECURSO_VINCULADO", 184, 4, C::Digitos},
};

// Committed, liquidated and paid in each bimester of last year.
constexpr CampoLayout kBrubAnt[] = {
    {"CODIGO_ORGAO", 1, 2, C::Digitos},
    {"CODIGO_UNIDADE", 3, 2, C::Digitos},
    {"CODIGO_FUNCAO", 5, 2, C::Digitos},
    {"CODIGO_SUBFUNCAO", 7, 3, C::Digitos},
    {"CODIGO_PROGRAMA", 10, 4, C::Digitos},
    {"ZEROS", 14, 3, C::Digitos},
    {"CODIGO_PROJATIV", 17, 5, C::Digitos},
    {"CODIGO_RUBRICA", 22, 15, C::Digitos},
    {"RECURSO_VINCULADO", 37, 4, C::Digitos},
    ValorSinalizado("EMPENHADO_BIM_1", 41, 11),
    ValorSinalizado("EMPENHADO_BIM_2", 52, 11),
    ValorSinalizado("EMPENHADO_BIM_3", 63, 11),
    ValorSinalizado("EMPENHADO_BIM_4", 74, 11),
    ValorSinalizado("EMPENHADO_BIM_5", 85, 11),
    ValorSinalizado("EMPENHADO_BIM_6", 96, 11),
    ValorSinalizado("LIQUIDADO_BIM_1", 107, 11),
    ValorSinalizado("LIQUIDADO_BIM_2", 118, 11),
    ValorSinalizado("LIQUIDADO_BIM_3", 129, 11),
    ValorSinalizado("LIQUIDADO_BIM_4", 140, 11),
    ValorSinalizado("LIQUIDADO_BIM_5", 151, 11),
    ValorSinalizado("LIQUIDADO_BIM_6", 162, 11),
    ValorSinalizado("PAGO_BIM_1", 173, 11),
    ValorSinalizado("PAGO_BIM_2", 184, 11),
    ValorSinalizado("PAGO_BIM_3", 195, 11),
    ValorSinalizado("PAGO_BIM_4", 206, 11),
    ValorSinalizado("PAGO_BIM_5", 217, 11),
    ValorSinalizado("PAGO_BIM_6", 228, 11),
};

// --- Supplementary files of the journal -------------------------------------

// The period and the day of generation are dates; the names and positions
// are the persons' as registered (accents kept).
constexpr CampoLayout kCadastro[] = {
    {"SEQUENCIA", 1, 10, C::Digitos},
    {"DATA_INICIAL", 11, 8, C::Data},
    {"DATA_FINAL", 19, 8, C::Data},
    {"DATA_GERACAO", 27, 8, C::Data},
    {"CNPJ", 35, 14, C::Livre},
    {"NOME_ENTIDADE", 49, 30, C::Livre},
    {"NOME_RESPENTE", 79, 30, C::Livre},
    {"CARGO_RESPENTE", 109, 30, C::Livre},
    {"NOME_RESPENTE_EPOCA", 139, 30, C::Livre},
    {"CARGO_RESPENTE_EPOCA", 169, 30, C::Livre},
    {"NOME_EMPRESA_PREST", 199, 30, C::Livre},
    {"TELEF_EMPRESA_PREST", 229, 15, C::Livre},
    {"NOME_RESPEMP_PREST", 244, 30, C::Livre},
    {"NOME_RESPGERADADOS", 274, 30, C::Livre},
    {"CARGO_RESPGERADADOS", 304, 30, C::Livre},
    {"NOME_CONTABILISTA", 334, 30, C::Livre},
    {"CRCINSC_CONTABILISTA", 364, 15, C::Livre},
    {"NOME_CONTRINT", 379, 30, C::Livre},
    {"CARGO_CONTRINT", 409, 30, C::Livre},
    {"OBS30", 439, 30, C::Livre},
};

constexpr CampoLayout kLeiame[] = {
    {"OBSERVACAO", 1, 1024, C::Livre},
};

// clang-format on

LayoutArquivo Layout(const char* item, const char* arquivo, int tamanho, std::span<const CampoLayout> campos,
                     int alternativo = 0)
{
    LayoutArquivo l{item, arquivo, tamanho, campos};
    l.tamanhoAlternativo = alternativo;
    return l;
}

}  // namespace

std::span<const LayoutArquivo> LayoutsSiapcCadastros()
{
    static const std::array layouts = {
        Layout("BAL_REC", "BAL_REC.txt", 243, kBalRec),
        Layout("RECEITA", "RECEITA.txt", 259, kReceita),
        Layout("ORGAO", "ORGAO.TXT", 86, kOrgao),
        Layout("UNIORCAM", "UNIORCAM.TXT", 104, kUniorcam),
        Layout("FUNCAO", "FUNCAO.TXT", 86, kFuncao),
        Layout("SUBFUNC", "SUBFUNC.TXT", 87, kSubfunc),
        Layout("PROGRAMA", "PROGRAMA.TXT", 88, kPrograma),
        Layout("PROJATIV", "PROJATIV.TXT", 91, kProjativ),
        Layout("RUBRICA", "RUBRICA.txt", 132, kRubrica),
        Layout("RECURSO", "RECURSO.txt", 244, kRecurso),
        Layout("CREDOR", "CREDOR.TXT", 236, kCredor),
        Layout("CTA_DISP", "CTA_DISP.txt", 60, kCtaDisp),
        // The operations file is its frame alone: the program writes no
        // detail line in it and has no line layout for one (width 0).
        Layout("CTA_OPER", "CTA_OPER.txt", 0, {}),
        Layout("BREC_ANT", "BREC_ANT.TXT", 230, kBrecAnt),
        Layout("REC_ANT", "REC_ANT.txt", 187, kRecAnt),
        Layout("BRUB_ANT", "BRUB_ANT.txt", 238, kBrubAnt),
        Layout("CADASTRO", "CADASTRO.txt", 468, kCadastro),
        // One line: the note blank-filled to 1024, or "Sem Informações" to 100.
        Layout("LEIAME", "LEIAME.txt", 1024, kLeiame, 100),
    };
    return layouts;
}
