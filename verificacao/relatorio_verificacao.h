#pragma once

#include "app/gui/relatorio.h"
#include "verificacao/verificacao.h"

// The printed check of a delivery: the folder and when it was checked, the
// errors, the warnings, what was not compared, and the totals per entity and
// file.
class RelatorioVerificacao : public Relatorio {
public:
    RelatorioVerificacao(const ResultadoVerificacao& resultado, QString pasta, QString quando);

    QString titulo() const override;
    qreal alturaCabecalho(QPainter& p, qreal largura) const override;
    void desenhaCabecalho(QPainter& p, const QRectF& area, int numeroPagina) const override;
    std::vector<Faixa> faixas() const override;

private:
    const ResultadoVerificacao& r_;
    QString pasta_;
    QString quando_;
};

// How many errors and warnings a check found, in one sentence ("Nenhum
// problema encontrado." when neither), as the page and the report say it.
QString ResumoAchados(const Achados& achados);
