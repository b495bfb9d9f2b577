/*
 * Exposes the rows of a ConjuntoCache as an editable table, described by a list of Coluna values.
 * A cell's text comes from the column's calcula function, or from the dataset field of the same
 * name with trailing blanks dropped. Colours depend on the Cores mode, and on whether the row
 * carries an error text from the dataset. Edits go through setData: it trims the value, skips
 * unchanged values, asks the optional validation, then moves to the row, edits, sets and saves it.
 * It then emits valorAlterado with the row's position after the save. Changes that may reorder
 * rows run inside muda, so views get a full reset.
 */
#include "maintenance/modelo_conjunto.h"

#include "db/conjunto_cache.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QStyle>

namespace {

// Windows colour numbers of the suite's grids, as red, green, blue.
const QColor kLinhaImparRelacionamento(218, 218, 197);  // 12966618
const QColor kLinhaParRelacionamento(249, 249, 247);    // 16251385
const QColor kPreenchido(192, 220, 192);                // clMoneyGreen
const QColor kVazio(255, 128, 128);                     // 8421631
const QColor kLinhaImparCadastro(239, 239, 230);        // 15134703
const QColor kLinhaParCadastro(247, 247, 239);          // 15726583
const QColor kRecusada(170, 0, 0);

// Text of a value without the blanks a CHAR column pads it with.
QString semBrancosFinais(QString t)
{
    // Only trailing whitespace goes: "  AB  " becomes "  AB", and a text of blanks only becomes
    // empty.
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    t.truncate(n);
    return t;
}

}  // namespace

ModeloConjunto::ModeloConjunto(ConjuntoCache& conjunto, QList<Coluna> colunas, Cores cores, QObject* pai)
    : QAbstractTableModel(pai), conjunto_(conjunto), colunas_(std::move(colunas)), cores_(cores)
{
}

int ModeloConjunto::colunaDoCampo(const QString& campo) const
{
    // Names match ignoring case, and the first matching column wins.
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ModeloConjunto::muda(const std::function<void()>& muda)
{
    // The reset must be closed even when muda throws, or attached views would stay in the middle
    // of a reset; the exception is then passed on.
    beginResetModel();
    try {
        muda();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

int ModeloConjunto::novaLinha()
{
    muda([this] {
        conjunto_.insere();
        conjunto_.grava();
    });
    // The dataset's position after the save, so the answer is wherever the dataset placed the new
    // row.
    return conjunto_.posicao();
}

int ModeloConjunto::rowCount(const QModelIndex& pai) const
{
    // A dataset that is not active shows as an empty grid rather than being asked for its count.
    return pai.isValid() || !conjunto_.ativo() ? 0 : conjunto_.quantidade();
}

int ModeloConjunto::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QString ModeloConjunto::texto(int linha, int coluna) const
{
    const Coluna& c = colunas_[coluna];
    if (c.calcula)
        return c.calcula(linha);
    // The row number is passed straight to the dataset, and the field is found by its name on
    // every call.
    return semBrancosFinais(TextoDoValor(conjunto_.valorNaLinha(linha, conjunto_.indice(c.campo))));
}

QVariant ModeloConjunto::data(const QModelIndex& indice, int papel) const
{
    // Indexes beyond the current row count (e.g. left over from before a reopen) answer an empty
    // value.
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const int linha = indice.row();
    const Coluna& c = colunas_[indice.column()];
    // A row counts as refused whenever the dataset holds a non-empty error text for it.
    const bool recusada = !conjunto_.erroNaLinha(linha).isEmpty();
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return texto(linha, indice.column());
        case Qt::BackgroundRole:
            if (cores_ == Cores::Relacionamento) {
                // In Relacionamento mode, an editable cell's colour depends only on whether its
                // trimmed text is empty (red) or not (green), not on the row's parity.
                if (c.editavel)
                    return texto(linha, indice.column()).trimmed().isEmpty() ? kVazio : kPreenchido;
                // Record numbers count from 1: the first row is odd.
                return linha % 2 == 0 ? kLinhaImparRelacionamento : kLinhaParRelacionamento;
            }
            // Cadastro mode alternates the colour of every column by row, with row 0 taking the
            // odd-record colour.
            return linha % 2 == 0 ? kLinhaImparCadastro : kLinhaParCadastro;
        case Qt::ForegroundRole:
            return recusada ? kRecusada : QColor(Qt::black);
        case Qt::FontRole:
            if (recusada) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::ToolTipRole:
            // The whole text of a cell cut short, or why the row was refused.
            return recusada ? conjunto_.erroNaLinha(linha) : QVariant(texto(linha, indice.column()));
        case Qt::DecorationRole:
            // The warning icon goes only in the first column, so a refused row shows it once.
            if (recusada && indice.column() == 0)
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        default:
            return {};
    }
}

QVariant ModeloConjunto::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas_.size())
        return colunas_[secao].titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ModeloConjunto::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // A calculated column is never editable, even when marked editavel, because its text does not
    // come from a dataset field.
    if (indice.isValid() && colunas_[indice.column()].editavel && !colunas_[indice.column()].calcula)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloConjunto::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    // Only an edit of a cell that flags() makes editable is written; any other role or cell is
    // refused.
    if (papel != Qt::EditRole || !indice.isValid() || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const int linha = indice.row();
    const QString& campo = colunas_[indice.column()].campo;
    // Blanks around a code are never meant; an emptied cell clears the value.
    const QString novo = valor.toString().trimmed();
    const QVariant anterior = conjunto_.valorNaLinha(linha, conjunto_.indice(campo));
    // An unchanged value answers true without writing or emitting, e.g. typing "ABC " over "ABC".
    if (novo == TextoDoValor(anterior).trimmed())
        return true;
    // When the validation refuses, false goes back to the view and the dataset is not touched.
    if (validacao_ && !validacao_(linha, campo, novo))
        return false;

    const auto escreve = [&] {
        conjunto_.vaiPara(linha);
        conjunto_.edita();
        // An emptied cell stores a null value, not an empty string.
        conjunto_.setValor(campo, novo.isEmpty() ? QVariant() : QVariant(novo));
        conjunto_.grava();
    };
    // Without index fields the row keeps its place, so signalling that one row's cells, column 0
    // through the last, is enough.
    if (conjunto_.camposIndice().isEmpty()) {
        escreve();
        Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    } else {
        muda(escreve);  // the row may move in the dataset's order
    }
    // The position is read after the write, so linha is the row's new place; anterior is the value
    // from before the edit.
    Q_EMIT valorAlterado(conjunto_.posicao(), campo, anterior);
    return true;
}
