/*
 * Writes each output file and reports it to the observer: escreve opens a destination, writes the
 * header, runs the caller's body through an Emissor that counts lines, then writes the footer and
 * completes the status row. inicia resets the per-run counts and must precede the first escreve.
 * Emissor hands progress to progresso once per 1024 lines, and progresso throttles it further by
 * time. Helpers announce the run's outcome and lock an output folder against a second run.
 */
#include "geracao/quadro.h"

#include "base/erro.h"
#include "base/parada.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>
#include <cmath>

namespace {

// The status row's size: kilobytes rounded to two decimals.
QString tamanhoKb(qint64 bytes)
{
    // 1536 bytes gives 1.5 Kb, shown as "1.50 Kb".
    return QString::number(std::round(static_cast<double>(bytes) / 1024.0 * 100) / 100, 'f', 2) +
           QStringLiteral(" Kb");
}

}  // namespace

void Emissor::escreve(const QString& linha)
{
    saida_.escreve(linha);
    saida_.escreve(QStringLiteral("\r\n"));
    // linhas_ counts only the body's lines, which is what the header and footer receive.
    ++linhas_;
    if (linhas_ >= proximaVerificacao_) {
        // The clock is read only once per 1024 lines, not for every line.
        proximaVerificacao_ = linhas_ + 1024;
        quadro_.progresso(linhas_);
    }
}

// parar_ is held by reference, so the flag must outlive this object.
QuadroGeracao::QuadroGeracao(ObservadorGeracao& obs, const std::atomic_bool& parar) : obs_(obs), parar_(parar)
{
}

void QuadroGeracao::definePasta(const QString& pasta)
{
    pasta_ = pasta;
}

void QuadroGeracao::inicia(int totalArquivos)
{
    totalArquivos_ = totalArquivos;
    arquivosEscritos_ = 0;
    exportou_ = false;
    errosNoArquivo_ = false;
}

std::unique_ptr<Destino> QuadroGeracao::abre(const QString& nome)
{
    // pasta_ is joined directly to the name, so it must already end with a separator.
    return abreDestino_ ? abreDestino_(nome) : DestinoArquivo(pasta_ + nome);
}

void QuadroGeracao::progresso(qint64 linhas)
{
    // A large year has millions of rows: the window hears of them a few dozen times a second.
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // 40 ms limits updates to at most 25 a second.
    if (agora - ultimoProgresso_ < 40)
        return;
    ultimoProgresso_ = agora;
    obs_.progressoArquivo(linhas, 0);
    obs_.processaEventos();
}

QuadroGeracao::Estado QuadroGeracao::escreve(const DescricaoArquivo& arquivo, const FormatoArquivo& formato,
                                             const std::function<void(Emissor&)>& corpo)
{
    obs_.adicionaStatus(arquivo.nome);
    obs_.processaEventos();
    errosNoArquivo_ = false;
    std::unique_ptr<Destino> destino = abre(arquivo.nome);
    SaidaTexto saida(destino->dispositivo(), destino->caminho());
    obs_.textoStatus(arquivo.legenda);

    qint64 linhas = 0;
    // The body goes to a temporary file first, because the header needs the count before the lines
    // it precedes.
    if (formato.cabecalhoContaLinhas()) {
        // The header states the count: the detail lines wait in a scratch file.
        QTemporaryFile corpoTemp;
        if (!corpoTemp.open())
            throw ErroArquivo(QStringLiteral("Não foi possível criar um arquivo temporário: %1")
                                  .arg(corpoTemp.errorString()));
        {
            SaidaTexto saidaCorpo(corpoTemp, corpoTemp.fileName());
            Emissor emissor(*this, saidaCorpo);
            corpo(emissor);
            // Flushing before the block ends puts every body byte in the temporary file before it
            // is read back from its start.
            saidaCorpo.descarrega();
            linhas = emissor.linhas();
        }
        saida.escreve(formato.cabecalho(linhas));
        corpoTemp.seek(0);
        while (!corpoTemp.atEnd()) {
            // Copying in 1 MiB blocks keeps memory bounded; an empty read before the end is a read
            // error.
            const QByteArray bloco = corpoTemp.read(1 << 20);
            if (bloco.isEmpty())
                throw ErroArquivo(QStringLiteral("Erro lendo o arquivo temporário %1: %2")
                                      .arg(corpoTemp.fileName(), corpoTemp.errorString()));
            saida.escreveBytes(bloco);
        }
    } else {
        saida.escreve(formato.cabecalho(0));
        Emissor emissor(*this, saida);
        corpo(emissor);
        linhas = emissor.linhas();
    }

    Estado estado = Estado::Gerado;
    // A file with no body lines is SemDados even if errors were flagged, and does not count as
    // exported.
    if (linhas == 0) {
        estado = Estado::SemDados;
    } else {
        if (arquivo.contaComoExportado)
            exportou_ = true;
        if (errosNoArquivo_)
            estado = Estado::ComErro;
    }
    // Setting maximo to the line count shows the file as complete.
    obs_.progressoArquivo(linhas, linhas);
    obs_.progressoGeral(++arquivosEscritos_, totalArquivos_);
    saida.escreve(formato.rodape(linhas));
    saida.descarrega();
    destino->conclui();

    if (estado == Estado::SemDados)
        obs_.completaStatus(arquivo.nome, estado, 0, {}, {}, {});
    else
        obs_.completaStatus(arquivo.nome, estado, static_cast<int>(saida.linhas()),
                            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                            tamanhoKb(destino->tamanho()), destino->caminho());
    obs_.processaEventos();
    // Cancellation is checked only here, after the file is complete and its status row filled in.
    if (pararPedido())
        throw OperacaoCancelada();
    return estado;
}

bool QuadroGeracao::pararPedido() const
{
    return parar_.load() || PedidoDeParadaExterno().load();
}

ObservadorGeracao::Resultado AnunciaResultado(ObservadorGeracao& obs, bool comErros, bool exportou)
{
    using Resultado = ObservadorGeracao::Resultado;
    // Errors take precedence: a run that exported files but had errors reports ComErro.
    if (comErros) {
        obs.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Resultado..."),
                     QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        return Resultado::ComErro;
    }
    if (exportou) {
        obs.mensagem(Mensageiro::Icone::Informacao, QStringLiteral("Resultado..."),
                     QStringLiteral("Arquivos Gerados Com Sucesso!"));
        return Resultado::Sucesso;
    }
    obs.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Resultado"),
                 QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    return Resultado::NadaExportado;
}

void AnunciaCancelamento(ObservadorGeracao& obs)
{
    obs.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Gerando Arquivo"),
                 QStringLiteral("Operação Cancelada pelo Usuário!"));
}

std::unique_ptr<QLockFile> TravaPastaSaida(const QString& pasta)
{
    // tryLock(0) returns at once; a null result means another holder has the folder, and the lock
    // lasts while the returned object lives.
    auto trava = std::make_unique<QLockFile>(QDir(pasta).filePath(QStringLiteral(".ror-ar-geracao.lock")));
    if (!trava->tryLock(0))
        return nullptr;
    return trava;
}

QString MensagemPastaEmUso()
{
    return QStringLiteral(
        "A pasta de saída está sendo usada por outra geração de arquivos. Aguarde o término dela ou escolha "
        "outra pasta!");
}
