// The SIAPC window as the observer of a run: status rows, progress, pages.

#include "app/mensageiro.h"
#include "siapc/janela/gera_arquivo_txt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <climits>

namespace {

enum PaginaIndice { kGeracao = 0, kArquivos = 1, kErros = 2 };

// The bars show their share as a whole percentage, rounded.
void mostraProgresso(QProgressBar* barra, qint64 posicao, qint64 maximo)
{
    const int teto = static_cast<int>(std::clamp<qint64>(maximo, 1, INT_MAX));
    const int valor = static_cast<int>(std::clamp<qint64>(posicao, 0, teto));
    barra->setRange(0, teto);
    barra->setValue(valor);
    barra->setFormat(QString::asprintf("%.0f%%", maximo > 0 ? 100.0 * valor / teto : 0.0));
}

}  // namespace

void TfrmGeraArquivoTXT::mensagem(Icone icone, const QString& titulo, const QString& texto)
{
    mensageiro_.mensagem(icone, titulo, texto);
}

void TfrmGeraArquivoTXT::adicionaStatus(const QString& arquivo)
{
    linhaAtual_ = new QTreeWidgetItem(lstStatus_, {arquivo});
    marcaEstado(linhaAtual_, Estado::Gerando);
    // The file bar belongs to the file now being written, not the last one.
    mostraProgresso(GParte_, 0, 0);
    lstStatus_->scrollToItem(linhaAtual_);
    lstStatus_->setFocus();
}

void TfrmGeraArquivoTXT::completaStatus(const QString&, Estado estado, int linhas, const QString& data,
                                        const QString& tamanho, const QString& caminho)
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
}

void TfrmGeraArquivoTXT::marcaEstado(QTreeWidgetItem* linha, Estado estado) const
{
    linha->setIcon(0, icones_[static_cast<size_t>(estado)]);
    linha->setData(0, kPapelEstado, static_cast<int>(estado));
}

void TfrmGeraArquivoTXT::limpaStatus()
{
    lstStatus_->clear();
    linhaAtual_ = nullptr;
}

void TfrmGeraArquivoTXT::textoStatus(const QString& texto)
{
    lblStatus_->setText(texto);
    lblStatus_->repaint();
}

void TfrmGeraArquivoTXT::progressoArquivo(qint64 posicao, qint64 maximo)
{
    if (maximo <= 0 && posicao > 0) {
        // Rows are counted as they are written: no end is known, only activity.
        GParte_->setRange(0, 0);
        return;
    }
    mostraProgresso(GParte_, posicao, maximo);
}

void TfrmGeraArquivoTXT::progressoGeral(int posicao, int maximo)
{
    mostraProgresso(GTodos_, posicao, maximo);
}

void TfrmGeraArquivoTXT::processaEventos()
{
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::mostraPagina(Pagina pagina)
{
    switch (pagina) {
        case Pagina::GeracaoArquivos:
            paginas_->setCurrentIndex(kGeracao);
            break;
        case Pagina::ArquivosGerar:
            paginas_->setCurrentIndex(kArquivos);
            break;
        case Pagina::Erros:
            paginas_->setTabVisible(kErros, true);
            paginas_->setCurrentIndex(kErros);
            memoErros_->setFocus();
            break;
    }
}

void TfrmGeraArquivoTXT::focaCampo(CampoEntrada campo)
{
    switch (campo) {
        case CampoEntrada::Bimestre:
            CboMesSIAPC_->setFocus();
            break;
        case CampoEntrada::Entidade:
            edEmpresa_->setFocus();
            break;
        case CampoEntrada::Grupo:
            edgrupo_->setFocus();
            break;
        case CampoEntrada::Caminho:
            edCaminho_->setFocus();
            break;
        case CampoEntrada::CaminhoAnt:
            edCaminhoAnt_->setFocus();
            break;
    }
}

void TfrmGeraArquivoTXT::escreveCaminho(CampoEntrada campo, const QString& texto)
{
    if (campo == CampoEntrada::Caminho)
        edCaminho_->setText(texto);
    else if (campo == CampoEntrada::CaminhoAnt)
        edCaminhoAnt_->setText(texto);
}

void TfrmGeraArquivoTXT::adicionaLinhaErros(const QString& linha)
{
    memoErros_->appendPlainText(linha);
}

void TfrmGeraArquivoTXT::emExecucao(bool sim)
{
    executando_ = sim;
    btnGeraArq_->setEnabled(!sim);
    btnVisualizar_->setEnabled(!sim);
    BitParar_->setEnabled(true);
    // What the run was started with stays as it is until it ends.
    for (QWidget* w : entradas_)
        w->setEnabled(!sim);
}

void TfrmGeraArquivoTXT::mostraImprimirErros(bool visivel)
{
    btnVisualizar_->setVisible(visivel);
}
