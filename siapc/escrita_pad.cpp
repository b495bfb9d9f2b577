/*
 * Frames and fills one SIAPC file: EscritaPAD takes the file name and caption from its item and
 * hands QuadroGeracao a FormatoPAD, whose header and trailer wrap the detail lines. escreveLinhas
 * builds those lines, one per query row, through the writer's FazLinha, and RegistraErro marks the
 * file before logging.
 */
#include "siapc/escrita_pad.h"

#include "db/consulta.h"
#include "format/funcoes.h"
#include "geracao/log_erros.h"
#include "siapc/contexto_siapc.h"
#include "siapc/itens_siapc.h"

QString FormatoPAD::cabecalho(qint64) const
{
    // Dots are removed from the end date, so "dd.mm.yyyy" becomes "ddmmyyyy". The line count
    // passed in is unused here.
    const QString fim = QString(contexto_.sDtFim).remove(QLatin1Char('.'));
    return ZerosEsquerda(contexto_.CNPJ, 14) + QStringLiteral("0101") + contexto_.ANO + fim + fim +
           CompletaDireita(80, contexto_.NOMEENTIDADE) +
           (comRemessa_ ? ZerosEsquerda(contexto_.CODIGO_REMESSA, 12) : QString()) + QStringLiteral("\r\n");
}

QString FormatoPAD::rodape(qint64 linhas) const
{
    // The count is zero-filled to 10 digits, e.g. 57 lines give "FINALIZADOR0000000057".
    return QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(linhas), 10);
}

EscritaPAD::EscritaPAD(const ItemSiapc& item, const ContextoSiapc& contexto, QuadroGeracao& quadro,
                       LogErros& log, Conexao& conexao)
    : item_(item), contexto_(contexto), quadro_(quadro), log_(log), conexao_(conexao)
{
}

void EscritaPAD::escreveCom(const std::function<void(Emissor&)>& corpo)
{
    const DescricaoArquivo arquivo{QString::fromLatin1(item_.arquivo), QString::fromUtf8(item_.legenda)};
    // The journal's remittance number heads its own file and those sent with it.
    const bool comRemessa = item_.tem(Diario) || item_.tem(ComDiario);
    quadro_.escreve(arquivo, FormatoPAD(contexto_, comRemessa), corpo);
}

void EscritaPAD::escreve(const QString& sql, const FazLinha& faz)
{
    escreveCom([&](Emissor& emissor) { escreveLinhas(emissor, sql, faz); });
}

void EscritaPAD::escreveLinhas(Emissor& emissor, const QString& sql, const FazLinha& faz)
{
    // A query of its own on the writer's connection, not the driver's qrAux.
    Consulta q(conexao_, QStringLiteral("cdsAux"));
    q.abre(sql);
    // One LinhaPAD is reused and cleared before each row.
    LinhaPAD linha;
    for (; !q.eof(); q.proximo()) {
        linha.limpa();
        faz(q, linha);
        emissor.escreve(linha.texto());
    }
}

void EscritaPAD::RegistraErro(const QString& codigo, const QString& solucao, const QString& erro,
                              const QString& id, const QString& tipo)
{
    // The file is marked as written with errors before the log row is added.
    quadro_.marcaErroNoArquivo();
    log_.registra(codigo, solucao, erro, id, tipo);
}
