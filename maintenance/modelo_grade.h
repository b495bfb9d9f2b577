#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class Conexao;
class Consulta;

// The rows of a read statement for a read-only grid: fetched a batch at a
// time as the view scrolls, ordered by one column on request, painted in the
// suite's alternating row colours.
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QByteArray campo;
        QString titulo;
    };

    // lote: rows read per fetch; 0 reads everything at once.
    ModeloGrade(Conexao& conexao, QList<Coluna> colunas, int lote, QObject* pai = nullptr);
    ~ModeloGrade() override;

    // Runs sql with the values of its "?" placeholders.
    void abre(const QString& sql, const QVariantList& parametros = {});
    void fecha();

    // A column of the statement (shown or not) in a row already read.
    QVariant valor(int linha, QByteArrayView campo) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;
    void sort(int coluna, Qt::SortOrder ordem) override;

private:
    int indiceCampo(QByteArrayView campo) const;
    std::vector<QVariantList> le(int maximo);

    Conexao& conexao_;
    const QList<Coluna> colunas_;
    const int lote_;
    std::unique_ptr<Consulta> consulta_;
    QList<QByteArray> campos_;
    std::vector<QVariantList> linhas_;
};
