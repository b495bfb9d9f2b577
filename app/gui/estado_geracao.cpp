/*
 * Draws the state icons and fills the progress bars the generation windows share. Both are free
 * functions with no shared state: the icon is painted fresh on each call from the state alone, and
 * the bar takes its range, value and text from the two numbers passed.
 */
#include "app/gui/estado_geracao.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>
#include <algorithm>
#include <climits>

QIcon IconeEstado(ObservadorGeracao::Estado estado)
{
    constexpr int kLado = 16;
    QPixmap imagem(kLado, kLado);
    // Transparent, so only the disc shows on the list's background.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QColor cor;
    switch (estado) {
        case ObservadorGeracao::Estado::ComErro:
            cor = QColor(200, 40, 40);
            break;
        case ObservadorGeracao::Estado::Gerado:
            cor = QColor(40, 150, 60);
            break;
        case ObservadorGeracao::Estado::Gerando:
            cor = QColor(230, 160, 20);
            break;
        case ObservadorGeracao::Estado::SemDados:
            cor = QColor(140, 140, 140);
            break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    // The disc is inset by one pixel, 14 pixels across inside the 16-pixel image.
    p.drawEllipse(QRectF(1, 1, kLado - 2, kLado - 2));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (estado) {
        case ObservadorGeracao::Estado::ComErro:
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
            break;
        case ObservadorGeracao::Estado::Gerado: {
            QPainterPath v;
            v.moveTo(4.5, 8.5);
            v.lineTo(7, 11);
            v.lineTo(11.5, 5.5);
            p.drawPath(v);
            break;
        }
        case ObservadorGeracao::Estado::Gerando:
            // Three dots drawn with the 2-pixel round pen.
            for (const qreal x : {5.0, 8.0, 11.0})
                p.drawPoint(QPointF(x, 8));
            break;
        case ObservadorGeracao::Estado::SemDados:
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
    }
    return QIcon(imagem);
}

void MostraProgresso(QProgressBar* barra, qint64 posicao, qint64 maximo)
{
    // teto is at least 1, so the bar never gets an empty 0..0 range. Example: maximo 0 gives teto
    // 1, valor 0 and "0%"; posicao 1 of maximo 3 gives "33%".
    const int teto = static_cast<int>(std::clamp<qint64>(maximo, 1, INT_MAX));
    const int valor = static_cast<int>(std::clamp<qint64>(posicao, 0, teto));
    barra->setRange(0, teto);
    barra->setValue(valor);
    // The percentage uses the clamped values, rounded by %.0f.
    barra->setFormat(QString::asprintf("%.0f%%", maximo > 0 ? 100.0 * valor / teto : 0.0));
}
