// The controls of the SIAPC window and where they sit.

#include "siapc/dm_pad.h"
#include "app/gui/estado_geracao.h"
#include "siapc/janela/gera_arquivo_txt.h"
#include "verificacao/pagina_verificacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Estado = ObservadorGeracao::Estado;

QDateEdit* campoData(const QString& nome, QWidget* pai)
{
    auto* campo = new QDateEdit(pai);
    campo->setObjectName(nome);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    campo->setCalendarPopup(true);
    // The lowest date stands for "not filled in yet" and shows blank.
    campo->setMinimumDate(QDate(1900, 1, 1));
    campo->setSpecialValueText(QStringLiteral(" "));
    campo->setDate(campo->minimumDate());
    return campo;
}

QPushButton* botaoPasta(const QString& nome, QWidget* pai)
{
    auto* b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setToolTip(QStringLiteral("Selecionar a pasta"));
    return b;
}

}  // namespace

void TfrmGeraArquivoTXT::montaTela()
{
    icones_ = {IconeEstado(Estado::ComErro), IconeEstado(Estado::Gerado), IconeEstado(Estado::Gerando),
               IconeEstado(Estado::SemDados)};
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(criaTitulo());
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 8);
    corpo->addWidget(criaEntradas());
    corpo->addWidget(criaPaginas(), 1);
    corpo->addWidget(criaRodape());
    coluna->addLayout(corpo, 1);
}

QWidget* TfrmGeraArquivoTXT::criaTitulo()
{
    pnlTitulo_ = new QLabel(this);
    pnlTitulo_->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo_->setTextFormat(Qt::PlainText);
    pnlTitulo_->setStyleSheet(QStringLiteral(
        "#pnlTitulo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F3A56, stop:1 #4E7BA6);"
        " color: white; font-weight: bold; font-size: 14pt; padding: 6px; }"));
    return pnlTitulo_;
}

QGroupBox* TfrmGeraArquivoTXT::criaGrupoCodigo(const QString& titulo, QLineEdit*& campo, QLabel*& rotulo,
                                               QPushButton*& busca, const QString& nome)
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

QWidget* TfrmGeraArquivoTXT::criaEntradas()
{
    auto* painel = new QWidget(this);

    auto* bimestre = new QGroupBox(QStringLiteral(" Selecione o Bimestre"), painel);
    CboMesSIAPC_ = new QComboBox(bimestre);
    CboMesSIAPC_->setObjectName(QStringLiteral("CboMesSIAPC"));
    CboMesSIAPC_->setPlaceholderText(QStringLiteral(" <Escolha o Bimestre>"));
    CboMesSIAPC_->addItems({QStringLiteral("01 - Janeiro e Fevereiro"), QStringLiteral("02 - Março e Abril"),
                            QStringLiteral("03 - Maio e Junho"), QStringLiteral("04 - Julho e Agosto"),
                            QStringLiteral("05 - Setembro e Outubro"),
                            QStringLiteral("06 - Novembro e Dezembro")});
    CboMesSIAPC_->setCurrentIndex(-1);
    (new QHBoxLayout(bimestre))->addWidget(CboMesSIAPC_);

    auto* periodo = new QGroupBox(QStringLiteral(" Período"), painel);
    edIni_ = campoData(QStringLiteral("edIni"), periodo);
    edFim_ = campoData(QStringLiteral("edFim"), periodo);
    auto* datas = new QHBoxLayout(periodo);
    datas->addWidget(new QLabel(QStringLiteral("De:"), periodo));
    datas->addWidget(edIni_);
    datas->addSpacing(6);
    datas->addWidget(new QLabel(QStringLiteral("Até:"), periodo));
    datas->addWidget(edFim_);
    datas->addStretch(1);

    auto* modo = new QGroupBox(QStringLiteral("Gerar PAD por:"), painel);
    cbGeraPadPor_ = new QComboBox(modo);
    cbGeraPadPor_->setObjectName(QStringLiteral("cbGeraPadPor"));
    cbGeraPadPor_->addItems({QStringLiteral("ENTIDADE"), QStringLiteral("GRUPO DE ENTIDADE")});
    (new QHBoxLayout(modo))->addWidget(cbGeraPadPor_);

    grpEntidade_ = criaGrupoCodigo(QStringLiteral("Entidade"), edEmpresa_, lblNomeEmpresa_, btnPesqEmpresa_,
                                   QStringLiteral("edEmpresa"));
    grpEntidade_->setObjectName(QStringLiteral("grpEntidade"));
    lblNomeEmpresa_->setObjectName(QStringLiteral("lblNomeEmpresa"));
    btnPesqEmpresa_->setObjectName(QStringLiteral("btnPesqEmpresa"));
    grpGrupo_ = criaGrupoCodigo(QStringLiteral("Grupo de Entidade"), edgrupo_, lblDescGrupo_, btnPesqGrupo_,
                                QStringLiteral("edgrupo"));
    grpGrupo_->setObjectName(QStringLiteral("grpGrupo"));
    lblDescGrupo_->setObjectName(QStringLiteral("lblDescGrupo"));
    btnPesqGrupo_->setObjectName(QStringLiteral("btnPesqGrupo"));

    auto* saida = new QGroupBox(QStringLiteral(" Salvar Arquivos em: "), painel);
    edCaminho_ = new QLineEdit(saida);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    QPushButton* pastaSaida = botaoPasta(QStringLiteral("btnPasta"), saida);
    auto* ls = new QHBoxLayout(saida);
    ls->addWidget(edCaminho_, 1);
    ls->addWidget(pastaSaida);

    auto* anterior = new QGroupBox(QStringLiteral(" Carregar Arquivos Auxiliares Gravados em: "), painel);
    auto* nota =
        new QLabel(QStringLiteral("É necessário para gerar o SIAPC os arquivos transmitidas em Dezembro do "
                                  "ano anterior. Selecione o diretório onde estes arquivos estão gravados "
                                  "para continuar!!!"),
                   anterior);
    nota->setObjectName(QStringLiteral("lblNotaAnterior"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("QLabel:enabled { color: #800000; }"));
    edCaminhoAnt_ = new QLineEdit(anterior);
    edCaminhoAnt_->setObjectName(QStringLiteral("edCaminhoAnt"));
    QPushButton* pastaAnterior = botaoPasta(QStringLiteral("btnPasta1"), anterior);
    auto* la = new QGridLayout(anterior);
    la->addWidget(nota, 0, 0, 1, 2);
    la->addWidget(edCaminhoAnt_, 1, 0);
    la->addWidget(pastaAnterior, 1, 1);

    connect(pastaSaida, &QPushButton::clicked, this, [this] { escolhePasta(edCaminho_); });
    connect(pastaAnterior, &QPushButton::clicked, this, [this] { escolhePasta(edCaminhoAnt_); });

    // Three columns, so that the window still fits beside the side bar on a
    // small screen: what and when, who, where.
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(bimestre, 0, 0);
    grade->addWidget(periodo, 0, 1);
    grade->addWidget(saida, 0, 2);
    grade->addWidget(modo, 1, 0);
    grade->addWidget(grpEntidade_, 1, 1);
    grade->addWidget(grpGrupo_, 1, 1);
    grade->addWidget(anterior, 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(2, 1);
    entradas_ << bimestre << periodo << modo << grpEntidade_ << grpGrupo_ << saida << anterior;
    return painel;
}

QWidget* TfrmGeraArquivoTXT::criaPaginas()
{
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("paginas"));

    auto* geracao = new QWidget(paginas_);
    lstStatus_ = new QTreeWidget(geracao);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                 QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                 QStringLiteral("Arquivo Gerado em...")});
    const int larguras[] = {330, 75, 90, 95, 200};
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
        {Estado::SemDados, "Nenhuma Informação Encontrada"},
        {Estado::Gerando, "Sendo Preenchido"}};
    for (const auto& [estado, texto] : itensLegenda) {
        auto* icone = new QLabel(geracao);
        icone->setPixmap(icones_[static_cast<size_t>(estado)].pixmap(16, 16));
        legenda->addWidget(icone);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), geracao));
        legenda->addSpacing(18);
    }
    legenda->addStretch(1);
    auto* lg = new QVBoxLayout(geracao);
    lg->addWidget(lstStatus_, 1);
    lg->addLayout(legenda);
    paginas_->addTab(geracao, QStringLiteral("Geração de Arquivos"));

    auto* arquivos = new QWidget(paginas_);
    ckMarcarTodos_ = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), arquivos);
    ckMarcarTodos_->setObjectName(QStringLiteral("ckMarcarTodos"));
    ckItens_ = new QListWidget(arquivos);
    ckItens_->setObjectName(QStringLiteral("ckItens"));
    // The 26 names fill the page in columns rather than one long list.
    ckItens_->setFlow(QListView::TopToBottom);
    ckItens_->setWrapping(true);
    ckItens_->setResizeMode(QListView::Adjust);
    ckItens_->setGridSize(QSize(150, ckItens_->fontMetrics().height() + 8));
    for (const ItemSiapc& itemSiapc : ChecklistSiapc()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(itemSiapc.item), ckItens_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(ckMarcarTodos_, &QCheckBox::toggled, this, &TfrmGeraArquivoTXT::ckMarcarTodosClick);
    auto* la = new QVBoxLayout(arquivos);
    la->addWidget(ckMarcarTodos_);
    la->addWidget(ckItens_, 1);
    paginas_->addTab(arquivos, QStringLiteral("Arquivos a Gerar"));
    entradas_ << arquivos;

    memoErros_ = new QPlainTextEdit(paginas_);
    memoErros_->setObjectName(QStringLiteral("memoErros"));
    memoErros_->setReadOnly(true);
    paginas_->addTab(memoErros_, QStringLiteral("Erros"));
    paginas_->setTabVisible(2, false);

    // The check of the files the run wrote, shown once a run has written some.
    paginaVerificacao_ = new PaginaVerificacao(paginas_);
    paginaVerificacao_->setAbreDialogo([this](QDialog& d) { return abreDialogo(d); });
    paginas_->addTab(paginaVerificacao_, QStringLiteral("Verificação"));
    paginas_->setTabVisible(kPaginaVerificacao, false);
    return paginas_;
}

QWidget* TfrmGeraArquivoTXT::criaRodape()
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

    BitParar_ =
        new QPushButton(style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("Cancelar"), painel);
    BitParar_->setObjectName(QStringLiteral("BitParar"));
    btnGeraArq_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  QStringLiteral("Gerar Arquivos"), painel);
    btnGeraArq_->setObjectName(QStringLiteral("btnGeraArq"));
    btnVisualizar_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                     QStringLiteral("Imprimir Erros"), painel);
    btnVisualizar_->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar_->hide();
    connect(BitParar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(btnGeraArq_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);

    grade->addWidget(lblStatus_, 0, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Arquivo:"), painel), 1, 0);
    grade->addWidget(GParte_, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Total:"), painel), 2, 0);
    grade->addWidget(GTodos_, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVisualizar_);
    botoes->addWidget(BitParar_);
    botoes->addWidget(btnGeraArq_);
    grade->addLayout(botoes, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grade->setColumnStretch(1, 1);
    return painel;
}
