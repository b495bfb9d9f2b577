// The layouts of the 22 LICITACON files as the writers of licitacon/files/
// build their lines, in the order a run writes them (the order a delivery is
// checked in): layout 1.4, the one of every delivery from December 2017 on, and 1.3, the
// one before it.
//
// A line is split at "|": `tamanho` is the number of fields and `inicio` a
// field's number. A file whose writer closes the line with LinhaLC::ultimo
// has no "|" after its last field (separadorNoFim = false); a line of such a
// file whose optional last fields are left out ends with the "|" of the field
// before them, which reads as an empty last field.
//
// Only the fields the writers fill are listed; the ones always written empty
// need no test. Content: Digitos where the writer puts digits or nothing (an
// integer column, a number read as an integer, CampoNumerico); Data for a
// date column; Valor for ValorFixo(2, …) amounts; Lista where the writer (or
// its statement's case expression) can only produce those codes. A text
// copied from the database as it stands is Livre.

#include "verificacao/layout.h"

#include <QString>
#include <array>

namespace {

using C = Conteudo;

constexpr const char* kModalidades =
    "CHP|CNC|CNS|CNV|CPC|LEI|MAI|PRE|PRP|PRD|PRI|RDC|RPO|RIN|TMP|CPP|LEE|RDE|EST|ESE";
constexpr const char* kTipoDocumento = "F|J|E|P";
constexpr const char* kSimNao = "S|N";
// The percentages and discounts of a works budget the program always reports
// as zero: not amounts to sum.
constexpr const char* kZero = "0,00";

// clang-format off
// The procurement every procurement-side line begins with.
#define ROR_LICITACAO_LC                                                  \
    CampoLayout{"NR_LICITACAO", 1, 0, C::Digitos, nullptr, true},         \
        CampoLayout{"ANO_LICITACAO", 2, 0, C::Digitos, nullptr, true},    \
        CampoLayout{"CD_TIPO_MODALIDADE", 3, 0, C::Lista, kModalidades, true}

// The procurement and contract every contract-side line begins with. The
// procurement number is read as an integer; the year comes from a process
// text ("20" + two characters) when the procurement has no CADLIC row.
#define ROR_CONTRATO_LC                                                                 \
    CampoLayout{"NR_LICITACAO", 1, 0, C::Digitos, nullptr, true},                       \
        CampoLayout{"ANO_LICITACAO", 2, 0, C::Livre},                                   \
        CampoLayout{"CD_TIPO_MODALIDADE", 3, 0, C::Lista, kModalidades, true},          \
        CampoLayout{"NR_CONTRATO", 4, 4, C::Livre},                                     \
        CampoLayout{"ANO_CONTRATO", 5, 0, C::Digitos, nullptr, true},                   \
        CampoLayout{"TP_INSTRUMENTO", 6, 1, C::Lista, "C"}
// clang-format on

constexpr CampoLayout kPessoas[] = {
    {"TP_DOCUMENTO", 1, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO", 2, 0, C::Livre},
    {"TP_PESSOA", 3, 1, C::Lista, "F|J", true},
    {"NM_PESSOA", 4, 60, C::Livre},
    {"NR_INSCRICAO_ESTADUAL", 6, 30, C::Digitos},
    {"NR_INSCRICAO_MUNICIPAL", 7, 0, C::Livre},
    {"DS_EMAIL", 11, 0, C::Livre},
    {"DS_PAGINA_INTERNET", 12, 0, C::Livre},
    {"SG_UF", 13, 0, C::Livre},
    {"CD_MUNICIPIO_IBGE", 14, 0, C::Digitos, nullptr, true},
    {"NM_LOGRADOURO", 15, 0, C::Livre},
    {"NR_LOGRADOURO", 16, 5, C::Digitos},
    {"DS_COMPLEMENTO", 17, 150, C::Livre},
    {"NM_BAIRRO", 18, 0, C::Livre},
    {"NR_CEP", 19, 8, C::Digitos},
    {"NR_TELEFONE", 20, 0, C::Livre},
};

constexpr CampoLayout kComissao[] = {
    {"NR_COMISSAO", 1, 0, C::Digitos},
    // The statement keeps committees appointed up to the end date: never without a date.
    {"ANO_COMISSAO", 2, 4, C::Digitos},
    {"TP_COMISSAO", 3, 0, C::Livre},
    {"DT_DESIGNACAO", 4, 10, C::Data},
    {"DT_INICIO_VIGENCIA", 5, 10, C::Data, nullptr, true},
    {"DT_FINAL_VIGENCIA", 6, 10, C::Data, nullptr, true},
    {"NOME_ARQUIVO_DOCUMENTO", 7, 0, C::Livre},
};

constexpr CampoLayout kMemComissao[] = {
    {"NR_COMISSAO", 1, 0, C::Digitos},
    {"ANO_COMISSAO", 2, 4, C::Digitos},
    {"TP_COMISSAO", 3, 0, C::Livre},
    {"TP_DOCUMENTO_MEMBRO", 4, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO_MEMBRO", 5, 0, C::Digitos, nullptr, true},
    {"DS_CARGO", 6, 0, C::Livre},
    {"TP_CARGO", 7, 1, C::Lista, "A|C|E|O|T", true},
    {"TP_ATRIBUICAO", 8, 1, C::Lista, "A|D|G|L|M|P|S", true},
    {"DT_DESIGNACAO", 9, 10, C::Data},
    {"NR_ATO_DESIGNACAO", 10, 0, C::Livre},
    {"ANO_ATO_DESIGNACAO", 11, 0, C::Livre},
};

constexpr CampoLayout kLicitacao[] = {
    ROR_LICITACAO_LC,
    {"NR_COMISSAO", 4, 0, C::Digitos, nullptr, true},
    {"ANO_COMISSAO", 5, 4, C::Digitos, nullptr, true},
    {"TP_COMISSAO", 6, 0, C::Livre},
    {"NR_PROCESSO", 7, 6, C::Livre},
    {"ANO_PROCESSO", 8, 2, C::Livre},
    {"TP_OBJETO", 9, 3, C::Lista, "ALB|COM|CSE|OSE|OUS", true},
    {"CD_TIPO_FASE_ATUAL", 10, 0, C::Livre},
    {"TP_LICITACAO", 11, 3, C::Lista, "MDE|MLO|MPR|MTC|NSA|TPR", true},
    {"TP_NIVEL_JULGAMENTO", 12, 1, C::Lista, "G|I|L"},
    {"TP_CARACTERISTICA_OBJETO", 14, 2, C::Lista, "LT|LU"},
    {"TP_NATUREZA", 15, 1, C::Lista, "N|O|R", true},
    {"BL_PERMITE_SUBCONTRATACAO", 17, 1, C::Lista, "N", true},
    {"TP_BENEFICIO_MICRO_EPP", 18, 1, C::Lista, "N", true},
    {"BL_INVERSAO_FASES", 29, 1, C::Lista, "N"},
    {"TP_RESULTADO_GLOBAL", 30, 1, C::Lista, "A|D|F|R", true},
    {"DS_OBJETO", 33, 500, C::Livre},
    {"CD_TIPO_FUNDAMENTACAO", 34, 0, C::Livre},
    {"NR_ARTIGO", 35, 2, C::Lista, "14", true},
    {"DS_INCISO", 36, 1, C::Lista, "1", true},
    {"DS_LEI", 37, 8, C::Lista, "11947/09", true},
    {"DT_INICIO_INSCR_CRED", 38, 10, C::Data, nullptr, true},
    {"DT_FIM_INSCR_CRED", 39, 10, C::Data, nullptr, true},
    {"DT_INICIO_VIGEN_CRED", 40, 10, C::Data, nullptr, true},
    {"DT_FIM_VIGEN_CRED", 41, 10, C::Data, nullptr, true},
    {"VL_LICITACAO", 42, 0, C::Valor},
    {"BL_ORCAMENTO_SIGILOSO", 43, 1, C::Lista, "N", true},
    {"BL_RECEBE_INSCRICAO_PER_VIG", 44, 1, C::Lista, "N", true},
    {"BL_PERMITE_CONSORCIO", 45, 1, C::Lista, "N"},
    {"DT_ABERTURA", 46, 10, C::Data, nullptr, true},
    {"DT_HOMOLOGACAO", 47, 10, C::Data, nullptr, true},
    {"DT_ADJUDICACAO", 48, 10, C::Data, nullptr, true},
    {"BL_LICIT_PROPRIA_ORGAO", 49, 1, C::Lista, "S"},
    {"TP_DOCUMENTO_FORNECEDOR", 50, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_FORNECEDOR", 51, 0, C::Livre},
    {"TP_DOCUMENTO_VENCEDOR", 52, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_VENCEDOR", 53, 0, C::Livre},
    {"VL_HOMOLOGADO", 54, 0, C::Valor, nullptr, true},
    {"BL_GERA_DESPESA", 55, 1, C::Lista, "N"},
};

constexpr CampoLayout kLicitante[] = {
    ROR_LICITACAO_LC,
    {"TP_DOCUMENTO_LICITANTE", 4, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO_LICITANTE", 5, 0, C::Livre},
    {"TP_CONDICAO", 8, 3, C::Lista, "CEP|CNP|NCP"},
    {"TP_RESULTADO_HABILITACAO", 9, 0, C::Livre},
    // Written for the modalities with a preference for small companies only.
    {"BL_BENEFICIO_MICRO_EPP", 10, 1, C::Lista, kSimNao, true},
};

constexpr CampoLayout kDotacaoLic[] = {
    ROR_LICITACAO_LC,
    {"CD_PROJETO_ATIVIDADE", 4, 0, C::Livre},
    {"CD_RECURSO_ORCAMENTARIO", 5, 0, C::Livre},
    {"CD_NATUREZA_DESPESA", 6, 6, C::Digitos, nullptr, true},
};

constexpr CampoLayout kEventoLic[] = {
    ROR_LICITACAO_LC,
    {"SQ_EVENTO", 4, 0, C::Digitos, nullptr, true},
    {"CD_TIPO_FASE", 5, 3, C::Livre},
    {"CD_TIPO_EVENTO", 6, 3, C::Livre},
    {"DT_EVENTO", 7, 10, C::Data, nullptr, true},
    {"TP_VEICULO_PUBLICACAO", 8, 1, C::Lista, "E|I|J|L|M|N|O|U", true},
    {"TP_DOCUMENTO_AUTOR", 10, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO_AUTOR", 11, 0, C::Livre},
    {"DT_JULGAMENTO", 12, 10, C::Data, nullptr, true},
    {"TP_RESULTADO", 13, 1, C::Lista, "D|I"},
};

constexpr CampoLayout kDocumentoLic[] = {
    ROR_LICITACAO_LC,
    {"CD_TIPO_DOCUMENTO", 4, 3, C::Livre},
    {"NM_ARQUIVO_DOCUMENTO", 5, 0, C::Livre},
    {"CD_TIPO_FASE", 6, 3, C::Livre},
    {"SQ_EVENTO", 7, 0, C::Digitos, nullptr, true},
    // Only for the documents that concern a bidder.
    {"TP_DOCUMENTO_LICITANTE", 8, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_LICITANTE", 9, 0, C::Livre},
};

constexpr CampoLayout kLote[] = {
    ROR_LICITACAO_LC,
    {"NR_LOTE", 4, 0, C::Digitos, nullptr, true},
    {"DS_LOTE", 5, 500, C::Livre},
    {"VL_ESTIMADO", 6, 0, C::Valor},
    {"VL_HOMOLOGADO", 7, 0, C::Valor, nullptr, true},
    {"TP_RESULTADO_LOTE", 8, 1, C::Lista, "A|D|F|R"},
    {"TP_DOCUMENTO_VENCEDOR", 9, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_VENCEDOR", 10, 0, C::Livre},
    {"TP_DOCUMENTO_FORNECEDOR", 11, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_FORNECEDOR", 12, 0, C::Livre},
    {"TP_BENEFICIO_MICRO_EPP", 13, 1, C::Lista, "N", true},
};

constexpr CampoLayout kItem[] = {
    ROR_LICITACAO_LC,
    {"NR_LOTE", 4, 0, C::Digitos, nullptr, true},
    {"NR_ITEM", 5, 0, C::Digitos, nullptr, true},
    {"NR_ITEM_ORIGINAL", 6, 0, C::Digitos, nullptr, true},
    {"DS_ITEM", 7, 500, C::Livre},
    {"QT_ITENS", 8, 0, C::Valor},
    {"SG_UNIDADE_MEDIDA", 9, 0, C::Livre},
    {"VL_UNITARIO_ESTIMADO", 10, 0, C::Valor},
    {"VL_TOTAL_ESTIMADO", 11, 0, C::Valor},
    // 12 to 16, 20 and 21: works only.
    {"DT_REF_VALOR_ESTIMADO", 12, 10, C::Data, nullptr, true},
    {"PC_BDI_ESTIMADO", 13, 4, C::Lista, kZero, true},
    {"CD_FONTE_REFERENCIA", 15, 1, C::Lista, "1", true},
    {"DS_FONTE_REFERENCIA", 16, 7, C::Lista, "COTACAO", true},
    {"TP_RESULTADO_ITEM", 17, 1, C::Lista, "A|D|F|R", true},
    {"VL_UNITARIO_HOMOLOGADO", 18, 0, C::Valor, nullptr, true},
    {"VL_TOTAL_HOMOLOGADO", 19, 0, C::Valor, nullptr, true},
    {"PC_BDI_HOMOLOGADO", 20, 4, C::Lista, kZero, true},
    {"PC_ENCARGOS_SOCIAIS", 21, 4, C::Lista, kZero, true},
    {"TP_ORCAMENTO", 22, 1, C::Lista, "E|M|S"},
    {"TP_DOCUMENTO_VENCEDOR", 25, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_VENCEDOR", 26, 0, C::Livre},
    {"TP_DOCUMENTO_FORNECEDOR", 27, 1, C::Lista, kTipoDocumento, true},
    {"NR_DOCUMENTO_FORNECEDOR", 28, 0, C::Livre},
    {"TP_BENEFICIO_MICRO_EPP", 29, 1, C::Lista, "N", true},
};

constexpr CampoLayout kProposta[] = {
    ROR_LICITACAO_LC,
    {"TP_DOCUMENTO_LICITANTE", 4, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO_LICITANTE", 5, 0, C::Livre},
    {"DT_PROPOSTA", 6, 10, C::Data, nullptr, true},
    {"TP_PROPOSTA", 7, 1, C::Lista, "C"},
    {"VL_TOTAL_PROPOSTA", 8, 0, C::Valor},
};

constexpr CampoLayout kLoteProp[] = {
    ROR_LICITACAO_LC,
    {"TP_DOCUMENTO_LICITANTE", 4, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO_LICITANTE", 5, 0, C::Livre},
    {"NR_LOTE", 6, 0, C::Digitos, nullptr, true},
    {"PC_BDI", 7, 4, C::Lista, kZero, true},
    {"VL_TOTAL_LOTE", 8, 0, C::Valor},
    {"DT_HOMOLOGACAO", 10, 10, C::Data, nullptr, true},
    {"TP_RESULTADO_PROPOSTA", 11, 1, C::Lista, "C|D", true},
    {"TP_RESULTADO_HABILITACAO", 13, 0, C::Livre},
};

constexpr CampoLayout kItemProp[] = {
    ROR_LICITACAO_LC,
    {"TP_DOCUMENTO_LICITANTE", 4, 1, C::Lista, kTipoDocumento},
    {"NR_DOCUMENTO_LICITANTE", 5, 0, C::Livre},
    {"NR_LOTE", 6, 0, C::Digitos, nullptr, true},
    {"NR_ITEM", 7, 0, C::Digitos, nullptr, true},
    {"PC_BDI", 8, 4, C::Lista, kZero, true},
    {"PC_ENCARGOS_SOCIAIS", 9, 4, C::Lista, kZero, true},
    {"VL_DESCONTO", 10, 4, C::Lista, kZero, true},
    {"VL_UNITARIO", 11, 0, C::Valor},
    {"VL_TOTAL_ITEM", 12, 0, C::Valor},
    {"DT_HOMOLOGACAO", 14, 10, C::Data, nullptr, true},
    {"TP_RESULTADO_PROPOSTA", 15, 1, C::Lista, "C|D", true},
    {"TP_RESULTADO_HABILITACAO", 17, 0, C::Livre},
};

constexpr CampoLayout kContrato[] = {
    ROR_CONTRATO_LC,
    {"NR_PROCESSO", 7, 6, C::Livre},
    {"ANO_PROCESSO", 8, 4, C::Livre},
    {"TP_DOCUMENTO_CONTRATADO", 9, 1, C::Lista, "F|J|P"},
    {"NR_DOCUMENTO_CONTRATADO", 10, 0, C::Livre},
    {"DT_INICIO_VIGENCIA", 11, 10, C::Data, nullptr, true},
    {"DT_FINAL_VIGENCIA", 12, 10, C::Data, nullptr, true},
    {"VL_CONTRATO", 13, 0, C::Valor},
    {"DT_ASSINATURA", 14, 10, C::Data, nullptr, true},
    {"BL_GARANTIA", 15, 1, C::Lista, kSimNao},
    // Days of the term as first agreed; none without both dates.
    {"NR_DIAS_PRAZO", 16, 0, C::Digitos, nullptr, true},
    {"DS_OBJETO", 17, 500, C::Livre},
    {"BL_ORCAMENTO_SIGILOSO", 19, 1, C::Lista, "N"},
    {"BL_GERA_DESPESA", 23, 1, C::Lista, kSimNao},
};

constexpr CampoLayout kDotacaoCon[] = {
    ROR_CONTRATO_LC,
    {"CD_PROJETO_ATIVIDADE", 7, 0, C::Livre},
    {"CD_RECURSO_ORCAMENTARIO", 8, 0, C::Livre},
    // The first six characters of the concatenated codes, as stored.
    {"CD_NATUREZA_DESPESA", 9, 6, C::Livre},
};

constexpr CampoLayout kEventoCon[] = {
    ROR_CONTRATO_LC,
    {"SQ_EVENTO", 7, 0, C::Digitos, nullptr, true},
    {"CD_TIPO_EVENTO", 8, 3, C::Livre},
    {"DT_EVENTO", 9, 10, C::Data, nullptr, true},
    {"TP_VEICULO_PUBLICACAO", 10, 1, C::Lista, "M"},
    {"NR_REGISTRO", 12, 0, C::Livre},
};

constexpr CampoLayout kDocumentoCon[] = {
    ROR_CONTRATO_LC,
    {"SQ_EVENTO", 7, 0, C::Digitos, nullptr, true},
    {"CD_TIPO_DOCUMENTO", 8, 3, C::Livre},
    {"NM_ARQUIVO_DOCUMENTO", 9, 0, C::Livre},
};

constexpr CampoLayout kResponsavelCon[] = {
    ROR_CONTRATO_LC,
    {"TP_DOCUMENTO_RESPONSAVEL", 7, 1, C::Lista, "F|J|P"},
    {"NR_DOCUMENTO_RESPONSAVEL", 8, 0, C::Digitos, nullptr, true},
    {"TP_RESPONSABILIDADE", 9, 1, C::Lista, "F"},
    {"DT_INICIO_RESP", 10, 10, C::Data, nullptr, true},
    {"DT_FINAL_RESP", 11, 10, C::Data, nullptr, true},
};

constexpr CampoLayout kLoteCon[] = {
    ROR_CONTRATO_LC,
    {"NR_LOTE", 7, 0, C::Digitos, nullptr, true},
    {"VL_LOTE", 8, 0, C::Valor},
};

constexpr CampoLayout kItemCon[] = {
    ROR_CONTRATO_LC,
    {"NR_LOTE", 7, 0, C::Digitos, nullptr, true},
    {"NR_ITEM", 8, 0, C::Digitos, nullptr, true},
    {"QT_ITENS", 9, 0, C::Valor},
    {"VL_ITEM", 10, 0, C::Valor},
    {"VL_TOTAL_ITEM", 11, 0, C::Valor},
    // Works only.
    {"PC_BDI", 12, 4, C::Lista, kZero, true},
    {"PC_ENCARGOS_SOCIAIS", 13, 4, C::Lista, kZero, true},
};

constexpr CampoLayout kAlteracao[] = {
    ROR_CONTRATO_LC,
    {"SQ_EVENTO", 7, 0, C::Digitos, nullptr, true},
    {"CD_TIPO_OPERACAO", 8, 3, C::Lista, "ACA|OUT|PPC|REF|RVS"},
    {"DS_OUTRA_OPERACAO", 9, 60, C::Livre},
    // Days of an extension; none without both dates.
    {"NR_DIAS_NOVO_PRAZO", 10, 0, C::Digitos, nullptr, true},
    {"VL_ACRESCIMO", 11, 0, C::Valor, nullptr, true},
    {"VL_REDUCAO", 12, 0, C::Valor, nullptr, true},
    {"DS_JUSTIFICATIVA", 17, 60, C::Livre},
};

#undef ROR_LICITACAO_LC
#undef ROR_CONTRATO_LC

// MEMBROCONS.txt is written with its header alone: no detail line fits.
constexpr std::array<LayoutArquivo, 22> kLayouts14{{
    {"PESSOAS", "PESSOAS.txt", 20, kPessoas, false},
    {"MEMBROCONS", "MEMBROCONS.txt", 0, {}},
    {"COMISSAO", "COMISSAO.txt", 7, kComissao, false},
    {"MEMCOMISSAO", "MEMCOMISSAO.txt", 14, kMemComissao},
    {"LICITACAO", "LICITACAO.txt", 57, kLicitacao},
    {"LICITANTE", "LICITANTE.txt", 10, kLicitante, false},
    {"DOTACAO_LIC", "DOTACAO_LIC.txt", 6, kDotacaoLic, false},
    {"EVENTO_LIC", "EVENTO_LIC.txt", 14, kEventoLic},
    {"DOCUMENTO_LIC", "DOCUMENTO_LIC.txt", 9, kDocumentoLic, false},
    {"LOTE", "LOTE.txt", 14, kLote},
    {"ITEM", "ITEM.txt", 30, kItem},
    {"PROPOSTA", "PROPOSTA.txt", 11, kProposta},
    {"LOTE_PROP", "LOTE_PROP.txt", 13, kLoteProp, false},
    {"ITEM_PROP", "ITEM_PROP.txt", 17, kItemProp, false},
    {"CONTRATO", "CONTRATO.txt", 23, kContrato},
    {"DOTACAO_CON", "DOTACAO_CON.txt", 9, kDotacaoCon, false},
    {"EVENTO_CON", "EVENTO_CON.txt", 13, kEventoCon},
    {"DOCUMENTO_CON", "DOCUMENTO_CON.txt", 9, kDocumentoCon, false},
    {"RESPONSAVEL_CON", "RESPONSAVEL_CON.txt", 13, kResponsavelCon},
    {"LOTE_CON", "LOTE_CON.txt", 8, kLoteCon, false},
    {"ITEM_CON", "ITEM_CON.txt", 13, kItemCon, false},
    {"ALTERACAO", "ALTERACAO.txt", 20, kAlteracao},
}};

// All but the last field of a table.
template <size_t N>
constexpr std::span<const CampoLayout> SemUltimo(const CampoLayout (&campos)[N])
{
    return std::span<const CampoLayout>(campos, N - 1);
}

// Layout 1.3 (deliveries up to November 2017): the fields 1.4 added at the
// end of nine files are not there, and the files whose 1.4 line closes those
// fields with "|" end without one.
constexpr std::array<LayoutArquivo, 22> kLayouts13{{
    {"PESSOAS", "PESSOAS.txt", 20, kPessoas, false},
    {"MEMBROCONS", "MEMBROCONS.txt", 0, {}},
    {"COMISSAO", "COMISSAO.txt", 7, kComissao, false},
    {"MEMCOMISSAO", "MEMCOMISSAO.txt", 14, kMemComissao},
    {"LICITACAO", "LICITACAO.txt", 55, kLicitacao},
    {"LICITANTE", "LICITANTE.txt", 10, kLicitante, false},
    {"DOTACAO_LIC", "DOTACAO_LIC.txt", 6, kDotacaoLic, false},
    {"EVENTO_LIC", "EVENTO_LIC.txt", 13, kEventoLic, false},
    {"DOCUMENTO_LIC", "DOCUMENTO_LIC.txt", 9, kDocumentoLic, false},
    {"LOTE", "LOTE.txt", 12, SemUltimo(kLote), false},
    {"ITEM", "ITEM.txt", 28, SemUltimo(kItem), false},
    {"PROPOSTA", "PROPOSTA.txt", 10, kProposta},
    {"LOTE_PROP", "LOTE_PROP.txt", 11, SemUltimo(kLoteProp), false},
    {"ITEM_PROP", "ITEM_PROP.txt", 15, SemUltimo(kItemProp), false},
    {"CONTRATO", "CONTRATO.txt", 23, kContrato},
    {"DOTACAO_CON", "DOTACAO_CON.txt", 9, kDotacaoCon, false},
    {"EVENTO_CON", "EVENTO_CON.txt", 13, kEventoCon},
    {"DOCUMENTO_CON", "DOCUMENTO_CON.txt", 9, kDocumentoCon, false},
    {"RESPONSAVEL_CON", "RESPONSAVEL_CON.txt", 11, kResponsavelCon, false},
    {"LOTE_CON", "LOTE_CON.txt", 8, kLoteCon, false},
    {"ITEM_CON", "ITEM_CON.txt", 13, kItemCon, false},
    {"ALTERACAO", "ALTERACAO.txt", 17, kAlteracao, false},
}};

}  // namespace

std::span<const LayoutArquivo> LayoutsLicitacon()
{
    return kLayouts14;
}

std::span<const LayoutArquivo> LayoutsLicitacon(QStringView versao)
{
    if (versao == QLatin1StringView("1.3"))
        return kLayouts13;
    return kLayouts14;
}

const LayoutArquivo* LayoutLicitacon(QStringView item, QStringView versao)
{
    for (const LayoutArquivo& l : LayoutsLicitacon(versao))
        if (item.compare(QLatin1StringView(l.item), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}
