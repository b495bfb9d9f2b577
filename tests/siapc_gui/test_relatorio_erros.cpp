// The printed error log: its header, its groups, its pages, its PDF.

#include "siapc/janela/relatorio_erros.h"
#include "tests/support/texto_pdf.h"
#include "tests/siapc_gui/janela_teste.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <climits>

namespace {

// A page-sized device that keeps the texts drawn on it, page by page.
class PaginasGravadas : public QPaintDevice {
public:
    static constexpr int kDpi = 300;
    QPaintEngine* paintEngine() const override { return &motor_; }
    void novaPagina() { motor_.paginas.append(QStringList()); }
    const QList<QStringList>& paginas() const { return motor_.paginas; }
    QRectF area() const { return QRectF(0, 0, width(), height()); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
            case PdmWidth:
                return 197 * kDpi * 10 / 254;  // A4 without 6.35 mm on each side
            case PdmHeight:
                return 284 * kDpi * 10 / 254;
            case PdmWidthMM:
                return 197;
            case PdmHeightMM:
                return 284;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return kDpi;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Motor : public QPaintEngine {
    public:
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& texto) override { paginas.last() << texto.text(); }
        Type type() const override { return QPaintEngine::User; }
        QList<QStringList> paginas{QStringList()};
    };
    mutable Motor motor_;
};

QList<QStringList> desenha(const Relatorio& relatorio)
{
    PaginasGravadas paginas;
    QPainter p(&paginas);
    DesenhaPaginas(relatorio, p, paginas.area(), [&paginas] { paginas.novaPagina(); });
    p.end();
    return paginas.paginas();
}

CabecalhoRelatorioErros cabecalho()
{
    return {QStringLiteral("2016"),
            QStringLiteral("MUNICIPIO DE VALE VERDE"),
            QStringLiteral("PRACA CENTRAL, 100"),
            QStringLiteral("12.345.678/0001-90"),
            ReferenciaDoMes(2),
            QDate(2016, 3, 7)};
}

using RelatorioDeErros = JanelaSiapcTeste;

TEST_F(RelatorioDeErros, TheReportOfARunHasTheMunicipalityPeriodAndGroupedErrors)
{
    LogErros log(60, 256);
    log.cria();
    log.registra("EMP_01", "Informe o credor.", "Empenho sem credor", "Empenho 7", "EMPENHO");
    log.registra("DEC_04", "Corrija a data\r\n\r\nno cadastro de decretos.", "Decreto sem data", "12/2016",
                 "DECRETO");
    log.registra("DEC_02", "Informe o valor.", "Decreto sem valor", "15/2016", "DECRETO");
    const RelatorioErros relatorio = RelatorioErrosDaGeracao(dm, log, 2);

    const QString pdf = programa.filePath(QStringLiteral("erros.pdf"));
    ASSERT_TRUE(ExportaPdf(relatorio, pdf));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.read(5) == "%PDF-");
    arquivo.close();
    const std::optional<QString> extraido = TextoDoPdf(pdf);
    if (!extraido)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not checked";
    const QString& texto = *extraido;
    const QStringList naOrdem = {
        "MUNICIPIO DE VALE VERDE",
        "Exercício: 2016",
        "PRACA CENTRAL, 100 - VALE VERDE/RS",
        "CNPJ: 12.345.678/0001-90",
        "RELATORIO DE ERROS EXPORTAÇÃO SAGRES",
        "Referência - 02 - Fevereiro",
        "DECRETO",
        "12/2016",
        "Erro: Decreto sem data",
        "Solução: Corrija a data",
        "no cadastro de decretos.",
        "15/2016",
        "Erro: Decreto sem valor",
        "EMPENHO",
        "Empenho 7",
        "Erro: Empenho sem credor",
        "Solução: Informe o credor.",
    };
    EsperaNaOrdem(texto, naOrdem);
    EXPECT_EQ(texto.count(QStringLiteral("DECRETO")), 1);
}

TEST(RelatorioErrosPaginas, EveryPageHasTheHeaderAndAGroupNeverEndsAPage)
{
    QList<LinhaRelatorioErros> erros;
    for (int tipo = 0; tipo < 6; ++tipo)
        for (int id = 0; id < 12; ++id)
            erros.append({QStringLiteral("TIPO %1").arg(tipo),
                          QStringLiteral("registro %1").arg(id, 2, 10, QChar(u'0')),
                          QStringLiteral("Erro número %1 do tipo %2").arg(id).arg(tipo),
                          QStringLiteral("Primeira linha da solução.\nSegunda linha.")});
    const RelatorioErros relatorio(cabecalho(), erros);
    const QList<QStringList> paginas = desenha(relatorio);

    ASSERT_GT(paginas.size(), 1);
    int detalhes = 0;
    for (const QStringList& pagina : paginas) {
        const QString texto = pagina.join(u'|');
        EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Referência - 02 - Fevereiro")));
        detalhes += static_cast<int>(pagina.count(QStringLiteral("Erro:")));
        // A kind's or a record's heading is followed by its errors on the same page.
        const QString ultimo = pagina.last();
        EXPECT_FALSE(ultimo.startsWith(QStringLiteral("TIPO ")) ||
                     ultimo.startsWith(QStringLiteral("registro ")))
            << ultimo.toStdString();
    }
    EXPECT_EQ(detalhes, erros.size());
}

TEST(RelatorioErrosPaginas, AnEmptyLogPrintsTheHeaderAlone)
{
    const QList<QStringList> paginas = desenha(RelatorioErros(cabecalho(), {}));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Exercício: 2016")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Erro:")));
}

}  // namespace
