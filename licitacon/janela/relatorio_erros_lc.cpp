/*
 * Builds the printable LICITACON error report from a run's error log. RelatorioErrosDaGeracaoLC
 * trims the log fields and passes the rows to the constructor, which orders them by code, file and
 * key. faixas then walks that order. It emits a label band each time the code, file or key
 * changes, and then the error and solution bands, each one indented deeper. Every band comes from
 * faixaRotulo, so the height that is measured and the height that is drawn come from the same
 * computation.
 */
#include "licitacon/janela/relatorio_erros_lc.h"

#include "geracao/log_erros.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <tuple>

namespace {

const QString kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO LICITACON");

using Faixa = Relatorio::Faixa;

// "rotulo texto", the text wrapped beside its label; recuo moves the band in.
Faixa faixaRotulo(const QString& rotulo, QString texto, qreal recuoMm, bool negrito, bool comProxima)
{
    // CRLF is replaced before a lone CR, so "a\r\nb" becomes one line break rather than two.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const auto percorre = [=](QPainter& p, const QRectF& a, bool desenha) {
        const qreal recuo = Milimetros(p, recuoMm);
        const qreal rotuloLargura = Milimetros(p, 20);
        const qreal largura = a.width() - recuo - rotuloLargura;
        // The label column is a fixed 20 mm. The text gets whatever width is left after the
        // indent, and its wrapped height gets 0.8 mm of spacing added.
        const qreal h = AlturaTexto(p, FonteRelatorio(9, negrito), largura, texto) + Milimetros(p, 0.8);
        if (desenha) {
            p.setFont(FonteRelatorio(9, true));
            p.drawText(QRectF(a.left() + recuo, a.top(), rotuloLargura, h), Qt::AlignLeft | Qt::AlignTop,
                       rotulo);
            p.setFont(FonteRelatorio(9, negrito));
            p.drawText(QRectF(a.left() + recuo + rotuloLargura, a.top(), largura, h),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
        }
        return h;
    };
    // Measuring passes a zero-height rectangle that carries only the width. Drawing ignores the
    // returned height.
    return {[percorre](QPainter& p, qreal largura) { return percorre(p, QRectF(0, 0, largura, 0), false); },
            [percorre](QPainter& p, const QRectF& a) { percorre(p, a, true); }, comProxima};
}

}  // namespace

RelatorioErrosLC::RelatorioErrosLC(QString exercicio, QList<LinhaRelatorioErrosLC> erros)
    : exercicio_(std::move(exercicio)), erros_(std::move(erros))
{
    // stable_sort keeps the log's order among rows with equal seq, tipo and id. faixas depends on
    // equal keys being adjacent, because it only compares each row with the row before it.
    std::stable_sort(erros_.begin(), erros_.end(), [](const auto& a, const auto& b) {
        return std::tie(a.seq, a.tipo, a.id) < std::tie(b.seq, b.tipo, b.id);
    });
}

QString RelatorioErrosLC::titulo() const
{
    return kTitulo;
}

qreal RelatorioErrosLC::alturaCabecalho(QPainter& p, qreal) const
{
    return AlturaCabecalhoCentrado(p, 1, 10);
}

void RelatorioErrosLC::desenhaCabecalho(QPainter& p, const QRectF& area, int) const
{
    DesenhaCabecalhoCentrado(p, area, kTitulo, {QStringLiteral("Exercício: ") + exercicio_}, 10);
}

std::vector<Relatorio::Faixa> RelatorioErrosLC::faixas() const
{
    std::vector<Faixa> faixas;
    const LinhaRelatorioErrosLC* anterior = nullptr;
    for (const LinhaRelatorioErrosLC& e : erros_) {
        // A new code forces a new file band, and a new file forces a new key band. A key that
        // repeats under another file is therefore labelled again. Rows (A,f1,k1), (A,f1,k1),
        // (A,f2,k1) give Código, Arquivo, Chave, Erro, Solução, Erro, Solução, Arquivo, Chave,
        // Erro, Solução.
        const bool novoCodigo = !anterior || anterior->seq != e.seq;
        const bool novoArquivo = novoCodigo || anterior->tipo != e.tipo;
        if (novoCodigo)
            faixas.push_back(faixaRotulo(QStringLiteral("Código:"), e.seq, 0, true, true));
        if (novoArquivo)
            faixas.push_back(faixaRotulo(QStringLiteral("Arquivo:"), e.tipo, 3, true, true));
        if (novoArquivo || anterior->id != e.id)
            faixas.push_back(faixaRotulo(QStringLiteral("Chave:"), e.id, 6, true, true));
        faixas.push_back(faixaRotulo(QStringLiteral("Erro:"), e.erro, 9, false, true));
        // Solução is the only band built with comProxima false.
        faixas.push_back(faixaRotulo(QStringLiteral("Solução:"), e.solucao, 9, false, false));
        anterior = &e;
    }
    return faixas;
}

RelatorioErrosLC RelatorioErrosDaGeracaoLC(const LogErros& log, const QString& exercicio)
{
    QList<LinhaRelatorioErrosLC> erros;
    for (const LinhaLogErros& l : log.linhas())
        erros.append({l.seq.trimmed(), l.tipo.trimmed(), l.id.trimmed(), l.erro.trimmed(), l.solucao});
    return RelatorioErrosLC(exercicio, std::move(erros));
}
