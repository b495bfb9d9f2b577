#include "app/gui/relatorio.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// Who the suite's PDF files say made them.
const QString kAutor = QStringLiteral("Quorvel Sociedade Civil Ltda. - Software");

QRectF areaImpressa(const QPagedPaintDevice& dispositivo)
{
    const QRect r = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
    return QRectF(QPointF(0, 0), QSizeF(r.size()));
}

}  // namespace

QPageLayout Relatorio::pagina() const
{
    constexpr qreal kMargem = 6.35;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargem, kMargem, kMargem, kMargem), QPageLayout::Millimeter);
}

qreal Relatorio::alturaRodape(QPainter&, qreal) const
{
    return 0;
}

void Relatorio::desenhaRodape(QPainter&, const QRectF&, int) const {}

qreal Milimetros(const QPainter& p, qreal mm)
{
    return mm * p.device()->logicalDpiY() / 25.4;
}

int DesenhaPaginas(const Relatorio& relatorio, QPainter& p, const QRectF& area,
                   const std::function<void()>& novaPagina)
{
    const qreal largura = area.width();
    const qreal altCabecalho = relatorio.alturaCabecalho(p, largura);
    const qreal altRodape = relatorio.alturaRodape(p, largura);
    const qreal topoCorpo = area.top() + altCabecalho;
    const qreal fimCorpo = area.bottom() - altRodape;

    int pagina = 1;
    const auto moldura = [&] {
        relatorio.desenhaCabecalho(p, QRectF(area.left(), area.top(), largura, altCabecalho), pagina);
        relatorio.desenhaRodape(p, QRectF(area.left(), fimCorpo, largura, altRodape), pagina);
    };
    moldura();

    const std::vector<Relatorio::Faixa> faixas = relatorio.faixas();
    std::vector<qreal> alturas;
    alturas.reserve(faixas.size());
    for (const Relatorio::Faixa& f : faixas)
        alturas.push_back(f.altura(p, largura));

    qreal y = topoCorpo;
    for (size_t i = 0; i < faixas.size(); ++i) {
        qreal precisa = alturas[i];
        for (size_t j = i; j + 1 < faixas.size() && faixas[j].comProxima; ++j)
            precisa += alturas[j + 1];
        if (y + precisa > fimCorpo && y > topoCorpo) {
            novaPagina();
            ++pagina;
            moldura();
            y = topoCorpo;
        }
        // A band taller than a whole page is cut at the page's foot.
        const qreal visivel = std::min(alturas[i], fimCorpo - y);
        p.save();
        if (visivel < alturas[i])
            p.setClipRect(QRectF(area.left(), y, largura, visivel));
        faixas[i].desenha(p, QRectF(area.left(), y, largura, alturas[i]));
        p.restore();
        y += visivel;
    }
    return pagina;
}

int DesenhaRelatorio(const Relatorio& relatorio, QPagedPaintDevice& dispositivo)
{
    QPainter p(&dispositivo);
    return DesenhaPaginas(relatorio, p, areaImpressa(dispositivo), [&dispositivo] { dispositivo.newPage(); });
}

bool ExportaPdf(const Relatorio& relatorio, const QString& arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    pdf.setTitle(relatorio.titulo());
    pdf.setCreator(kAutor);
    pdf.setResolution(600);
    pdf.setPageLayout(relatorio.pagina());
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    DesenhaPaginas(relatorio, p, areaImpressa(pdf), [&pdf] { pdf.newPage(); });
    return p.end();
}

std::unique_ptr<QDialog> CriaVisualizacao(const Relatorio& relatorio, QWidget* pai)
{
    auto dialogo = std::make_unique<QPrintPreviewDialog>(pai);
    QPrintPreviewDialog* const d = dialogo.get();
    d->setWindowTitle(relatorio.titulo());
    QPrinter* const impressora = d->printer();
    impressora->setDocName(relatorio.titulo());
    impressora->setCreator(kAutor);
    impressora->setPageLayout(relatorio.pagina());
    QObject::connect(d, &QPrintPreviewDialog::paintRequested, d,
                     [&relatorio](QPrinter* destino) { DesenhaRelatorio(relatorio, *destino); });

    // Pages one under the other, at their real size.
    if (auto* previa = d->findChild<QPrintPreviewWidget*>()) {
        previa->setViewMode(QPrintPreviewWidget::SinglePageView);
        previa->setZoomFactor(1.0);
    }
    if (auto* barra = d->findChild<QToolBar*>()) {
        barra->addSeparator();
        QAction* pdf = barra->addAction(d->style()->standardIcon(QStyle::SP_DialogSaveButton),
                                        QStringLiteral("Exportar para PDF"));
        pdf->setObjectName(QStringLiteral("acaoExportarPdf"));
        QObject::connect(pdf, &QAction::triggered, d, [d, &relatorio] {
            const QString arquivo = QFileDialog::getSaveFileName(
                d, QStringLiteral("Exportar para PDF"),
                QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                    .filePath(relatorio.titulo() + QStringLiteral(".pdf")),
                QStringLiteral("Documento PDF (*.pdf)"));
            if (!arquivo.isEmpty() && !ExportaPdf(relatorio, arquivo))
                QMessageBox::warning(d, QStringLiteral("Atenção"),
                                     QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
        });
    }
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen())
        d->resize(tela->availableGeometry().size() * 0.85);
    return dialogo;
}

void ImprimeRelatorio(const Relatorio& relatorio, QWidget* pai, const std::function<int(QDialog&)>& abre)
{
    const std::unique_ptr<QDialog> visualizacao = CriaVisualizacao(relatorio, pai);
    if (abre)
        abre(*visualizacao);
    else
        visualizacao->exec();
}

QFont FonteRelatorio(qreal pontos, bool negrito)
{
    QFont f;
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

qreal AlturaTexto(QPainter& p, const QFont& f, qreal largura, const QString& texto)
{
    p.save();
    p.setFont(f);
    const QRectF r = p.boundingRect(QRectF(0, 0, std::max<qreal>(largura, 1), 1e7), Qt::TextWordWrap,
                                    texto.isEmpty() ? QStringLiteral(" ") : texto);
    p.restore();
    return r.height();
}

qreal AlturaCabecalhoCentrado(QPainter& p, int linhas, qreal pontos)
{
    return QFontMetricsF(FonteRelatorio(13, true), p.device()).height() +
           linhas * QFontMetricsF(FonteRelatorio(pontos), p.device()).height() + Milimetros(p, 5);
}

void DesenhaCabecalhoCentrado(QPainter& p, const QRectF& area, const QString& titulo,
                              const QStringList& linhas, qreal pontos)
{
    p.save();
    qreal y = area.top();
    qreal h = QFontMetricsF(FonteRelatorio(13, true), p.device()).height();
    p.setFont(FonteRelatorio(13, true));
    p.drawText(QRectF(area.left(), y, area.width(), h), Qt::AlignCenter, titulo);
    y += h;
    h = QFontMetricsF(FonteRelatorio(pontos), p.device()).height();
    p.setFont(FonteRelatorio(pontos));
    for (const QString& linha : linhas) {
        p.drawText(QRectF(area.left(), y, area.width(), h), Qt::AlignCenter | Qt::TextSingleLine, linha);
        y += h;
    }
    y += Milimetros(p, 2);
    p.setPen(QPen(Qt::black, Milimetros(p, 0.4)));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.restore();
}
