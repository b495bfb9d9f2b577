#pragma once

#include <QDialog>

class Conexao;
class GradePesquisa;
class Mensageiro;
class QLineEdit;
class QPushButton;

// Picks a creditor by name words or by CPF/CNPJ. On OK the chosen row is the
// grid's current one.
class TFrmpesqFor : public QDialog {
    Q_OBJECT
public:
    TFrmpesqFor(Conexao& conexao, Mensageiro& mensageiro, QWidget* pai = nullptr);

    QString codif() const;
    QString nome() const;
    GradePesquisa& grade() const { return *QueryFor_; }

    // Runs the search with the fields as they stand.
    void btnProcurarClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void entraCnpj();
    void saiCnpj();
    void rejeitaCnpj(const QString& texto);
    void procuraPeloEnter();
    void confirma();

    Mensageiro& mensageiro_;
    QLineEdit* ednome_;
    QLineEdit* EDTCNPJ_;
    QPushButton* btnProcurar_;
    QPushButton* btnIncluir_;
    GradePesquisa* QueryFor_;
    bool cnpjInvalido_ = false;
};
