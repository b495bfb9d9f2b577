/*
 * Shows each message as a blocking box with a single OK button over the active window.
 */
#include "app/gui/mensageiro_janela.h"

#include <QApplication>
#include <QMessageBox>

void MensageiroJanela::mensagem(Icone icone, const QString& titulo, const QString& texto)
{
    // Aviso and Erro get the warning and critical icons; any other icon shows as information.
    QMessageBox::Icon i = QMessageBox::Information;
    if (icone == Icone::Aviso)
        i = QMessageBox::Warning;
    else if (icone == Icone::Erro)
        i = QMessageBox::Critical;
    QString t = texto;
    // The messages break lines with "\r"; the box needs "\n".
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox caixa(i, titulo, t, QMessageBox::Ok, QApplication::activeWindow());
    caixa.exec();
}
