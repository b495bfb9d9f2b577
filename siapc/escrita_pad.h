#pragma once

#include "db/consulta.h"
#include "geracao/quadro.h"

#include <QString>
#include <functional>

class Conexao;
class LogErros;
struct ContextoSiapc;
struct ItemSiapc;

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

// The PAD frame: a 118-character header (CNPJ, 1 January, the period's end
// twice, entity name) and the trailer "FINALIZADOR" + count, with no line
// break after it. The journal and the files sent with it (comRemessa) carry
// the remittance number at the end of the header, 130 characters in all.
class FormatoPAD : public FormatoArquivo {
public:
    explicit FormatoPAD(const ContextoSiapc& contexto, bool comRemessa = false)
        : contexto_(contexto), comRemessa_(comRemessa)
    {
    }
    QString cabecalho(qint64 linhas) const override;
    QString rodape(qint64 linhas) const override;

private:
    const ContextoSiapc& contexto_;
    bool comRemessa_;
};

// What a SIAPC writer is handed for its file: the frame, the database and the
// error log. The file name and caption come from the writer's item.
class EscritaPAD {
public:
    using FazLinha = std::function<void(const Consulta& row, LinhaPAD& linha)>;

    EscritaPAD(const ItemSiapc& item, const ContextoSiapc& contexto, QuadroGeracao& quadro, LogErros& log,
               Conexao& conexao);

    // One detail line per row of the statement.
    void escreve(const QString& sql, const FazLinha& linha);
    // For files whose lines do not come from one statement.
    void escreveCom(const std::function<void(Emissor&)>& corpo);
    // Inside escreveCom: one detail line per row of the statement.
    void escreveLinhas(Emissor& emissor, const QString& sql, const FazLinha& linha);

    // A record with bad data: one row of the error log (the first for the
    // record), the file ends as "written with errors" and the run "Com Erro".
    void RegistraErro(const QString& codigo, const QString& solucao, const QString& erro, const QString& id,
                      const QString& tipo);

    Conexao& conexao() { return conexao_; }
    Mensageiro& mensageiro() { return quadro_.observador(); }
    const ItemSiapc& item() const { return item_; }

private:
    const ItemSiapc& item_;
    const ContextoSiapc& contexto_;
    QuadroGeracao& quadro_;
    LogErros& log_;
    Conexao& conexao_;
};
