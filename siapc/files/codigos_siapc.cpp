/*
 * Builds the resource and element codes at fixed widths.
 */
#include "siapc/files/codigos_siapc.h"

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"

QString CodigoRecurso(const ParametrosSiapc& p, const QString& vingrupo, const QString& vincodigo,
                      const QString& fonte)
{
    return CampoNumerico(p.TipoSIAPC == QLatin1String("V") ? vingrupo.mid(2, 1) + vincodigo : fonte, 4);
}

QString CodigoRubrica(const ParametrosSiapc& p, const QString& rubrica)
{
    // The prefix is joined before the cut, so a long RubZeros pushes the element's last characters
    // out of the 15.
    return CampoNumerico((p.RubZeros + rubrica).left(15), 15);
}
