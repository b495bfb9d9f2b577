#pragma once

// Driving the maintenance grids as a user does: cells typed into through the
// keyboard, and what the grid shows read back.

#include "maintenance/grade_edicao.h"
#include "maintenance/modelo_conjunto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Types texto into the cell (linha, coluna) and confirms it with Enter: the
// first key opens the cell's editor, as it does for a user.
inline void Digita(GradeEdicao& grade, int linha, int coluna, const QString& texto)
{
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(linha, coluna));
    QWidget* alvo = &grade;
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(alvo, c.toLatin1());
        } else {
            // Letters beyond ASCII arrive as text only, as an input method sends them.
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &tecla);
        }
        if (alvo == &grade && QApplication::focusWidget() && QApplication::focusWidget() != &grade)
            alvo = QApplication::focusWidget();
    }
    if (texto.isEmpty()) {
        // Emptying a cell: open it and delete what it holds.
        grade.edit(grade.currentIndex());
        alvo = QApplication::focusWidget();
        QTest::keyClick(alvo, Qt::Key_Delete);
    }
    QTest::keyClick(alvo, Qt::Key_Return);
    // The delegate commits the editor from the event loop.
    QCoreApplication::processEvents();
}

// The text of a column, top to bottom.
inline QStringList Coluna(const GradeEdicao& grade, const QString& campo)
{
    const ModeloConjunto& m = grade.modelo();
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.data(m.index(i, m.colunaDoCampo(campo)), Qt::DisplayRole).toString();
    return r;
}

// The row whose campo shows valor; -1 when none does.
inline int Linha(const GradeEdicao& grade, const QString& campo, const QString& valor)
{
    const QStringList c = Coluna(grade, campo);
    return static_cast<int>(c.indexOf(valor));
}
