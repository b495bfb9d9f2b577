#include "app/gui/aplicacao.h"
#include "app/gui/programa.h"
#include "cli/linha_comando.h"
#include "licitacon/janela/gera_arquivo_licitacon.h"
#include "maintenance/instala_manutencao.h"
#include "siapc/janela/gera_arquivo_txt.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // With a command (or --help) the program runs headless; without one it
    // opens its window.
    if (EhLinhaComando(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ROR-AR"));
        return ExecutaLinhaComando(QCoreApplication::arguments());
    }
    AplicacaoRor app(argc, argv);
    return ExecutaPrograma(app, [](TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro) {
        InstalaJanelaSiapc(principal, dm, mensageiro);
        InstalaJanelaLicitacon(principal, dm, mensageiro);
        InstalaJanelasManutencao(principal, dm, mensageiro);
    });
}
