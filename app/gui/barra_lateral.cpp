/*
 * Builds the side bar as one vertical layout that ends in a stretch. Every caption and button is
 * inserted just before that stretch, so items stack from the top in the order added and the free
 * space stays below them. The style sheet picks out captions by the object name "grupo".
 */
#include "app/gui/barra_lateral.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kEstilo =
    "BarraLateral { background: #E9EEF3; border-right: 1px solid #B7C4D1; }"
    "QLabel#grupo { background: #34516E; color: white; font-weight: bold; font-size: 8pt; padding: 5px 4px; }"
    "QPushButton { text-align: left; padding: 6px 8px 6px 14px; border: none; background: transparent; }"
    "QPushButton:hover { background: #CFDDEB; }"
    "QPushButton:pressed { background: #AFC6DC; }";

}  // namespace

BarraLateral::BarraLateral(QWidget* parent) : QFrame(parent), coluna_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("barraLateral"));
    setFixedWidth(kLargura);
    setStyleSheet(QString::fromLatin1(kEstilo));
    coluna_->setContentsMargins(0, 0, 0, 0);
    coluna_->setSpacing(0);
    // The stretch stays the last item; every insert uses count() - 1 to land above it.
    coluna_->addStretch(1);
}

void BarraLateral::adicionaGrupo(const QString& titulo)
{
    auto* rotulo = new QLabel(titulo, this);
    rotulo->setObjectName(QStringLiteral("grupo"));
    // More than one item means a group already exists, so an 8-pixel gap precedes the new caption;
    // the first group sits at the top with no gap.
    if (coluna_->count() > 1)
        coluna_->insertSpacing(coluna_->count() - 1, 8);
    coluna_->insertWidget(coluna_->count() - 1, rotulo);
}

QPushButton* BarraLateral::adicionaBotao(const QString& texto, const QString& nome, const QString& dica)
{
    auto* botao = new QPushButton(texto, this);
    botao->setObjectName(nome);
    botao->setFlat(true);
    botao->setCursor(Qt::PointingHandCursor);
    // Tooltips break lines at "\n"; the captions carry the suite's "\r".
    QString t = dica;
    botao->setToolTip(t.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    coluna_->insertWidget(coluna_->count() - 1, botao);
    return botao;
}
