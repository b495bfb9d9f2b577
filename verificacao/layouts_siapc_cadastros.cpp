#include "verificacao/layout.h"

std::span<const LayoutArquivo> LayoutsSiapcCadastros()
{
    return {};
}
