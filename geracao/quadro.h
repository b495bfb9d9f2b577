#pragma once

#include "geracao/observador.h"
#include "geracao/saida_texto.h"

#include <QLockFile>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// One output file as the frame sees it.
struct DescricaoArquivo {
    QString nome;                    // file name in the output folder, exact letter case
    QString legenda;                 // status caption shown while it is written
    bool contaComoExportado = true;  // a file with data makes the run "exported"
};

// The line format of a file kind: the header before the detail lines and the
// trailer after them. A header that states the count (LICITACON) makes the
// frame hold the detail lines aside until the count is known.
class FormatoArquivo {
public:
    virtual ~FormatoArquivo() = default;
    virtual bool cabecalhoContaLinhas() const { return false; }
    // With its line break. linhas = detail lines (0 unless cabecalhoContaLinhas).
    virtual QString cabecalho(qint64 linhas) const = 0;
    // Written after the last detail line, as it is (no line break is added).
    virtual QString rodape(qint64 linhas) const = 0;
};

class QuadroGeracao;

// Hands the detail lines of the file being written to the frame.
class Emissor {
public:
    void escreve(const QString& linha);  // appends CR LF
    qint64 linhas() const { return linhas_; }

private:
    friend class QuadroGeracao;
    Emissor(QuadroGeracao& quadro, SaidaTexto& saida) : quadro_(quadro), saida_(saida) {}
    QuadroGeracao& quadro_;
    SaidaTexto& saida_;
    qint64 linhas_ = 0;
    qint64 proximaVerificacao_ = 1024;
};

// The steps every generated file goes through, written once: a status row,
// the file replaced atomically, header, one line per record, trailer, the
// final state (written, no data, written with logged errors), throttled
// progress, and the stop test when the file is complete.
class QuadroGeracao {
public:
    using Estado = ObservadorGeracao::Estado;
    using AbreDestino = std::function<std::unique_ptr<Destino>(const QString& nome)>;

    QuadroGeracao(ObservadorGeracao& obs, const std::atomic_bool& parar);

    // Where files go: the output folder (ending with a separator) by default;
    // tests may write into memory instead.
    void definePasta(const QString& pasta);
    void setAbreDestino(AbreDestino abre) { abreDestino_ = std::move(abre); }

    // A new run of totalArquivos files (the overall bar's maximum).
    void inicia(int totalArquivos);

    // Writes one file; answers its final state. OperacaoCancelada when the
    // stop was asked for by the time the file is complete.
    Estado escreve(const DescricaoArquivo& arquivo, const FormatoArquivo& formato,
                   const std::function<void(Emissor&)>& corpo);

    // A check failed for a record of the file being written.
    void marcaErroNoArquivo() { errosNoArquivo_ = true; }
    // Some file of the run had data (ARQUIVOEXPORTAR).
    bool algumExportado() const { return exportou_; }
    int arquivosEscritos() const { return arquivosEscritos_; }
    ObservadorGeracao& observador() { return obs_; }
    bool pararPedido() const;

private:
    friend class Emissor;
    void progresso(qint64 linhas);
    std::unique_ptr<Destino> abre(const QString& nome);

    ObservadorGeracao& obs_;
    const std::atomic_bool& parar_;
    QString pasta_;
    AbreDestino abreDestino_;
    int totalArquivos_ = 0;
    int arquivosEscritos_ = 0;
    bool exportou_ = false;
    bool errosNoArquivo_ = false;
    qint64 ultimoProgresso_ = 0;
};

// The message that ends a run whose files were all written (with logged
// errors, with data, or with nothing to export), and the outcome it tells.
ObservadorGeracao::Resultado AnunciaResultado(ObservadorGeracao& obs, bool comErros, bool exportou);
// The message of a run stopped by "Cancelar" (or a writer that gave up).
void AnunciaCancelamento(ObservadorGeracao& obs);

// An exclusive claim on an output folder for the length of a run: a second
// run into the same folder (another window, another process) is refused
// instead of leaving a folder that mixes two runs. nullptr when another run
// holds it; a claim left by a process that died is taken over.
std::unique_ptr<QLockFile> TravaPastaSaida(const QString& pasta);
// What the user is told when the folder is taken.
QString MensagemPastaEmUso();
