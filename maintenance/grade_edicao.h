#pragma once

#include <QTableView>

class ModeloConjunto;

// The editable grid of the maintenance windows: cells edited in place (a
// drop-down list where the column offers one), the current cell in the
// suite's selection colour. Optionally letters are typed in upper case and
// new rows are appended with Insert, or with the down arrow on the last row.
class GradeEdicao : public QTableView {
    Q_OBJECT
public:
    GradeEdicao(ModeloConjunto& modelo, QWidget* pai = nullptr);

    ModeloConjunto& modelo() const { return modelo_; }
    void setMaiusculas(bool sim) { maiusculas_ = sim; }
    bool maiusculas() const { return maiusculas_; }
    void setAceitaNovasLinhas(bool sim) { aceitaNovas_ = sim; }

    // Writes the cell being edited into the dataset and closes its editor.
    void confirmaEdicao();
    // Puts the cursor on linha, keeping the column.
    void vaiParaLinha(int linha);
    // Every column as wide as its title and values, but elastica, which
    // takes the width that is left (cutting its texts short when it must) so
    // that no column is pushed out of sight.
    void ajustaColunas(int elastica);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    ModeloConjunto& modelo_;
    bool maiusculas_ = false;
    bool aceitaNovas_ = false;
};
