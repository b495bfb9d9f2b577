/*
 * Builds the description and sign fields of the execution lines; the sign looks only at the
 * unscaled value, so zero gives "+".
 */
#include "siapc/files/campos_execucao.h"

#include "format/funcoes.h"

QString DescricaoExecucao(const QString& produ)
{
    const QString descricao = LimpaTexto(RemoveQuebras(produ)).left(400);
    return descricao.isEmpty() ? QStringLiteral("NADA INFORMADO") : descricao;
}

QLatin1StringView SinalValor(const Decimal& valor)
{
    return valor.unscaled < 0 ? QLatin1StringView("-") : QLatin1StringView("+");
}
