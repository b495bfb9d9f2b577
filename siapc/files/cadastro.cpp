/*
 * Writes what the registry files share: the auxiliary file's lines followed by the query's rows
 * inside one escreveCom emission, text fields flattened to a single line, and the lookup of the
 * entity a registry describes.
 */
#include "siapc/files/cadastro.h"

#include "format/funcoes.h"
#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/itens_siapc.h"

void EscreveCadastroComAnteriores(const ContextoSiapc& c, EscritaPAD& e, const LeiauteAnterior& leiaute,
                                  const QString& sql, const EscritaPAD::FazLinha& linha)
{
    // Last December's files are named in upper case; any case is accepted.
    const QString nome = QString::fromLatin1(e.item().arquivo).toUpper();
    const ArquivoAnterior anterior = ExigeArquivoAnterior(c, e, nome);
    e.escreveCom([&](Emissor& emissor) {
        // Both go through the same emitter, so the earlier years' codes come before this year's
        // rows in the one file.
        ImportaArquivoAnterior(c, e, anterior, leiaute, [&](const QString& l) { emissor.escreve(l); });
        e.escreveLinhas(emissor, sql, linha);
    });
}

QString TextoCadastro(const QString& texto, int n)
{
    if (!texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n')))
        return CompletaDireita(n, texto);
    QString t = texto;
    // Pairs are replaced first: "A\r\nB" gives "A B", where replacing single characters alone
    // would give "A  B".
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return CompletaDireita(n, t);
}

EntidadeCadastro LeEntidadeCadastro(const ContextoSiapc& c, EscritaPAD& e, bool outrosTipos)
{
    const auto le = [&](const QString& sql) {
        Consulta q(e.conexao(), QStringLiteral("cdsAux2"));
        q.abre(sql);
        EntidadeCadastro r;
        // With no row, r keeps encontrada false and an empty tipo and cgc; with several rows, only
        // the first is read.
        if (!q.eof())
            r = {true, q.campo("TIPO").asString().trimmed(), q.campo("CGC").asString()};
        return r;
    };
    EntidadeCadastro r =
        c.porGrupo ? le(QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo = 1 ") + c.FILTRO_EMPRESA)
                   : le(QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE EMPRESA = '") +
                        QString::number(c.codigo) + QStringLiteral("' "));
    // This fallback query runs only when the first one found nothing.
    if (!r.encontrada && outrosTipos)
        r = le(QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo <> 1 ") + c.FILTRO_EMPRESA);
    return r;
}
