#pragma once

#include "db/conjunto_cache.h"

#include <QDialog>

#include <functional>

class GradeEdicao;
class Mensageiro;
class ModeloConjunto;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tdm;

// The suite's units of measure (CADUNIMEDIDA) and their court code
// SIGLA_TCE, which the procurement item files write. Rows are edited and
// added in the grid, letters typed in upper case; "Gravar" saves them all
// or nothing: a row the database refuses is named and marked, and every
// edit stays in the grid to be corrected.
class TFrmCadastroMaterial : public QDialog {
    Q_OBJECT
public:
    TFrmCadastroMaterial(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFrmCadastroMaterial() override;

    // How a Yes/No question is asked (No is the default); tests answer it.
    using Pergunta = std::function<bool(const QString& titulo, const QString& texto)>;
    void setPergunta(Pergunta pergunta) { pergunta_ = std::move(pergunta); }

    ConjuntoCache& CdsUnidMed() { return cdsUnidMed_; }
    GradeEdicao& grade() const { return *grade_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool carrega(bool perguntar);
    void btnFiltrarClick();
    void btnGravarClick();
    void ordenaPorColuna(int coluna);
    bool pergunta(const QString& titulo, const QString& texto);
    void protegido(const std::function<void()>& acao);

    Tdm& dm_;
    Mensageiro& mensageiro_;
    ConjuntoCache cdsUnidMed_;
    ModeloConjunto* modelo_;
    GradeEdicao* grade_;
    QComboBox* cbFiltro_;
    QLineEdit* edFiltro_;
    QPlainTextEdit* legenda_;
    QPushButton* btnFechar_;
    bool mostrada_ = false;
    int colunaOrdem_ = -1;
    bool decrescente_ = false;
    struct Recusa {
        QString linha;
        QString erro;
    };
    QList<Recusa> recusas_;
    Pergunta pergunta_;
};
