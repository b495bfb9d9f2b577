#include "app/gui/fundo_modal.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

constexpr int kNiveis = 5;

// Which levels have a background open; shared by every caller in the program.
std::array<bool, kNiveis> niveisOcupados{};

QRect areaDeTrabalho()
{
    const QWidget* ativa = QApplication::activeWindow();
    const QScreen* tela = ativa ? ativa->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    const QRect area = tela->availableGeometry();
    return area.isEmpty() ? tela->geometry() : area;
}

// The dark grey veil of one level. It shows the window it was given once it
// has been painted (a short timer after showing), and ends with that window's
// result.
class Fundo : public QDialog {
public:
    Fundo(int nivel, QDialog* janela) : QDialog(nullptr, Qt::FramelessWindowHint), janela_(janela)
    {
        setWindowOpacity(200.0 / 255.0);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(83, 83, 83));
        setPalette(p);
        setAutoFillBackground(true);
        setGeometry(areaDeTrabalho());
        timer_.setSingleShot(true);
        timer_.setInterval(nivel <= 3 ? 100 : 50);
        connect(&timer_, &QTimer::timeout, this, &Fundo::mostraJanela);
    }

protected:
    void showEvent(QShowEvent* evento) override
    {
        QDialog::showEvent(evento);
        if (!iniciado_) {
            iniciado_ = true;
            timer_.start();
        }
    }

private:
    void mostraJanela()
    {
        int resultado = 0;
        try {
            resultado = janela_->exec();
        } catch (...) {
            reject();
            throw;
        }
        if (resultado != 0)
            done(resultado);
        else
            reject();
    }

    QDialog* janela_;
    QTimer timer_;
    bool iniciado_ = false;
};

// Holds a level for as long as its background is open.
class Nivel {
public:
    explicit Nivel(bool& ocupado) : ocupado_(ocupado) { ocupado_ = true; }
    ~Nivel() { ocupado_ = false; }
    Nivel(const Nivel&) = delete;
    Nivel& operator=(const Nivel&) = delete;

private:
    bool& ocupado_;
};

}  // namespace

int MostraComFundo(QDialog* janela)
{
    const auto livre = std::find(niveisOcupados.begin(), niveisOcupados.end(), false);
    if (livre == niveisOcupados.end())
        return 0;
    const Nivel nivel(*livre);
    Fundo fundo(static_cast<int>(livre - niveisOcupados.begin()) + 1, janela);
    return fundo.exec();
}

int NiveisDeFundoAbertos()
{
    return static_cast<int>(std::count(niveisOcupados.begin(), niveisOcupados.end(), true));
}
