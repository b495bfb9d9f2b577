// The LICITACON window's handlers: opening and closing, the entity and group
// look-ups, the run, the release of what was sent and the status list.

#include "licitacon/janela/gera_arquivo_licitacon.h"

#include "app/arquivo_ini.h"
#include "app/configuracao.h"
#include "app/gui/fundo_modal.h"
#include "app/gui/principal.h"
#include "app/gui/relatorio.h"
#include "base/mensageiro.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "licitacon/dm_licitacon.h"
#include "licitacon/janela/relatorio_erros_lc.h"
#include "verificacao/pagina_verificacao.h"
#include "licitacon/janela/selecao_licit.h"
#include "maintenance/localiza_emp_grupo.h"
#include "maintenance/localiza_empresa.h"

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
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>

namespace {

const QString kSecao = QStringLiteral("TCERS");
const QString kGrupoDeEntidade = QStringLiteral("GRUPO DE ENTIDADE");
const QString kAtencao = QStringLiteral("Atenção");

QString arquivoParametros()
{
    return ArquivoIni::localiza(CaminhoBase(QStringLiteral("D")), QStringLiteral("TCERSPARAM.INI"));
}

bool saidaDoCampo(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason razao = static_cast<const QFocusEvent*>(evento)->reason();
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
}

}  // namespace

TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(TdmLicitacon& lc, Mensageiro& mensageiro,
                                                         QWidget* pai)
    : QWidget(pai), lc_(lc), dm_(lc.dm), mensageiro_(mensageiro)
{
    setObjectName(QStringLiteral("frmGeraArquivoTXTLicitaCon"));
    setWindowTitle(QStringLiteral("Gerar Arquivos - LICITACON"));
    montaTela();
    connect(cbGeraLicitaconPor_, &QComboBox::currentIndexChanged, this,
            &TfrmGeraArquivoTXTLicitaCon::cbGeraLicitaconPorChange);
    cbGeraLicitaconPorChange();
}

TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon() = default;

void TfrmGeraArquivoTXTLicitaCon::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

void TfrmGeraArquivoTXTLicitaCon::FormShow()
{
    dm_.qrCliente.fecha();
    dm_.qrCliente.abre();
    dm_.AnoExercicio = dm_.qrCliente.texto(u"MEXER").trimmed();
    pTitulo_->setText(QStringLiteral("L I C I T A C O N .::: ") + dm_.AnoExercicio +
                      QStringLiteral(" :::. "));
    dm_.qrCliente.fecha();

    const ArquivoIni ini(arquivoParametros());
    edCaminho_->setText(ini.le(kSecao, QStringLiteral("CAMINHOLC")));
    cbGeraLicitaconPor_->setCurrentIndex(
        ini.le(kSecao, QStringLiteral("GERALICITACONPOR")) == kGrupoDeEntidade ? 1 : 0);
    pnlErro_ = ini.le(kSecao, QStringLiteral("PNLERRO"));
    cbGeraLicitaconPorChange();
    posicionaDivisor(100);
    lc_.CarregaParametros();
}

void TfrmGeraArquivoTXTLicitaCon::gravaParametrosIni()
{
    // The folder is kept by each run that accepts it, not on closing.
    ArquivoIni ini(arquivoParametros());
    ini.grava(kSecao, QStringLiteral("PNLERRO"), QString::number(percentualStatus()));
    ini.grava(kSecao, QStringLiteral("GERALICITACONPOR"), cbGeraLicitaconPor_->currentText());
    if (!ini.salva())
        mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao,
                             QStringLiteral("Não foi possível gravar o arquivo ") + ini.caminho());
}

void TfrmGeraArquivoTXTLicitaCon::gravaCaminhoLC()
{
    ArquivoIni ini(arquivoParametros());
    ini.grava(kSecao, QStringLiteral("CAMINHOLC"), edCaminho_->text());
    if (!ini.salva())
        mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao,
                             QStringLiteral("Não foi possível gravar o arquivo ") + ini.caminho());
}

void TfrmGeraArquivoTXTLicitaCon::closeEvent(QCloseEvent* evento)
{
    if (executando_) {
        // The run is on this window's stack: stop it after the current file
        // and close then.
        lc_.pedeParada();
        fecharAoTerminar_ = true;
        evento->ignore();
        return;
    }
    gravaParametrosIni();
    QWidget::closeEvent(evento);
}

void TfrmGeraArquivoTXTLicitaCon::cbGeraLicitaconPorChange()
{
    const bool porGrupo = cbGeraLicitaconPor_->currentIndex() == 1;
    PAINELEMPRESA_->setVisible(!porGrupo);
    PAINELGRUPO_->setVisible(porGrupo);
}

void TfrmGeraArquivoTXTLicitaCon::btnAbrirClick()
{
    const QString pasta = escolhePasta_ ? escolhePasta_(edCaminho_->text())
                                        : QFileDialog::getExistingDirectory(
                                              this, QStringLiteral("Selecione a pasta"), edCaminho_->text());
    if (pasta.isEmpty())
        return;
    QString texto = QDir::toNativeSeparators(pasta);
    if (!texto.endsWith(QDir::separator()))
        texto += QDir::separator();
    edCaminho_->setText(texto);
}

int TfrmGeraArquivoTXTLicitaCon::abreDialogo(QDialog& dialogo)
{
    return abreDialogo_ ? abreDialogo_(dialogo) : dialogo.exec();
}

void TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick()
{
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    if (abreDialogo(pesquisa) != QDialog::Accepted)
        return;
    edEmpresa_->setText(pesquisa.empresa());
    lblNome_->setText(pesquisa.nome());
}

void TfrmGeraArquivoTXTLicitaCon::spGrupoClick()
{
    TFLocalizaEmpGrupo pesquisa(dm_.Conexao, this);
    if (abreDialogo(pesquisa) != QDialog::Accepted)
        return;
    edgrupo_->setText(pesquisa.grupo());
    LBLGRUPO_->setText(pesquisa.descricao());
    if (edgrupo_->isEnabled() && edgrupo_->isVisible())
        edgrupo_->setFocus();
}

bool TfrmGeraArquivoTXTLicitaCon::eventFilter(QObject* objeto, QEvent* evento)
{
    // The look-ups may open windows: they run once the focus has settled.
    if (saidaDoCampo(evento) && !pesquisando_) {
        if (objeto == edEmpresa_)
            QMetaObject::invokeMethod(this, &TfrmGeraArquivoTXTLicitaCon::edEmpresaExit,
                                      Qt::QueuedConnection);
        else if (objeto == edgrupo_)
            QMetaObject::invokeMethod(this, &TfrmGeraArquivoTXTLicitaCon::edgrupoExit, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmGeraArquivoTXTLicitaCon::edEmpresaExit()
{
    const QString codigo = edEmpresa_->text().trimmed();
    if (codigo.isEmpty()) {
        lblNome_->clear();
        return;
    }
    if (const auto entidade = ProcuraEntidadeDigitada(dm_.Conexao, codigo)) {
        lblNome_->setText(entidade->nome);
        if (entidade->semTipo)
            AvisaEntidadeSemTipo(mensageiro_);
        return;
    }
    edEmpresa_->clear();
    lblNome_->clear();
    pesquisando_ = true;
    btnEntidadeClick();
    pesquisando_ = false;
}

void TfrmGeraArquivoTXTLicitaCon::edgrupoExit()
{
    const QString codigo = edgrupo_->text().trimmed();
    if (codigo.isEmpty()) {
        LBLGRUPO_->clear();
        return;
    }
    if (const auto descricao = ProcuraGrupoDigitado(dm_.Conexao, codigo)) {
        LBLGRUPO_->setText(*descricao);
        return;
    }
    edgrupo_->clear();
    LBLGRUPO_->clear();
    pesquisando_ = true;
    spGrupoClick();
    pesquisando_ = false;
}

EntradaLicitacon TfrmGeraArquivoTXTLicitaCon::entrada() const
{
    EntradaLicitacon e;
    e.dataFim = editfim_->date() == editfim_->minimumDate()
                    ? QString()
                    : editfim_->date().toString(QStringLiteral("dd/MM/yyyy"));
    e.porGrupo = cbGeraLicitaconPor_->currentIndex() == 1;
    e.entidade = edEmpresa_->text();
    e.grupo = edgrupo_->text();
    e.caminho = edCaminho_->text();
    return e;
}

void TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick()
{
    // A close asked for during the run happens once it is over, however it ends.
    struct AoTerminar {
        TfrmGeraArquivoTXTLicitaCon* janela;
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
    lc_.GERA_LICITACON(entrada(), *this);
    verificaArquivosGerados();
}

void TfrmGeraArquivoTXTLicitaCon::verificaArquivosGerados()
{
    emExecucao(true);
    const bool achou = paginaVerificacao_->verificaAoFim(lc_.resultado(), lc_.contexto().CaminhoTXT,
                                                         Sistema::Licitacon, lblStatus_, GParte_);
    emExecucao(false);
    paginasLog_->setTabVisible(1, paginaVerificacao_->temVerificacao());
    if (achou) {
        abrePainelLog();
        paginasLog_->setCurrentIndex(1);
    }
}

void TfrmGeraArquivoTXTLicitaCon::BitPararClick()
{
    lc_.pedeParada();
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXTLicitaCon::btnLiberarClick()
{
    const bool porGrupo = cbGeraLicitaconPor_->currentIndex() == 1;
    const QString codigo = (porGrupo ? edgrupo_ : edEmpresa_)->text().trimmed();
    if (codigo.isEmpty()) {
        const CampoEntrada campo = porGrupo ? CampoEntrada::Grupo : CampoEntrada::Entidade;
        entradaRecusada(campo, porGrupo ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                                        : QStringLiteral("Informe a Entidade Contábil!"));
        return;
    }
    // The filter is built from validated numbers only: typed text never
    // reaches the statements.
    bool numero = false;
    const qint64 valor = codigo.toLongLong(&numero);
    QString filtro;
    if (porGrupo) {
        const QString grupo =
            numero ? lc_.ACHA_GRUPO(QStringLiteral("TABEMPRESA."), QString::number(valor)) : QString();
        if (!grupo.isEmpty())
            filtro = QStringLiteral(" AND ") + grupo;
    } else if (numero) {
        Consulta q(dm_.Conexao, QStringLiteral("qrAux"));
        q.abre(QStringLiteral("select NOME from TABEMPRESA where empresa = ? "), {valor});
        if (!q.eof())
            filtro = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(valor);
    }
    // An unknown entity or an empty group would list every entity's rows and
    // let the user release them: refused instead.
    if (filtro.isEmpty()) {
        if (porGrupo)
            entradaRecusada(CampoEntrada::Grupo,
                            QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
        else
            entradaRecusada(CampoEntrada::Entidade, QStringLiteral("Informe a Entidade Contábil!"));
        return;
    }
    TFrmSelecaoLicit selecao(dm_, mensageiro_, this);
    selecao._empresa = filtro;
    if (abreDialogo_)
        abreDialogo_(selecao);
    else
        MostraComFundo(&selecao);
}

void TfrmGeraArquivoTXTLicitaCon::btnVisualizarClick()
{
    const RelatorioErrosLC relatorio = RelatorioErrosDaGeracaoLC(lc_.log(), dm_.AnoExercicio);
    ImprimeRelatorio(relatorio, this, [this](QDialog& d) { return abreDialogo(d); });
}

void TfrmGeraArquivoTXTLicitaCon::lstStatusDblClick(QTreeWidgetItem* item)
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
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void InstalaJanelaLicitacon(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro)
{
    auto lc = std::make_shared<TdmLicitacon>(dm, PastaPrograma());
    principal.defineJanelaLicitacon(
        [lc, &mensageiro] { return new TfrmGeraArquivoTXTLicitaCon(*lc, mensageiro); });
}
