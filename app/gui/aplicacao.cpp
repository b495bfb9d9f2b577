/*
 * Installs the focus colour for edit controls and turns every exception that escapes event
 * delivery into ApresentaErro, through message boxes unless another messenger was set.
 */
#include "app/gui/aplicacao.h"

#include "app/erros/apresenta_erro.h"

namespace {

// The suite's "money green" behind the control that has the focus.
const char* const kEstiloFoco =
    "QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, "
    "QPlainTextEdit:focus, QTextEdit:focus { background: #C0DCC0; }";

}  // namespace

// mensageiro_ starts at the member message-box messenger, so notify always has a target.
AplicacaoRor::AplicacaoRor(int& argc, char** argv) : QApplication(argc, argv), mensageiro_(&caixas_)
{
    setStyleSheet(QString::fromLatin1(kEstiloFoco));
}

void AplicacaoRor::setMensageiro(Mensageiro* mensageiro)
{
    // Null restores the built-in message boxes.
    mensageiro_ = mensageiro ? mensageiro : &caixas_;
}

bool AplicacaoRor::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        ApresentaErro(std::current_exception(), *mensageiro_, dm_);
        // The event counts as not handled, and the loop goes on.
        return false;
    }
}
