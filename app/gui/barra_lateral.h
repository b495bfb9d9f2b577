#pragma once

#include <QFrame>

class QPushButton;
class QVBoxLayout;

// The main window's side bar: groups of task buttons under a caption band,
// one column, fixed width.
class BarraLateral : public QFrame {
    Q_OBJECT
public:
    static constexpr int kLargura = 181;

    explicit BarraLateral(QWidget* parent = nullptr);

    void adicionaGrupo(const QString& titulo);
    // The button is found by its objectName nome; dica is its tooltip.
    QPushButton* adicionaBotao(const QString& texto, const QString& nome, const QString& dica = {});

private:
    QVBoxLayout* coluna_;
};
