// The SIAPC file items: what the checklist shows, the command line accepts,
// the driver runs and the benchmark and tests go through. A new file is one
// writer in siapc/files/ and one row here.

#include "siapc/itens_siapc.h"

#include <QLatin1StringView>
#include <array>

// The writers, each in siapc/files/.
EscritorPAD EMPENHO, LIQUIDAC, PAGAMENT, BAL_REC, RECEITA, BAL_DESP, DECRETO, BAL_VER, BVER_ENC, RD_EXTRA,
    ORGAO, UNIORCAM, FUNCAO, SUBFUNC, PROGRAMA, PROJATIV, RUBRICA, RECURSO, CREDOR, CTA_DISP, CTA_OPER,
    BREC_ANT, REC_ANT, BRUB_ANT, BVER_ANT, TCE_4111, CADASTRO, LEIAME;

namespace {

constexpr unsigned kNenhuma = 0;

const std::array<ItemSiapc, kItensChecklist + 2> kItens{{
    // item        file name        status caption, rules, writer
    {"EMPENHO", "EMPENHO.txt", "1.1. EMPENHO ", kNenhuma, EMPENHO},
    {"LIQUIDAC", "LIQUIDAC.txt", "1.2. LIQUIDAÇÃO ", kNenhuma, LIQUIDAC},
    {"PAGAMENT", "PAGAMENT.txt", "1.3. PAGAMENTO ", kNenhuma, PAGAMENT},
    {"BAL_REC", "BAL_REC.txt", "1.4. BALANCETE DA RECEITA ", SoExecutivo, BAL_REC},
    {"RECEITA", "RECEITA.txt", "1.5. RECEITA ", SoExecutivo, RECEITA},
    {"BAL_DESP", "BAL_DESP.txt", "1.6. BALANCETE DA DESPESA ", kNenhuma, BAL_DESP},
    {"BAL_VER", "BAL_VER.txt", "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ", kNenhuma, BAL_VER},
    {"BVER_ENC", "BVER_ENC.txt",
     "1.8. BALANCETE DE VERIFICAÇÃO COM ENCERRAMENTO - APLICÁVEL SOMENTE NO 6º BIMESTRE ", SoSextoBimestre,
     BVER_ENC},
    {"RD_EXTRA", "RD_EXTRA.txt",
     "1.9. INGRESSOS E DISPÊNDIOS EXTRA-ORÇAMENTÁRIOS - APLICÁVEL SOMENTE NO 6º BIMESTRE ", SoSextoBimestre,
     RD_EXTRA},
    {"DECRETO", "DECRETO.txt", "1.7. DECRETO ", kNenhuma, DECRETO},
    {"ORGAO", "ORGAO.TXT", "2.1. ORGÃO ", kNenhuma, ORGAO},
    {"UNIORCAM", "UNIORCAM.TXT", "2.2. UNIDADE ORÇAMENTÁRIA", kNenhuma, UNIORCAM},
    {"FUNCAO", "FUNCAO.TXT", "2.3. FUNÇÃO", kNenhuma, FUNCAO},
    {"SUBFUNC", "SUBFUNC.TXT", "2.4. SUB FUNÇÃO", kNenhuma, SUBFUNC},
    {"PROGRAMA", "PROGRAMA.TXT", "2.5. PROGRAMA", kNenhuma, PROGRAMA},
    {"PROJATIV", "PROJATIV.TXT", "2.7. PROJETO ATIVIDADE", kNenhuma, PROJATIV},
    {"RUBRICA", "RUBRICA.txt", "2.8. RÚBRICA ", kNenhuma, RUBRICA},
    {"RECURSO", "RECURSO.txt", "2.9. RECURSO ", kNenhuma, RECURSO},
    {"CREDOR", "CREDOR.TXT", "2.10. CREDOR ", kNenhuma, CREDOR},
    {"CTA_DISP", "CTA_DISP.txt", "3.1. ELENCO DE DISPONIBILIDADES ", kNenhuma, CTA_DISP},
    {"CTA_OPER", "CTA_OPER.txt", "3.2. OPERAÇÕES ", SoExecutivo, CTA_OPER},
    {"BREC_ANT", "BREC_ANT.TXT", "4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ",
     SoExecutivo | PrecisaAnterior, BREC_ANT},
    {"REC_ANT", "REC_ANT.txt", "4.2. RECEITA - PERÍODO ANTERIOR ", SoExecutivo | PrecisaAnterior, REC_ANT},
    {"BRUB_ANT", "BRUB_ANT.txt", "4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ", PrecisaAnterior, BRUB_ANT},
    {"BVER_ANT", "BVER_ANT.txt", "4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ", PrecisaAnterior,
     BVER_ANT},
    {"TCE_4111", "TCE_4111.txt", "3.1. LIVRO DIÁRIO GERAL(ARQUIVOS COMPLEMENTARES) ", Diario, TCE_4111},
    // Written after the journal, with its remittance number.
    {"CADASTRO", "CADASTRO.txt", "4.1. CADASTRO(ARQUIVOS SUPLEMENTARES) ", ComDiario, CADASTRO},
    {"LEIAME", "LEIAME.txt", "4.2. LEIAME(ARQUIVOS SUPLEMENTARES) ", ComDiario, LEIAME},
}};

}  // namespace

std::span<const ItemSiapc> ItensSiapc()
{
    return kItens;
}

std::span<const ItemSiapc> ChecklistSiapc()
{
    return std::span<const ItemSiapc>(kItens).first(kItensChecklist);
}

int IndiceItemSiapc(QStringView nome)
{
    for (size_t i = 0; i < kItens.size(); ++i)
        if (nome.compare(QLatin1StringView(kItens[i].item), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}
