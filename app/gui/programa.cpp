#include "app/gui/programa.h"

#include "app/gui/mensageiro_janela.h"
#include "app/gui/principal.h"
#include "app/inicializacao.h"
#include "db/tdm.h"

#include <QApplication>
#include <memory>

int ExecutaPrograma(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("ROR-AR"));
    QApplication::setApplicationDisplayName(QStringLiteral("ROR-AR"));
    MensageiroJanela mensageiro;
    Tdm dm;
    if (!IniciaModulos(dm, mensageiro))
        return 1;
    TFrmPrincipalRS principal(dm);
    principal.show();
    return app.exec();
}
