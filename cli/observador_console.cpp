#include "cli/observador_console.h"

namespace {

QString umaLinha(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

const char* nomeEstado(ObservadorGeracao::Estado e)
{
    switch (e) {
        case ObservadorGeracao::Estado::ComErro:
            return "Dados incorretos no arquivo";
        case ObservadorGeracao::Estado::Gerado:
            return "Gerado com Sucesso";
        case ObservadorGeracao::Estado::Gerando:
            return "Sendo Preenchido";
        case ObservadorGeracao::Estado::SemDados:
            return "Nenhuma Informação Encontrada";
    }
    return "";
}

}  // namespace

void ObservadorConsole::mensagem(Icone, const QString& titulo, const QString& texto)
{
    out_ << umaLinha(titulo) << ": " << umaLinha(texto) << Qt::endl;
}

void ObservadorConsole::adicionaStatus(const QString&) {}

void ObservadorConsole::completaStatus(const QString& arquivo, Estado estado, int linhas, const QString&,
                                       const QString& tamanho, const QString&)
{
    out_ << arquivo << ": " << QString::fromUtf8(nomeEstado(estado));
    if (estado != Estado::SemDados)
        out_ << ", " << linhas << " linhas, " << tamanho;
    out_ << Qt::endl;
}

void ObservadorConsole::adicionaLinhaErros(const QString& linha)
{
    if (!linha.isEmpty())
        out_ << linha << Qt::endl;
}
