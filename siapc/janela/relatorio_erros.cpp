#include "siapc/janela/relatorio_erros.h"

#include "db/tdm.h"
#include "db/tdm.h"
#include "geracao/log_erros.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

const QString kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

qreal alturaLinha(const QPainter& p, const QFont& f)
{
    return QFontMetricsF(f, p.device()).height();
}

// Memo text as lines, empty ones kept.
QString textoMemo(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The wrapped height of texto in largura.
// "Erro:" / "Solução:" and their texts, the texts aligned after the labels.
struct Bloco {
    QString rotulo, texto;
};

qreal recuoTexto(const QPainter& p)
{
    return Milimetros(p, 24);
}

using Faixa = Relatorio::Faixa;

// The kind's heading: a grey band.
Faixa faixaTipo(const QString& tipo)
{
    return {[](QPainter& p, qreal) { return alturaLinha(p, FonteRelatorio(10, true)) + Milimetros(p, 4); },
            [tipo](QPainter& p, const QRectF& a) {
                const QRectF faixa = a.adjusted(0, Milimetros(p, 2), 0, 0);
                p.fillRect(faixa, QColor(225, 225, 225));
                p.setFont(FonteRelatorio(10, true));
                p.drawText(faixa.adjusted(Milimetros(p, 1.5), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           tipo);
            },
            true};
}

// The record's heading, under its kind.
Faixa faixaId(const QString& id)
{
    return {[](QPainter& p, qreal) { return alturaLinha(p, FonteRelatorio(9, true)) + Milimetros(p, 1.5); },
            [id](QPainter& p, const QRectF& a) {
                p.setFont(FonteRelatorio(9, true));
                p.drawText(a.adjusted(Milimetros(p, 3), Milimetros(p, 1.5), 0, 0),
                           Qt::AlignLeft | Qt::AlignTop, id);
            },
            true};
}

// "Erro:" and "Solução:", each text as tall as it wraps.
Faixa faixaDetalhe(const QString& erro, const QString& solucao)
{
    const std::array<Bloco, 2> blocos = {Bloco{QStringLiteral("Erro:"), erro},
                                         Bloco{QStringLiteral("Solução:"), solucao}};
    const auto percorre = [blocos](QPainter& p, const QRectF& a, bool desenha) {
        const qreal recuo = recuoTexto(p);
        const qreal largura = a.width() - recuo;
        qreal y = a.top() + Milimetros(p, 1);
        for (const Bloco& b : blocos) {
            const qreal h = AlturaTexto(p, FonteRelatorio(9), largura, b.texto);
            if (desenha) {
                p.setFont(FonteRelatorio(9, true));
                p.drawText(QRectF(a.left() + Milimetros(p, 6), y, recuo, h), Qt::AlignLeft | Qt::AlignTop,
                           b.rotulo);
                p.setFont(FonteRelatorio(9));
                p.drawText(QRectF(a.left() + recuo, y, largura, h),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, b.texto);
            }
            y += h + Milimetros(p, 0.8);
        }
        return y - a.top();
    };
    return {[percorre](QPainter& p, qreal largura) { return percorre(p, QRectF(0, 0, largura, 0), false); },
            [percorre](QPainter& p, const QRectF& a) { percorre(p, a, true); }, false};
}

}  // namespace

RelatorioErros::RelatorioErros(CabecalhoRelatorioErros cabecalho, QList<LinhaRelatorioErros> erros)
    : cabecalho_(std::move(cabecalho)), erros_(std::move(erros))
{
    std::stable_sort(erros_.begin(), erros_.end(),
                     [](const LinhaRelatorioErros& a, const LinhaRelatorioErros& b) {
                         const int t = a.tipo.compare(b.tipo, Qt::CaseInsensitive);
                         return t != 0 ? t < 0 : a.id.compare(b.id, Qt::CaseInsensitive) < 0;
                     });
}

QString RelatorioErros::titulo() const
{
    return kTitulo;
}

qreal RelatorioErros::alturaCabecalho(QPainter& p, qreal) const
{
    return alturaLinha(p, FonteRelatorio(11, true)) + 2 * alturaLinha(p, FonteRelatorio(9)) +
           alturaLinha(p, FonteRelatorio(13, true)) + alturaLinha(p, FonteRelatorio(10)) + Milimetros(p, 6);
}

void RelatorioErros::desenhaCabecalho(QPainter& p, const QRectF& area, int) const
{
    p.save();
    qreal y = area.top();
    const auto linha = [&](const QFont& f, const QString& esquerda, const QString& direita) {
        const qreal h = alturaLinha(p, f);
        p.setFont(f);
        const QRectF r(area.left(), y, area.width(), h);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, esquerda);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, direita);
        y += h;
    };
    linha(FonteRelatorio(11, true), cabecalho_.municipio,
          QStringLiteral("Exercício: ") + cabecalho_.exercicio);
    linha(FonteRelatorio(9), cabecalho_.endereco,
          QStringLiteral("Impresso em: ") + cabecalho_.impressao.toString(QStringLiteral("dd/MM/yyyy")));
    linha(FonteRelatorio(9), QStringLiteral("CNPJ: ") + cabecalho_.cnpj, QString());
    y += Milimetros(p, 2);

    const auto centro = [&](const QFont& f, const QString& texto) {
        const qreal h = alturaLinha(p, f);
        p.setFont(f);
        p.drawText(QRectF(area.left(), y, area.width(), h), Qt::AlignCenter, texto);
        y += h;
    };
    centro(FonteRelatorio(13, true), kTitulo);
    centro(FonteRelatorio(10), cabecalho_.referencia);

    y += Milimetros(p, 1.5);
    p.setPen(QPen(Qt::black, Milimetros(p, 0.4)));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.restore();
}

qreal RelatorioErros::alturaRodape(QPainter& p, qreal) const
{
    return Milimetros(p, 5);
}

void RelatorioErros::desenhaRodape(QPainter& p, const QRectF& area, int) const
{
    p.save();
    p.setPen(QPen(Qt::black, Milimetros(p, 0.4)));
    const qreal y = area.top() + Milimetros(p, 2);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.restore();
}

std::vector<Relatorio::Faixa> RelatorioErros::faixas() const
{
    std::vector<Faixa> faixas;
    const LinhaRelatorioErros* anterior = nullptr;
    for (const LinhaRelatorioErros& e : erros_) {
        const bool novoTipo = !anterior || anterior->tipo.compare(e.tipo, Qt::CaseInsensitive) != 0;
        if (novoTipo)
            faixas.push_back(faixaTipo(e.tipo.trimmed()));
        if (novoTipo || anterior->id.compare(e.id, Qt::CaseInsensitive) != 0)
            faixas.push_back(faixaId(e.id.trimmed()));
        faixas.push_back(faixaDetalhe(e.erro.trimmed(), textoMemo(e.solucao)));
        anterior = &e;
    }
    return faixas;
}

QString ReferenciaDoMes(int mes)
{
    static const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                         "Maio",     "Junho",     "Julho",    "Agosto",
                                         "Setembro", "Outubro",   "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return QStringLiteral("Referência - %1 - %2")
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(kMeses[mes - 1]));
}

RelatorioErros RelatorioErrosDaGeracao(Tdm& dm, const LogErros& logErros, int mesFim)
{
    ConjuntoCache& cliente = dm.qrCliente;
    if (!cliente.ativo())
        cliente.abre();
    const auto campo = [&cliente](const char* nome) {
        const QString coluna = QString::fromLatin1(nome);
        return cliente.indice(coluna) >= 0 && !cliente.vazio() ? cliente.texto(coluna).trimmed() : QString();
    };
    CabecalhoRelatorioErros c;
    c.exercicio = campo("MEXER");
    c.municipio = campo("CLNT1");
    c.endereco = campo("ENDERE");
    const QString cidade = campo("CID");
    if (!cidade.isEmpty()) {
        c.endereco += (c.endereco.isEmpty() ? QString() : QStringLiteral(" - ")) + cidade;
        if (const QString uf = campo("EST"); !uf.isEmpty())
            c.endereco += QLatin1Char('/') + uf;
    }
    c.cnpj = campo("CGC");
    c.referencia = ReferenciaDoMes(mesFim);
    c.impressao = QDate::currentDate();

    QList<LinhaRelatorioErros> erros;
    for (const LinhaLogErros& l : logErros.linhas())
        erros.append({l.tipo, l.id, l.erro, l.solucao});
    return RelatorioErros(std::move(c), std::move(erros));
}
