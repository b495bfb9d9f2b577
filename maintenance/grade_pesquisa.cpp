/*
 * Builds the read-only search grid. The view creates and owns a ModeloGrade from the connection,
 * column list and batch size, and shows it with single whole-row selection. It emits escolhida on
 * a double click on a row, or on Enter over a current row when enabled. A click on a header sorts
 * the model through ordena, which remembers the last column and direction to toggle them. After
 * each reset the first row becomes current, so valorAtual has a row to read.
 */
#include "maintenance/grade_pesquisa.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

GradePesquisa::GradePesquisa(Conexao& conexao, QList<ModeloGrade::Coluna> colunas, int lote, QWidget* pai)
    : QTableView(pai), modelo_(new ModeloGrade(conexao, std::move(colunas), lote, this))
{
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // Selected rows keep the suite's colour when the grid loses the focus.
    setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: #F7DE9C; selection-color: black;"
                       " gridline-color: #D4D0C8; }"));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradePesquisa::ordena);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            Q_EMIT escolhida();
    });
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        if (modelo_->rowCount() > 0)
            setCurrentIndex(modelo_->index(0, 0));
    });
}

QVariant GradePesquisa::valorAtual(QByteArrayView campo) const
{
    return temLinhaAtual() ? modelo_->valor(currentIndex().row(), campo) : QVariant();
}

void GradePesquisa::keyPressEvent(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Without enterEscolhe_, or without a current row, Enter goes on to the base view's handling.
    if (enter && enterEscolhe_ && temLinhaAtual()) {
        evento->accept();
        Q_EMIT escolhida();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradePesquisa::ordena(int coluna)
{
    // A second click on the same column after an ascending sort gives descending; every other
    // click gives ascending. Clicks on columns 2, 2, 2, 3 give ascending, descending, ascending,
    // ascending.
    ordem_ =
        (coluna == colunaOrdem_ && ordem_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    colunaOrdem_ = coluna;
    modelo_->sort(coluna, ordem_);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(coluna, ordem_);
}

QLabel* PainelTituloPesquisa(const QString& texto, QWidget* pai)
{
    auto* painel = new QLabel(texto, pai);
    // The object-name selector limits the gradient style to this label alone; the caller's pai
    // owns the label.
    painel->setObjectName(QStringLiteral("painelTitulo"));
    painel->setStyleSheet(QStringLiteral(
        "#painelTitulo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F3A56, stop:1 #4E7BA6);"
        " color: white; font-weight: bold; font-size: 11pt; padding: 8px; }"));
    return painel;
}
