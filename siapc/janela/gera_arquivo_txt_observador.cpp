// The SIAPC window as the observer of a run: status rows, progress, pages.

#include "siapc/janela/gera_arquivo_txt.h"
#include "app/gui/estado_geracao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>


void TfrmGeraArquivoTXT::mensagem(Icone icone, const QString& titulo, const QString& texto)
{
    mensageiro_.mensagem(icone, titulo, texto);
}

void TfrmGeraArquivoTXT::adicionaStatus(const QString& arquivo)
{
    linhaAtual_ = new QTreeWidgetItem(lstStatus_, {arquivo});
    marcaEstado(linhaAtual_, Estado::Gerando);
    // The file bar belongs to the file now being written, not the last one.
    MostraProgresso(GParte_, 0, 0);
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
    MostraProgresso(GParte_, posicao, maximo);
}

void TfrmGeraArquivoTXT::progressoGeral(int posicao, int maximo)
{
    MostraProgresso(GTodos_, posicao, maximo);
}

void TfrmGeraArquivoTXT::processaEventos()
{
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::mostraPagina(Pagina pagina)
{
    if (pagina == kPaginaErros) {
        paginas_->setTabVisible(kPaginaErros, true);
        paginas_->setCurrentIndex(kPaginaErros);
        memoErros_->setFocus();
        return;
    }
    paginas_->setCurrentIndex(pagina);
}

void TfrmGeraArquivoTXT::entradaRecusada(CampoEntrada campo, const QString& texto)
{
    // Nothing ticked: the list of files is what to look at; anything else is
    // on the generation page.
    mostraPagina(campo == CampoEntrada::Itens ? kPaginaArquivos : kPaginaGeracao);
    mensagem(Icone::Informacao, QStringLiteral("Atenção"), texto);
    focaCampo(campo);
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
        case CampoEntrada::Periodo:
            edIni_->setFocus();
            break;
        case CampoEntrada::Itens:
            ckItens_->setFocus();
            break;
        case CampoEntrada::Nenhum:
            break;
    }
}

void TfrmGeraArquivoTXT::caminhoNormalizado(CampoEntrada campo, const QString& texto)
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

void TfrmGeraArquivoTXT::inicioGeracao()
{
    mostraPagina(kPaginaGeracao);
    lstStatus_->clear();
    linhaAtual_ = nullptr;
    btnVisualizar_->setVisible(false);
    emExecucao(true);
}

void TfrmGeraArquivoTXT::fimGeracao(Resultado resultado)
{
    btnVisualizar_->setVisible(resultado == Resultado::ComErro);
    emExecucao(false);
}
