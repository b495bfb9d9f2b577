#pragma once

#include <QDialog>

#include <functional>

class Mensageiro;
class QComboBox;
class QProgressBar;
class QPushButton;
class Tdm;

// Numbers the journal entries of one month and entity for the court's
// journal file (see NumeracaoContabil): month and entity chosen in the
// combos, "Confirmar" numbers them all or none, with a progress bar; while it
// runs "Cancelar" (or closing the window) stops it and nothing is numbered.
class TFrmNumContabil : public QDialog {
    Q_OBJECT
public:
    TFrmNumContabil(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFrmNumContabil() override;

    // The month ("01".."12") and entity to number; taken from the combos
    // when these are enabled, otherwise as the caller set them.
    QString Mes;
    QString Ug;

    QComboBox& ComboMes() const { return *comboMes_; }
    QComboBox& comboEntidade() const { return *comboEntidade_; }
    QProgressBar& progresso() const { return *barra_; }

    // Called after each group is numbered (tests cancel through it).
    void setAoProgredir(std::function<void(int feitos, int total)> f) { aoProgredir_ = std::move(f); }

    void btnConfirmarClick();
    // While numbering, closing stops the numbering instead.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void preencheEntidades();
    void habilita(bool sim);

    Tdm& dm_;
    Mensageiro& mensageiro_;
    QComboBox* comboMes_;
    QComboBox* comboEntidade_;
    QProgressBar* barra_;
    QPushButton* btnConfirmar_;
    QPushButton* btnCancelar_;
    bool mostrada_ = false;
    bool numerando_ = false;
    bool cancelar_ = false;
    std::function<void(int, int)> aoProgredir_;
};
