#pragma once

#include <QString>

#include <memory>

// An INI file read and written the way Windows programs of the suite do it:
// section and key names match whatever their case, values are kept raw
// (backslashes and all), and the file on disk is Windows-1252 text with
// CR LF line ends. A file that is missing, unreadable or empty reads as an
// INI with no entries.
class ArquivoIni {
public:
    explicit ArquivoIni(const QString& caminho);
    ~ArquivoIni();
    ArquivoIni(ArquivoIni&&) noexcept;
    ArquivoIni& operator=(ArquivoIni&&) noexcept;
    ArquivoIni(const ArquivoIni&) = delete;
    ArquivoIni& operator=(const ArquivoIni&) = delete;

    const QString& caminho() const { return caminho_; }

    // The value of the key without the blanks around it, or without the double
    // quotes around it; padrao only when the key is absent (a key written with
    // nothing after "=" reads as an empty text).
    QString le(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    // The value as a decimal integer; padrao when absent or not a number.
    int leInteiro(const QString& secao, const QString& chave, int padrao) const;

    void grava(const QString& secao, const QString& chave, const QString& valor);
    // Writes every entry back to caminho(), creating the file (not its folder).
    bool salva() const;

    // The path of the file called nome in pasta whatever the case of its name,
    // as Windows would open it: the exact name when it exists, else a name
    // equal to it ignoring case (the lowest in code-point order when there are
    // several), else pasta + nome.
    static QString localiza(const QString& pasta, const QString& nome);

private:
    struct Dados;
    QString caminho_;
    std::unique_ptr<Dados> dados_;
};
