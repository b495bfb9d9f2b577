#pragma once

#include "geracao/observador.h"

#include <QTextStream>

// Prints what a window would show: every message box as one line
// "Caption: text", every finished status row, the pre-check's error lines.
class ObservadorConsole : public ObservadorGeracao {
public:
    explicit ObservadorConsole(QTextStream& saida) : out_(saida) {}

    void mensagem(Icone icone, const QString& titulo, const QString& texto) override;
    void adicionaStatus(const QString& arquivo) override;
    void completaStatus(const QString& arquivo, Estado estado, int linhas, const QString& data,
                        const QString& tamanho, const QString& caminho) override;
    void adicionaLinhaErros(const QString& linha) override;

private:
    QTextStream& out_;
};
