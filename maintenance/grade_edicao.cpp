/*
 * Implements the in-place editing grid over a ModeloConjunto. A private delegate picks each cell's
 * editor: an editable combo box when the column has a list of values, the default editor
 * otherwise. When the grid asks for it, the delegate adds an upper-case key filter. The grid sets
 * up selection, edit triggers and header sizing, and puts the cursor on the first cell after a
 * model reset that leaves none. When new rows are accepted, Insert (or Down on the last row)
 * becomes a new row of the model. confirmaEdicao lets callers flush an open editor before they
 * read or save the dataset.
 */
#include "maintenance/grade_edicao.h"

#include "maintenance/modelo_conjunto.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Turns the letters a to z into upper case as they are typed; accented
// letters and every other key pass unchanged.
class FiltroMaiusculas : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the original press, and a copy carrying the upper-case text is sent
    // to the same object instead. Only a press whose text is exactly one character between a and z
    // qualifies, so digits, accented letters and control keys such as Backspace pass through.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        if (t.size() != 1 || t.at(0) < QLatin1Char('a') || t.at(0) > QLatin1Char('z'))
            return false;
        // Key code, modifiers, auto-repeat flag and count are copied unchanged, so only the text
        // differs: typing q sends Qt::Key_Q with text Q.
        QKeyEvent maiuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), t.toUpper(),
                            tecla->isAutoRepeat(), static_cast<ushort>(tecla->count()));
        QCoreApplication::sendEvent(objeto, &maiuscula);
        return true;
    }
};

// Reads the column's pick list and the upper-case setting from the grid at the moment an editor is
// created, so a change to setMaiusculas applies from the next editor opened.
class DelegadoEdicao : public QStyledItemDelegate {
public:
    explicit DelegadoEdicao(GradeEdicao& grade) : QStyledItemDelegate(&grade), grade_(grade) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override
    {
        const ModeloConjunto::Coluna& c = grade_.modelo().coluna(indice.column());
        QWidget* editor = nullptr;
        QLineEdit* linha = nullptr;
        if (!c.lista.isEmpty()) {
            // Any text may still be typed, as in a pick list.
            auto* combo = new QComboBox(pai);
            // NoInsert keeps typed text out of the item list, so the drop-down keeps offering only
            // the column's own values.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(c.lista);
            combo->setMaxVisibleItems(16);
            editor = combo;
            // Keystrokes reach the combo's inner line edit, so that widget needs the filter as
            // well as the combo.
            linha = combo->lineEdit();
        } else {
            editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
            linha = qobject_cast<QLineEdit*>(editor);
        }
        if (grade_.maiusculas()) {
            // The filter is parented to the editor and is destroyed with it; it goes on the line
            // edit as well only when that is a widget other than the editor.
            auto* filtro = new FiltroMaiusculas(editor);
            editor->installEventFilter(filtro);
            if (linha && linha != editor)
                linha->installEventFilter(filtro);
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        // What is typed replaces the cell's value, as in the suite's grids.
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString atual = indice.data(Qt::EditRole).toString();
            // findText gives -1 for a value missing from the list, which clears the selection;
            // setEditText then still shows the cell's exact value.
            combo->setCurrentIndex(combo->findText(atual));
            combo->setEditText(atual);
            combo->lineEdit()->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, indice);
        if (auto* linha = qobject_cast<QLineEdit*>(editor))
            linha->selectAll();
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The typed text is stored, not the selected item, so a value outside the list reaches
            // the model as typed.
            modelo->setData(indice, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

private:
    GradeEdicao& grade_;
};

}  // namespace

GradeEdicao::GradeEdicao(ModeloConjunto& modelo, QWidget* pai) : QTableView(pai), modelo_(modelo)
{
    setModel(&modelo_);
    setItemDelegate(new DelegadoEdicao(*this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed opens the editor on the first printable key; with the text selected by
    // setEditorData, that key overwrites the cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // The current cell keeps the suite's colour when the grid loses the focus.
    setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: #F7DE9C; selection-color: black;"
                       " gridline-color: #C8C4B8; }"));
    // A reset can leave no current index; making the first cell current gives keyboard navigation
    // and the last-row test in keyPressEvent a row to start from. A current index that is still
    // valid is left as it is.
    connect(&modelo_, &QAbstractItemModel::modelReset, this, [this] {
        if (modelo_.rowCount() > 0 && !currentIndex().isValid())
            setCurrentIndex(modelo_.index(0, 0));
    });
}

void GradeEdicao::confirmaEdicao()
{
    // Acts only while an editor is open; commitData runs the delegate's setModelData before the
    // editor closes, so a value still being typed reaches the model.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GradeEdicao::vaiParaLinha(int linha)
{
    // Out-of-range rows are ignored, including every row of an empty model; with no current cell
    // the column falls back to 0.
    if (linha < 0 || linha >= modelo_.rowCount())
        return;
    const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(modelo_.index(linha, coluna));
    scrollTo(currentIndex());
}

void GradeEdicao::ajustaColunas(int elastica)
{
    // Without this, the last column would stretch as well as elastica. An elastica of -1 matches
    // no column, so then no column stretches.
    horizontalHeader()->setStretchLastSection(false);
    resizeColumnsToContents();
    for (int c = 0; c < modelo_.columnCount(); ++c) {
        if (c == elastica) {
            horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
            continue;
        }
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::Interactive);
        // Adds 12 pixels of margin to the fitted width of every column other than the stretching
        // one.
        setColumnWidth(c, columnWidth(c) + 12);
    }
    setTextElideMode(Qt::ElideRight);
}

void GradeEdicao::keyPressEvent(QKeyEvent* evento)
{
    // In an empty model, row() is -1 and rowCount()-1 is also -1, so Down in an empty grid adds
    // the first row; the explicit zero test says the same.
    const bool naUltima = currentIndex().row() == modelo_.rowCount() - 1 || modelo_.rowCount() == 0;
    // The state test keeps Insert and Down from adding rows in the middle of an edit. Insert adds
    // a row from any position, and the row index returned by novaLinha becomes current in column
    // 0.
    if (aceitaNovas_ && state() != QAbstractItemView::EditingState &&
        (evento->key() == Qt::Key_Insert || (evento->key() == Qt::Key_Down && naUltima))) {
        setCurrentIndex(modelo_.index(modelo_.novaLinha(), 0));
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}
