#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ConjuntoCache;

// An editable grid over a cached dataset: one column per field shown (or a
// value looked up elsewhere), the cells of the editable columns written into
// the dataset's pending edits, and the rows that the last save refused marked
// in dark red with the database's text as their tooltip.
class ModeloConjunto : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;  // field of the dataset
        QString titulo;
        bool editavel = false;
        QStringList lista;  // values offered by the cell's drop-down list
        // A column shown from elsewhere (a lookup): its text for a row.
        std::function<QString(int linha)> calcula;

        static Coluna Fixa(QString campo, QString titulo)
        {
            return {std::move(campo), std::move(titulo), false, {}, {}};
        }
        static Coluna Editavel(QString campo, QString titulo, QStringList lista = {})
        {
            return {std::move(campo), std::move(titulo), true, std::move(lista), {}};
        }
        static Coluna Calculada(QString campo, QString titulo, std::function<QString(int linha)> calcula)
        {
            return {std::move(campo), std::move(titulo), false, {}, std::move(calcula)};
        }
    };

    // Relacionamento: the relationship windows' colours (the editable
    // column green when filled, red when empty); Cadastro: the search
    // windows' alternating rows.
    enum class Cores { Relacionamento, Cadastro };

    ModeloConjunto(ConjuntoCache& conjunto, QList<Coluna> colunas, Cores cores, QObject* pai = nullptr);

    ConjuntoCache& conjunto() const { return conjunto_; }
    const Coluna& coluna(int i) const { return colunas_[i]; }
    int colunaDoCampo(const QString& campo) const;  // -1 when not shown

    // Checks a value before it is written into the row; false refuses it (the
    // check shows its own message) and the cell keeps its value.
    using Validacao = std::function<bool(int linha, const QString& campo, const QVariant& novo)>;
    void setValidacao(Validacao validacao) { validacao_ = std::move(validacao); }

    // Runs muda (reopen, reorder, save...) as a reset of the whole grid.
    void muda(const std::function<void()>& muda);
    // Appends an empty row to the dataset; answers its row.
    int novaLinha();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;

Q_SIGNALS:
    // A cell's new value is in the dataset (linha is where the row is now).
    void valorAlterado(int linha, const QString& campo, const QVariant& anterior);

private:
    QString texto(int linha, int coluna) const;

    ConjuntoCache& conjunto_;
    QList<Coluna> colunas_;
    Cores cores_;
    Validacao validacao_;
};
