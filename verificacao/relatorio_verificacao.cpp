/*
 * Lays out the printed check as a Relatorio: a centred header naming the folder and the time of
 * the check, then a list of Faixa bands, each made of a height function, a drawing function and a
 * keep-with-next flag. The bands are the summary sentence, then the errors, the warnings and what
 * was not compared, each under a title, and last the totals grouped by entity. ResumoAchados
 * builds the counting sentence that both this report and the page use.
 */
#include "verificacao/relatorio_verificacao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

const QString kTitulo = QStringLiteral("VERIFICAÇÃO DOS ARQUIVOS");

using Faixa = Relatorio::Faixa;

// A wrapped paragraph.
Faixa paragrafo(const QString& texto, qreal pontos, bool negrito, bool comProxima, qreal recuoMm = 0)
{
    // The height is measured with the same font and the same indented width the drawing uses, plus
    // a 0.8 mm gap, so the measured and the drawn text agree; the lambdas copy texto, so the bands
    // outlive this call.
    const auto altura = [=](QPainter& p, qreal largura) {
        return AlturaTexto(p, FonteRelatorio(pontos, negrito), largura - Milimetros(p, recuoMm), texto) +
               Milimetros(p, 0.8);
    };
    return {altura,
            [=](QPainter& p, const QRectF& a) {
                p.save();
                p.setFont(FonteRelatorio(pontos, negrito));
                const qreal recuo = Milimetros(p, recuoMm);
                p.drawText(a.adjusted(recuo, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           texto);
                p.restore();
            },
            comProxima};
}

// One row of the totals table: file, field, lines, sum, in fixed columns.
Faixa linhaTotais(const std::array<QString, 4>& colunas, bool negrito)
{
    // The fractions add up to 1.00: on a 180 mm width the columns are 54, 61.2, 21.6 and 43.2 mm,
    // each drawn 1.5 mm narrower to leave a gap.
    static constexpr std::array<qreal, 4> kFracoes = {0.30, 0.34, 0.12, 0.24};
    const auto altura = [=](QPainter& p, qreal) {
        return QFontMetricsF(FonteRelatorio(8.5, negrito), p.device()).height() + Milimetros(p, 0.6);
    };
    // The bold flag doubles as keep-with-next, so a bold column heading stays with the first row
    // under it.
    return {altura,
            [=](QPainter& p, const QRectF& a) {
                p.save();
                p.setFont(FonteRelatorio(8.5, negrito));
                qreal x = a.left();
                for (size_t i = 0; i < colunas.size(); ++i) {
                    const qreal w = a.width() * kFracoes[i];
                    // Columns 2 and 3, lines and sum, are aligned right.
                    const Qt::Alignment alinha = i >= 2 ? Qt::AlignRight : Qt::AlignLeft;
                    p.drawText(QRectF(x, a.top(), w - Milimetros(p, 1.5), a.height()),
                               alinha | Qt::AlignVCenter, colunas[i]);
                    x += w;
                }
                p.restore();
            },
            negrito};
}

}  // namespace

// Two errors and no warning give "2 erro(s) encontrado(s)."; one warning and no error gives
// "Nenhum erro; 1 aviso(s) para conferir.".
QString ResumoAchados(const Achados& achados)
{
    const qint64 erros = achados.total(Nivel::Erro), avisos = achados.total(Nivel::Aviso);
    if (erros == 0 && avisos == 0)
        return QStringLiteral("Nenhum problema encontrado.");
    if (avisos == 0)
        return QStringLiteral("%1 erro(s) encontrado(s).").arg(erros);
    if (erros == 0)
        return QStringLiteral("Nenhum erro; %1 aviso(s) para conferir.").arg(avisos);
    return QStringLiteral("%1 erro(s) encontrado(s); %2 aviso(s) para conferir.").arg(erros).arg(avisos);
}

// r_ is a reference: the result passed in must outlive the report.
RelatorioVerificacao::RelatorioVerificacao(const ResultadoVerificacao& resultado, QString pasta,
                                           QString quando)
    : r_(resultado), pasta_(std::move(pasta)), quando_(std::move(quando))
{
}

QString RelatorioVerificacao::titulo() const
{
    return kTitulo;
}

qreal RelatorioVerificacao::alturaCabecalho(QPainter& p, qreal) const
{
    // The 2 and the 9 match the two subtitle lines and the point size desenhaCabecalho passes.
    return AlturaCabecalhoCentrado(p, 2, 9);
}

void RelatorioVerificacao::desenhaCabecalho(QPainter& p, const QRectF& area, int) const
{
    DesenhaCabecalhoCentrado(p, area, kTitulo,
                             {QStringLiteral("Pasta: ") + pasta_, QStringLiteral("Verificado em ") + quando_},
                             9);
}

std::vector<Relatorio::Faixa> RelatorioVerificacao::faixas() const
{
    std::vector<Faixa> f;
    f.push_back(paragrafo(
        QStringLiteral("%1 arquivo(s) verificado(s). ").arg(r_.arquivos.size()) + ResumoAchados(r_.achados),
        10, true, false));

    // A title is marked to go with the next band; its lines follow at 8.5 points, indented 3 mm.
    const auto secao = [&f](const QString& titulo, const QStringList& linhas) {
        if (linhas.isEmpty())
            return;
        f.push_back(paragrafo(titulo, 10, true, true));
        for (const QString& linha : linhas)
            f.push_back(paragrafo(linha, 8.5, false, false, 3));
    };
    secao(QStringLiteral("Erros"), r_.achados.linhas(Nivel::Erro));
    secao(QStringLiteral("Avisos (podem vir de dados corretos; confira)"), r_.achados.linhas(Nivel::Aviso));
    secao(QStringLiteral("Não comparado"), r_.observacoes);

    // Totals grouped by the entity each file's header names.
    std::vector<const TotalCampo*> totais;
    for (const TotalCampo& t : r_.totais)
        totais.push_back(&t);
    // A stable sort by entity keeps each entity's files in the order the check added them: totals
    // of A, B, A become A, A, B, under one heading for each entity.
    std::stable_sort(totais.begin(), totais.end(),
                     [](const TotalCampo* a, const TotalCampo* b) { return a->entidade < b->entidade; });
    // Starts null so the first total opens a group; the pointer points into r_.totais, which
    // nothing changes during this loop.
    const QString* entidade = nullptr;
    for (const TotalCampo* t : totais) {
        if (!entidade || *entidade != t->entidade) {
            entidade = &t->entidade;
            f.push_back(paragrafo(QStringLiteral("Totais — ") + t->entidade, 10, true, true));
            f.push_back(linhaTotais({QStringLiteral("Arquivo"), QStringLiteral("Campo"),
                                     QStringLiteral("Linhas"), QStringLiteral("Soma")},
                                    true));
        }
        f.push_back(linhaTotais(
            {t->arquivo, t->campo, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t->linhas),
             ValorVerificacao(t->soma)},
            false));
    }
    return f;
}
