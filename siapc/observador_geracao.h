#pragma once

#include "app/mensageiro.h"

#include <QString>

// What a generation run tells the one who started it: the window, the
// command line or a test. Everything here is called on the thread that runs
// the generation.
class ObservadorGeracao : public Mensageiro {
public:
    // File states of the status list.
    enum class Estado { ComErro = 0, Gerado = 1, Gerando = 2, SemDados = 3 };
    enum class Pagina { GeracaoArquivos, ArquivosGerar, Erros };
    enum class CampoEntrada { Bimestre, Entidade, Grupo, Caminho, CaminhoAnt };

    // Status list: a new row for a file being written ...
    virtual void adicionaStatus(const QString& arquivo) = 0;
    // ... and its final state. linhas/tamanhoKb/caminho are meaningful for
    // Gerado and ComErro; a file with no line at all is shown as SemDados.
    virtual void completaStatus(const QString& arquivo, Estado estado, int linhas, const QString& data,
                                const QString& tamanho, const QString& caminho) = 0;
    virtual void limpaStatus() {}

    virtual void textoStatus(const QString& texto) { (void)texto; }
    // Rows written in the current file; maximo 0 = unknown.
    virtual void progressoArquivo(qint64 posicao, qint64 maximo) { (void)posicao, (void)maximo; }
    virtual void progressoGeral(int posicao, int maximo) { (void)posicao, (void)maximo; }

    // Lets the window handle pending input (this is where "Cancelar" is seen).
    virtual void processaEventos() {}

    // Input handling of the preparation.
    virtual void mostraPagina(Pagina pagina) { (void)pagina; }
    virtual void focaCampo(CampoEntrada campo) { (void)campo; }
    virtual void escreveCaminho(CampoEntrada campo, const QString& texto) { (void)campo, (void)texto; }
    virtual void adicionaLinhaErros(const QString& linha) { (void)linha; }

    // Buttons around a run.
    virtual void emExecucao(bool executando) { (void)executando; }
    virtual void mostraImprimirErros(bool visivel) { (void)visivel; }
};
