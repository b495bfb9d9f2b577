#pragma once

#include "db/conjunto_cache.h"
#include "maintenance/modelo_conjunto.h"
#include "maintenance/relatorio_relacionamento.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class GradeEdicao;
class Mensageiro;
class QCheckBox;
class QListWidget;
class QPushButton;
class Tdm;

// What tells the three budget-unit relationship windows apart.
struct DefinicaoRelacionamento {
    QString nome;         // object name of the window
    QString legenda;      // caption
    QString sqlInicio;    // the grid query before the filter
    QString sqlFim;       // and after it
    QString filtroLimpo;  // with "only the unfilled rows" clear
    QString filtroMarcado;
    QStringList chave;    // fields that identify a row
    QString campoCodigo;  // the one editable field, the court's code
    QList<ModeloConjunto::Coluna> colunas;
    QString tituloRelatorio;
    QList<RelatorioRelacionamento::Coluna> colunasRelatorio;
    // One line of the listing from the grid row.
    std::function<QStringList(const ModeloConjunto& modelo, int linha)> linhaRelatorio;
    // How a message names a row (read from the dataset's current row).
    std::function<QString(const ConjuntoCache& cds)> descreveLinha;
};

// A modal window that maps the suite's records to the court's budget-unit
// codes: a grid over the table with one editable column, a check box that
// shows only the rows still unmapped, OK (save), Voltar (close, discarding
// what was not saved) and Imprimir (listing). Saving is all or nothing: when
// the database refuses a row nothing is written, every edit stays in the
// grid and the refused rows are named and marked, to be corrected.
class JanelaRelacionamento : public QDialog {
    Q_OBJECT
public:
    JanelaRelacionamento(Tdm& dm, Mensageiro& mensageiro, DefinicaoRelacionamento definicao,
                         QWidget* pai = nullptr);
    ~JanelaRelacionamento() override;

    // How a Yes/No question is asked (No is the default); a message box
    // unless replaced, tests answer in the user's place.
    using Pergunta = std::function<bool(const QString& titulo, const QString& texto)>;
    void setPergunta(Pergunta pergunta) { pergunta_ = std::move(pergunta); }
    // How the listing's preview is shown: exec() unless replaced.
    using AbreDialogo = std::function<int(QDialog& dialogo)>;
    void setAbreDialogo(AbreDialogo abre) { abreDialogo_ = std::move(abre); }

    ConjuntoCache& CdsGrid() { return cdsGrid_; }
    GradeEdicao& grade() const { return *grade_; }
    ModeloConjunto& modelo() const { return *modelo_; }
    QListWidget& legendaLista() const { return *legenda_; }
    // The listing of the grid as it stands.
    RelatorioRelacionamento relatorio();

protected:
    void showEvent(QShowEvent* evento) override;

    // The side legend; by default one line per budget unit.
    virtual void preencheLegenda(QListWidget& lista);
    // Called before the grid's dataset is reopened.
    virtual void antesDeCarregar() {}
    // A value typed in the code column: false refuses it.
    virtual bool validaCodigo(int linha, const QVariant& novo);
    // A value now in the code column.
    virtual void codigoAlterado(int linha, const QVariant& anterior);

    // Reloads the grid with the current filter, keeping the unsaved edits;
    // when some of them would not be shown, asks before dropping them
    // (perguntar) or drops them. descartar forgets some edits first.
    bool carregaGrade(
        bool perguntar,
        const std::function<bool(const std::function<QVariant(const QString&)>&)>& descartar = {});
    bool pergunta(const QString& titulo, const QString& texto);
    // Runs acao, presenting what it throws as the program presents errors.
    void protegido(const std::function<void()>& acao);

    Tdm& dm_;
    Mensageiro& mensageiro_;

private:
    void FormShow();
    void CheckVaziosClick();
    void btnOKClick();
    void btnImprimirClick();
    QString sqlGrade() const;

    DefinicaoRelacionamento def_;
    ConjuntoCache cdsGrid_;
    ModeloConjunto* modelo_;
    GradeEdicao* grade_;
    QCheckBox* checkVazios_;
    QListWidget* legenda_;
    QString filtro_;
    bool mostrada_ = false;
    struct Recusa {
        QString linha;
        QString erro;
    };
    QList<Recusa> recusas_;
    Pergunta pergunta_;
    AbreDialogo abreDialogo_;
};

// The message that follows a refused save: inicio, the rows refused, and
// that the edits are kept to be corrected and saved again with botao.
QString TextoRecusa(const QString& inicio, const QStringList& linhas, const QString& botao);
