// The LICITACON file items: what the command line accepts, the driver runs
// and the tests go through. A new file is one writer in licitacon/files/ and
// its name in its row here.

#include "licitacon/itens_licitacon.h"

#include <QLatin1StringView>
#include <array>

// The writers, each in licitacon/files/.
EscritorLC PESSOAS, MEMBROCONS, COMISSAO, MEMCOMISSAO, LICITACAO, LICITANTE, DOTACAO_LIC, EVENTO_LIC,
    DOCUMENTO_LIC, LOTE, ITEM, PROPOSTA, LOTE_PROP, ITEM_PROP, CONTRATO, DOTACAO_CON, EVENTO_CON, DOCUMENTO_CON,
    RESPONSAVEL_CON, LOTE_CON, ITEM_CON, ALTERACAO;

namespace {

const std::array<ItemLicitacon, kItensLicitacon> kItens{{
    // item          file name              status caption       exported, writer
    {"PESSOAS", "PESSOAS.txt", "1.1. PESSOAS ", true, PESSOAS},
    {"MEMBROCONS", "MEMBROCONS.txt", "1.2. MEMBROCONS ", true, MEMBROCONS},
    {"COMISSAO", "COMISSAO.txt", "1.3. COMISSAO ", true, COMISSAO},
    {"MEMCOMISSAO", "MEMCOMISSAO.txt", "1.4. MEMCOMISSAO ", true, MEMCOMISSAO},
    {"LICITACAO", "LICITACAO.txt", "2.1. LICITACAO ", true, LICITACAO},
    {"LICITANTE", "LICITANTE.txt", "2.2. LICITANTE ", true, LICITANTE},
    {"DOTACAO_LIC", "DOTACAO_LIC.txt", "2.3. DOTACAO_LIC ", true, DOTACAO_LIC},
    {"EVENTO_LIC", "EVENTO_LIC.txt", "2.4. EVENTO_LIC ", true, EVENTO_LIC},
    {"DOCUMENTO_LIC", "DOCUMENTO_LIC.txt", "2.5. DOCUMENTO_LIC ", true, DOCUMENTO_LIC},
    {"LOTE", "LOTE.txt", "3.1. LOTE ", true, LOTE},
    {"ITEM", "ITEM.txt", "3.2. ITEM ", true, ITEM},
    {"PROPOSTA", "PROPOSTA.txt", "4.1. PROPOSTA ", true, PROPOSTA},
    {"LOTE_PROP", "LOTE_PROP.txt", "4.2. LOTE_PROP ", true, LOTE_PROP},
    {"ITEM_PROP", "ITEM_PROP.txt", "4.3. ITEM_PROP ", true, ITEM_PROP},
    {"CONTRATO", "CONTRATO.txt", "5.1. CONTRATO ", true, CONTRATO},
    // Allocations alone never make a run "exported".
    {"DOTACAO_CON", "DOTACAO_CON.txt", "5.2. DOTACAO_CON ", false, DOTACAO_CON},
    {"EVENTO_CON", "EVENTO_CON.txt", "5.3. EVENTO_CON ", true, EVENTO_CON},
    {"DOCUMENTO_CON", "DOCUMENTO_CON.txt", "5.4. DOCUMENTO_CON ", true, DOCUMENTO_CON},
    {"RESPONSAVEL_CON", "RESPONSAVEL_CON.txt", "5.5. RESPONSAVEL_CON ", true, RESPONSAVEL_CON},
    {"LOTE_CON", "LOTE_CON.txt", "6.1. LOTE_CON ", true, LOTE_CON},
    {"ITEM_CON", "ITEM_CON.txt", "6.2. ITEM_CON ", true, ITEM_CON},
    {"ALTERACAO", "ALTERACAO.txt", "7.1. ALTERACAO ", true, ALTERACAO},
}};

}  // namespace

std::span<const ItemLicitacon> ItensLicitacon()
{
    return kItens;
}

int IndiceItemLicitacon(QStringView nome)
{
    for (size_t i = 0; i < kItens.size(); ++i)
        if (nome.compare(QLatin1StringView(kItens[i].item), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}
