#pragma once

#include "format/decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

struct LayoutArquivo;

// A delivered file read line by line as it is on disk (Windows-1252 bytes).
class LeitorLinhas {
public:
    explicit LeitorLinhas(const QString& caminho);
    bool abriu() const { return abriu_; }
    QString erro() const;
    // The next line without its terminator; false at the end of the file (or
    // on a read error: erro() then tells it). Only LF ends a line: a CR not
    // followed by LF stays in the line, for the caller to report.
    bool proxima(QByteArray& linha);
    // The same without a copy: linha points into the reader's buffer and is
    // valid until the next call.
    bool proxima(QByteArrayView& linha);
    qint64 numero() const { return numero_; }  // of the line just read, from 1
    // The line just read ended with CR LF. The last line of a file may end
    // without a break (the SIAPC trailer does): semFim() tells that case.
    bool crlf() const { return crlf_; }
    bool semFim() const { return semFim_; }

private:
    void enche();

    QFile arquivo_;
    QByteArray buffer_;  // read in large blocks; the lines are cut from it
    qsizetype pos_ = 0;  // start of the next line in buffer_
    bool fimArquivo_ = false;
    bool falhou_ = false;
    bool abriu_ = false;
    qint64 numero_ = 0;
    bool crlf_ = false;
    bool semFim_ = false;
};

// How much a finding weighs. An error is a file the court cannot read as laid
// out (width, digits, dates, header and trailer, counts, encoding, line
// breaks, a file that cannot be read): it makes a run end "with errors". A
// warning is worth a look but can come from sound data (a control character
// kept in a text, a reference across files that a carried-over commitment or
// another column explains, totals that do not reconcile): it is shown apart
// and changes no exit status.
enum class Nivel { Erro, Aviso };

// The level of a kind of finding; a kind not classified is an error.
Nivel NivelDoTipo(QLatin1StringView tipo);

// The findings of a check: "file:line: what is wrong", at most `limite` of
// each kind listed, the rest counted; each kind is an error or a warning
// (NivelDoTipo).
class Achados {
public:
    explicit Achados(int limitePorTipo = 20) : limite_(limitePorTipo) {}
    // tipo groups findings for the limit ("largura", "digitos", "chave_liquidac").
    // linha 0: the finding is about the whole file.
    // A finding over its kind's limit is only counted: its text is not used.
    void registra(const char* tipo, const QString& arquivo, qint64 linha, const QString& texto);
    // Whether the next finding of that kind would still be listed (a caller
    // spares building texts nobody reads).
    bool listaria(const char* tipo) const;
    bool vazio() const { return total_ == 0; }  // neither errors nor warnings
    bool temErros() const { return total(Nivel::Erro) > 0; }
    qint64 total() const { return total_; }
    qint64 total(const char* tipo) const;  // of one kind
    qint64 total(Nivel nivel) const;
    // The listed lines, in the order found, then one "tipo: N more" line per kind over its limit.
    QStringList linhas() const;
    // The same for the findings of one level.
    QStringList linhas(Nivel nivel) const;

private:
    struct Tipo {
        QString nome;
        Nivel nivel;
        qint64 n;
    };
    struct Listado {
        Nivel nivel;
        QString texto;
    };
    QStringList linhas(const Nivel* nivel) const;

    int limite_;
    qint64 total_ = 0;
    std::vector<Listado> listados_;
    std::vector<Tipo> porTipo_;  // in the order first found
};

// The sum of one amount field of one file, for the entity its header names.
struct TotalCampo {
    QString arquivo;    // file name
    QString entidade;   // the header's CNPJ and name
    QString campo;      // the layout's field name
    Decimal soma;       // signed, in the field's unit (scale 2)
    qint64 linhas = 0;  // detail lines summed
};

struct ResultadoVerificacao {
    Achados achados;
    std::vector<TotalCampo> totais;
    QStringList arquivos;     // the files checked, in item order
    QStringList observacoes;  // what was not compared, and why
};

enum class Sistema { Siapc, Licitacon };

// Progress: the file being checked and how many of the total are done.
using ProgressoVerificacao = std::function<void(const QString& arquivo, int feitos, int total)>;

// Checks the files of one delivery in pasta: each file present that has a
// layout against it, then the files against each other. auxiliar (SIAPC,
// may be empty) is a folder with an earlier bimester's files of the same year.
ResultadoVerificacao VerificaPasta(const QString& pasta, Sistema sistema, const QString& auxiliar = {},
                                   const ProgressoVerificacao& progresso = {});

// One file against its layout; adds its findings and totals to r.
void VerificaArquivo(const QString& caminho, const LayoutArquivo& layout, Sistema sistema,
                     ResultadoVerificacao& r);

// An amount as findings, totals and the report show it: 1.234.567,89, a
// minus sign in front.
QString Reais(qint64 centavos);
QString ValorVerificacao(const Decimal& valor);

// The totals as CSV (";"-separated, decimal comma, UTF-8 with a header row).
QByteArray TotaisCsv(const ResultadoVerificacao& r);
