#pragma once

#include "app/gui/relatorio.h"

#include <QList>
#include <QString>

class LogErros;

struct LinhaRelatorioErrosLC {
    QString seq, tipo, id, erro, solucao;
};

// The printed error log of a LICITACON run: the year at the top of every
// page, the errors grouped by check code, file and record key, each with
// what is wrong and what to do.
class RelatorioErrosLC : public Relatorio {
public:
    RelatorioErrosLC(QString exercicio, QList<LinhaRelatorioErrosLC> erros);

    QString titulo() const override;
    qreal alturaCabecalho(QPainter& p, qreal largura) const override;
    void desenhaCabecalho(QPainter& p, const QRectF& area, int numeroPagina) const override;
    std::vector<Faixa> faixas() const override;

    const QList<LinhaRelatorioErrosLC>& erros() const { return erros_; }

private:
    QString exercicio_;
    QList<LinhaRelatorioErrosLC> erros_;  // by code, file, key
};

// The report of a run's error log.
RelatorioErrosLC RelatorioErrosDaGeracaoLC(const LogErros& log, const QString& exercicio);
