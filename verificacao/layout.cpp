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

}  // namespace

std::span<const LayoutArquivo> LayoutsSiapc()
{
    static const std::vector<LayoutArquivo> todos = [] {
        std::vector<LayoutArquivo> v;
        for (const auto parte : {LayoutsSiapcExecucao(), LayoutsSiapcCadastros()})
            v.insert(v.end(), parte.begin(), parte.end());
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
