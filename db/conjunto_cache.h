#pragma once

#include "db/campo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class Conexao;

struct DefinicaoCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;  // text: characters; other kinds: bytes
};

// Which original values identify a row when edits are written back.
enum class ModoAtualizacao { SoChave, TodosValores };

// Cached result set with edits: the whole result in memory, searched,
// ordered, filtered and edited there, then written back to its table with
// aplicaAtualizacoes(). It can also be built from field definitions alone,
// as a plain in-memory table.
class ConjuntoCache {
public:
    enum class Estado { Inativo, Navegando, Editando, Inserindo };

    explicit ConjuntoCache(Conexao* conexao = nullptr, QString nome = QStringLiteral("cdsAux"));
    ~ConjuntoCache();
    ConjuntoCache(const ConjuntoCache&) = delete;
    ConjuntoCache& operator=(const ConjuntoCache&) = delete;

    // Source.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void setParametros(QVariantList parametros) { parametros_ = std::move(parametros); }
    void abre();
    void abre(const QString& sql, QVariantList parametros = {});
    void fecha();
    bool ativo() const { return estado_ != Estado::Inativo; }
    void atualiza();  // reads the rows again; stays on the same key when it can

    // In-memory table.
    void defineCampos(std::vector<DefinicaoCampo> campos);
    void criaConjunto();
    void esvazia();

    // Structure.
    const QString& nome() const { return nome_; }
    int quantidadeCampos() const { return static_cast<int>(campos_.size()); }
    const DefinicaoCampo& definicao(int i) const { return campos_[static_cast<size_t>(i)]; }
    int indice(QStringView nome) const;  // -1 when absent; case-insensitive

    // Navigation over the visible rows (filtered, in index order).
    int quantidade() const { return static_cast<int>(visao_.size()); }
    bool vazio() const { return visao_.empty(); }
    int posicao() const { return atual_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void primeiro();
    void proximo();
    void anterior();
    void ultimo();
    void vaiPara(int posicao);

    // Values of the current row (of the edit buffer while editing).
    QVariant valor(QStringView campo) const;
    QVariant valor(int i) const;
    QVariant valorNaLinha(int posicao, int campo) const;          // any visible row, without moving
    QVariant valorOriginalNaLinha(int posicao, int campo) const;  // as read; null for a new row
    QVariant valorOriginal(QStringView campo) const;
    void setValor(QStringView campo, const QVariant& v);
    bool nulo(QStringView campo) const;
    QString texto(QStringView campo) const;
    qint64 inteiro(QStringView campo) const;
    double flutuante(QStringView campo) const;
    Decimal decimal(QStringView campo) const;
    QDate data(QStringView campo) const;

    // Editing.
    Estado estado() const { return estado_; }
    void insere();
    void edita();
    void grava();  // post
    void cancela();
    void exclui();

    // Searching and ordering.
    bool localiza(const QStringList& campos, const QVariantList& valores, bool semCaixa = true,
                  bool parcial = false);
    void setCamposIndice(const QString& camposSeparadosPorPontoEVirgula, bool decrescente = false);
    QString camposIndice() const { return indiceCampos_.join(QLatin1Char(';')); }
    bool achaChave(const QVariantList& valores);
    // The filter reads the row it decides on through valor()/texto().
    void setFiltro(std::function<bool(const ConjuntoCache&)> filtro);

    // What a visible row holds that the table does not have yet.
    enum class Pendencia { Nenhuma, Alterada, Nova };
    Pendencia pendenciaNaLinha(int posicao) const;
    // The database's text for a visible row that the last write-back refused;
    // empty once the row is written or its changes are cancelled.
    QString erroNaLinha(int posicao) const;

    // Writing back.
    void setTabela(const QString& tabela) { tabela_ = tabela; }
    void setCamposChave(const QStringList& campos) { chave_ = campos; }
    void setModoAtualizacao(ModoAtualizacao modo) { modo_ = modo; }
    int alteracoesPendentes() const;
    // Writes every pending change. maxErros: -1 no limit, 0 stop at the
    // first error; past the limit nothing is kept. Answers how many rows failed;
    // each failure is reported to the reconcile handler and stays pending.
    // While the handler runs, valor() and texto() read the refused row.
    // Inside a transaction the dataset did not start itself, the rows written
    // stay pending until the caller says how that transaction ended
    // (confirmaAplicados after a commit, descartaAplicados after a rollback).
    int aplicaAtualizacoes(int maxErros);
    void setAoErroReconciliacao(std::function<void(const QString& erro)> f) { aoErro_ = std::move(f); }
    void confirmaAplicados();
    void descartaAplicados();
    void cancelaAtualizacoes();

private:
    struct Registro;
    struct ColunaTabela;
    const QVariant& lido(int i) const;
    int indiceObrigatorio(QStringView campo) const;
    void exigeAtivo() const;
    void reconstroiVisao(const Registro* manter = nullptr);
    void posiciona(int p);
    QVariant converte(const QVariant& v, int campo) const;
    bool aplicaUm(Registro& r, bool exclusao, const std::vector<ColunaTabela>& colunas,
                  const QStringList& chave);
    std::vector<ColunaTabela> colunasDaTabela(QStringList& chave);

    Conexao* conexao_;
    QString nome_;
    QString sql_;
    QVariantList parametros_;
    std::vector<DefinicaoCampo> campos_;
    std::vector<std::unique_ptr<Registro>> registros_;
    std::vector<std::unique_ptr<Registro>> excluidos_;
    std::vector<Registro*> visao_;
    std::unique_ptr<Registro> buffer_;
    int atual_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    Estado estado_ = Estado::Inativo;
    QStringList indiceCampos_;
    bool indiceDecrescente_ = false;
    std::function<bool(const ConjuntoCache&)> filtro_;
    mutable const Registro* avaliando_ = nullptr;  // row the filter is looking at
    QString tabela_;
    QStringList chave_;
    ModoAtualizacao modo_ = ModoAtualizacao::SoChave;
    std::function<void(const QString&)> aoErro_;
    std::vector<Registro*> aplicadosSemConfirmar_;  // written in the caller's transaction
};

// Orders two values of the same kind: null first, text by code point (or
// ignoring case), numbers by value, dates by date.
int ComparaValores(const QVariant& a, const QVariant& b, bool semCaixa = false);
