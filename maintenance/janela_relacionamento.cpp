/*
 * Implements the budget-unit relationship dialog driven by a DefinicaoRelacionamento. The
 * definition supplies the query parts, filters, key, editable code field, columns and report
 * layout. This code wires a ConjuntoCache dataset to a ModeloConjunto and a GradeEdicao.
 * carregaGrade is the single reload path: it captures unsaved edits, reopens the dataset with the
 * current filter, reapplies the edits and returns the cursor to the same key. OK saves through
 * Tdm, while the reconciliation callback collects the refusals into recusas_ for reporting. Slots
 * run through protegido, so exceptions become error messages.
 */
#include "maintenance/janela_relacionamento.h"
#include "maintenance/botoes.h"

#include "app/erros/apresenta_erro.h"
#include "base/mensageiro.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "maintenance/edicoes_pendentes.h"
#include "maintenance/grade_edicao.h"
#include "maintenance/grade_pesquisa.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Messages separate lines with a carriage return; pergunta turns it into a newline for
// QMessageBox.
const QString kCR = QStringLiteral("\r");
const QString kAtencao = QStringLiteral("Atenção");

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai)
{
    return BotaoManutencao(texto, nome, pai, 96);
}

}  // namespace

// With one line X and botao OK, the result is inicio, a blank line, the singular sentence, X
// indented by three spaces, a blank line, and the closing sentence naming OK.
QString TextoRecusa(const QString& inicio, const QStringList& linhas, const QString& botao)
{
    QString t = inicio + kCR + kCR +
                (linhas.size() == 1 ? QStringLiteral("O banco de dados recusou a linha:")
                                    : QStringLiteral("O banco de dados recusou as linhas:"));
    for (const QString& l : linhas)
        t += kCR + QStringLiteral("   ") + l;
    return t + kCR + kCR +
           QStringLiteral(
               "Nada foi gravado. As alterações continuam na tela: corrija a linha marcada "
               "e clique em %1 novamente.")
               .arg(botao);
}

JanelaRelacionamento::JanelaRelacionamento(Tdm& dm, Mensageiro& mensageiro, DefinicaoRelacionamento definicao,
                                           QWidget* pai)
    : QDialog(pai),
      dm_(dm),
      mensageiro_(mensageiro),
      def_(std::move(definicao)),
      cdsGrid_(&dm.Conexao, QStringLiteral("CdsGrid"))
{
    setObjectName(def_.nome);
    setWindowTitle(def_.legenda);
    cdsGrid_.setCamposChave(def_.chave);
    // Refusals are appended in the order the dataset reports them; btnOKClick clears the list
    // before each save and shows the first entry's error.
    cdsGrid_.setAoErroReconciliacao([this](const QString& erro) {
        // The dataset shows the refused row while this runs.
        recusas_.append({def_.descreveLinha(cdsGrid_), erro});
    });

    modelo_ = new ModeloConjunto(cdsGrid_, def_.colunas, ModeloConjunto::Cores::Relacionamento, this);
    modelo_->setValidacao([this](int linha, const QString& campo, const QVariant& novo) {
        // Only the code field is checked, with the name compared without case; edits to any other
        // column are accepted here.
        return campo.compare(def_.campoCodigo, Qt::CaseInsensitive) != 0 || validaCodigo(linha, novo);
    });
    // codigoAlterado receives the value the cell had before; protegido keeps an exception thrown
    // there from escaping the signal.
    connect(modelo_, &ModeloConjunto::valorAlterado, this,
            [this](int linha, const QString& campo, const QVariant& anterior) {
                if (campo.compare(def_.campoCodigo, Qt::CaseInsensitive) == 0)
                    protegido([&] { codigoAlterado(linha, anterior); });
            });
    grade_ = new GradeEdicao(*modelo_, this);
    grade_->setObjectName(QStringLiteral("Grid"));

    legenda_ = new QListWidget(this);
    legenda_->setObjectName(QStringLiteral("lstLegenda"));
    legenda_->setSelectionMode(QAbstractItemView::NoSelection);
    legenda_->setFocusPolicy(Qt::NoFocus);
    legenda_->setTextElideMode(Qt::ElideRight);
    legenda_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    checkVazios_ = new QCheckBox(QStringLiteral("Mostrar Somente os NÃO preenchidos"), this);
    checkVazios_->setObjectName(QStringLiteral("CheckVazios"));
    checkVazios_->setToolTip(
        QStringLiteral("Se checado, filtra todos as Unidades Orçamentárias NÃO parametrizadas."));
    // toggled fires for programmatic setChecked as well as for clicks, which is why
    // CheckVaziosClick blocks signals when it undoes a toggle.
    connect(checkVazios_, &QCheckBox::toggled, this, [this] { protegido([this] { CheckVaziosClick(); }); });

    QPushButton* imprimir = botao(QStringLiteral("&Imprimir"), QStringLiteral("btnImprimir"), this);
    QPushButton* ok = botao(QStringLiteral("&OK"), QStringLiteral("btnOK"), this);
    QPushButton* voltar = botao(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), this);
    connect(imprimir, &QPushButton::clicked, this, [this] { protegido([this] { btnImprimirClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { protegido([this] { btnOKClick(); }); });
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(grade_, 1);
    corpo->addWidget(legenda_);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(checkVazios_);
    rodape->addStretch(1);
    rodape->addWidget(imprimir);
    rodape->addSpacing(12);
    rodape->addWidget(ok);
    rodape->addWidget(voltar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(PainelTituloPesquisa(def_.legenda.trimmed(), this));
    coluna->addLayout(corpo, 1);
    coluna->addLayout(rodape);
    resize(1200, 640);
}

JanelaRelacionamento::~JanelaRelacionamento() = default;

void JanelaRelacionamento::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Loading waits for the first show rather than running in the constructor, so subclass
    // overrides of the virtual hooks are in force. A later show keeps the grid as it was.
    if (mostrada_)
        return;
    mostrada_ = true;
    protegido([this] { FormShow(); });
}

void JanelaRelacionamento::FormShow()
{
    filtro_ = def_.filtroLimpo;
    // At the first load there are no edits yet, so there is nothing to ask about.
    carregaGrade(false);
    // The longest text column gives way; the code column always stays in sight.
    int elastica = modelo_->colunaDoCampo(QStringLiteral("NOME"));
    if (elastica < 0)
        elastica = modelo_->colunaDoCampo(QStringLiteral("NOMRE"));
    // When neither field is a column, the negative result reaches ajustaColunas, and no column
    // stretches.
    grade_->ajustaColunas(elastica);
    legenda_->clear();
    preencheLegenda(*legenda_);
    // The legend as wide as its longest line, within reason.
    const int largura = legenda_->sizeHintForColumn(0) + 2 * legenda_->frameWidth() +
                        legenda_->verticalScrollBar()->sizeHint().width() + 8;
    legenda_->setFixedWidth(std::clamp(largura, 220, 460));
    grade_->setFocus();
}

QString JanelaRelacionamento::sqlGrade() const
{
    // The filter text is spliced into the statement as it stands; no parameters are bound.
    return def_.sqlInicio + filtro_ + def_.sqlFim;
}

bool JanelaRelacionamento::carregaGrade(
    bool perguntar, const std::function<bool(const std::function<QVariant(const QString&)>&)>& descartar)
{
    // Edits are captured before the dataset closes and thinned by descartar before the new query
    // is checked. If the user answers No, nothing has been closed yet, so the grid stays untouched
    // and false is returned.
    EdicoesPendentes pendentes(cdsGrid_, def_.chave);
    if (descartar)
        pendentes.descartaSe(descartar);
    const QString sql = sqlGrade();
    if (perguntar && pendentes.ausentes(dm_.Conexao, sql) > 0 &&
        !pergunta(kAtencao, QStringLiteral("Há alterações não salvas em linhas que o filtro não mostra; elas "
                                           "serão descartadas.") +
                                kCR + kCR + QStringLiteral("Deseja continuar?")))
        return false;
    antesDeCarregar();
    // The cursor comes back to the same row when the new rows have it.
    const QModelIndex atual = grade_->currentIndex();
    QVariantList chaveAtual;
    if (atual.isValid() && cdsGrid_.ativo())
        for (const QString& c : def_.chave)
            chaveAtual << cdsGrid_.valorOriginalNaLinha(atual.row(), cdsGrid_.indice(c));
    int linha = 0;
    modelo_->muda([&] {
        cdsGrid_.fecha();
        cdsGrid_.setSql(sql);
        cdsGrid_.abre();
        // reaplica must follow abre so the edits land on the fresh rows. localiza runs after that,
        // so the row found by key shows the edits too. When the key is missing, linha stays 0, the
        // first row.
        pendentes.reaplica(cdsGrid_);
        cdsGrid_.primeiro();
        if (!chaveAtual.isEmpty() && cdsGrid_.localiza(def_.chave, chaveAtual, false))
            linha = cdsGrid_.posicao();
    });
    if (modelo_->rowCount() > 0) {
        // An empty result leaves no current cell; otherwise the old column number is kept.
        grade_->setCurrentIndex(modelo_->index(linha, atual.isValid() ? atual.column() : 0));
        grade_->scrollTo(grade_->currentIndex());
    }
    return true;
}

void JanelaRelacionamento::CheckVaziosClick()
{
    const QString anterior = filtro_;
    // The filter changes before the reload because sqlGrade reads filtro_. If the user declines,
    // the old filter comes back and the box flips back with its signals blocked, so this slot does
    // not run again.
    filtro_ = checkVazios_->isChecked() ? def_.filtroMarcado : def_.filtroLimpo;
    if (carregaGrade(true))
        return;
    filtro_ = anterior;
    const QSignalBlocker bloqueio(checkVazios_);
    checkVazios_->setChecked(!checkVazios_->isChecked());
}

void JanelaRelacionamento::btnOKClick()
{
    // Commits the cell being typed so that it is part of the save. MantemEdicoes keeps the edits
    // in the dataset when the database refuses; a non-zero result means a refusal.
    grade_->confirmaEdicao();
    const QModelIndex atual = grade_->currentIndex();
    recusas_.clear();
    int erros = 0;
    modelo_->muda([&] { erros = dm_.SalvaEdicoes(cdsGrid_, Tdm::AposRecusa::MantemEdicoes); });
    if (erros == 0) {
        if (atual.isValid())
            grade_->setCurrentIndex(modelo_->index(atual.row(), atual.column()));
        mensageiro_.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                             QStringLiteral("Alteração Salva Com Sucesso!"));
        return;
    }
    // The cursor on the first refused row; the first refusal in the
    // database's words, then which rows were refused.
    for (int i = 0; i < modelo_->rowCount(); ++i)
        if (!cdsGrid_.erroNaLinha(i).isEmpty()) {
            grade_->setCurrentIndex(modelo_->index(i, modelo_->colunaDoCampo(def_.campoCodigo)));
            grade_->scrollTo(grade_->currentIndex());
            break;
        }
    if (!recusas_.isEmpty())
        TraduzErroBanco(recusas_.first().erro, mensageiro_);
    QStringList linhas;
    for (const Recusa& r : recusas_)
        linhas << r.linha;
    mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao,
                         TextoRecusa(QStringLiteral("Alteração Não Salva!"), linhas, QStringLiteral("OK")));
}

RelatorioRelacionamento JanelaRelacionamento::relatorio()
{
    QList<QStringList> linhas;
    // One listing line per grid row, in grid order, built by the definition's linhaRelatorio.
    for (int i = 0; i < modelo_->rowCount(); ++i)
        linhas << def_.linhaRelatorio(*modelo_, i);
    return RelatorioRelacionamento(def_.tituloRelatorio, CabecalhoDoCliente(dm_), def_.colunasRelatorio,
                                   std::move(linhas));
}

void JanelaRelacionamento::btnImprimirClick()
{
    // Commits the open cell first so the listing includes it; abreDialogo_ stays empty unless
    // setAbreDialogo has replaced it.
    grade_->confirmaEdicao();
    const RelatorioRelacionamento r = relatorio();
    ImprimeRelatorio(r, this, abreDialogo_);
}

void JanelaRelacionamento::preencheLegenda(QListWidget& lista)
{
    Consulta q(dm_.Conexao, QStringLiteral("qrUnidades"));
    // Each code is orgao joined to unidade, and the rows are ordered by that code; distinct drops
    // repeated pairs of code and name.
    q.abre(QStringLiteral(
        "select distinct orgao||unidade as codigo, nome from tabunidade where poder < 90 order by 1"));
    for (; !q.eof(); q.proximo())
        lista.addItem(q.campo("CODIGO").asString().trimmed() + QStringLiteral(" - ") +
                      q.campo("NOME").asString().trimmed());
}

bool JanelaRelacionamento::validaCodigo(int, const QVariant&)
{
    // The default accepts every value; an override returns false to refuse one.
    return true;
}

void JanelaRelacionamento::codigoAlterado(int, const QVariant&) {}

bool JanelaRelacionamento::pergunta(const QString& titulo, const QString& texto)
{
    // A replacement set with setPergunta receives the text unchanged. The message box defaults to
    // No, so pressing Enter declines.
    if (pergunta_)
        return pergunta_(titulo, texto);
    QString t = texto;
    t.replace(kCR, QStringLiteral("\n"));
    return QMessageBox::question(this, titulo, t, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void JanelaRelacionamento::protegido(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (...) {
        // Catches every exception, standard or not, and passes it to ApresentaErro with the data
        // module; what acao did before the throw remains.
        ApresentaErro(std::current_exception(), mensageiro_, &dm_);
    }
}
