#pragma once

#include "db/consulta.h"
#include "geracao/quadro.h"

#include <QString>
#include <functional>

class Conexao;
class LogErros;
struct ContextoLicitacon;
struct ItemLicitacon;

// A field's text as it may stand in a pipe-delimited line: a "|", CR or LF
// inside it would shift every later field of the line or split the line, and
// the court would refuse the file; each becomes a blank.
QString CampoLC(const QString& texto);

// One line under construction: each field followed by "|" (an empty field is
// a lone "|"), except the one a layout closes without it (ultimo).
class LinhaLC {
public:
    LinhaLC& operator<<(const QString& campo)
    {
        texto_ += CampoLC(campo);
        texto_ += QLatin1Char('|');
        return *this;
    }
    LinhaLC& operator<<(QLatin1StringView campo)  // program constants: no "|" inside
    {
        texto_ += campo;
        texto_ += QLatin1Char('|');
        return *this;
    }
    LinhaLC& operator<<(const char* campo) { return *this << QLatin1StringView(campo); }
    // n empty fields.
    LinhaLC& vazios(int n)
    {
        texto_.append(QString(n, QLatin1Char('|')));
        return *this;
    }
    // The last field of a layout that ends without a separator.
    LinhaLC& ultimo(const QString& campo)
    {
        texto_ += CampoLC(campo);
        return *this;
    }
    const QString& texto() const { return texto_; }
    void limpa() { texto_.resize(0); }  // keeps the capacity for the next row

private:
    QString texto_;
};

// The LICITACON frame: one header line stating how many lines the file holds
// (its own included), then the detail lines; nothing after them.
class FormatoLicitacon : public FormatoArquivo {
public:
    explicit FormatoLicitacon(const ContextoLicitacon& contexto) : contexto_(contexto) {}
    bool cabecalhoContaLinhas() const override { return true; }
    QString cabecalho(qint64 linhas) const override;
    QString rodape(qint64) const override { return {}; }

private:
    const ContextoLicitacon& contexto_;
};

// What a LICITACON writer is handed for its file: the frame, the database and
// the error log. The file name, caption and log label come from its item.
class EscritaLC {
public:
    using FazLinha = std::function<void(const Consulta& row, LinhaLC& linha)>;

    EscritaLC(const ItemLicitacon& item, const ContextoLicitacon& contexto, QuadroGeracao& quadro,
              LogErros& log, Conexao& conexao);

    // One line per row of the statement.
    void escreve(const QString& sql, const FazLinha& linha);
    // For files whose lines do not come from one statement.
    void escreveCom(const std::function<void(Emissor&)>& corpo);

    // A record with bad data: one row of the error log under this file's
    // label (the first for the key), the file ends as "written with errors"
    // and the run "Com Erro". The record is written all the same.
    void RegistraErroLC(const QString& codigo, const QString& chave, const QString& erro,
                        const QString& solucao);

    Conexao& conexao() { return conexao_; }
    Mensageiro& mensageiro() { return quadro_.observador(); }
    const ItemLicitacon& item() const { return item_; }

private:
    const ItemLicitacon& item_;
    const ContextoLicitacon& contexto_;
    QuadroGeracao& quadro_;
    LogErros& log_;
    Conexao& conexao_;
};
