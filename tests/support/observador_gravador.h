#pragma once

#include "siapc/dm_pad.h"
#include "geracao/observador.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

// Records what a generation run shows instead of showing it: messages, status
// rows, pages, focused fields, lines of the error page. Hooks let a test act
// at the points where a window would handle input (to press "Cancelar").
class ObservadorGravador : public ObservadorGeracao {
public:
    struct Msg {
        Icone icone;
        QString titulo;
        QString texto;
    };
    struct Status {
        QString arquivo;
        Estado estado = Estado::Gerando;
        int linhas = 0;
        QString data, tamanho, caminho;
    };

    // Called with the file name when its status row is added.
    std::function<void(const QString& arquivo)> aoAdicionarStatus;
    // Called whenever the run lets the window handle pending input.
    std::function<void()> aoProcessarEventos;

    // "Cancelar" pressed while the file arquivo is being written.
    void cancelaDurante(TdmPAD& pad, const QString& arquivo)
    {
        aoAdicionarStatus = [&pad, arquivo](const QString& a) {
            if (a == arquivo)
                pad.pedeParada();
        };
    }

    void mensagem(Icone icone, const QString& titulo, const QString& texto) override
    {
        mensagens.append({icone, titulo, texto});
    }
    void adicionaStatus(const QString& arquivo) override
    {
        status.append({arquivo, Estado::Gerando, 0, {}, {}, {}});
        if (aoAdicionarStatus)
            aoAdicionarStatus(arquivo);
    }
    void completaStatus(const QString& arquivo, Estado estado, int linhas, const QString& data,
                        const QString& tamanho, const QString& caminho) override
    {
        // The row completed is always the one added last.
        if (status.isEmpty() || status.last().arquivo != arquivo) {
            statusForaDeOrdem = true;
            return;
        }
        status.last() = {arquivo, estado, linhas, data, tamanho, caminho};
    }
    void processaEventos() override
    {
        if (aoProcessarEventos)
            aoProcessarEventos();
    }
    void entradaRecusada(CampoEntrada campo, const QString& texto) override
    {
        focos.append(campo);
        ObservadorGeracao::entradaRecusada(campo, texto);
    }
    void caminhoNormalizado(CampoEntrada campo, const QString& texto) override { caminhos[campo] = texto; }
    void adicionaLinhaErros(const QString& linha) override { linhasErros.append(linha); }
    void inicioGeracao() override
    {
        status.clear();
        executando = true;
    }
    void fimGeracao(Resultado r) override
    {
        executando = false;
        resultado = r;
    }

    // File names of the status rows, in order.
    QStringList arquivos() const
    {
        QStringList r;
        for (const Status& s : status)
            r << s.arquivo;
        return r;
    }
    QStringList textosMensagens() const
    {
        QStringList r;
        for (const Msg& m : mensagens)
            r << m.titulo + QStringLiteral(": ") + m.texto;
        return r;
    }

    QList<Msg> mensagens;
    QList<Status> status;
    bool statusForaDeOrdem = false;
    QList<CampoEntrada> focos;  // the inputs the preparation refused
    QMap<CampoEntrada, QString> caminhos;
    QStringList linhasErros;
    bool executando = false;
    Resultado resultado = Resultado::Interrompido;
};
