#include "db/sinais.h"

#include "base/parada.h"

#include <ibase.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

void aoSinal(int sinal)
{
    if (PedidoDeParadaExterno().exchange(true)) {
        // Asked twice: stop now.
        std::signal(sinal, SIG_DFL);
        std::raise(sinal);
    }
}

int aoDesligar(const int razao, const int, void*)
{
    // Only a signal's shutdown is declined, and only the first: asked again,
    // the client goes on and closes its connections.
    if (razao != fb_shutrsn_signal || PedidoDeParadaExterno().exchange(true))
        return 0;
    return 1;  // the run stops by itself between two files
}

}  // namespace

void DesviaSinaisParaParada()
{
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, aoDesligar, fb_shut_confirmation, nullptr);
}
