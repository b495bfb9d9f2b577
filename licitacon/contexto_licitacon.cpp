/*
 * Builds the LICITACON header line's first fields from the entity, the year and the closing date,
 * joined by a LinhaLC.
 */
#include "licitacon/contexto_licitacon.h"

#include "format/funcoes.h"
#include "licitacon/escrita_lc.h"

QString MontaCabecalhoLC(const QString& cnpj, const QString& ano, const QString& dataFim,
                         const QString& anoExercicio, const QDate& hoje, const QString& nomeEntidade)
{
    const int dia = UltimoDiaMes(dataFim.mid(3, 2).toInt(), anoExercicio.toInt());
    // The month comes from characters 3–4 of dataFim and the year from anoExercicio. mid(2, 8)
    // keeps the separators, so "15/02/2024" gives the padded day plus "/02/2024".
    QString fechamento = QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0')) + dataFim.mid(2, 8);
    fechamento.replace(QLatin1Char('.'), QLatin1Char('/'));
    LinhaLC l;
    l << ZerosEsquerda(cnpj, 14) << QStringLiteral("01/01/") + ano << fechamento
      << hoje.toString(QStringLiteral("dd/MM/yyyy")) << nomeEntidade;
    return l.texto();
}
