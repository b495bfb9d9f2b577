#pragma once

#include <QDialog>

class Conexao;
class GradePesquisa;

// Picks an accounting entity. On OK the chosen row is the grid's current one.
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Conexao& conexao, QWidget* pai = nullptr);

    QString empresa() const;
    QString nome() const;
    GradePesquisa& grade() const { return *cdsLocEmpresa_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void confirma();

    GradePesquisa* cdsLocEmpresa_;
};
