#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QFont;
class QPagedPaintDevice;
class QPainter;
class QWidget;

// A printed report laid out in bands, as the suite's reports are designed: a
// page header and a page footer on every page and body bands that flow from
// one page to the next. Sizes are in the painter's device units; Milimetros()
// converts.
class Relatorio {
public:
    virtual ~Relatorio() = default;

    // Name of the print job, title of the PDF.
    virtual QString titulo() const = 0;
    // A4 portrait with the suite's 6.35 mm margins unless a report says otherwise.
    virtual QPageLayout pagina() const;

    virtual qreal alturaCabecalho(QPainter& p, qreal largura) const = 0;
    virtual void desenhaCabecalho(QPainter& p, const QRectF& area, int numeroPagina) const = 0;
    virtual qreal alturaRodape(QPainter& p, qreal largura) const;
    virtual void desenhaRodape(QPainter& p, const QRectF& area, int numeroPagina) const;

    struct Faixa {
        std::function<qreal(QPainter& p, qreal largura)> altura;
        std::function<void(QPainter& p, const QRectF& area)> desenha;
        // Group headers stay on the page of the band that follows them.
        bool comProxima = false;
    };
    // The body, top to bottom. An empty body prints the page header alone.
    virtual std::vector<Faixa> faixas() const = 0;
};

// Lays the report out on pages of area (device units, origin at the top-left
// corner of the printable area) through p; novaPagina starts the next page.
// Answers the number of pages.
int DesenhaPaginas(const Relatorio& relatorio, QPainter& p, const QRectF& area,
                   const std::function<void()>& novaPagina);
// The same on a printer or PDF writer, already set to the report's page.
int DesenhaRelatorio(const Relatorio& relatorio, QPagedPaintDevice& dispositivo);

qreal Milimetros(const QPainter& p, qreal mm);

// The reports' type at pontos points, bold or not.
QFont FonteRelatorio(qreal pontos, bool negrito = false);
// A page header of a bold 13-point title over lines of pontos points, all
// centred, closed by a rule: its height, and the drawing.
qreal AlturaCabecalhoCentrado(QPainter& p, int linhas, qreal pontos);
void DesenhaCabecalhoCentrado(QPainter& p, const QRectF& area, const QString& titulo,
                              const QStringList& linhas, qreal pontos);
// The height texto takes in f, wrapped at largura (an empty text: one line).
qreal AlturaTexto(QPainter& p, const QFont& f, qreal largura, const QString& texto);

// The preview every report opens in: continuous pages at 100 %, printing and
// export to PDF. The caller shows it (modally) and destroys it; the report
// must outlive it.
std::unique_ptr<QDialog> CriaVisualizacao(const Relatorio& relatorio, QWidget* pai);

// The report's standard printing: its preview, shown modally through abre
// (exec() when not given).
void ImprimeRelatorio(const Relatorio& relatorio, QWidget* pai,
                      const std::function<int(QDialog&)>& abre = {});

// Writes the report to a PDF/A file; false when it cannot be written.
bool ExportaPdf(const Relatorio& relatorio, const QString& arquivo);
