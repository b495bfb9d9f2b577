/*
 * Prints a mapping table as a paged listing through Relatorio's hooks. CabecalhoDoCliente gathers
 * the client's name, address, CNPJ, year and optional logo once. RelatorioRelacionamento then
 * stacks that header, the title and a grey band of column titles on every page, draws a ruled
 * footer, and turns each row into one Faixa. Column edges come from posicoes, which splits the
 * width by weight; header titles and row cells both use it, so they line up. alturaCabecalho has
 * to stay in step with what desenhaCabecalho draws.
 */
#include "maintenance/relatorio_relacionamento.h"

#include "db/consulta.h"
#include "db/tdm.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// Builds a default font with only its point size and weight changed.
QFont fonte(qreal pontos, bool negrito = false)
{
    QFont f;
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

qreal alturaLinha(const QPainter& p, const QFont& f)
{
    // Measured against the painter's device, so heights match the same units as the millimetre
    // spacing on screen or printer.
    return QFontMetricsF(f, p.device()).height();
}

// The text cut with an ellipsis to fit largura.
QString cabe(const QPainter& p, const QFont& f, const QString& texto, qreal largura)
{
    return QFontMetricsF(f, p.device()).elidedText(texto, Qt::ElideRight, largura);
}

}  // namespace

CabecalhoCliente CabecalhoDoCliente(Tdm& dm)
{
    CabecalhoCliente c;
    ConjuntoCache& cliente = dm.qrCliente;
    // qrCliente is opened only if it is closed, and its current record is read.
    if (!cliente.ativo())
        cliente.abre();
    const auto campo = [&cliente](const char* nome) {
        const QString coluna = QString::fromLatin1(nome);
        // A missing column or an empty dataset gives an empty string instead of failing.
        return cliente.indice(coluna) >= 0 && !cliente.vazio() ? cliente.texto(coluna).trimmed() : QString();
    };
    c.nome = campo("CLNT1");
    c.endereco = campo("ENDERE");
    c.cnpj = campo("CGC");
    c.exercicio = campo("MEXER");

    Consulta logo(dm.Conexao, QStringLiteral("cdsLogo"));
    logo.abre(QStringLiteral("select * from LOGO"));
    // Only the first LOGO row is read; unless MOSTRA is "S" and LOGO holds data, c.logo stays null
    // and the header text starts at the left edge.
    if (!logo.eof() && logo.campo("MOSTRA").asString().trimmed() == QLatin1String("S") &&
        !logo.campo("LOGO").isNull())
        c.logo = QImage::fromData(logo.campo("LOGO").asBytes());
    return c;
}

RelatorioRelacionamento::RelatorioRelacionamento(QString titulo, CabecalhoCliente cabecalho,
                                                 QList<Coluna> colunas, QList<QStringList> linhas)
    : titulo_(std::move(titulo)),
      cabecalho_(std::move(cabecalho)),
      colunas_(std::move(colunas)),
      linhas_(std::move(linhas))
{
}

// Weights 6 and 1.2 on a width of 720 give widths 600 and 120 at x 0 and 600, each then narrowed
// by the 2 mm gap; with a total weight of zero every column gets zero width.
QList<QPair<qreal, qreal>> RelatorioRelacionamento::posicoes(const QPainter& p, qreal largura) const
{
    qreal total = 0;
    for (const Coluna& c : colunas_)
        total += c.peso;
    const qreal espaco = Milimetros(p, 2);
    QList<QPair<qreal, qreal>> r;
    qreal x = 0;
    for (const Coluna& c : colunas_) {
        const qreal w = total > 0 ? largura * c.peso / total : 0;
        // Taking 2 mm off leaves a gap between columns, and max keeps a column narrower than the
        // gap at zero width instead of negative.
        r.append({x, std::max<qreal>(0, w - espaco)});
        x += w;
    }
    return r;
}

qreal RelatorioRelacionamento::alturaCabecalho(QPainter& p, qreal) const
{
    // The parts are the three client lines, 3 mm around the rule, the title, 3 mm, the
    // column-title line and a final 1.5 mm.
    return alturaLinha(p, fonte(11, true)) + 2 * alturaLinha(p, fonte(9)) + Milimetros(p, 3) +
           alturaLinha(p, fonte(12, true)) + Milimetros(p, 3) + alturaLinha(p, fonte(9, true)) +
           Milimetros(p, 1.5);
}

void RelatorioRelacionamento::desenhaCabecalho(QPainter& p, const QRectF& area, int numeroPagina) const
{
    p.save();
    qreal esquerda = area.left();
    // altBloco is the height of the three client lines; the logo is fitted into it.
    const qreal altBloco = alturaLinha(p, fonte(11, true)) + 2 * alturaLinha(p, fonte(9));
    if (!cabecalho_.logo.isNull()) {
        // The logo keeps its proportions in the height of the client's three lines.
        const QSizeF tamanho =
            QSizeF(cabecalho_.logo.size()).scaled(QSizeF(altBloco * 2, altBloco), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(esquerda, area.top()), tamanho), cabecalho_.logo);
        esquerda += tamanho.width() + Milimetros(p, 3);
    }
    qreal y = area.top();
    // Draws the left text and the right text on one line; the left text is elided to the width
    // left over after the right text and 4 mm, so the two never overlap.
    const auto linha = [&](const QFont& f, const QString& texto, const QString& direita) {
        const qreal h = alturaLinha(p, f);
        p.setFont(f);
        const QRectF r(esquerda, y, area.right() - esquerda, h);
        const qreal larguraDireita = QFontMetricsF(f, p.device()).horizontalAdvance(direita);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   cabe(p, f, texto, r.width() - larguraDireita - Milimetros(p, 4)));
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, direita);
        y += h;
    };
    linha(fonte(11, true), cabecalho_.nome, QStringLiteral("Exercício: ") + cabecalho_.exercicio);
    linha(fonte(9), cabecalho_.endereco, QStringLiteral("Página: %1").arg(numeroPagina));
    linha(fonte(9), cabecalho_.cnpj.isEmpty() ? QString() : QStringLiteral("CNPJ: ") + cabecalho_.cnpj,
          QString());
    // y is set from altBloco rather than the running total, so the rule sits 1.5 mm below the
    // client block.
    y = area.top() + altBloco + Milimetros(p, 1.5);
    p.setPen(QPen(Qt::black, Milimetros(p, 0.3)));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    y += Milimetros(p, 1.5);

    const QFont fTitulo = fonte(12, true);
    p.setFont(fTitulo);
    p.drawText(QRectF(area.left(), y, area.width(), alturaLinha(p, fTitulo)), Qt::AlignCenter, titulo_);
    y += alturaLinha(p, fTitulo) + Milimetros(p, 3);

    // The column titles on a grey band.
    const QFont fColunas = fonte(9, true);
    const qreal h = alturaLinha(p, fColunas) + Milimetros(p, 1);
    p.fillRect(QRectF(area.left(), y, area.width(), h), QColor(225, 225, 225));
    p.setFont(fColunas);
    const auto pos = posicoes(p, area.width());
    for (int i = 0; i < colunas_.size(); ++i) {
        // Each title is shifted 1 mm in from its column's edge, the same way as the row cells.
        const QRectF r(area.left() + pos[i].first + Milimetros(p, 1), y, pos[i].second, h);
        p.drawText(r, colunas_[i].alinhamento | Qt::AlignVCenter,
                   cabe(p, fColunas, colunas_[i].titulo, r.width()));
    }
    // Restoring the painter leaves the pen and font unchanged for whatever draws next.
    p.restore();
}

qreal RelatorioRelacionamento::alturaRodape(QPainter& p, qreal) const
{
    return Milimetros(p, 5);
}

void RelatorioRelacionamento::desenhaRodape(QPainter& p, const QRectF& area, int) const
{
    p.save();
    p.setPen(QPen(Qt::black, Milimetros(p, 0.3)));
    // The footer is 5 mm tall, and its rule is drawn 2 mm below the top.
    const qreal y = area.top() + Milimetros(p, 2);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.restore();
}

std::vector<Relatorio::Faixa> RelatorioRelacionamento::faixas() const
{
    std::vector<Faixa> faixas;
    faixas.reserve(static_cast<size_t>(linhas_.size()));
    for (int n = 0; n < linhas_.size(); ++n) {
        // Each band gets its own copy of its row, and odd rows (the second, fourth, and so on) are
        // shaded.
        const QStringList valores = linhas_[n];
        const bool sombreada = n % 2 == 1;
        // Each band is one 9-point line plus 0.8 mm.
        faixas.push_back({[](QPainter& p, qreal) { return alturaLinha(p, fonte(9)) + Milimetros(p, 0.8); },
                          [this, valores, sombreada](QPainter& p, const QRectF& a) {
                              if (sombreada)
                                  p.fillRect(a, QColor(245, 245, 240));
                              const QFont f = fonte(9);
                              p.setFont(f);
                              const auto pos = posicoes(p, a.width());
                              // Both limits apply, so a row with fewer values than columns leaves
                              // its trailing cells blank.
                              for (int i = 0; i < colunas_.size() && i < valores.size(); ++i) {
                                  const QRectF r(a.left() + pos[i].first + Milimetros(p, 1), a.top(),
                                                 pos[i].second, a.height());
                                  p.drawText(r, colunas_[i].alinhamento | Qt::AlignVCenter,
                                             cabe(p, f, valores[i], r.width()));
                              }
                          },
                          false});
    }
    return faixas;
}
