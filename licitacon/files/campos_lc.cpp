/*
 * Field helpers shared by the LICITACON writers: amounts in two-decimal notation, tests of a
 * modality code against a list, and integer parsing that logs bad data instead of failing.
 */
#include "licitacon/files/campos_lc.h"

#include "format/funcoes.h"
#include "licitacon/escrita_lc.h"

QString Valor(const Consulta& r, const char* coluna)
{
    return ValorFixo(2, r.campo(coluna).asDecimal());
}

bool Em(const QString& mod, const char* lista)
{
    // A substring test on the list text, not a split into codes. Any mod found anywhere inside
    // lista counts.
    return !mod.isEmpty() && QLatin1StringView(lista).contains(mod);
}

bool UmDe(const QString& mod, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (mod == QLatin1StringView(c))
            return true;
    return false;
}

QString Inteiro(EscritaLC& e, const QString& texto, const QString& chave, const char* codigo,
                const char* oque)
{
    const QString t = texto.trimmed();
    bool ok = false;
    // Trimmed first and read in decimal, so " 000123 " gives "123". A text such as "12/2023" is
    // not read; it is logged and written back as "12/2023".
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return QString::number(n);
    e.RegistraErroLC(
        QString::fromLatin1(codigo), chave,
        QString::fromUtf8(oque) + QStringLiteral(" não é um número inteiro: \"") + t + QStringLiteral("\"."),
        QStringLiteral("VERIFIQUE NO MODULO COMPRAS O PROCESSO DA LICITAÇÃO (nnnnnn/aa), O LOTE E O "
                       "ITEM DO CONTRATO EM 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS."));
    return t;
}
