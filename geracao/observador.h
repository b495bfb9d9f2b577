#pragma once

#include "base/mensageiro.h"

#include <QString>

// What a generation run (SIAPC or LICITACON) tells the one who started it:
// the window, the command line or a test. It reports what happened; what to
// do with it (which tab to show, which field to focus, which buttons to
// enable) is the window's business. Everything here is called on the thread
// that runs the generation.
class ObservadorGeracao : public Mensageiro {
public:
    // File states of the status list.
    enum class Estado { ComErro = 0, Gerado = 1, Gerando = 2, SemDados = 3 };
    // The inputs a preparation checks.
    enum class CampoEntrada { Nenhum, Itens, Bimestre, Periodo, Entidade, Grupo, Caminho, CaminhoAnt };
    // How a run ended.
    enum class Resultado { Sucesso, ComErro, NadaExportado, Interrompido };

    // Status list: a new row for a file being written ...
    virtual void adicionaStatus(const QString& arquivo) = 0;
    // ... and its final state. linhas/data/tamanho/caminho are meaningful for
    // Gerado and ComErro; a file with no line at all is shown as SemDados.
    virtual void completaStatus(const QString& arquivo, Estado estado, int linhas, const QString& data,
                                const QString& tamanho, const QString& caminho) = 0;

    virtual void textoStatus(const QString& texto) { (void)texto; }
    // Rows written in the current file; maximo 0 = unknown.
    virtual void progressoArquivo(qint64 posicao, qint64 maximo) { (void)posicao, (void)maximo; }
    virtual void progressoGeral(int posicao, int maximo) { (void)posicao, (void)maximo; }

    // Lets the window handle pending input (this is where "Cancelar" is seen).
    virtual void processaEventos() {}

    // The preparation refused an input: campo is the one at fault. By default
    // the text is shown as the "Atenção" box it is.
    virtual void entradaRecusada(CampoEntrada campo, const QString& texto)
    {
        (void)campo;
        mensagem(Icone::Informacao, QStringLiteral("Atenção"), texto);
    }
    // The preparation normalised a folder (a final separator added).
    virtual void caminhoNormalizado(CampoEntrada campo, const QString& texto) { (void)campo, (void)texto; }
    // The data pre-check found a problem: one line of the error page.
    virtual void adicionaLinhaErros(const QString& linha) { (void)linha; }

    // A run starts (the status list is to be emptied) and ends.
    virtual void inicioGeracao() {}
    virtual void fimGeracao(Resultado resultado) { (void)resultado; }
};
