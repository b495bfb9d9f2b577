/*
 * Adjusts the database header settings around the bulk load through the connection layer,
 * PreparaCarga before it and ConcluiCarga after it.
 */
#include "schema/demo/demo_banco.h"

#include "db/conexao.h"
#include "db/erro_banco.h"

#include <stdexcept>

namespace {

void ajusta(const ConfigConexao& c, std::optional<bool> escritaSincrona, int paginas)
{
    try {
        Conexao::ajustaBanco(c, escritaSincrona, paginas);
    } catch (const ErroBanco& e) {
        // Engine errors leave as std::runtime_error carrying the engine's text.
        throw std::runtime_error("Não foi possível ajustar a base de demonstração: " + e.texto().toStdString());
    }
}

}  // namespace

void PreparaCarga(const ConfigConexao& config)
{
    ajusta(config, false, 16384);
}

void ConcluiCarga(const ConfigConexao& config)
{
    ajusta(config, std::nullopt, 0);  // 0: the engine's default cache
}
