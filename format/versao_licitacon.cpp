/*
 * Parses the trimmed end date as dd/MM/yyyy; an unparsable text gets the newer version.
 */
#include "format/versao_licitacon.h"

#include <QDate>

QString VersaoLayoutLicitacon(QStringView fimRemessa)
{
    const QDate fim = QDate::fromString(fimRemessa.trimmed().toString(), QStringLiteral("dd/MM/yyyy"));
    return !fim.isValid() || fim >= QDate(2017, 12, 1) ? QStringLiteral("1.4") : QStringLiteral("1.3");
}
