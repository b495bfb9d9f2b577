// The controls of the LICITACON window, where they sit, and the window as the
// observer of a run: status rows, progress, the error log pane.

#include "app/gui/estado_geracao.h"
#include "geracao/log_erros.h"
#include "licitacon/dm_licitacon.h"
#include "licitacon/janela/gera_arquivo_licitacon.h"
#include "verificacao/pagina_verificacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using Estado = ObservadorGeracao::Estado;

// The error-log columns: title, what a row shows in it (trimmed), and the
// most characters shown (0: all): of the solution, its first 250.
struct ColunaLog {
    const char* titulo;
    QString (*texto)(const LinhaLogErros& linha);
    int largura = 0;
};
const ColunaLog kColunasLog[] = {
    {"...", [](const LinhaLogErros&) { return QString(LogErros::kStatus); }},
    {"CODIGO", [](const LinhaLogErros& l) { return l.seq; }},
    {"ARQUIVO", [](const LinhaLogErros& l) { return l.tipo; }},
    {"CHAVE", [](const LinhaLogErros& l) { return l.id; }},
    {"ERRO", [](const LinhaLogErros& l) { return l.erro; }},
    {"SOLUÇÃO", [](const LinhaLogErros& l) { return l.solucao; }, 250},
};

}  // namespace

void TfrmGeraArquivoTXTLicitaCon::montaTela()
{
    icones_ = {IconeEstado(Estado::ComErro), IconeEstado(Estado::Gerado), IconeEstado(Estado::Gerando),
               IconeEstado(Estado::SemDados)};
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    pTitulo_ = new QLabel(this);
    pTitulo_->setObjectName(QStringLiteral("pTitulo"));
    pTitulo_->setTextFormat(Qt::PlainText);
    pTitulo_->setStyleSheet(QStringLiteral(
        "#pTitulo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F3A56, stop:1 #4E7BA6);"
        " color: white; font-weight: bold; font-size: 14pt; padding: 6px; }"));
    coluna->addWidget(pTitulo_);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 8);
    corpo->addWidget(criaEntradas());
    corpo->addWidget(criaCentro(), 1);
    corpo->addWidget(criaRodape());
    coluna->addLayout(corpo, 1);
}

QGroupBox* TfrmGeraArquivoTXTLicitaCon::criaGrupoCodigo(const QString& titulo, QLineEdit*& campo,
                                                        QLabel*& rotulo, QPushButton*& busca,
                                                        const QString& nome)
{
    auto* grupo = new QGroupBox(titulo, this);
    campo = new QLineEdit(grupo);
    campo->setObjectName(nome);
    campo->setValidator(new QIntValidator(0, 999999999, campo));
    campo->setMaximumWidth(80);
    campo->installEventFilter(this);
    busca = new QPushButton(grupo);
    busca->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    busca->setToolTip(QStringLiteral("Pesquisar"));
    rotulo = new QLabel(grupo);
    rotulo->setMinimumWidth(160);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(campo);
    linha->addWidget(busca);
    linha->addWidget(rotulo, 1);
    return grupo;
}

QWidget* TfrmGeraArquivoTXTLicitaCon::criaEntradas()
{
    auto* painel = new QWidget(this);

    auto* periodo = new QGroupBox(QStringLiteral(" Data Final"), painel);
    editfim_ = new QDateEdit(periodo);
    editfim_->setObjectName(QStringLiteral("editfim"));
    editfim_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editfim_->setCalendarPopup(true);
    // The lowest date stands for "not filled in yet" and shows blank.
    editfim_->setMinimumDate(QDate(1900, 1, 1));
    editfim_->setSpecialValueText(QStringLiteral(" "));
    editfim_->setDate(editfim_->minimumDate());
    (new QHBoxLayout(periodo))->addWidget(editfim_);

    auto* modo = new QGroupBox(QStringLiteral("Gerar LICITACON por:"), painel);
    cbGeraLicitaconPor_ = new QComboBox(modo);
    cbGeraLicitaconPor_->setObjectName(QStringLiteral("cbGeraLicitaconPor"));
    cbGeraLicitaconPor_->addItems({QStringLiteral("ENTIDADE"), QStringLiteral("GRUPO DE ENTIDADE")});
    (new QHBoxLayout(modo))->addWidget(cbGeraLicitaconPor_);

    PAINELEMPRESA_ = criaGrupoCodigo(QStringLiteral("Entidade"), edEmpresa_, lblNome_, btnEntidade_,
                                     QStringLiteral("edEmpresa"));
    PAINELEMPRESA_->setObjectName(QStringLiteral("PAINELEMPRESA"));
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    btnEntidade_->setObjectName(QStringLiteral("btnEntidade"));
    PAINELGRUPO_ = criaGrupoCodigo(QStringLiteral("Grupo de Entidade"), edgrupo_, LBLGRUPO_, spGrupo_,
                                   QStringLiteral("edgrupo"));
    PAINELGRUPO_->setObjectName(QStringLiteral("PAINELGRUPO"));
    LBLGRUPO_->setObjectName(QStringLiteral("LBLGRUPO"));
    spGrupo_->setObjectName(QStringLiteral("spGrupo"));
    connect(btnEntidade_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick);
    connect(spGrupo_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::spGrupoClick);

    auto* saida = new QGroupBox(QStringLiteral("Salvar Arquivos do LicitaCon em:"), painel);
    edCaminho_ = new QLineEdit(saida);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    auto* btnAbrir = new QPushButton(saida);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnAbrir->setToolTip(QStringLiteral("Selecionar a pasta"));
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnAbrirClick);
    auto* ls = new QHBoxLayout(saida);
    ls->addWidget(edCaminho_, 1);
    ls->addWidget(btnAbrir);

    // Two rows, so that the window still fits beside the side bar on a small
    // screen: when and how, then who and where.
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(periodo, 0, 0);
    grade->addWidget(modo, 1, 0);
    grade->addWidget(PAINELEMPRESA_, 0, 1, 2, 1);
    grade->addWidget(PAINELGRUPO_, 0, 1, 2, 1);
    grade->addWidget(saida, 0, 2, 2, 1);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(2, 1);
    entradas_ << periodo << modo << PAINELEMPRESA_ << PAINELGRUPO_ << saida;
    return painel;
}

QWidget* TfrmGeraArquivoTXTLicitaCon::criaCentro()
{
    RzSplitter1_ = new QSplitter(Qt::Vertical, this);
    RzSplitter1_->setObjectName(QStringLiteral("RzSplitter1"));
    RzSplitter1_->setChildrenCollapsible(true);

    auto* geracao = new QWidget(RzSplitter1_);
    lstStatus_ = new QTreeWidget(geracao);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                 QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                 QStringLiteral("Arquivo Gerado em...")});
    const int larguras[] = {260, 75, 90, 95, 200};
    for (int i = 0; i < 5; ++i)
        lstStatus_->setColumnWidth(i, larguras[i]);
    lstStatus_->setRootIsDecorated(false);
    lstStatus_->setUniformRowHeights(true);
    lstStatus_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus_->setAllColumnsShowFocus(true);
    connect(lstStatus_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lstStatusDblClick(item); });

    auto* legenda = new QHBoxLayout;
    const std::pair<Estado, const char*> itensLegenda[] = {
        {Estado::ComErro, "Dados incorretos no arquivo"},
        {Estado::Gerado, "Gerado com Sucesso"},
        {Estado::Gerando, "Sendo Preenchido"},
        {Estado::SemDados, "Nenhuma Informação Encontrada"}};
    for (const auto& [estado, texto] : itensLegenda) {
        auto* icone = new QLabel(geracao);
        icone->setPixmap(icones_[static_cast<size_t>(estado)].pixmap(16, 16));
        legenda->addWidget(icone);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), geracao));
        legenda->addSpacing(18);
    }
    legenda->addStretch(1);
    auto* lg = new QVBoxLayout(geracao);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(lstStatus_, 1);
    lg->addLayout(legenda);

    auto* painelLog = new QGroupBox(QStringLiteral("Loq de Erros - Arquivos Exportados"), RzSplitter1_);
    painelLog->setObjectName(QStringLiteral("painelLog"));
    DBGridLog_ = new QTableWidget(painelLog);
    DBGridLog_->setObjectName(QStringLiteral("DBGridLog"));
    DBGridLog_->setColumnCount(static_cast<int>(std::size(kColunasLog)));
    QStringList titulos;
    for (const ColunaLog& c : kColunasLog)
        titulos << QString::fromUtf8(c.titulo);
    DBGridLog_->setHorizontalHeaderLabels(titulos);
    DBGridLog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog_->verticalHeader()->hide();
    DBGridLog_->setWordWrap(false);
    // Alternating rows in the colours of the log, the selected one in orange.
    DBGridLog_->setAlternatingRowColors(true);
    DBGridLog_->setStyleSheet(QStringLiteral(
        "QTableWidget { background: rgb(226,241,241); alternate-background-color: rgb(184,220,220);"
        " color: black; selection-background-color: rgb(255,184,149); selection-color: black; }"));
    const int largurasLog[] = {30, 70, 120, 260, 300, 300};
    for (int i = 0; i < 6; ++i)
        DBGridLog_->setColumnWidth(i, largurasLog[i]);
    DBGridLog_->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(painelLog))->addWidget(DBGridLog_);

    // The check of the files a run wrote sits beside the error log.
    paginasLog_ = new QTabWidget(RzSplitter1_);
    paginasLog_->setObjectName(QStringLiteral("paginasLog"));
    // The stored split decides the pane's height, not what its pages would like.
    paginasLog_->setMinimumHeight(1);
    paginasLog_->addTab(painelLog, QStringLiteral("Erros"));
    paginaVerificacao_ = new PaginaVerificacao(paginasLog_);
    paginaVerificacao_->setAbreDialogo([this](QDialog& d) { return abreDialogo(d); });
    paginasLog_->addTab(paginaVerificacao_, QStringLiteral("Verificação"));
    paginasLog_->setTabVisible(1, false);

    RzSplitter1_->addWidget(geracao);
    RzSplitter1_->addWidget(paginasLog_);
    return RzSplitter1_;
}

QWidget* TfrmGeraArquivoTXTLicitaCon::criaRodape()
{
    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);

    lblStatus_ = new QLabel(painel);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setTextFormat(Qt::PlainText);
    lblStatus_->setStyleSheet(QStringLiteral("font-weight: bold; color: #1F3A56;"));

    const auto barra = [painel](const QString& nome) {
        auto* b = new QProgressBar(painel);
        b->setObjectName(nome);
        b->setRange(0, 100);
        b->setValue(0);
        b->setFormat(QStringLiteral("0%"));
        b->setAlignment(Qt::AlignCenter);
        return b;
    };
    GParte_ = barra(QStringLiteral("GParte"));
    GParte_->setToolTip(QStringLiteral("Arquivo sendo gerado"));
    GTodos_ = barra(QStringLiteral("GTodos"));
    GTodos_->setToolTip(QStringLiteral("Todos os arquivos"));

    btnLiberar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton),
                                  QStringLiteral("Liberar Licitação/Contrato"), painel);
    btnLiberar_->setObjectName(QStringLiteral("btnLiberar"));
    btnVisualizar_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                     QStringLiteral("Imprimir Erros"), painel);
    btnVisualizar_->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar_->hide();
    BitParar_ =
        new QPushButton(style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("Cancelar"), painel);
    BitParar_->setObjectName(QStringLiteral("BitParar"));
    btnGeraArq_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  QStringLiteral("Gerar Arquivos"), painel);
    btnGeraArq_->setObjectName(QStringLiteral("btnGeraArq"));
    connect(btnLiberar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnLiberarClick);
    connect(btnVisualizar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnVisualizarClick);
    connect(BitParar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::BitPararClick);
    connect(btnGeraArq_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick);

    grade->addWidget(lblStatus_, 0, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Arquivo:"), painel), 1, 0);
    grade->addWidget(GParte_, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Total:"), painel), 2, 0);
    grade->addWidget(GTodos_, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnLiberar_);
    botoes->addWidget(btnVisualizar_);
    botoes->addWidget(BitParar_);
    botoes->addWidget(btnGeraArq_);
    grade->addLayout(botoes, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grade->setColumnStretch(1, 1);
    entradas_ << btnLiberar_;
    return painel;
}

// ---- The window as the run's observer.

void TfrmGeraArquivoTXTLicitaCon::mensagem(Icone icone, const QString& titulo, const QString& texto)
{
    mensageiro_.mensagem(icone, titulo, texto);
}

void TfrmGeraArquivoTXTLicitaCon::adicionaStatus(const QString& arquivo)
{
    linhaAtual_ = new QTreeWidgetItem(lstStatus_, {arquivo});
    marcaEstado(linhaAtual_, Estado::Gerando);
    MostraProgresso(GParte_, 0, 0);
    lstStatus_->scrollToItem(linhaAtual_);
}

void TfrmGeraArquivoTXTLicitaCon::completaStatus(const QString&, Estado estado, int linhas,
                                                 const QString& data, const QString& tamanho,
                                                 const QString& caminho)
{
    if (!linhaAtual_)
        return;
    if (estado != Estado::SemDados) {
        linhaAtual_->setText(1, QString::number(linhas));
        linhaAtual_->setText(2, data);
        linhaAtual_->setText(3, tamanho);
        linhaAtual_->setText(4, caminho);
        linhaAtual_->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        linhaAtual_->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    marcaEstado(linhaAtual_, estado);
    // The log pane opens with the first file that logged an error.
    if (estado == Estado::ComErro)
        mostraLog();
}

void TfrmGeraArquivoTXTLicitaCon::marcaEstado(QTreeWidgetItem* linha, Estado estado) const
{
    linha->setIcon(0, icones_[static_cast<size_t>(estado)]);
    linha->setData(0, kPapelEstado, static_cast<int>(estado));
}

void TfrmGeraArquivoTXTLicitaCon::mostraLog()
{
    const std::vector<LinhaLogErros>& linhas = lc_.log().linhas();
    DBGridLog_->setRowCount(static_cast<int>(linhas.size()));
    for (int linha = 0; linha < DBGridLog_->rowCount(); ++linha) {
        int coluna = 0;
        for (const ColunaLog& c : kColunasLog) {
            QString texto = c.texto(linhas[static_cast<size_t>(linha)]).trimmed();
            if (c.largura > 0)
                texto = texto.left(c.largura);
            auto* item = new QTableWidgetItem(texto);
            item->setToolTip(texto);
            DBGridLog_->setItem(linha, coluna++, item);
        }
    }
    if (DBGridLog_->rowCount() > 0)
        abrePainelLog();
}

void TfrmGeraArquivoTXTLicitaCon::abrePainelLog()
{
    if (logVisivel_)
        return;
    logVisivel_ = true;
    const QString guardado = pnlErro_.trimmed();
    posicionaDivisor(guardado.isEmpty() || guardado == QLatin1String("99") ? 70 : guardado.toInt());
}

int TfrmGeraArquivoTXTLicitaCon::percentualStatus() const
{
    const QList<int> tamanhos = RzSplitter1_->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    if (total <= 0)
        return logVisivel_ ? 70 : 100;
    return qRound(100.0 * tamanhos.value(0) / total);
}

void TfrmGeraArquivoTXTLicitaCon::posicionaDivisor(int percentual)
{
    percentual = std::clamp(percentual, 0, 100);
    const int total = std::max(100, RzSplitter1_->height());
    RzSplitter1_->setSizes({total * percentual / 100, total - total * percentual / 100});
}

void TfrmGeraArquivoTXTLicitaCon::textoStatus(const QString& texto)
{
    lblStatus_->setText(texto);
    lblStatus_->repaint();
}

void TfrmGeraArquivoTXTLicitaCon::progressoArquivo(qint64 posicao, qint64 maximo)
{
    if (maximo <= 0 && posicao > 0) {
        GParte_->setRange(0, 0);
        return;
    }
    MostraProgresso(GParte_, posicao, maximo);
}

void TfrmGeraArquivoTXTLicitaCon::progressoGeral(int posicao, int maximo)
{
    MostraProgresso(GTodos_, posicao, maximo);
}

void TfrmGeraArquivoTXTLicitaCon::processaEventos()
{
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXTLicitaCon::entradaRecusada(CampoEntrada campo, const QString& texto)
{
    mensagem(Icone::Informacao, QStringLiteral("Atenção"), texto);
    focaCampo(campo);
}

void TfrmGeraArquivoTXTLicitaCon::focaCampo(CampoEntrada campo)
{
    switch (campo) {
        case CampoEntrada::Entidade:
            edEmpresa_->setFocus();
            break;
        case CampoEntrada::Grupo:
            edgrupo_->setFocus();
            break;
        case CampoEntrada::Caminho:
            edCaminho_->setFocus();
            break;
        case CampoEntrada::Periodo:
            editfim_->setFocus();
            break;
        default:
            break;
    }
}

void TfrmGeraArquivoTXTLicitaCon::caminhoNormalizado(CampoEntrada, const QString&)
{
    // The folder stays as typed (the run appends the separator itself); it is
    // remembered for the next opening as soon as a run accepts it.
    gravaCaminhoLC();
}

void TfrmGeraArquivoTXTLicitaCon::emExecucao(bool sim)
{
    executando_ = sim;
    btnGeraArq_->setEnabled(!sim);
    btnVisualizar_->setEnabled(!sim);
    BitParar_->setEnabled(true);
    for (QWidget* w : entradas_)
        w->setEnabled(!sim);
}

void TfrmGeraArquivoTXTLicitaCon::inicioGeracao()
{
    lstStatus_->clear();
    linhaAtual_ = nullptr;
    DBGridLog_->setRowCount(0);
    logVisivel_ = false;
    posicionaDivisor(100);
    btnVisualizar_->setVisible(false);
    emExecucao(true);
}

void TfrmGeraArquivoTXTLicitaCon::fimGeracao(Resultado resultado)
{
    mostraLog();
    btnVisualizar_->setVisible(resultado == Resultado::ComErro);
    emExecucao(false);
}
