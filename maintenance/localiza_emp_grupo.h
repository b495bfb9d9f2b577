#pragma once

#include <QDialog>

class Conexao;
class GradePesquisa;

// Picks a group of accounting entities. On OK the chosen row is the grid's
// current one.
class TFLocalizaEmpGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(Conexao& conexao, QWidget* pai = nullptr);

    QString grupo() const;
    QString descricao() const;
    GradePesquisa& grade() const { return *cdsLocGrupo_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void confirma();

    GradePesquisa* cdsLocGrupo_;
};
