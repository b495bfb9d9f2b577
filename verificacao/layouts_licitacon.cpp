#include "verificacao/layout.h"

std::span<const LayoutArquivo> LayoutsLicitacon()
{
    return {};
}
