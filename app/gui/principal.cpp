/*
 * Builds the main window: a top panel, the side bar beside a multiple-document area, and status
 * panels. Generation windows open as maximized children from fabricaSiapc_ or fabricaLicitacon_,
 * or as placeholder labels when those are empty. Maintenance windows open modally from
 * fabricasModais_, looked up by the button's object name; a missing factory gives an information
 * message. On its first show the window takes its caption from a marker file and reads the
 * entity's year and name through dm_.
 */
#include "app/gui/principal.h"

#include "app/gui/barra_lateral.h"
#include "app/gui/fundo_modal.h"
#include "base/mensageiro.h"
#include "db/tdm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// The window title until Legenda replaces it on first show, and the banner's second line.
const QString kTitulo = QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul");

// Stands in for a generation window that is still being written.
QWidget* janelaEmConstrucao(const QString& nome, const QString& titulo, const QString& arquivos)
{
    // The label is itself the child window; its window title is what the child frame shows.
    auto* rotulo = new QLabel(
        QStringLiteral("A janela de geração dos arquivos do %1 está em construção.").arg(arquivos));
    rotulo->setObjectName(nome);
    rotulo->setWindowTitle(titulo);
    rotulo->setAlignment(Qt::AlignCenter);
    return rotulo;
}

// A fixed-width sunken status panel, parented to the main window.
QLabel* painel(const QString& nome, int largura, QWidget* pai)
{
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setFixedWidth(largura);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setFrameShape(QFrame::StyledPanel);
    rotulo->setFrameShadow(QFrame::Sunken);
    return rotulo;
}

}  // namespace

TFrmPrincipalRS::TFrmPrincipalRS(Tdm& dm, Mensageiro& mensageiro, QWidget* parent)
    : QMainWindow(parent), dm_(dm), mensageiro_(mensageiro)
{
    setWindowTitle(kTitulo);
    auto* central = new QWidget(this);
    auto* coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The top panel first, then the body, where the document area takes all spare width.
    coluna->addWidget(criaPainelSuperior());

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    auto* barra = new BarraLateral(central);
    montaBarraLateral(barra);
    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("areaFilhas"));
    corpo->addWidget(barra);
    corpo->addWidget(area_, 1);
    coluna->addLayout(corpo, 1);
    setCentralWidget(central);
    montaBarraStatus();
    resize(1024, 700);
}

QWidget* TFrmPrincipalRS::criaPainelSuperior()
{
    auto* topo = new QFrame;
    topo->setObjectName(QStringLiteral("painelSuperior"));
    topo->setStyleSheet(QStringLiteral(
        "#painelSuperior { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F3A56, stop:1 "
        "#4E7BA6); }"
        "#painelSuperior QLabel { color: white; }"
        "#painelSuperior QToolButton { color: white; font-weight: bold; border: 1px solid #9DB7D1;"
        " border-radius: 3px; padding: 6px 18px; }"
        "#painelSuperior QToolButton:hover { background: rgba(255,255,255,40); }"
        "#painelSuperior QToolButton:pressed { background: rgba(0,0,0,40); }"));
    auto* linha = new QHBoxLayout(topo);
    linha->setContentsMargins(10, 8, 16, 8);

    auto* sair = new QToolButton(topo);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setText(QStringLiteral("Sair"));
    sair->setToolTip(QStringLiteral("Fecha a janela aberta ou, sem nenhuma, o programa"));
    // Sair closes the current child, or the program when there is none.
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalRS::btnSairClick);
    linha->addWidget(sair);
    linha->addSpacing(16);

    auto* banner = new QLabel(QStringLiteral("<span style='font-size:18pt; font-weight:bold'>ROR-AR</span>"
                                             "<br><span style='font-size:9pt'>Arquivos para o %1</span>")
                                  .arg(kTitulo),
                              topo);
    banner->setObjectName(QStringLiteral("banner"));
    linha->addWidget(banner, 1);
    return topo;
}

void TFrmPrincipalRS::montaBarraLateral(BarraLateral* barra)
{
    barra->adicionaGrupo(QStringLiteral("S I A P C "));
    // The button returned by adicionaBotao is connected directly.
    connect(barra->adicionaBotao(QStringLiteral("Gerar Arquivos"), QStringLiteral("btnSiapc"),
                                 QStringLiteral("Gerar Arquivos para o SIAPC")),
            &QPushButton::clicked, this, &TFrmPrincipalRS::btnSiapcClick);

    barra->adicionaGrupo(QStringLiteral("L I C I T A C O N"));
    connect(barra->adicionaBotao(QStringLiteral("Gerar Arquivos"), QStringLiteral("btnLicitacon"),
                                 QStringLiteral("Gerar Arquivos  \rpara o LICITACON")),
            &QPushButton::clicked, this, &TFrmPrincipalRS::btnLicitaconClick);

    // Maintenance windows: units of measure and accounting sequence modal;
    // organs and budget units over the dimmed background.
    const auto manutencao = [this, barra](const char* texto, const char* nome, const char* janela,
                                          bool comFundo) {
        connect(barra->adicionaBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)),
                &QPushButton::clicked, this, [this, nome, janela, comFundo] {
                    // comFundo chooses between the dimmed background and a plain modal run.
                    abreManutencao(QString::fromLatin1(nome), QString::fromUtf8(janela), comFundo);
                });
    };
    barra->adicionaGrupo(QStringLiteral("R E L A C I O N A M E N T O"));
    // The button's object name is also the key into fabricasModais_.
    manutencao(" Unid. Medida", "btnUnidMedida", "de unidades de medida", false);
    manutencao(" Orgãos", "btnOrgaos", "de relacionamento de órgãos", true);
    manutencao("Unid. Orçam. p/ Receitas", "btnUnidOrcReceitas", "de unidades orçamentárias por receita", true);
    manutencao("Unid. Orçam. p/ Entidades", "btnUnidOrcEntidades", "de unidades orçamentárias por entidade",
               true);
    barra->adicionaGrupo(QStringLiteral("C O N F I G U R A Ç Ã O"));
    manutencao("Sequência Contábil", "btnSequenciaContabil", "de sequência contábil", false);
    barra->adicionaGrupo(QStringLiteral("C A D A S T R O"));
    manutencao("Arq. Suplementares", "btnArqSuplementares", "de arquivos suplementares", false);
}

void TFrmPrincipalRS::montaBarraStatus()
{
    // The year and municipality panels are kept for leEntidade; the third panel stays blank.
    painelAno_ = painel(QStringLiteral("painelAno"), 70, this);
    painelMunicipio_ = painel(QStringLiteral("painelMunicipio"), 300, this);
    QLabel* vazio = painel(QStringLiteral("painelVazio"), 130, this);
    QLabel* versao = painel(QStringLiteral("painelVersao"), 130, this);
    versao->setText(QStringLiteral("Versão : ") + Versao());
    for (QLabel* p : {painelAno_, painelMunicipio_, vazio, versao})
        statusBar()->addWidget(p);
}

QString TFrmPrincipalRS::Versao()
{
    // ROR_VERSION must be defined when building, or this does not compile.
    return QStringLiteral(ROR_VERSION);
}

QString TFrmPrincipalRS::Legenda(const QString& pastaExecutavel)
{
    // Without the marker file beside the executable, the plain title stays; with it, the caption
    // shows the file's modification time in the system's short format and the version.
    const QFileInfo marca(pastaExecutavel + QStringLiteral("/audrem2016.exe"));
    if (!marca.exists())
        return kTitulo;
    return QStringLiteral("KLAV 8.0 - MODULO ROR-AR - Atualizado dia ") +
           QLocale::system().toString(marca.lastModified(), QLocale::ShortFormat) +
           QStringLiteral("   Versão : ") + Versao();
}

void TFrmPrincipalRS::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // Only the first show sets the caption and reads the entity; later shows change nothing.
    if (mostrada_)
        return;
    mostrada_ = true;
    setWindowTitle(Legenda(QApplication::applicationDirPath()));
    leEntidade();
}

void TFrmPrincipalRS::leEntidade()
{
    dm_.Conexao.conecta();
    // qrAux belongs to the data module, so it is closed before and after this read.
    dm_.qrAux.fecha();
    dm_.qrAux.abre(
        QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN "
                       "TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    // With no row the panels stay empty.
    if (!dm_.qrAux.eof()) {
        painelAno_->setText(dm_.qrAux.campo("MEXER").asString());
        painelMunicipio_->setText(dm_.qrAux.campo("CLNT1").asString().trimmed());
        // A longer name widens its panel rather than losing both ends.
        painelMunicipio_->setFixedWidth(std::max(300, painelMunicipio_->sizeHint().width() + 8));
    }
    dm_.qrAux.fecha();
}

void TFrmPrincipalRS::closeEvent(QCloseEvent* evento)
{
    // The children close first (they save their settings); one that refuses
    // keeps the program open.
    area_->closeAllSubWindows();
    // A child still visible after closeAllSubWindows refused to close, so the close is ignored.
    for (const QMdiSubWindow* sub : area_->subWindowList()) {
        if (sub->isVisible()) {
            evento->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(evento);
}

void TFrmPrincipalRS::keyPressEvent(QKeyEvent* evento)
{
    // Esc in a child window belongs to that window; in the frame it ends the program.
    const QWidget* foco = focusWidget();
    // Esc with the focus outside the document area, or with no focus, closes the window, which
    // goes through closeEvent.
    if (evento->key() == Qt::Key_Escape && !(foco && area_->isAncestorOf(foco))) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

QMdiSubWindow* TFrmPrincipalRS::AbreFilha(QWidget* janela)
{
    // A current child that refuses to close keeps its place; the new widget, never shown, is
    // deleted later and nullptr is returned.
    if (QMdiSubWindow* atual = area_->currentSubWindow(); atual && atual->isVisible() && !atual->close()) {
        janela->deleteLater();
        return nullptr;
    }
    // Painting is held off while the child is added and maximized, then resumed once.
    setUpdatesEnabled(false);
    QMdiSubWindow* sub = area_->addSubWindow(janela);
    // Closing the child frame destroys it together with the widget it holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A child without an icon of its own would show the toolkit's logo.
    if (janela->windowIcon().isNull())
        sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    sub->showMaximized();
    setUpdatesEnabled(true);
    return sub;
}

int TFrmPrincipalRS::AbreModal(std::unique_ptr<QDialog> janela, bool comFundo)
{
    // The window is destroyed on return, after its modal run; with five backgrounds already open
    // MostraComFundo answers 0 without showing it.
    return comFundo ? MostraComFundo(janela.get()) : janela->exec();
}

void TFrmPrincipalRS::btnSairClick()
{
    // Same order as Esc: the visible current child first, the program only when no child is shown.
    if (QMdiSubWindow* atual = area_->currentSubWindow(); atual && atual->isVisible())
        atual->close();
    else
        close();
}

void TFrmPrincipalRS::btnSiapcClick()
{
    // An empty factory means the placeholder label is opened instead.
    if (fabricaSiapc_) {
        AbreFilha(fabricaSiapc_());
        return;
    }
    AbreFilha(janelaEmConstrucao(QStringLiteral("janelaSiapc"), QStringLiteral("Gerar Arquivos - SIAPC"),
                                 QStringLiteral("SIAPC")));
}

void TFrmPrincipalRS::btnLicitaconClick()
{
    if (fabricaLicitacon_) {
        AbreFilha(fabricaLicitacon_());
        return;
    }
    AbreFilha(janelaEmConstrucao(QStringLiteral("janelaLicitacon"),
                                 QStringLiteral("Gerar Arquivos - LICITACON"), QStringLiteral("LICITACON")));
}

void TFrmPrincipalRS::abreManutencao(const QString& botao, const QString& janela, bool comFundo)
{
    // A button with no registered factory only shows which window is not available.
    const auto fabrica = fabricasModais_.constFind(botao);
    if (fabrica == fabricasModais_.constEnd()) {
        janelaIndisponivel(janela);
        return;
    }
    AbreModal((*fabrica)(), comFundo);
}

void TFrmPrincipalRS::janelaIndisponivel(const QString& janela)
{
    // janela completes the sentence, e.g. "de unidades de medida".
    mensageiro_.mensagem(Mensageiro::Icone::Informacao, QStringLiteral("Atenção"),
                         QStringLiteral("A janela %1 ainda não está disponível nesta versão.").arg(janela));
}
