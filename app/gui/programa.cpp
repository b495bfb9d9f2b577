#include "app/gui/programa.h"

#include "app/erros/apresenta_erro.h"
#include "app/gui/aplicacao.h"
#include "app/gui/principal.h"
#include "app/inicializacao.h"
#include "base/parada.h"
#include "db/sinais.h"
#include "db/tdm.h"

#include <QTimer>

int ExecutaPrograma(AplicacaoRor& app, const InstalaJanelas& instala)
{
    AplicacaoRor::setApplicationName(QStringLiteral("ROR-AR"));
    AplicacaoRor::setApplicationDisplayName(QStringLiteral("ROR-AR"));
    Mensageiro& mensageiro = app.mensageiro();
    Tdm dm;
    app.setDm(&dm);
    try {
        if (!IniciaModulos(dm, mensageiro))
            return 1;
    } catch (...) {
        // Before the event loop runs, the application's handler cannot see it.
        ApresentaErro(std::current_exception(), mensageiro, &dm);
        return 1;
    }
    TFrmPrincipalRS principal(dm, mensageiro);
    if (instala)
        instala(principal, dm, mensageiro);
    principal.showMaximized();
    // SIGINT/SIGTERM take the path of closing the window: a run under way
    // stops after its current file, then the window closes.
    DesviaSinaisParaParada();
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &principal, [&principal] {
        if (PedidoDeParadaExterno().load())
            principal.close();
    });
    vigia.start(200);
    const int status = app.exec();
    app.setDm(nullptr);
    return status;
}
