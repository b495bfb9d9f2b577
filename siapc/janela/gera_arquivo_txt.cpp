// The SIAPC window's handlers: opening and closing, the period, the entity
// and group look-ups, the run and the status list.

#include "siapc/janela/gera_arquivo_txt.h"

#include "app/arquivo_ini.h"
#include "app/configuracao.h"
#include "app/gui/principal.h"
#include "app/gui/relatorio.h"
#include "base/mensageiro.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "maintenance/localiza_emp_grupo.h"
#include "maintenance/localiza_empresa.h"
#include "siapc/dm_pad.h"
#include "siapc/janela/relatorio_erros.h"
#include "verificacao/pagina_verificacao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>

namespace {

const QString kSecao = QStringLiteral("TCERS");
const QString kGrupoDeEntidade = QStringLiteral("GRUPO DE ENTIDADE");

QString arquivoParametros()
{
    return ArquivoIni::localiza(CaminhoBase(QStringLiteral("D")), QStringLiteral("TCERSPARAM.INI"));
}

QString textoData(const QDateEdit* campo)
{
    return campo->date() == campo->minimumDate() ? QString()
                                                 : campo->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Leaving a field for another control, not for another window.
bool saidaDoCampo(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason razao = static_cast<const QFocusEvent*>(evento)->reason();
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
}

}  // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(TdmPAD& pad, Mensageiro& mensageiro, QWidget* pai)
    : QWidget(pai), pad_(pad), dm_(pad.dm), mensageiro_(mensageiro)
{
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Gerar Arquivos - SIAPC"));
    montaTela();
    connect(CboMesSIAPC_, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(cbGeraPadPor_, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(btnPesqEmpresa_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnPesqEmpresaClick);
    connect(btnPesqGrupo_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnPesqGrupoClick);
    mostraModo();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

void TfrmGeraArquivoTXT::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

void TfrmGeraArquivoTXT::FormShow()
{
    dm_.qrCliente.fecha();
    dm_.qrCliente.abre();
    dm_.AnoExercicio = dm_.qrCliente.texto(u"MEXER").trimmed();
    pnlTitulo_->setText(QStringLiteral("          S I A P C .::: ") + dm_.AnoExercicio +
                        QStringLiteral(" :::. "));
    dm_.qrCliente.fecha();

    leParametrosIni();
    pad_.CarregaParametros();
    ckMarcarTodos_->setChecked(true);
    ckMarcarTodosClick(true);
}

void TfrmGeraArquivoTXT::leParametrosIni()
{
    const ArquivoIni ini(arquivoParametros());
    edCaminho_->setText(ini.le(kSecao, QStringLiteral("CAMINHO")));
    edCaminhoAnt_->setText(ini.le(kSecao, QStringLiteral("CAMINHO_ANT")));
    cbGeraPadPor_->setCurrentIndex(ini.le(kSecao, QStringLiteral("GERAPADPOR")) == kGrupoDeEntidade ? 1 : 0);
    mostraModo();
}

void TfrmGeraArquivoTXT::gravaParametrosIni()
{
    ArquivoIni ini(arquivoParametros());
    ini.grava(kSecao, QStringLiteral("CAMINHO"), edCaminho_->text());
    ini.grava(kSecao, QStringLiteral("CAMINHO_ANT"), edCaminhoAnt_->text());
    ini.grava(kSecao, QStringLiteral("GERAPADPOR"), cbGeraPadPor_->currentText());
    if (!ini.salva())
        mensageiro_.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível gravar o arquivo ") + ini.caminho());
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* evento)
{
    if (executando_) {
        // The run is on this window's stack: stop it after the current file
        // and close then.
        pad_.pedeParada();
        fecharAoTerminar_ = true;
        evento->ignore();
        return;
    }
    gravaParametrosIni();
    QWidget::closeEvent(evento);
}

void TfrmGeraArquivoTXT::CboMesSIAPCChange()
{
    mostraModo();
    const int bimestre = CboMesSIAPC_->currentIndex() + 1;
    if (bimestre < 1)
        return;
    const int ano = dm_.AnoExercicio.toInt();
    const int mesFim = 2 * bimestre;
    edIni_->setDate(QDate(ano, mesFim - 1, 1));
    edFim_->setDate(QDate(ano, mesFim, UltimoDiaMes(mesFim, ano)));
}

void TfrmGeraArquivoTXT::mostraModo()
{
    const bool porGrupo = cbGeraPadPor_->currentIndex() == 1;
    grpEntidade_->setVisible(!porGrupo);
    grpGrupo_->setVisible(porGrupo);
}

void TfrmGeraArquivoTXT::escolhePasta(QLineEdit* campo)
{
    const QString pasta = escolhePasta_ ? escolhePasta_(campo->text())
                                        : QFileDialog::getExistingDirectory(
                                              this, QStringLiteral("Selecione a pasta"), campo->text());
    if (pasta.isEmpty())
        return;
    QString texto = QDir::toNativeSeparators(pasta);
    if (!texto.endsWith(QDir::separator()))
        texto += QDir::separator();
    campo->setText(texto);
}

int TfrmGeraArquivoTXT::abreDialogo(QDialog& dialogo)
{
    return abreDialogo_ ? abreDialogo_(dialogo) : dialogo.exec();
}

void TfrmGeraArquivoTXT::btnPesqEmpresaClick()
{
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    if (abreDialogo(pesquisa) != QDialog::Accepted)
        return;
    edEmpresa_->setText(pesquisa.empresa());
    lblNomeEmpresa_->setText(pesquisa.nome());
}

void TfrmGeraArquivoTXT::btnPesqGrupoClick()
{
    TFLocalizaEmpGrupo pesquisa(dm_.Conexao, this);
    if (abreDialogo(pesquisa) != QDialog::Accepted)
        return;
    edgrupo_->setText(pesquisa.grupo());
    lblDescGrupo_->setText(pesquisa.descricao());
    if (edgrupo_->isEnabled() && edgrupo_->isVisible())
        edgrupo_->setFocus();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject* objeto, QEvent* evento)
{
    // The look-ups may open windows: they run once the focus has settled.
    if (saidaDoCampo(evento) && !pesquisando_) {
        if (objeto == edEmpresa_)
            QMetaObject::invokeMethod(this, &TfrmGeraArquivoTXT::edEmpresaExit, Qt::QueuedConnection);
        else if (objeto == edgrupo_)
            QMetaObject::invokeMethod(this, &TfrmGeraArquivoTXT::edgrupoExit, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    const QString codigo = edEmpresa_->text().trimmed();
    if (codigo.isEmpty()) {
        lblNomeEmpresa_->clear();
        return;
    }
    if (const auto entidade = ProcuraEntidadeDigitada(dm_.Conexao, codigo)) {
        lblNomeEmpresa_->setText(entidade->nome);
        if (entidade->semTipo)
            AvisaEntidadeSemTipo(mensageiro_);
        return;
    }
    edEmpresa_->clear();
    lblNomeEmpresa_->clear();
    pesquisando_ = true;
    btnPesqEmpresaClick();
    pesquisando_ = false;
}

void TfrmGeraArquivoTXT::edgrupoExit()
{
    const QString codigo = edgrupo_->text().trimmed();
    if (codigo.isEmpty()) {
        lblDescGrupo_->clear();
        return;
    }
    if (const auto descricao = ProcuraGrupoDigitado(dm_.Conexao, codigo)) {
        lblDescGrupo_->setText(*descricao);
        return;
    }
    edgrupo_->clear();
    lblDescGrupo_->clear();
    pesquisando_ = true;
    btnPesqGrupoClick();
    pesquisando_ = false;
}

void TfrmGeraArquivoTXT::ckMarcarTodosClick(bool marcado)
{
    // The journal (TCE_4111) takes a remittance number: it is only ever ticked by hand.
    const auto itens = ChecklistSiapc();
    for (int i = 0; i < ckItens_->count() && i < static_cast<int>(itens.size()); ++i)
        if (!itens[static_cast<size_t>(i)].tem(Diario))
            ckItens_->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

EntradaGeracao TfrmGeraArquivoTXT::entrada() const
{
    EntradaGeracao e;
    for (int i = 0; i < kItensChecklist && i < ckItens_->count(); ++i)
        e.marcados[static_cast<size_t>(i)] = ckItens_->item(i)->checkState() == Qt::Checked;
    e.bimestre = CboMesSIAPC_->currentIndex() + 1;
    e.porGrupo = cbGeraPadPor_->currentIndex() == 1;
    e.entidade = edEmpresa_->text();
    e.grupo = edgrupo_->text();
    e.caminho = edCaminho_->text();
    e.caminhoAnt = edCaminhoAnt_->text();
    e.dataIni = textoData(edIni_);
    e.dataFim = textoData(edFim_);
    return e;
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    switch (pad_.TEM_ERRO(entrada(), *this)) {
        case TdmPAD::Preparo::EntradaInvalida:
            return;
        case TdmPAD::Preparo::ErrosNosDados:
            mostraPagina(kPaginaErros);
            return;
        case TdmPAD::Preparo::Pronto:
            break;
    }
    // A close asked for during the run happens once it is over, however it ends.
    struct AoTerminar {
        TfrmGeraArquivoTXT* janela;
        ~AoTerminar()
        {
            if (!janela->fecharAoTerminar_)
                return;
            janela->fecharAoTerminar_ = false;
            QWidget* alvo = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
            if (!alvo)
                alvo = janela;
            QMetaObject::invokeMethod(alvo, &QWidget::close, Qt::QueuedConnection);
        }
    } aoTerminar{this};
    // Database and file errors leave the slot for the application's handler;
    // the run has reset the window by then.
    pad_.GERA_PAD(*this);
    verificaArquivosGerados();
}

void TfrmGeraArquivoTXT::verificaArquivosGerados()
{
    emExecucao(true);
    const bool achou = paginaVerificacao_->verificaAoFim(pad_.resultado(), pad_.contexto().CaminhoTXT,
                                                         Sistema::Siapc, lblStatus_, GParte_);
    emExecucao(false);
    paginas_->setTabVisible(kPaginaVerificacao, paginaVerificacao_->temVerificacao());
    if (achou)
        mostraPagina(kPaginaVerificacao);
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    pad_.pedeParada();
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    const RelatorioErros relatorio = RelatorioErrosDaGeracao(dm_, pad_.log(), pad_.contexto().Mes_Fim);
    ImprimeRelatorio(relatorio, this, [this](QDialog& d) { return abreDialogo(d); });
}

void TfrmGeraArquivoTXT::lstStatusDblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString caminho = item->text(4).trimmed();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    const QString editor = ArquivoIni(ArquivoIni::localiza(PastaPrograma(), QStringLiteral("Klav.ini")))
                               .le(kSecao, QStringLiteral("BLOCO_NOTAS"));
    const QString programa =
        editor.isEmpty() ? QString()
                         : (QFileInfo(editor).isAbsolute() ? editor : QStandardPaths::findExecutable(editor));
    // The path is one argument of its own: no shell reads it.
    if (!programa.isEmpty() && QFileInfo(programa).isExecutable()) {
        QProcess::startDetached(programa, {caminho});
        return;
    }
    // No editor of this workstation's own (none configured, or one of another
    // system): the desktop's program for text files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void InstalaJanelaSiapc(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro)
{
    auto pad = std::make_shared<TdmPAD>(dm, PastaPrograma());
    principal.defineJanelaSiapc([pad, &mensageiro] { return new TfrmGeraArquivoTXT(*pad, mensageiro); });
}
