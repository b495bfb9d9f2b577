#pragma once

#include "geracao/observador.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>

class Mensageiro;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class PaginaVerificacao;
class TdmPAD;
class Tdm;
class TFrmPrincipalRS;
struct EntradaGeracao;

// The SIAPC generation window: bimester and period, entity or group of
// entities, folders and files to write; it starts a run of the SIAPC module
// and follows it as the run's observer. Its folders and entity mode are kept
// in TCERSPARAM.INI in the year's data folder.
class TfrmGeraArquivoTXT : public QWidget, public ObservadorGeracao {
    Q_OBJECT
public:
    TfrmGeraArquivoTXT(TdmPAD& pad, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // How the window shows its modal dialogs (search windows, report preview):
    // exec() unless replaced; tests answer in the user's place.
    using AbreDialogo = std::function<int(QDialog& dialogo)>;
    void setAbreDialogo(AbreDialogo abre) { abreDialogo_ = std::move(abre); }
    // How a folder is picked (current text in, chosen folder or empty out).
    using EscolhePasta = std::function<QString(const QString& atual)>;
    void setEscolhePasta(EscolhePasta escolhe) { escolhePasta_ = std::move(escolhe); }

    // The state (Estado) of a row of the status list, beside its icon.
    static constexpr int kPapelEstado = Qt::UserRole + 1;

    // What the controls say now, as a run takes it.
    EntradaGeracao entrada() const;
    bool executando() const { return executando_; }

    // ObservadorGeracao
    void mensagem(Icone icone, const QString& titulo, const QString& texto) override;
    void adicionaStatus(const QString& arquivo) override;
    void completaStatus(const QString& arquivo, Estado estado, int linhas, const QString& data,
                        const QString& tamanho, const QString& caminho) override;
    void textoStatus(const QString& texto) override;
    void progressoArquivo(qint64 posicao, qint64 maximo) override;
    void progressoGeral(int posicao, int maximo) override;
    void processaEventos() override;
    void entradaRecusada(CampoEntrada campo, const QString& texto) override;
    void caminhoNormalizado(CampoEntrada campo, const QString& texto) override;
    void adicionaLinhaErros(const QString& linha) override;
    void inicioGeracao() override;
    void fimGeracao(Resultado resultado) override;

    // The pages of the tab control, in order.
    enum Pagina { kPaginaGeracao = 0, kPaginaArquivos = 1, kPaginaErros = 2, kPaginaVerificacao = 3 };

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Layout (gera_arquivo_txt_tela.cpp).
    void montaTela();
    QWidget* criaTitulo();
    QWidget* criaEntradas();
    QWidget* criaPaginas();
    QWidget* criaRodape();
    QGroupBox* criaGrupoCodigo(const QString& titulo, QLineEdit*& campo, QLabel*& rotulo, QPushButton*& busca,
                               const QString& nome);

    // Handlers (gera_arquivo_txt.cpp).
    void FormShow();
    void leParametrosIni();
    void gravaParametrosIni();
    void CboMesSIAPCChange();
    void mostraModo();
    void escolhePasta(QLineEdit* campo);
    void btnPesqEmpresaClick();
    void btnPesqGrupoClick();
    void edEmpresaExit();
    void edgrupoExit();
    void ckMarcarTodosClick(bool marcado);
    void btnGeraArqClick();
    void verificaArquivosGerados();
    void BitPararClick();
    void btnVisualizarClick();
    void lstStatusDblClick(QTreeWidgetItem* item);
    int abreDialogo(QDialog& dialogo);
    void marcaEstado(QTreeWidgetItem* linha, Estado estado) const;
    void mostraPagina(Pagina pagina);
    void focaCampo(CampoEntrada campo);
    void emExecucao(bool sim);

    TdmPAD& pad_;
    Tdm& dm_;
    Mensageiro& mensageiro_;
    AbreDialogo abreDialogo_;
    EscolhePasta escolhePasta_;
    bool mostrada_ = false;
    bool executando_ = false;
    bool fecharAoTerminar_ = false;
    bool pesquisando_ = false;
    QTreeWidgetItem* linhaAtual_ = nullptr;

    QLabel* pnlTitulo_ = nullptr;
    QComboBox* CboMesSIAPC_ = nullptr;
    QDateEdit* edIni_ = nullptr;
    QDateEdit* edFim_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLineEdit* edCaminho_ = nullptr;
    QLineEdit* edCaminhoAnt_ = nullptr;
    QGroupBox* grpEntidade_ = nullptr;
    QLineEdit* edEmpresa_ = nullptr;
    QLabel* lblNomeEmpresa_ = nullptr;
    QPushButton* btnPesqEmpresa_ = nullptr;
    QComboBox* cbGeraPadPor_ = nullptr;
    QGroupBox* grpGrupo_ = nullptr;
    QLineEdit* edgrupo_ = nullptr;
    QLabel* lblDescGrupo_ = nullptr;
    QPushButton* btnPesqGrupo_ = nullptr;
    QProgressBar* GParte_ = nullptr;
    QProgressBar* GTodos_ = nullptr;
    QPushButton* BitParar_ = nullptr;
    QPushButton* btnGeraArq_ = nullptr;
    QPushButton* btnVisualizar_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QTreeWidget* lstStatus_ = nullptr;
    QListWidget* ckItens_ = nullptr;
    QCheckBox* ckMarcarTodos_ = nullptr;
    QPlainTextEdit* memoErros_ = nullptr;
    PaginaVerificacao* paginaVerificacao_ = nullptr;
    QList<QWidget*> entradas_;     // disabled while a run goes on
    std::array<QIcon, 4> icones_;  // by Estado
};

// Puts the SIAPC window behind the main window's SIAPC button. The SIAPC
// module is made here and lives as long as the main window.
void InstalaJanelaSiapc(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro);
