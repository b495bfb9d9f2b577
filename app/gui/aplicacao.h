#pragma once

#include "app/gui/mensageiro_janela.h"

#include <QApplication>

class Mensageiro;
class Tdm;

// The windowed program's application object. Every exception that escapes a
// slot or event handler ends here and is presented (ApresentaErro); the event
// is dropped and the program goes back to its event loop. It also paints the
// focused edit control money green.
class AplicacaoRor : public QApplication {
    Q_OBJECT
public:
    AplicacaoRor(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Where the error messages go: message boxes unless replaced (tests give
    // a recorder). The object must outlive its use here.
    void setMensageiro(Mensageiro* mensageiro);
    Mensageiro& mensageiro() const { return *mensageiro_; }

    // The data module whose connection a lost-link error resets; none by default.
    void setDm(Tdm* dm) { dm_ = dm; }

private:
    MensageiroJanela caixas_;
    Mensageiro* mensageiro_;
    Tdm* dm_ = nullptr;
};
