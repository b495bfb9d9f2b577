/*
 * Joins the prefix, the year and the zero-filled number into the key; for Velorina, the key's
 * width follows the trimmed entity code's length.
 */
#include "siapc/files/chave_empenho.h"

#include "format/funcoes.h"

QString ChaveEmpenho(const QString& municipio, const QString& ano, const QString& empresa,
                     const QString& nempg)
{
    static const QString kZeros = CampoNumerico(QStringLiteral("000000"), 3);
    if (municipio != QLatin1String("VELORINA"))
        return kZeros + ano + CampoNumerico(nempg, 6);
    return kZeros + ano + empresa.trimmed() + CampoNumerico(nempg, 5);
}
