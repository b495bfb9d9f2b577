#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>

// One detail line under construction: fields appended in layout order.
class LinhaPAD {
public:
    LinhaPAD& operator<<(const QString& campo)
    {
        texto_ += campo;
        return *this;
    }
    LinhaPAD& operator<<(QLatin1StringView campo)
    {
        texto_ += campo;
        return *this;
    }
    const QString& texto() const { return texto_; }
    void limpa() { texto_.resize(0); }  // keeps the capacity for the next row

private:
    QString texto_;
};

// A text file written in Windows-1252 through a buffer into a temporary file
// beside its final name; conclui() moves it into place. A run that fails
// half-way therefore never leaves a truncated file under the final name.
// A character Windows-1252 cannot hold is written as "?".
class SaidaTexto {
public:
    explicit SaidaTexto(const QString& caminho);  // ErroArquivo when it cannot be created
    ~SaidaTexto();
    SaidaTexto(const SaidaTexto&) = delete;
    SaidaTexto& operator=(const SaidaTexto&) = delete;

    void escreve(const QString& texto);
    void conclui();                            // ErroArquivo when it cannot be written or moved
    qint64 linhas() const { return linhas_; }  // line breaks written, plus a last unterminated line
    const QString& caminho() const { return caminho_; }

private:
    void descarrega();

    QString caminho_;
    QSaveFile arquivo_;
    QStringEncoder encoder_;
    QByteArray buffer_;
    qint64 quebras_ = 0;
    qint64 linhas_ = 0;
    bool ultimoSemQuebra_ = false;
};
