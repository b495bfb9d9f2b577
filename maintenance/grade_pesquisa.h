#pragma once

#include "maintenance/modelo_grade.h"

#include <QTableView>

class QLabel;

// The read-only grid of the search windows: whole rows, the suite's colours,
// a click on a title orders by that column (ascending first, the same column
// again reverses), a double click chooses the row.
class GradePesquisa : public QTableView {
    Q_OBJECT
public:
    GradePesquisa(Conexao& conexao, QList<ModeloGrade::Coluna> colunas, int lote, QWidget* pai = nullptr);

    ModeloGrade& modelo() const { return *modelo_; }
    bool temLinhaAtual() const { return currentIndex().isValid(); }
    // A column of the statement in the current row; null when no row is current.
    QVariant valorAtual(QByteArrayView campo) const;
    // Enter in the grid chooses the row too.
    void setEnterEscolhe(bool sim) { enterEscolhe_ = sim; }

Q_SIGNALS:
    void escolhida();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void ordena(int coluna);

    ModeloGrade* modelo_;
    int colunaOrdem_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
    bool enterEscolhe_ = false;
};

// The coloured title band at the top of the search windows.
QLabel* PainelTituloPesquisa(const QString& texto, QWidget* pai);
