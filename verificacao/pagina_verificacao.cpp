/*
 * Runs the check of a folder and shows it: verifica (or verificaAoFim, at the end of a run) calls
 * VerificaPasta and keeps the result, the folder and the time of the check in members, and mostra
 * fills the summary label, the findings text and the totals tree from that kept state. The print
 * and CSV buttons start disabled and read the same kept result; only mostra enables them, and
 * limpa resets both the state and the widgets. abreDialogo_ and escolheArquivo_, when set, replace
 * the report dialog and the save dialog.
 */
#include "verificacao/pagina_verificacao.h"

#include "app/gui/estado_geracao.h"
#include "verificacao/relatorio_verificacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

PaginaVerificacao::PaginaVerificacao(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("paginaVerificacao"));
    lblResumo_ = new QLabel(this);
    lblResumo_->setObjectName(QStringLiteral("lblResumoVerificacao"));
    // Plain text, so characters such as "<" in a folder name or finding are shown as they are and
    // never read as markup.
    lblResumo_->setTextFormat(Qt::PlainText);
    lblResumo_->setWordWrap(true);
    lblResumo_->setStyleSheet(QStringLiteral("font-weight: bold;"));

    memoAchados_ = new QPlainTextEdit(this);
    memoAchados_->setObjectName(QStringLiteral("memoAchados"));
    memoAchados_->setReadOnly(true);
    memoAchados_->setLineWrapMode(QPlainTextEdit::NoWrap);

    lstTotais_ = new QTreeWidget(this);
    lstTotais_->setObjectName(QStringLiteral("lstTotais"));
    lstTotais_->setHeaderLabels({QStringLiteral("Entidade"), QStringLiteral("Arquivo"),
                                 QStringLiteral("Campo"), QStringLiteral("Linhas"), QStringLiteral("Soma")});
    lstTotais_->setRootIsDecorated(false);
    lstTotais_->setUniformRowHeights(true);
    // Sorting stays off so the rows keep the order in which the check added the totals.
    lstTotais_->setSortingEnabled(false);
    lstTotais_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    btnImprimir_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                   QStringLiteral("Imprimir Verificação"), this);
    btnImprimir_->setObjectName(QStringLiteral("btnImprimirVerificacao"));
    btnCsv_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                              QStringLiteral("Salvar Totais (CSV)"), this);
    btnCsv_->setObjectName(QStringLiteral("btnCsvVerificacao"));
    // Both buttons stay disabled until mostra has shown a check, since before that there is no
    // result to print or save; autoDefault off keeps Enter from pressing them.
    for (QPushButton* b : {btnImprimir_, btnCsv_}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
    }
    connect(btnImprimir_, &QPushButton::clicked, this, &PaginaVerificacao::imprime);
    connect(btnCsv_, &QPushButton::clicked, this, &PaginaVerificacao::salvaCsv);

    auto* divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(memoAchados_);
    divisao->addWidget(lstTotais_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnCsv_);
    botoes->addWidget(btnImprimir_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblResumo_);
    l->addWidget(divisao, 1);
    l->addLayout(botoes);
}

bool PaginaVerificacao::verifica(const QString& pasta, Sistema sistema, const ProgressoVerificacao& progresso)
{
    pasta_ = pasta;
    // The empty third argument is VerificaPasta's auxiliar, which only the SIAPC cross-check
    // receives.
    resultado_ = VerificaPasta(pasta, sistema, {}, progresso);
    quando_ = QLocale(QLocale::Portuguese, QLocale::Brazil)
                  .toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
    mostra();
    return !resultado_.achados.vazio();
}

bool PaginaVerificacao::verificaAoFim(ObservadorGeracao::Resultado resultado, const QString& pasta,
                                      Sistema sistema, QLabel* status, QProgressBar* barra)
{
    using Resultado = ObservadorGeracao::Resultado;
    // Only a run that wrote files (success, or with logged errors) is checked; any other result
    // clears the page, so it does not keep showing the previous run's check.
    if (resultado != Resultado::Sucesso && resultado != Resultado::ComErro) {
        limpa();
        return false;
    }
    // The progress messages overwrite status, so its text is saved here and put back once the
    // check ends.
    const QString texto = status->text();
    const bool achou = verifica(pasta, sistema, [&](const QString& arquivo, int feitos, int total) {
        status->setText(QStringLiteral("Verificando ") + arquivo + QStringLiteral("..."));
        MostraProgresso(barra, feitos, total);
        // The check runs on the GUI thread: this repaints the label and the bar between files,
        // while excluding user input so a click cannot start something else in the middle of the
        // check.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    status->setText(texto);
    return achou;
}

void PaginaVerificacao::limpa()
{
    // Emptying pasta_ also makes temVerificacao false.
    resultado_ = ResultadoVerificacao();
    pasta_.clear();
    lblResumo_->clear();
    memoAchados_->clear();
    lstTotais_->clear();
    btnImprimir_->setEnabled(false);
    btnCsv_->setEnabled(false);
}

QString PaginaVerificacao::resumo() const
{
    // For three files and no findings this gives "3 arquivo(s) verificado(s) em <folder>. Nenhum
    // problema encontrado.", the folder with the platform's separators.
    return QStringLiteral("%1 arquivo(s) verificado(s) em %2. ")
               .arg(resultado_.arquivos.size())
               .arg(QDir::toNativeSeparators(pasta_)) +
           ResumoAchados(resultado_.achados);
}

void PaginaVerificacao::mostra()
{
    lblResumo_->setText(resumo());
    const Achados& a = resultado_.achados;
    // Red when there is any error, green when nothing was found, amber otherwise, that is with
    // warnings but no error.
    lblResumo_->setStyleSheet(a.temErros() ? QStringLiteral("font-weight: bold; color: #A02020;")
                              : a.vazio()  ? QStringLiteral("font-weight: bold; color: #1F5A2E;")
                                           : QStringLiteral("font-weight: bold; color: #8A5A00;"));
    // Errors first, then the warnings and what was not compared, each under its title.
    QStringList texto = a.linhas(Nivel::Erro);
    // Empty sections are skipped, and a blank line goes before a title only when something
    // precedes it; with no errors, the warnings title is the first line.
    const auto secao = [&texto](const QString& titulo, const QStringList& linhas) {
        if (linhas.isEmpty())
            return;
        if (!texto.isEmpty())
            texto << QString();
        texto << titulo << linhas;
    };
    secao(QStringLiteral("Avisos (podem vir de dados corretos; confira):"), a.linhas(Nivel::Aviso));
    secao(QStringLiteral("Não comparado:"), resultado_.observacoes);
    memoAchados_->setPlainText(texto.join(QLatin1Char('\n')));

    // Cleared first so a repeated check does not add its rows to the old ones; the items are
    // collected and added in one call.
    lstTotais_->clear();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QList<QTreeWidgetItem*> linhas;
    for (const TotalCampo& t : resultado_.totais) {
        auto* item = new QTreeWidgetItem(
            {t.entidade, t.arquivo, t.campo, br.toString(t.linhas), ValorVerificacao(t.soma)});
        // Columns 3 and 4 are Linhas and Soma, aligned right so the digits line up.
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        linhas << item;
    }
    lstTotais_->addTopLevelItems(linhas);
    btnImprimir_->setEnabled(true);
    // Printing is available for any shown check; the CSV only when there are totals to write.
    btnCsv_->setEnabled(!resultado_.totais.empty());
}

void PaginaVerificacao::imprime()
{
    // The report keeps a reference to resultado_, which lives as long as the page and so outlasts
    // this print call.
    const RelatorioVerificacao relatorio(resultado_, QDir::toNativeSeparators(pasta_), quando_);
    ImprimeRelatorio(relatorio, this, abreDialogo_);
}

void PaginaVerificacao::salvaCsv()
{
    // cleanPath drops a trailing separator, so the suggestion lands beside the checked folder:
    // "C:/entregas/marco/" gives "C:/entregas/TOTAIS_VERIFICACAO.csv".
    const QString sugestao =
        QFileInfo(QDir::cleanPath(pasta_)).dir().filePath(QStringLiteral("TOTAIS_VERIFICACAO.csv"));
    // An empty answer, from either the replacement or the dialog, means cancelled and nothing is
    // written.
    const QString destino = escolheArquivo_
                                ? escolheArquivo_(sugestao)
                                : QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Totais"),
                                                               sugestao, QStringLiteral("CSV (*.csv)"));
    if (destino.isEmpty())
        return;
    // QSaveFile replaces the destination only on commit, so a failed open, write or commit leaves
    // any existing file untouched and shows the error instead.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(TotaisCsv(resultado_)) < 0 || !f.commit())
        QMessageBox::warning(this, QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível gravar o arquivo ") +
                                 QDir::toNativeSeparators(destino) + QStringLiteral(": ") + f.errorString());
}
