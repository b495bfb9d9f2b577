#pragma once

#include <atomic>

// A stop asked for from outside the program (SIGINT, SIGTERM): runs end as
// if "Cancelar" had been pressed, between two files. Set from a signal
// handler or the database client's shutdown thread, so it is a lock-free
// atomic and nothing else.
inline std::atomic_bool& PedidoDeParadaExterno()
{
    static std::atomic_bool pedido{false};
    return pedido;
}
