// Last December's files in a SIAPC run: the missing file that cancels the
// run, and the reader's problems written to the run's error log. Kept apart
// from the reader so that the reader needs nothing but Qt Core.

#include "base/erro.h"
#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"

ArquivoAnterior ExigeArquivoAnterior(const ContextoSiapc& c, EscritaPAD& e, const QString& nome)
{
    std::optional<ArquivoAnterior> a = ArquivoAnterior::localiza(c.CaminhoTXTAnt, nome);
    if (!a) {
        e.mensageiro().mensagem(Mensageiro::Icone::Erro, QStringLiteral("Erro"),
                                QStringLiteral("Arquivo ") + nome +
                                    QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!"));
        throw OperacaoCancelada();
    }
    return *a;
}

qint64 ImportaArquivoAnterior(const ContextoSiapc& c, EscritaPAD& e, const ArquivoAnterior& arquivo,
                              const LeiauteAnterior& leiaute, const ArquivoAnterior::RecebeLinha& linha)
{
    return ImportaArquivoAnteriorVerificando(
        c, e, arquivo, leiaute,
        [&](const QString& l, qint64, const ArquivoAnterior::RecebeProblema&) { linha(l); });
}

qint64 ImportaArquivoAnteriorVerificando(const ContextoSiapc& c, EscritaPAD& e,
                                         const ArquivoAnterior& arquivo, const LeiauteAnterior& leiaute,
                                         const VerificaLinhaAnterior& verifica)
{
    // A file of another layout would give one row per line; past this many,
    // one row tells how many more there were.
    constexpr int kMaximoPorArquivo = 100;
    const QString nome = arquivo.nome();
    const QString tipo = QStringLiteral("ARQUIVO AUXILIAR ") + nome;
    const QString solucao = QStringLiteral("CONFIRA O ARQUIVO ") + nome +
                            QStringLiteral(" NA PASTA DOS ARQUIVOS AUXILIARES (") + c.CaminhoTXTAnt +
                            QStringLiteral(
                                "): ELE DEVE SER O ARQUIVO ENVIADO AO TRIBUNAL EM DEZEMBRO DO "
                                "EXERCÍCIO ANTERIOR. CORRIJA-O OU SUBSTITUA-O E GERE O ARQUIVO "
                                "NOVAMENTE.");
    int registrados = 0;
    qint64 excedentes = 0;
    const auto problema = [&](const ArquivoAnterior::Problema& p) {
        if (registrados >= kMaximoPorArquivo) {
            ++excedentes;
            return;
        }
        ++registrados;
        const QString id =
            p.linha > 0 ? QStringLiteral("LINHA ") + QString::number(p.linha) : QStringLiteral("ARQUIVO");
        e.RegistraErro(QString::fromLatin1(p.codigo), solucao, nome + QStringLiteral(": ") + p.descricao, id,
                       tipo);
    };
    qint64 copiadas = 0;
    try {
        const ArquivoAnterior::RecebeProblema registra = problema;
        copiadas = arquivo.leNumeradas(
            leiaute, c.ANO, [&](const QString& l, qint64 numero) { verifica(l, numero, registra); },
            registra);
    } catch (const ErroArquivo&) {
        e.mensageiro().mensagem(Mensageiro::Icone::Erro, QStringLiteral("Erro"),
                                QStringLiteral("Erro ao importar arquivo."));
        throw OperacaoCancelada();
    }
    if (excedentes > 0)
        e.RegistraErro(QStringLiteral("ANT_09"), solucao,
                       nome + QStringLiteral(": mais %1 problemas além dos listados; essas linhas não foram "
                                             "copiadas.")
                                  .arg(excedentes),
                       QStringLiteral("DEMAIS LINHAS"), tipo);
    return copiadas;
}
