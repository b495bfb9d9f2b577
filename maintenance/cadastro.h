#pragma once

#include "db/conjunto_cache.h"

#include <QDialog>

#include <array>
#include <functional>

class Mensageiro;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class Tdm;

// The people responsible for the data sent with the supplementary files
// (TCERS_CADASTRO): per sequence number and entity, seven creditor codes
// chosen with the creditor search, and two observations. Browsing and
// editing modes; Confirmar checks every field, refuses a code that is not in
// the creditor register and saves in one transaction.
class TFrmCadastro : public QDialog {
    Q_OBJECT
public:
    TFrmCadastro(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFrmCadastro() override;

    static constexpr int kPapeis = 7;

    // How a search window is shown: exec() unless replaced (tests pick a row).
    using AbreDialogo = std::function<int(QDialog& dialogo)>;
    void setAbreDialogo(AbreDialogo abre) { abreDialogo_ = std::move(abre); }
    // How a Yes/No question is asked (No is the default); tests answer it.
    using Pergunta = std::function<bool(const QString& titulo, const QString& texto)>;
    void setPergunta(Pergunta pergunta) { pergunta_ = std::move(pergunta); }

    ConjuntoCache& cdsCadastro() { return cdsCadastro_; }
    bool editando() const { return editando_; }
    QTableWidget& grade() const { return *grade_; }

    void btnInserirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    void btnPesquisaCredorClick(int papel);  // 0..6
    void btnEntidadeClick();
    void saiEmpresa();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ModoConsulta();
    void ModoEdicao();
    void reabre();
    void mostraLinha();
    void preencheGrade();
    void mostraCredor(int papel);
    void mostraEmpresa();
    bool credorExiste(const QString& codigo, QStringList* campos = nullptr);
    bool pergunta(const QString& titulo, const QString& texto);
    int abre(QDialog& dialogo);
    void protegido(const std::function<void()>& acao);

    Tdm& dm_;
    Mensageiro& mensageiro_;
    ConjuntoCache cdsCadastro_;
    bool editando_ = false;
    bool mostrada_ = false;
    bool pesquisandoEmpresa_ = false;
    bool inserindo_ = false;
    QVariant sequenciaOriginal_;  // key of the row being altered
    QLineEdit* edSequencia_;
    QLineEdit* edEmpresa_;
    QLabel* lblNomeEmpresa_;
    QPushButton* btnEntidade_;
    std::array<QLineEdit*, kPapeis> codigos_{};
    std::array<QLabel*, kPapeis> nomes_{};
    std::array<QLabel*, kPapeis> detalhes_{};
    std::array<QPushButton*, kPapeis> pesquisas_{};
    QLineEdit* edObs30_;
    QPlainTextEdit* memoObs_;
    QPushButton* btnInserir_;
    QPushButton* btnAlterar_;
    QPushButton* btnExcluir_;
    QPushButton* btnConfirmar_;
    QPushButton* btnCancelar_;
    QPushButton* btnSair_;
    QTableWidget* grade_;
    AbreDialogo abreDialogo_;
    Pergunta pergunta_;
};
