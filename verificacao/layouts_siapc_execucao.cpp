#include "verificacao/layout.h"

std::span<const LayoutArquivo> LayoutsSiapcExecucao()
{
    return {};
}
