/*
 * Makes pipe-delimited LICITACON lines and connects an item to the generation frame. escreve opens
 * the statement inside escreveCom and fills one reused LinhaLC per row, whose text goes to the
 * Emissor. QuadroGeracao writes these lines under the FormatoLicitacon header. RegistraErroLC
 * marks the current file as having errors and adds a log row under the item's label.
 */
#include "licitacon/escrita_lc.h"

#include "geracao/log_erros.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/itens_licitacon.h"

#include <algorithm>

QString CampoLC(const QString& texto)
{
    const auto quebra = [](QChar c) {
        return c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    // A text with no separator or line break is returned as it stands, with no copy made.
    if (std::none_of(texto.cbegin(), texto.cend(), quebra))
        return texto;
    QString r = texto;
    for (QChar& c : r)
        if (quebra(c))
            c = QLatin1Char(' ');
    return r;
}

QString FormatoLicitacon::cabecalho(qint64 linhas) const
{
    // The count given plus one for the header itself: 10 detail lines give a header ending in "11"
    // and CR LF.
    return contexto_.CabecalhoLC + QString::number(linhas + 1) + QStringLiteral("\r\n");
}

EscritaLC::EscritaLC(const ItemLicitacon& item, const ContextoLicitacon& contexto, QuadroGeracao& quadro,
                     LogErros& log, Conexao& conexao)
    : item_(item), contexto_(contexto), quadro_(quadro), log_(log), conexao_(conexao)
{
}

void EscritaLC::escreveCom(const std::function<void(Emissor&)>& corpo)
{
    const DescricaoArquivo arquivo{QString::fromLatin1(item_.arquivo), QString::fromUtf8(item_.legenda),
                                   item_.contaComoExportado};
    quadro_.escreve(arquivo, FormatoLicitacon(contexto_), corpo);
}

void EscritaLC::escreve(const QString& sql, const FazLinha& faz)
{
    escreveCom([&](Emissor& emissor) {
        Consulta q(conexao_, QStringLiteral("cdsAux"));
        q.abre(sql);
        // One LinhaLC for all rows; limpa empties it before each row but keeps its buffer.
        LinhaLC linha;
        for (; !q.eof(); q.proximo()) {
            linha.limpa();
            faz(q, linha);
            emissor.escreve(linha.texto());
        }
    });
}

void EscritaLC::RegistraErroLC(const QString& codigo, const QString& chave, const QString& erro,
                               const QString& solucao)
{
    // The file is marked before the log row is added; the caller still writes the record.
    quadro_.marcaErroNoArquivo();
    log_.registra(codigo, solucao, erro, chave, QString::fromLatin1(item_.item));
}
