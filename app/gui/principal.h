#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class BarraLateral;
class Mensageiro;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class Tdm;

// The program's frame: a side bar of task buttons, the generation windows as
// its only MDI child, the maintenance windows as modal dialogs, and a status
// bar with the year, the municipality and the version. Its buttons and status
// panels carry object names (btnSair, btnSiapc, painelAno...) for tests.
class TFrmPrincipalRS : public QMainWindow {
    Q_OBJECT
public:
    TFrmPrincipalRS(Tdm& dm, Mensageiro& mensageiro, QWidget* parent = nullptr);

    // Opens janela maximised as the frame's only child: the child that is
    // active and visible is closed first. The frame owns janela from now on;
    // it is destroyed when its sub-window closes. When the open child refuses
    // to close (a run is going on in it), janela is destroyed and nothing opens.
    QMdiSubWindow* AbreFilha(QWidget* janela);

    // The generation windows live in the libraries of their modules, which the
    // frame does not know: the program hands over how to make each one.
    using FabricaJanela = std::function<QWidget*()>;
    void defineJanelaSiapc(FabricaJanela fabrica) { fabricaSiapc_ = std::move(fabrica); }
    void defineJanelaLicitacon(FabricaJanela fabrica) { fabricaLicitacon_ = std::move(fabrica); }
    // So are the maintenance windows, by the object name of the button that
    // opens them; a button without one says its window is not available yet.
    using FabricaDialogo = std::function<std::unique_ptr<QDialog>()>;
    void defineJanelaModal(const QString& botao, FabricaDialogo fabrica) { fabricasModais_[botao] = std::move(fabrica); }

    // Shows janela modally (over the dimmed background when comFundo) and
    // destroys it when it returns; answers its result.
    int AbreModal(std::unique_ptr<QDialog> janela, bool comFundo = false);

    QMdiArea* areaFilhas() const { return area_; }

    // The program version, four numbers.
    static QString Versao();
    // The frame's caption for a program installed in pastaExecutavel.
    static QString Legenda(const QString& pastaExecutavel);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* criaPainelSuperior();
    void montaBarraLateral(BarraLateral* barra);
    void montaBarraStatus();
    void leEntidade();

    void btnSairClick();
    void btnSiapcClick();
    void btnLicitaconClick();
    void janelaIndisponivel(const QString& janela);
    void abreManutencao(const QString& botao, const QString& janela, bool comFundo);

    Tdm& dm_;
    Mensageiro& mensageiro_;
    QMdiArea* area_ = nullptr;
    QLabel* painelAno_ = nullptr;
    QLabel* painelMunicipio_ = nullptr;
    bool mostrada_ = false;
    FabricaJanela fabricaSiapc_;
    FabricaJanela fabricaLicitacon_;
    QHash<QString, FabricaDialogo> fabricasModais_;
};
