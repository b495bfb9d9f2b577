#include "app/gui/principal.h"

#include "db/tdm.h"

#include <QLabel>
#include <QStatusBar>

TFrmPrincipalRS::TFrmPrincipalRS(Tdm& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul"));
    auto* ano = new QLabel(QStringLiteral("Exercício: ") + dm_.AnoExercicio, this);
    auto* municipio = new QLabel(dm_.qrCliente.texto(u"CLNT1").trimmed(), this);
    auto* versao = new QLabel(QStringLiteral("Versão: ") + QStringLiteral(ROR_VERSION), this);
    statusBar()->addWidget(ano);
    statusBar()->addWidget(municipio, 1);
    statusBar()->addPermanentWidget(versao);
    resize(1024, 700);
}
