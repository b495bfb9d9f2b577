#pragma once

#include <QDialog>
#include <QString>
#include <QVariantMap>

class Mensageiro;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class Tdm;

// The procurements and contracts a LICITACON run has marked as sent, for the
// entity filter the generation window hands over, and their release: a
// click on a procurement's "Status" cell marks it to be sent again ("X");
// "Desbloquear" clears the sent mark of the chosen rows, all in one
// transaction, so that the next run reports them again.
class TFrmSelecaoLicit : public QDialog {
    Q_OBJECT
public:
    TFrmSelecaoLicit(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TFrmSelecaoLicit() override;

    // The entity filter (" AND TABEMPRESA.EMPRESA = '1' " or a group's), made
    // by the program from validated numbers; it is set before the window is
    // shown.
    QString _empresa;
    // The message of the last refused or failed release.
    const QString& MsgErro() const { return MsgErro_; }

    // The statements the lists are read with, for the filter _empresa.
    QString sqlLicitacoes() const;
    QString sqlContratos() const;

    // Reads both lists again (done when the window opens).
    void FormShow();
    // Applies the search fields of each page to what was read.
    void PesquisarLicitacao();
    void PesquisarContrato();
    // Click on the "Status" cell of a procurement row: "S" becomes "X".
    void liberaParaReenvio(int linha);
    // "Desbloquear" on the selected rows of a list.
    void DesbloquearLicitacao();
    void DesbloquearContrato();

    // Rows of the lists as read (hidden ones included), and the visible count.
    const QList<QVariantMap>& licitacoes() const { return licitacoes_; }
    const QList<QVariantMap>& contratos() const { return contratos_; }

    // The process number as completed on leaving its field: nnnnnn/yy (or
    // nnnn/yy with digitos 4), the year taken from anoExercicio when missing.
    static QString CompletaNumero(const QString& texto, int digitos, const QString& anoExercicio);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* criaPaginaLicitacao();
    QWidget* criaPaginaContrato();
    void carregaLicitacoes();
    void carregaContratos();
    void preencheLicitacoes();
    void preencheContratos();
    void atualizaContador(QTableWidget* grade, QLabel* contador);
    QList<int> selecionadas(QTableWidget* grade) const;
    void recusa(const QString& texto);

    Tdm& dm_;
    Mensageiro& mensageiro_;
    QString MsgErro_;
    bool mostrada_ = false;
    QList<QVariantMap> licitacoes_, contratos_;

    QTabWidget* paginas_ = nullptr;
    QLineEdit* edCodTCE_ = nullptr;
    QLineEdit* edtlicitacao_ = nullptr;
    QLineEdit* edAno_ = nullptr;
    QComboBox* cboModalidade_ = nullptr;
    QLineEdit* edModalidade_ = nullptr;
    QComboBox* cboSituacao_ = nullptr;
    QLineEdit* edProcAdm_ = nullptr;
    QLineEdit* MaskEdit1_ = nullptr;
    QLineEdit* edDesc_ = nullptr;
    QDateEdit* DtEnvioDe_ = nullptr;
    QDateEdit* DtEnvioAte_ = nullptr;
    QTableWidget* gridLic_ = nullptr;
    QLabel* contadorLic_ = nullptr;
    QLineEdit* edContrato_ = nullptr;
    QLineEdit* MaskEdit4_ = nullptr;
    QLineEdit* MaskEdit9_ = nullptr;
    QDateEdit* DtEnvioDe1_ = nullptr;
    QDateEdit* DtEnvioAte1_ = nullptr;
    QTableWidget* gridContratos_ = nullptr;
    QLabel* contadorContratos_ = nullptr;
};
