#pragma once

#include "geracao/observador.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>

class Mensageiro;
class QComboBox;
class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class PaginaVerificacao;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class Tdm;
class TdmLicitacon;
class TFrmPrincipalRS;
struct EntradaLicitacon;

// The LICITACON generation window: end date, entity or group of entities and
// output folder; it starts a run of the LICITACON module and follows it as
// the run's observer (status list, progress, error log pane), and opens the
// window that releases what was already sent. Its folder, entity mode and
// error-pane split are kept in TCERSPARAM.INI in the year's data folder.
class TfrmGeraArquivoTXTLicitaCon : public QWidget, public ObservadorGeracao {
    Q_OBJECT
public:
    TfrmGeraArquivoTXTLicitaCon(TdmLicitacon& lc, Mensageiro& mensageiro, QWidget* pai = nullptr);
    ~TfrmGeraArquivoTXTLicitaCon() override;

    // How the window shows its modal dialogs (search windows, the selection
    // window, the report preview): exec() unless replaced.
    using AbreDialogo = std::function<int(QDialog& dialogo)>;
    void setAbreDialogo(AbreDialogo abre) { abreDialogo_ = std::move(abre); }
    using EscolhePasta = std::function<QString(const QString& atual)>;
    void setEscolhePasta(EscolhePasta escolhe) { escolhePasta_ = std::move(escolhe); }

    static constexpr int kPapelEstado = Qt::UserRole + 1;

    EntradaLicitacon entrada() const;
    bool executando() const { return executando_; }
    // The share of the status list in the splitter, in percent.
    int percentualStatus() const;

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
    void inicioGeracao() override;
    void fimGeracao(Resultado resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Layout (gera_arquivo_licitacon_tela.cpp).
    void montaTela();
    QWidget* criaEntradas();
    QWidget* criaCentro();
    QWidget* criaRodape();
    QGroupBox* criaGrupoCodigo(const QString& titulo, QLineEdit*& campo, QLabel*& rotulo, QPushButton*& busca,
                               const QString& nome);

    // Handlers (gera_arquivo_licitacon.cpp).
    void FormShow();
    void gravaParametrosIni();
    void gravaCaminhoLC();
    void cbGeraLicitaconPorChange();
    void btnAbrirClick();
    void btnEntidadeClick();
    void spGrupoClick();
    void edEmpresaExit();
    void edgrupoExit();
    void btnGeraArqClick();
    void verificaArquivosGerados();
    void BitPararClick();
    void btnLiberarClick();
    void btnVisualizarClick();
    void lstStatusDblClick(QTreeWidgetItem* item);
    int abreDialogo(QDialog& dialogo);
    void marcaEstado(QTreeWidgetItem* linha, Estado estado) const;
    void focaCampo(CampoEntrada campo);
    void emExecucao(bool sim);
    void posicionaDivisor(int percentual);
    void mostraLog();
    // The log pane at the stored split, once per window.
    void abrePainelLog();

    TdmLicitacon& lc_;
    Tdm& dm_;
    Mensageiro& mensageiro_;
    AbreDialogo abreDialogo_;
    EscolhePasta escolhePasta_;
    bool mostrada_ = false;
    bool executando_ = false;
    bool fecharAoTerminar_ = false;
    bool pesquisando_ = false;
    bool logVisivel_ = false;
    QString pnlErro_;  // PNLERRO as read when the window opened
    QTreeWidgetItem* linhaAtual_ = nullptr;

    QLabel* pTitulo_ = nullptr;
    QLineEdit* edCaminho_ = nullptr;
    QDateEdit* editfim_ = nullptr;
    QComboBox* cbGeraLicitaconPor_ = nullptr;
    QGroupBox* PAINELEMPRESA_ = nullptr;
    QLineEdit* edEmpresa_ = nullptr;
    QPushButton* btnEntidade_ = nullptr;
    QLabel* lblNome_ = nullptr;
    QGroupBox* PAINELGRUPO_ = nullptr;
    QLineEdit* edgrupo_ = nullptr;
    QPushButton* spGrupo_ = nullptr;
    QLabel* LBLGRUPO_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QTabWidget* paginasLog_ = nullptr;
    PaginaVerificacao* paginaVerificacao_ = nullptr;
    QSplitter* RzSplitter1_ = nullptr;
    QTreeWidget* lstStatus_ = nullptr;
    QTableWidget* DBGridLog_ = nullptr;
    QProgressBar* GParte_ = nullptr;
    QProgressBar* GTodos_ = nullptr;
    QPushButton* btnGeraArq_ = nullptr;
    QPushButton* BitParar_ = nullptr;
    QPushButton* btnVisualizar_ = nullptr;
    QPushButton* btnLiberar_ = nullptr;
    QList<QWidget*> entradas_;  // disabled while a run goes on
    std::array<QIcon, 4> icones_;
};

// Puts the LICITACON window behind the main window's LICITACON button. The
// LICITACON module is made here and lives as long as the main window.
void InstalaJanelaLicitacon(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro);
