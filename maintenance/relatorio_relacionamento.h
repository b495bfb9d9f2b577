#pragma once

#include "app/gui/relatorio.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class Tdm;

// Who the listing is for, at the top of every page.
struct CabecalhoCliente {
    QString nome;       // CLNT1
    QString endereco;   // ENDERE
    QString cnpj;       // CGC
    QString exercicio;  // MEXER
    QImage logo;        // empty unless LOGO.MOSTRA is "S"
};

// The municipality's row of CADCLI and the logo the suite prints, when its
// table says to show it.
CabecalhoCliente CabecalhoDoCliente(Tdm& dm);

// A listing of a mapping table as the grid shows it: the client's header,
// the title and the column titles on every page, then one line per row.
class RelatorioRelacionamento : public Relatorio {
public:
    struct Coluna {
        QString titulo;
        qreal peso = 1;  // share of the line's width
        Qt::Alignment alinhamento = Qt::AlignLeft;
    };

    RelatorioRelacionamento(QString titulo, CabecalhoCliente cabecalho, QList<Coluna> colunas,
                            QList<QStringList> linhas);

    QString titulo() const override { return titulo_; }
    qreal alturaCabecalho(QPainter& p, qreal largura) const override;
    void desenhaCabecalho(QPainter& p, const QRectF& area, int numeroPagina) const override;
    qreal alturaRodape(QPainter& p, qreal largura) const override;
    void desenhaRodape(QPainter& p, const QRectF& area, int numeroPagina) const override;
    std::vector<Faixa> faixas() const override;

    const QList<QStringList>& linhas() const { return linhas_; }

private:
    // The left edge and width of each column in a line of largura.
    QList<QPair<qreal, qreal>> posicoes(const QPainter& p, qreal largura) const;

    QString titulo_;
    CabecalhoCliente cabecalho_;
    QList<Coluna> colunas_;
    QList<QStringList> linhas_;
};
