#include "verificacao/layout.h"

#include <QLatin1StringView>
#include <cstring>
#include <vector>

// The tables themselves: layouts_siapc_*.cpp and layouts_licitacon.cpp.
std::span<const LayoutArquivo> LayoutsSiapcExecucao();
std::span<const LayoutArquivo> LayoutsSiapcCadastros();

namespace {

const LayoutArquivo* procura(std::span<const LayoutArquivo> layouts, QStringView item)
{
    for (const LayoutArquivo& l : layouts)
        if (item.compare(QLatin1StringView(l.item), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// The SIAPC files in the order a run writes them (the checklist's order, the
// journal and the two files written with it last): the order a delivery is
// checked in, so that its findings and totals come file by file as the run
// listed them.
constexpr const char* kOrdemSiapc[] = {
    "EMPENHO",  "LIQUIDAC", "PAGAMENT", "BAL_REC",  "RECEITA",  "BAL_DESP", "BAL_VER",
    "BVER_ENC", "RD_EXTRA", "DECRETO",  "ORGAO",    "UNIORCAM", "FUNCAO",   "SUBFUNC",
    "PROGRAMA", "PROJATIV", "RUBRICA",  "RECURSO",  "CREDOR",   "CTA_DISP", "CTA_OPER",
    "BREC_ANT", "REC_ANT",  "BRUB_ANT", "BVER_ANT", "TCE_4111", "CADASTRO", "LEIAME",
};

}  // namespace

std::span<const LayoutArquivo> LayoutsSiapc()
{
    static const std::vector<LayoutArquivo> todos = [] {
        std::vector<LayoutArquivo> partes;
        for (const auto parte : {LayoutsSiapcExecucao(), LayoutsSiapcCadastros()})
            partes.insert(partes.end(), parte.begin(), parte.end());
        std::vector<LayoutArquivo> v;
        for (const char* item : kOrdemSiapc)
            if (const LayoutArquivo* l = procura(partes, QString::fromLatin1(item)))
                v.push_back(*l);
        // A layout left out of the order still counts, after the others.
        for (const LayoutArquivo& l : partes)
            if (!procura(v, QString::fromLatin1(l.item)))
                v.push_back(l);
        return v;
    }();
    return todos;
}

const LayoutArquivo* LayoutSiapc(QStringView item)
{
    return procura(LayoutsSiapc(), item);
}

const LayoutArquivo* LayoutLicitacon(QStringView item)
{
    return procura(LayoutsLicitacon(), item);
}

const CampoLayout* CampoPorNome(const LayoutArquivo& layout, const char* nome)
{
    for (const CampoLayout& c : layout.campos)
        if (std::strcmp(c.nome, nome) == 0)
            return &c;
    return nullptr;
}
