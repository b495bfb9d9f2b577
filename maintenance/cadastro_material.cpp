/*
 * Shows the units of measure in an editable grid beside a read-only legend of court codes, with a
 * text filter and sorting by column title. Every reload goes through carrega: it builds a
 * parameterized SELECT, snapshots the pending edits with EdicoesPendentes, reopens the dataset and
 * writes those edits back. Gravar deletes new rows left empty, saves through Tdm::SalvaEdicoes,
 * and on refusal reports the rows collected by the reconciliation callback. Dataset changes made
 * from the slots run inside modelo_->muda, and each slot runs inside protegido.
 */
#include "maintenance/cadastro_material.h"
#include "maintenance/botoes.h"

#include "app/erros/apresenta_erro.h"
#include "base/mensageiro.h"
#include "db/tdm.h"
#include "maintenance/edicoes_pendentes.h"
#include "maintenance/grade_edicao.h"
#include "maintenance/grade_pesquisa.h"
#include "maintenance/janela_relacionamento.h"
#include "maintenance/modelo_conjunto.h"
#include "maintenance/unidades_tce.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Question texts are built with carriage returns; pergunta turns them into newlines before a
// message box, while an injected pergunta_ receives them as written.
const QString kCR = QStringLiteral("\r");
using ColunaGrade = ModeloConjunto::Coluna;

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai)
{
    return BotaoManutencao(texto, nome, pai, 96);
}

}  // namespace

TFrmCadastroMaterial::TFrmCadastroMaterial(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : QDialog(pai), dm_(dm), mensageiro_(mensageiro), cdsUnidMed_(&dm.Conexao, QStringLiteral("CdsUnidMed"))
{
    setObjectName(QStringLiteral("FrmCadastroMaterial"));
    setWindowTitle(QStringLiteral("Cadastro de Unidade de Medida"));
    // SIGLA is also the key that carrega gives EdicoesPendentes to find edited rows again after a
    // reload.
    cdsUnidMed_.setCamposChave({QStringLiteral("SIGLA")});
    // One Recusa is appended per refused row; btnGravarClick clears the list before saving and
    // reads it afterwards.
    cdsUnidMed_.setAoErroReconciliacao([this](const QString& erro) {
        // The dataset shows the refused row while this runs.
        recusas_.append(
            {QStringLiteral("Unid. Medida %1 (%2)")
                 .arg(cdsUnidMed_.texto(u"SIGLA").trimmed(), cdsUnidMed_.texto(u"DESCRICAO").trimmed()),
             erro});
    });

    // The SIGLA_TCE column offers an empty string as its first choice, ahead of the codes from
    // SiglasUnidadeTce.
    QStringList siglasTce = {QString()};
    siglasTce << SiglasUnidadeTce();
    modelo_ = new ModeloConjunto(
        cdsUnidMed_,
        {ColunaGrade::Editavel(QStringLiteral("SIGLA"), QStringLiteral("Unid. Medida")),
         ColunaGrade::Editavel(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")),
         ColunaGrade::Editavel(QStringLiteral("SIGLA_TCE"), QStringLiteral("Unid. Medida TCE"), siglasTce)},
        ModeloConjunto::Cores::Cadastro, this);
    grade_ = new GradeEdicao(*modelo_, this);
    grade_->setObjectName(QStringLiteral("Grid"));
    grade_->setMaiusculas(true);
    grade_->setAceitaNovasLinhas(true);
    grade_->horizontalHeader()->setSectionsClickable(true);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { protegido([&] { ordenaPorColuna(coluna); }); });

    cbFiltro_ = new QComboBox(this);
    cbFiltro_->setObjectName(QStringLiteral("CbFiltro"));
    // Index 0 filters by DESCRICAO and index 1 by SIGLA; carrega depends on this order.
    cbFiltro_->addItems({QStringLiteral("Descrição"), QStringLiteral("UN")});
    edFiltro_ = new QLineEdit(this);
    edFiltro_->setObjectName(QStringLiteral("edFiltro"));
    QPushButton* filtrar = botao(QStringLiteral("Filtrar"), QStringLiteral("btnFiltrar"), this);
    connect(filtrar, &QPushButton::clicked, this, [this] { protegido([this] { btnFiltrarClick(); }); });
    connect(edFiltro_, &QLineEdit::returnPressed, this, [this] { protegido([this] { btnFiltrarClick(); }); });

    legenda_ = new QPlainTextEdit(this);
    legenda_->setObjectName(QStringLiteral("memoLegenda"));
    legenda_->setReadOnly(true);
    legenda_->setPlainText(LegendaUnidadesTce());
    // Tab stops seven 'M' wide keep the legend's tab-separated columns aligned.
    legenda_->setTabStopDistance(legenda_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM")));
    legenda_->setMinimumWidth(300);

    QPushButton* gravar = botao(QStringLiteral("Gravar"), QStringLiteral("btnGravar"), this);
    btnFechar_ = botao(QStringLiteral("Fechar"), QStringLiteral("btnFechar"), this);
    connect(gravar, &QPushButton::clicked, this, [this] { protegido([this] { btnGravarClick(); }); });
    // Fechar rejects at once; unsaved grid edits are not checked on the way out.
    connect(btnFechar_, &QPushButton::clicked, this, &QDialog::reject);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtrar por: "), this));
    filtro->addWidget(cbFiltro_);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Filtro: "), this));
    filtro->addWidget(edFiltro_, 1);
    filtro->addWidget(filtrar);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(grade_, 3);
    corpo->addWidget(legenda_, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(gravar);
    rodape->addWidget(btnFechar_);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(PainelTituloPesquisa(QStringLiteral("Cadastro de Unidade de Medida"), this));
    coluna->addLayout(filtro);
    coluna->addLayout(corpo, 1);
    coluna->addLayout(rodape);
    resize(900, 600);
}

TFrmCadastroMaterial::~TFrmCadastroMaterial() = default;

void TFrmCadastroMaterial::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the first show loads the data; later shows keep the grid as it was left.
    if (mostrada_)
        return;
    mostrada_ = true;
    protegido([this] {
        // Nothing can be pending before the first load, so there is nothing to ask about.
        carrega(false);
        grade_->ajustaColunas(1);  // the description gives way
        grade_->setFocus();
    });
}

// Returns false only when the user declines to discard edits; the dataset is then left untouched.
bool TFrmCadastroMaterial::carrega(bool perguntar)
{
    // What the user typed is a value of the statement, never a piece of it.
    QString filtro;
    QVariantList parametros;
    const QString texto = edFiltro_->text();
    // An empty filter text adds no WHERE clause, so every unit is loaded.
    if (!texto.isEmpty() && cbFiltro_->currentIndex() >= 0) {
        // Cast, or the server would take the pattern for a value of the column's width.
        filtro = cbFiltro_->currentIndex() == 0
                     ? QStringLiteral(" WHERE DESCRICAO like CAST(? AS VARCHAR(250)) ")
                     : QStringLiteral(" WHERE SIGLA like CAST(? AS VARCHAR(250)) ");
        // Typing KG with UN chosen binds "%KG%" to the SIGLA condition, matching any code that
        // contains KG.
        parametros << QStringLiteral("%") + texto + QStringLiteral("%");
    }
    const QString sql = QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_TCE FROM CADUNIMEDIDA ") + filtro +
                        QStringLiteral(" ORDER BY SIGLA");

    // The snapshot must be taken before the dataset is closed, or the edits would be lost.
    const EdicoesPendentes pendentes(cdsUnidMed_, {QStringLiteral("SIGLA")});
    // Only edited existing rows missing from the new result count; new rows are always reinserted,
    // so they never trigger the question.
    if (perguntar && pendentes.ausentes(dm_.Conexao, sql, parametros) > 0 &&
        !pergunta(QStringLiteral("Atenção"),
                  QStringLiteral("Há alterações não gravadas em unidades que o filtro não mostra; elas serão "
                                 "descartadas.") +
                      kCR + kCR + QStringLiteral("Deseja continuar?")))
        return false;
    modelo_->muda([&] {
        cdsUnidMed_.fecha();
        cdsUnidMed_.abre(sql, parametros);
        // Edited rows the new query no longer returns are skipped here and so discarded, as the
        // question warned.
        pendentes.reaplica(cdsUnidMed_);
        cdsUnidMed_.primeiro();
    });
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(0, 0));
    return true;
}

void TFrmCadastroMaterial::btnFiltrarClick()
{
    // Commits the cell still being edited so its value is among the pending edits carrega
    // captures.
    grade_->confirmaEdicao();
    carrega(true);
}

void TFrmCadastroMaterial::btnGravarClick()
{
    grade_->confirmaEdicao();
    recusas_.clear();
    int erros = 0;
    modelo_->muda([&] {
        // A row added and left empty is not meant to be saved.
        for (int p = cdsUnidMed_.quantidade() - 1; p >= 0; --p) {
            if (cdsUnidMed_.pendenciaNaLinha(p) != ConjuntoCache::Pendencia::Nova)
                continue;
            bool vazia = true;
            for (int c = 0; c < cdsUnidMed_.quantidadeCampos() && vazia; ++c)
                vazia = TextoDoValor(cdsUnidMed_.valorNaLinha(p, c)).trimmed().isEmpty();
            if (vazia) {
                cdsUnidMed_.vaiPara(p);
                cdsUnidMed_.exclui();
            }
        }
        // MantemEdicoes keeps every edit in the dataset when a row is refused; the result is the
        // number of errors.
        erros = dm_.SalvaEdicoes(cdsUnidMed_, Tdm::AposRecusa::MantemEdicoes);
    });
    if (erros != 0) {
        // The cursor on the first refused row; the database's words for the
        // first refusal, then which rows were refused.
        for (int i = 0; i < modelo_->rowCount(); ++i)
            if (!cdsUnidMed_.erroNaLinha(i).isEmpty()) {
                grade_->vaiParaLinha(i);
                break;
            }
        if (!recusas_.isEmpty())
            TraduzErroBanco(recusas_.first().erro, mensageiro_);
        QStringList linhas;
        for (const Recusa& r : recusas_)
            linhas << r.linha;
        mensageiro_.mensagem(
            Mensageiro::Icone::Erro, QStringLiteral("Erro"),
            TextoRecusa(QStringLiteral("Erro ao Gravar o Registro!"), linhas, QStringLiteral("Gravar")));
        return;
    }
    btnFechar_->setEnabled(true);
    btnFechar_->setText(QStringLiteral("Fechar"));
    mensageiro_.mensagem(Mensageiro::Icone::Informacao, QString(), QStringLiteral("Salvo com sucesso!"));
    // Reloads with the current filter and without asking, so the grid shows the rows as stored.
    carrega(false);
}

void TFrmCadastroMaterial::ordenaPorColuna(int coluna)
{
    // A second click on the same title reverses the order.
    decrescente_ = coluna == colunaOrdem_ && !decrescente_;
    colunaOrdem_ = coluna;
    grade_->confirmaEdicao();
    modelo_->muda([&] {
        // The order comes from the dataset's index on the column's field, not from a new query.
        cdsUnidMed_.setCamposIndice(modelo_->coluna(coluna).campo, decrescente_);
        cdsUnidMed_.primeiro();
    });
    grade_->horizontalHeader()->setSortIndicatorShown(true);
    grade_->horizontalHeader()->setSortIndicator(coluna,
                                                 decrescente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(0, coluna));
}

bool TFrmCadastroMaterial::pergunta(const QString& titulo, const QString& texto)
{
    // A set pergunta_ replaces the message box entirely.
    if (pergunta_)
        return pergunta_(titulo, texto);
    QString t = texto;
    t.replace(kCR, QStringLiteral("\n"));
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(this, titulo, t, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void TFrmCadastroMaterial::protegido(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (...) {
        // Any exception from the action is shown through ApresentaErro and the dialog stays open.
        ApresentaErro(std::current_exception(), mensageiro_, &dm_);
    }
}
