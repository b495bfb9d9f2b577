#pragma once

#include "app/gui/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>

class LogErros;
class Tdm;

struct CabecalhoRelatorioErros {
    QString exercicio;
    QString municipio;
    QString endereco;
    QString cnpj;
    QString referencia;  // "Referência - 02 - Fevereiro"
    QDate impressao;
};

struct LinhaRelatorioErros {
    QString tipo, id, erro, solucao;
};

// The printed error log of a SIAPC run: the municipality and the period at
// the top of every page, the errors grouped by kind and then by record, a
// rule at the foot.
class RelatorioErros : public Relatorio {
public:
    RelatorioErros(CabecalhoRelatorioErros cabecalho, QList<LinhaRelatorioErros> erros);

    QString titulo() const override;
    qreal alturaCabecalho(QPainter& p, qreal largura) const override;
    void desenhaCabecalho(QPainter& p, const QRectF& area, int numeroPagina) const override;
    qreal alturaRodape(QPainter& p, qreal largura) const override;
    void desenhaRodape(QPainter& p, const QRectF& area, int numeroPagina) const override;
    std::vector<Faixa> faixas() const override;

private:
    CabecalhoRelatorioErros cabecalho_;
    QList<LinhaRelatorioErros> erros_;  // by kind, then record
};

// "Referência - " + the month as two digits + " - " + its name; empty for no month.
QString ReferenciaDoMes(int mes);

// The report of a run: its error log, the municipality's row of CADCLI and
// the last month of its period.
RelatorioErros RelatorioErrosDaGeracao(Tdm& dm, const LogErros& log, int mesFim);
