#pragma once

// Driving the maintenance grids as a user does: cells typed into through the
// keyboard, and what the grid shows read back.

#include "maintenance/grade_edicao.h"
#include "maintenance/modelo_conjunto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Types texto into the cell (linha, coluna) and confirms it with Enter.
inline void Digita(GradeEdicao& grade, int linha, int coluna, const QString& texto)
{
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(linha, coluna));
    grade.edit(grade.currentIndex());
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == &grade)
        editor = grade.indexWidget(grade.currentIndex());
    // Whatever the cell held is replaced, as a user selecting it all would.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(editor, c.toLatin1());
            continue;
        }
        // Letters beyond ASCII arrive as text only, as an input method sends them.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &tecla);
    }
    QTest::keyClick(editor, Qt::Key_Return);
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
