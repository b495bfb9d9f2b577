#pragma once

#include "geracao/observador.h"
#include "verificacao/verificacao.h"

#include <QWidget>
#include <functional>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The "Verificação" page of the generation windows: the check of the folder
// a run has just written, its findings, what was not compared and the totals,
// with the printed report and the totals as CSV.
class PaginaVerificacao : public QWidget {
    Q_OBJECT
public:
    explicit PaginaVerificacao(QWidget* pai = nullptr);

    // How the report preview is shown (exec() unless replaced; tests answer in
    // the user's place) and where the CSV goes (suggested path in, chosen path
    // or empty out).
    using AbreDialogo = std::function<int(QDialog& dialogo)>;
    void setAbreDialogo(AbreDialogo abre) { abreDialogo_ = std::move(abre); }
    using EscolheArquivo = std::function<QString(const QString& sugestao)>;
    void setEscolheArquivo(EscolheArquivo escolhe) { escolheArquivo_ = std::move(escolhe); }

    // Checks pasta (progress through the callback) and shows the result: the
    // errors, then the warnings apart. Answers whether something was found
    // (an error or a warning: the page is worth a look).
    bool verifica(const QString& pasta, Sistema sistema, const ProgressoVerificacao& progresso = {});
    // At the end of a run that ended in resultado: when it wrote files with
    // data (success or logged errors), checks pasta with each file's name in
    // status and the count of files done in barra, repainted without taking
    // user input, and puts status's text back; otherwise clears the page.
    // Answers as verifica does.
    bool verificaAoFim(ObservadorGeracao::Resultado resultado, const QString& pasta, Sistema sistema,
                       QLabel* status, QProgressBar* barra);
    void limpa();
    // A check is shown (the page is worth its tab).
    bool temVerificacao() const { return !pasta_.isEmpty(); }

    const ResultadoVerificacao& resultado() const { return resultado_; }
    // The files checked, and "Nenhum problema encontrado." or how many
    // problems (errors) were found, with the warnings counted apart.
    QString resumo() const;

private:
    void mostra();
    void imprime();
    void salvaCsv();

    ResultadoVerificacao resultado_;
    QString pasta_;
    QString quando_;
    AbreDialogo abreDialogo_;
    EscolheArquivo escolheArquivo_;
    QLabel* lblResumo_ = nullptr;
    QPlainTextEdit* memoAchados_ = nullptr;
    QTreeWidget* lstTotais_ = nullptr;
    QPushButton* btnImprimir_ = nullptr;
    QPushButton* btnCsv_ = nullptr;
};
