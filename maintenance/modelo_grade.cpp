/*
 * Serves the rows of a read statement to a read-only grid. abre runs the statement, records its
 * column names and reads the first batch. fetchMore reads later batches while the query is still
 * open; le drops the query when it reaches the end, which turns canFetchMore false. Cells are
 * found by field name among the statement's columns, so valor can read fields that no column
 * shows. sort reads every remaining row before ordering all of them in memory.
 */
#include "maintenance/modelo_grade.h"

#include "db/conjunto_cache.h"
#include "db/consulta.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Odd records, even records (counted from 1).
const QColor kLinhaImpar(239, 239, 230);
const QColor kLinhaPar(247, 247, 239);

}  // namespace

ModeloGrade::ModeloGrade(Conexao& conexao, QList<Coluna> colunas, int lote, QObject* pai)
    : QAbstractTableModel(pai), conexao_(conexao), colunas_(std::move(colunas)), lote_(lote)
{
}

ModeloGrade::~ModeloGrade() = default;

void ModeloGrade::abre(const QString& sql, const QVariantList& parametros)
{
    // The reset starts before the old rows go, so views never see rows vanish outside a reset.
    beginResetModel();
    linhas_.clear();
    campos_.clear();
    consulta_ = std::make_unique<Consulta>(conexao_, QStringLiteral("grade"));
    try {
        consulta_->abre(sql, parametros);
    } catch (...) {
        consulta_.reset();
        endResetModel();
        throw;
    }
    for (int i = 0; i < consulta_->quantidadeCampos(); ++i)
        campos_ << consulta_->coluna(i).nome;
    // A lote of 0 or less reads everything now; with lote 50, at most 50 rows are read here.
    linhas_ = le(lote_ > 0 ? lote_ : std::numeric_limits<int>::max());
    endResetModel();
}

void ModeloGrade::fecha()
{
    beginResetModel();
    consulta_.reset();
    linhas_.clear();
    endResetModel();
}

std::vector<QVariantList> ModeloGrade::le(int maximo)
{
    std::vector<QVariantList> linhas;
    // Stops after maximo rows, at the end of the result, or at once when no query is open.
    for (int n = 0; n < maximo && consulta_ && !consulta_->eof(); ++n) {
        QVariantList linha;
        linha.reserve(consulta_->quantidadeCampos());
        for (int i = 0; i < consulta_->quantidadeCampos(); ++i)
            linha << consulta_->campo(i).valor();
        linhas.push_back(std::move(linha));
        consulta_->proximo();
    }
    if (consulta_ && consulta_->eof())
        consulta_.reset();  // nothing more to fetch: the transaction ends here
    return linhas;
}

int ModeloGrade::indiceCampo(QByteArrayView campo) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (QByteArrayView(campos_[i]).compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ModeloGrade::valor(int linha, QByteArrayView campo) const
{
    const int c = indiceCampo(campo);
    // A row outside those read, or a field the statement lacks, answers a null value.
    if (linha < 0 || linha >= rowCount() || c < 0)
        return {};
    return linhas_[static_cast<size_t>(linha)][c];
}

int ModeloGrade::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloGrade::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    switch (papel) {
        case Qt::DisplayRole: {
            const QVariant v = valor(indice.row(), colunas_[indice.column()].campo);
            // Values are shown trimmed, so padded CHAR text lines up.
            return TextoDoValor(v).trimmed();
        }
        case Qt::BackgroundRole:
            // Row 0 is the first record, hence the odd-record colour.
            return QBrush(indice.row() % 2 == 0 ? kLinhaImpar : kLinhaPar);
        case Qt::ForegroundRole:
            return QBrush(Qt::black);
        default:
            return {};
    }
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas_.size())
        return colunas_[secao].titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ModeloGrade::canFetchMore(const QModelIndex& pai) const
{
    // More rows exist exactly while a query is still held; le drops it at the end.
    return !pai.isValid() && consulta_ != nullptr;
}

void ModeloGrade::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    const int antes = rowCount();
    std::vector<QVariantList> novas = le(lote_ > 0 ? lote_ : std::numeric_limits<int>::max());
    // When nothing was read, no insert is announced.
    if (novas.empty())
        return;
    // E.g. with 50 rows held and 50 new ones, the new rows take positions 50 to 99.
    beginInsertRows({}, antes, antes + static_cast<int>(novas.size()) - 1);
    std::move(novas.begin(), novas.end(), std::back_inserter(linhas_));
    endInsertRows();
}

void ModeloGrade::sort(int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna >= colunas_.size())
        return;
    // The column is matched by its field name among the statement's columns; an unknown field
    // leaves the order unchanged.
    const int c = indiceCampo(colunas_[coluna].campo);
    if (c < 0)
        return;
    beginResetModel();
    std::vector<QVariantList> resto = le(std::numeric_limits<int>::max());  // an order covers every row
    std::move(resto.begin(), resto.end(), std::back_inserter(linhas_));
    // stable_sort keeps rows with equal keys in the order they were read; descending order uses r
    // > 0 instead of flipping the arguments.
    std::stable_sort(linhas_.begin(), linhas_.end(),
                     [c, ordem](const QVariantList& a, const QVariantList& b) {
                         const int r = ComparaValores(a[c], b[c], true);
                         return ordem == Qt::AscendingOrder ? r < 0 : r > 0;
                     });
    endResetModel();
}
