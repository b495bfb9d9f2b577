/*
 * Reads the two help contacts from the settings file, each with a built-in fallback, and
 * upper-cases ASCII letters for the error rules' matching.
 */
#include "app/erros/mensagem_erro.h"

#include "app/configuracao.h"

namespace {

QString chaveOuPadrao(const QString& chave, const QString& padrao)
{
    const QString valor = LeKlavIni(chave).trimmed();
    // A key that is missing or holds only blanks gives the default.
    return valor.isEmpty() ? padrao : valor;
}

}  // namespace

ContatosErro ContatosErro::DoKlavIni()
{
    return {
        chaveOuPadrao(QStringLiteral("EnderecoDownloads"), QStringLiteral("www.exemplo.com.br/downloads")),
        chaveOuPadrao(QStringLiteral("ContatoSuporte"), QStringLiteral("suporte técnico"))};
}

QString MaiusculasAscii(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}
