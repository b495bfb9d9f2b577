/*
 * Maintains the TCERS_CADASTRO rows: a sequence, an entity, one creditor code per role listed in
 * kTabelaPapeis, and two observations. The cached set cdsCadastro_ holds the rows, the grid
 * mirrors them, and moving the current grid row moves the set's cursor and refills the fields
 * through mostraLinha. The buttons switch between browse mode and edit mode (ModoConsulta,
 * ModoEdicao). Confirm checks the values against tabempresa and desfor, writes through
 * dm_.SalvaEdicoes, and reloads. Button handlers run inside protegido, so their exceptions are
 * shown to the user instead of escaping the event loop; dialogs and questions go through
 * abreDialogo_ and pergunta_ when those are set.
 */
#include "maintenance/cadastro.h"
#include "maintenance/botoes.h"

#include "app/erros/apresenta_erro.h"
#include "base/mensageiro.h"
#include "db/consulta.h"
#include "db/erro_banco.h"
#include "db/tdm.h"
#include "maintenance/grade_pesquisa.h"
#include "maintenance/localiza_empresa.h"
#include "maintenance/pesq_fornec.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Title of every warning and error box this window shows.
const QString kAtencao = QStringLiteral("Atenção");

// What the window shows of a creditor besides the name.
enum class Detalhe { Nenhum, Cargo, Telefone, Crc };

// One creditor role: its label, its TCERS_CADASTRO column, the extra creditor field shown next to
// the name, and the warning shown when the code is left empty.
struct Papel {
    const char* rotulo;
    const char* campo;
    Detalhe detalhe;
    const char* faltando;  // message when the code is empty
};

// Index i in this table is the index into codigos_, pesquisas_, nomes_ and detalhes_. It also sets
// the button name btnPesquisa(i+1) and the order of the grid columns. Roles with Detalhe::Cargo
// get an extra "Cargo" column in the grid.
const std::array<Papel, TFrmCadastro::kPapeis> kTabelaPapeis = {{
    {"Nome do atual Titular Responsável pelo ente jurisdicionado", "CODIF_RESPENTE", Detalhe::Cargo,
     "Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!"},
    {"Nome do Titular Responsável pelo ente jurisdicionado na época das Informações", "CODIF_RESPENTE_EPOCA",
     Detalhe::Cargo,
     "Informações do Titular Responsável pelo ente jurisdicionado na época das Informações deve ser "
     "informado!"},
    {"Nome da Empresa Prestadora do Serviço de Informática", "CODIF_EMPRESA_PREST", Detalhe::Telefone,
     "Informações da Empresa Prestadora do Serviço de Informática deve ser informado!"},
    {"Responsável pela Empresa Prestadora do Serviço de Informática", "CODIF_RESPEMP_PREST", Detalhe::Nenhum,
     "Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!"},
    {"Nome do Responsável pela geração dos Dados e Informações", "CODIF_RESPGERADADOS", Detalhe::Cargo,
     "Informações  do Responsável pela geração dos Dados e Informações deve ser informado!"},
    {"Nome do Contabilista responsável pelos Dados e Informações ", "CODIF_CONTABILISTA", Detalhe::Crc,
     "Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!"},
    {"Nome do Responsável pelo Controle Interno", "CODIF_CONTRINT", Detalhe::Cargo,
     "Informações do Responsável pelo Controle Interno deve ser informado!"},
}};

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai)
{
    return BotaoManutencao(texto, nome, pai);
}

// A null value gives an empty string, and any other value is trimmed, so a column holding only
// spaces reads as empty.
QString textoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

TFrmCadastro::TFrmCadastro(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : QDialog(pai), dm_(dm), mensageiro_(mensageiro), cdsCadastro_(&dm.Conexao, QStringLiteral("cdsCadastro"))
{
    setObjectName(QStringLiteral("FrmCadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Arquivos Suplementares"));
    cdsCadastro_.setTabela(QStringLiteral("TCERS_CADASTRO"));
    cdsCadastro_.setCamposChave({QStringLiteral("SEQUENCIA")});
    // The database's own words for a refused row.
    cdsCadastro_.setAoErroReconciliacao(
        [this](const QString& erro) { mensageiro_.mensagem(Mensageiro::Icone::Erro, kAtencao, erro); });

    auto* pagina = new QWidget(this);
    auto* campos = new QGridLayout(pagina);
    // The validator accepts only integer input, but it still lets empty or partial text such as
    // "-" stay in the field, so Confirm parses the text again.
    const auto numero = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setValidator(new QIntValidator(e));
        e->setMaximumWidth(110);
        return e;
    };
    edSequencia_ = numero("SEQUENCIA");
    edEmpresa_ = numero("EMPRESA");
    // Losing focus in the entity field runs saiEmpresa through eventFilter.
    edEmpresa_->installEventFilter(this);
    lblNomeEmpresa_ = new QLabel(this);
    lblNomeEmpresa_->setObjectName(QStringLiteral("NOME_EMPRESA"));
    btnEntidade_ = botao(QStringLiteral("..."), QStringLiteral("btnEntidade"), this);
    connect(btnEntidade_, &QPushButton::clicked, this, [this] { protegido([this] { btnEntidadeClick(); }); });
    int linha = 0;
    campos->addWidget(new QLabel(QStringLiteral("Sequência"), this), linha, 0);
    campos->addWidget(edSequencia_, linha++, 1);
    campos->addWidget(new QLabel(QStringLiteral("Entidade"), this), linha, 0);
    campos->addWidget(edEmpresa_, linha, 1);
    campos->addWidget(btnEntidade_, linha, 2);
    campos->addWidget(lblNomeEmpresa_, linha++, 3, 1, 2);
    for (int i = 0; i < kPapeis; ++i) {
        const Papel& p = kTabelaPapeis[size_t(i)];
        campos->addWidget(new QLabel(QString::fromUtf8(p.rotulo), this), linha++, 0, 1, 5);
        codigos_[size_t(i)] = new QLineEdit(this);
        codigos_[size_t(i)]->setObjectName(QString::fromLatin1(p.campo));
        // Filled only through the search, so that it is always a creditor's code.
        codigos_[size_t(i)]->setReadOnly(true);
        codigos_[size_t(i)]->setMaximumWidth(110);
        // The buttons are named btnPesquisa1 onward, following the table order.
        pesquisas_[size_t(i)] =
            botao(QStringLiteral("..."), QStringLiteral("btnPesquisa%1").arg(i + 1), this);
        connect(pesquisas_[size_t(i)], &QPushButton::clicked, this,
                [this, i] { protegido([this, i] { btnPesquisaCredorClick(i); }); });
        nomes_[size_t(i)] = new QLabel(this);
        detalhes_[size_t(i)] = new QLabel(this);
        campos->addWidget(codigos_[size_t(i)], linha, 1);
        campos->addWidget(pesquisas_[size_t(i)], linha, 2);
        campos->addWidget(nomes_[size_t(i)], linha, 3);
        campos->addWidget(detalhes_[size_t(i)], linha++, 4);
    }
    edObs30_ = new QLineEdit(this);
    edObs30_->setObjectName(QStringLiteral("OBS30"));
    edObs30_->setMaxLength(30);
    memoObs_ = new QPlainTextEdit(this);
    memoObs_->setObjectName(QStringLiteral("OBS"));
    memoObs_->setMaximumHeight(80);
    // Text pasted beyond 1024 characters is cut to the first 1024. The blocker stops setPlainText
    // from emitting textChanged again and re-entering this handler.
    connect(memoObs_, &QPlainTextEdit::textChanged, this, [this] {
        // The column holds 1024 characters.
        if (memoObs_->toPlainText().size() > 1024) {
            const QSignalBlocker bloqueio(memoObs_);
            memoObs_->setPlainText(memoObs_->toPlainText().left(1024));
        }
    });
    campos->addWidget(
        new QLabel(QStringLiteral("Observação(Tamanho limitado  a 30 caracteres). Se a Obs tiver "
                                  "mais de 30 caracteres, utilizar o campo OBSERVAÇÃO, logo abaixo."),
                   this),
        linha++, 0, 1, 5);
    campos->addWidget(edObs30_, linha++, 0, 1, 5);
    campos->addWidget(new QLabel(QStringLiteral("Observação:"), this), linha++, 0, 1, 5);
    campos->addWidget(memoObs_, linha++, 0, 1, 5);
    campos->setColumnStretch(3, 1);

    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("DBGrid"));
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Three fixed headers, then one per role plus "Cargo" after each Cargo role. preencheGrade
    // must build its cells in this same order.
    QStringList titulos = {QStringLiteral("Sequência"), QStringLiteral("Entidade"), QStringLiteral("Nome")};
    for (const Papel& p : kTabelaPapeis) {
        titulos << QString::fromUtf8(p.rotulo).trimmed();
        if (p.detalhe == Detalhe::Cargo)
            titulos << QStringLiteral("Cargo");
    }
    grade_->setColumnCount(int(titulos.size()));
    grade_->setHorizontalHeaderLabels(titulos);
    // Ignored while editing and for rows outside the set. Otherwise the set's cursor follows the
    // grid and the fields are refilled.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linhaAtual) {
        if (editando_ || linhaAtual < 0 || linhaAtual >= cdsCadastro_.quantidade())
            return;
        cdsCadastro_.vaiPara(linhaAtual);
        mostraLinha();
    });

    btnInserir_ = botao(QStringLiteral("&Inserir"), QStringLiteral("btnInserir"), this);
    btnAlterar_ = botao(QStringLiteral("&Alterar"), QStringLiteral("btnAlterar"), this);
    btnExcluir_ = botao(QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"), this);
    btnConfirmar_ = botao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), this);
    btnCancelar_ = botao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), this);
    btnSair_ = botao(QStringLiteral("Sair (Esc)"), QStringLiteral("btnSair"), this);
    connect(btnInserir_, &QPushButton::clicked, this, [this] { protegido([this] { btnInserirClick(); }); });
    connect(btnAlterar_, &QPushButton::clicked, this, [this] { protegido([this] { btnAlterarClick(); }); });
    connect(btnExcluir_, &QPushButton::clicked, this, [this] { protegido([this] { btnExcluirClick(); }); });
    connect(btnConfirmar_, &QPushButton::clicked, this,
            [this] { protegido([this] { btnConfirmarClick(); }); });
    connect(btnCancelar_, &QPushButton::clicked, this, [this] { protegido([this] { btnCancelarClick(); }); });
    // Sair closes the window directly, without going through protegido.
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);

    auto* abas = new QTabWidget(this);
    abas->addTab(pagina, QStringLiteral("CADASTRO.TXT"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnInserir_, btnAlterar_, btnExcluir_, btnConfirmar_, btnCancelar_})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnSair_);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(PainelTituloPesquisa(QStringLiteral("Cadastro de Arquivos Suplementares"), this));
    coluna->addWidget(abas);
    coluna->addWidget(grade_, 1);
    coluna->addLayout(botoes);
    resize(1000, 760);
    // Starts in browse mode; the data is loaded on the first show.
    ModoConsulta();
}

TFrmCadastro::~TFrmCadastro() = default;

// Only the first show loads the data (mostrada_), so hiding and showing the window again keeps the
// current state.
void TFrmCadastro::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (mostrada_)
        return;
    mostrada_ = true;
    protegido([this] {
        ModoConsulta();
        reabre();
    });
}

void TFrmCadastro::ModoConsulta()
{
    editando_ = false;
    for (QPushButton* b : {btnInserir_, btnAlterar_, btnExcluir_, btnSair_})
        b->setEnabled(true);
    for (QPushButton* b : {btnConfirmar_, btnCancelar_, btnEntidade_})
        b->setEnabled(false);
    for (QPushButton* b : pesquisas_)
        b->setEnabled(false);
    for (QLineEdit* e : {edSequencia_, edEmpresa_, edObs30_})
        e->setReadOnly(true);
    memoObs_->setReadOnly(true);
    grade_->setEnabled(true);
}

void TFrmCadastro::ModoEdicao()
{
    editando_ = true;
    for (QPushButton* b : {btnInserir_, btnAlterar_, btnExcluir_, btnSair_})
        b->setEnabled(false);
    for (QPushButton* b : {btnConfirmar_, btnCancelar_, btnEntidade_})
        b->setEnabled(true);
    for (QPushButton* b : pesquisas_)
        b->setEnabled(true);
    for (QLineEdit* e : {edSequencia_, edEmpresa_, edObs30_})
        e->setReadOnly(false);
    memoObs_->setReadOnly(false);
    grade_->setEnabled(false);
}

void TFrmCadastro::reabre()
{
    // The current SEQUENCIA is remembered only when the cursor is on a real row. After reloading,
    // the cursor returns to that sequence, or to the first row if the sequence is gone. For
    // example, if sequence 5 was deleted elsewhere, the first row is shown.
    const bool naLinha = cdsCadastro_.ativo() && cdsCadastro_.posicao() >= 0 &&
                         cdsCadastro_.posicao() < cdsCadastro_.quantidade();
    const QVariant atual = naLinha ? cdsCadastro_.valor(u"SEQUENCIA") : QVariant();
    // Pending cached changes are dropped before the set is closed and read again in sequence
    // order.
    cdsCadastro_.cancelaAtualizacoes();
    cdsCadastro_.fecha();
    cdsCadastro_.abre(QStringLiteral("select * from tcers_cadastro order by sequencia"));
    cdsCadastro_.primeiro();
    if (atual.isValid() && !cdsCadastro_.localiza({QStringLiteral("SEQUENCIA")}, {atual}))
        cdsCadastro_.primeiro();
    preencheGrade();
    mostraLinha();
}

void TFrmCadastro::preencheGrade()
{
    // With signals blocked, resizing the grid and setting the current cell do not fire
    // currentCellChanged, which would call mostraLinha for each row.
    const QSignalBlocker bloqueio(grade_);
    grade_->setRowCount(cdsCadastro_.quantidade());
    const int atual = cdsCadastro_.posicao();
    for (int l = 0; l < cdsCadastro_.quantidade(); ++l) {
        const auto valor = [&](const char* campo) {
            return cdsCadastro_.valorNaLinha(l, cdsCadastro_.indice(QString::fromLatin1(campo)));
        };
        QStringList celulas = {textoDe(valor("SEQUENCIA")), textoDe(valor("EMPRESA"))};
        {
            // Each row runs one entity query plus one creditor query per role, so the number of
            // queries grows with rows times roles.
            Consulta q(dm_.Conexao, QStringLiteral("qrEmpresa"));
            q.abre(QStringLiteral("select nome from tabempresa where empresa = ?"), {valor("EMPRESA")});
            celulas << (q.eof() ? QString() : q.campo("NOME").asString().trimmed());
        }
        for (const Papel& p : kTabelaPapeis) {
            QStringList credor;
            // An unknown or non-numeric code leaves credor empty, and value() then gives empty
            // cells instead of failing.
            credorExiste(textoDe(valor(p.campo)), &credor);
            celulas << credor.value(0);
            if (p.detalhe == Detalhe::Cargo)
                celulas << credor.value(1);
        }
        for (int c = 0; c < celulas.size(); ++c)
            grade_->setItem(l, c, new QTableWidgetItem(celulas[c]));
    }
    // The grid selection is put back on the set's current row.
    if (atual >= 0 && atual < grade_->rowCount())
        grade_->setCurrentCell(atual, 0);
}

bool TFrmCadastro::credorExiste(const QString& codigo, QStringList* campos)
{
    // An empty or non-numeric code returns false without querying. When the creditor is found,
    // campos is filled as name, cargo, phone, CRC, which are the indexes mostraCredor and
    // preencheGrade use.
    bool numero = false;
    const int codif = codigo.toInt(&numero);
    if (!numero)
        return false;
    Consulta q(dm_.Conexao, QStringLiteral("qrFornecedor"));
    q.abre(QStringLiteral("select codif, nome, cargo, telef, crcinsc from desfor where codif = ?"), {codif});
    if (q.eof())
        return false;
    if (campos)
        *campos = {q.campo("NOME").asString().trimmed(), q.campo("CARGO").asString().trimmed(),
                   q.campo("TELEF").asString().trimmed(), q.campo("CRCINSC").asString().trimmed()};
    return true;
}

void TFrmCadastro::mostraCredor(int papel)
{
    QStringList credor;
    credorExiste(codigos_[size_t(papel)]->text().trimmed(), &credor);
    nomes_[size_t(papel)]->setText(credor.value(0));
    // Shows only the detail field chosen for the role; Nenhum clears the label.
    switch (kTabelaPapeis[size_t(papel)].detalhe) {
        case Detalhe::Cargo:
            detalhes_[size_t(papel)]->setText(credor.value(1));
            break;
        case Detalhe::Telefone:
            detalhes_[size_t(papel)]->setText(credor.value(2));
            break;
        case Detalhe::Crc:
            detalhes_[size_t(papel)]->setText(credor.value(3));
            break;
        case Detalhe::Nenhum:
            detalhes_[size_t(papel)]->clear();
            break;
    }
}

void TFrmCadastro::mostraEmpresa()
{
    QString nome;
    bool numero = false;
    // Text that is not a number leaves the name blank without querying.
    const int empresa = edEmpresa_->text().trimmed().toInt(&numero);
    if (numero) {
        Consulta q(dm_.Conexao, QStringLiteral("qrEmpresa"));
        q.abre(QStringLiteral("select nome from tabempresa where empresa = ?"), {empresa});
        if (!q.eof())
            nome = q.campo("NOME").asString().trimmed();
    }
    lblNomeEmpresa_->setText(nome);
}

void TFrmCadastro::mostraLinha()
{
    // With no current row, every field is cleared. The observations are read through texto, not
    // textoDe.
    const bool tem = cdsCadastro_.ativo() && !cdsCadastro_.vazio() && !cdsCadastro_.eof();
    const auto valor = [&](const char* campo) {
        return tem ? textoDe(cdsCadastro_.valor(QString::fromLatin1(campo))) : QString();
    };
    edSequencia_->setText(valor("SEQUENCIA"));
    edEmpresa_->setText(valor("EMPRESA"));
    for (int i = 0; i < kPapeis; ++i) {
        codigos_[size_t(i)]->setText(valor(kTabelaPapeis[size_t(i)].campo));
        mostraCredor(i);
    }
    edObs30_->setText(tem ? cdsCadastro_.texto(u"OBS30") : QString());
    memoObs_->setPlainText(tem ? cdsCadastro_.texto(u"OBS") : QString());
    mostraEmpresa();
}

// Only the fields are cleared here. The set enters insert state later, in Confirm, after the
// checks pass.
void TFrmCadastro::btnInserirClick()
{
    ModoEdicao();
    for (QLineEdit* e : {edSequencia_, edEmpresa_, edObs30_})
        e->clear();
    for (int i = 0; i < kPapeis; ++i) {
        codigos_[size_t(i)]->clear();
        mostraCredor(i);
    }
    memoObs_->clear();
    lblNomeEmpresa_->clear();
    inserindo_ = true;
    edSequencia_->setFocus();
}

void TFrmCadastro::btnAlterarClick()
{
    if (cdsCadastro_.vazio())
        return;
    ModoEdicao();
    inserindo_ = false;
    // The original key is kept because the user may change the sequence field. Confirm finds the
    // row by this value.
    sequenciaOriginal_ = cdsCadastro_.valor(u"SEQUENCIA");
    edSequencia_->setFocus();
}

void TFrmCadastro::btnExcluirClick()
{
    if (cdsCadastro_.vazio())
        return;
    ModoConsulta();
    // The question defaults to No. If deleting or saving throws, the window reloads to match the
    // database before the error reaches protegido.
    if (!pergunta(QStringLiteral("Aviso"), QStringLiteral("Deseja excluir Registro ?")))
        return;
    try {
        cdsCadastro_.exclui();
        // A refusal is shown in the database's words and the row comes back.
        dm_.SalvaEdicoes(cdsCadastro_, Tdm::AposRecusa::Recarrega);
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}

// Checks run in this order: empty fields, number parsing, the entity's existence, then each
// creditor. The first failure shows one warning and returns, leaving the window in edit mode.
void TFrmCadastro::btnConfirmarClick()
{
    if (!editando_)
        return;
    const auto falta = [this](const QString& texto) {
        mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao, texto);
    };
    if (edSequencia_->text().trimmed().isEmpty())
        return falta(QStringLiteral("Sequência deve ser informado!"));
    if (edEmpresa_->text().trimmed().isEmpty())
        return falta(QStringLiteral("Entidade deve ser informada!"));
    for (int i = 0; i < kPapeis; ++i)
        if (codigos_[size_t(i)]->text().trimmed().isEmpty())
            return falta(QString::fromUtf8(kTabelaPapeis[size_t(i)].faltando));
    bool numero = false;
    // Partial text such as "-" passes the validator but fails here, and gets the same message as
    // an empty field.
    const int sequencia = edSequencia_->text().trimmed().toInt(&numero);
    if (!numero)
        return falta(QStringLiteral("Sequência deve ser informado!"));
    const int empresa = edEmpresa_->text().trimmed().toInt(&numero);
    if (!numero)
        return falta(QStringLiteral("Entidade deve ser informada!"));
    {
        Consulta q(dm_.Conexao, QStringLiteral("qrEmpresa"));
        q.abre(QStringLiteral("select empresa from tabempresa where empresa = ?"), {empresa});
        if (q.eof())
            return falta(QStringLiteral("Entidade %1 não cadastrada!").arg(empresa));
    }
    // A code kept from before may name a creditor deleted since: what the
    // CADASTRO file reports must be in the creditor register.
    for (int i = 0; i < kPapeis; ++i)
        if (!credorExiste(codigos_[size_t(i)]->text().trimmed()))
            return falta(QStringLiteral("O código %1 informado em \"%2\" não é de um fornecedor cadastrado!")
                             .arg(codigos_[size_t(i)]->text().trimmed(),
                                  QString::fromUtf8(kTabelaPapeis[size_t(i)].rotulo).trimmed()));

    if (inserindo_) {
        cdsCadastro_.insere();
    } else {
        // If the row being changed is no longer in the set, ErroConjunto is thrown and protegido
        // shows it.
        if (!cdsCadastro_.localiza({QStringLiteral("SEQUENCIA")}, {sequenciaOriginal_}, false))
            throw ErroConjunto(QStringLiteral("cdsCadastro: Record not found"));
        cdsCadastro_.edita();
    }
    int erros = 0;
    try {
        cdsCadastro_.setValor(u"SEQUENCIA", sequencia);
        cdsCadastro_.setValor(u"EMPRESA", empresa);
        for (int i = 0; i < kPapeis; ++i)
            cdsCadastro_.setValor(QString::fromLatin1(kTabelaPapeis[size_t(i)].campo),
                                  codigos_[size_t(i)]->text().trimmed().toInt());
        const QString obs30 = edObs30_->text();
        const QString obs = memoObs_->toPlainText();
        // Empty observations are stored as NULL, not as empty strings.
        cdsCadastro_.setValor(u"OBS30", obs30.isEmpty() ? QVariant() : QVariant(obs30));
        cdsCadastro_.setValor(u"OBS", obs.isEmpty() ? QVariant() : QVariant(obs));
        erros = dm_.SalvaEdicoes(cdsCadastro_, Tdm::AposRecusa::MantemEdicoes);
    } catch (...) {
        // Nothing was written; what was typed stays in the window.
        if (cdsCadastro_.estado() != ConjuntoCache::Estado::Navegando)
            cdsCadastro_.cancela();
        cdsCadastro_.cancelaAtualizacoes();
        throw;
    }
    // After a refused save, inserindo_ and sequenciaOriginal_ are kept, so confirming again
    // repeats the same insert or change.
    if (erros != 0) {
        // Shown already in the database's words; the edit stays to be corrected.
        cdsCadastro_.cancelaAtualizacoes();
        return;
    }
    // After a successful save, the set is reloaded and positioned on the saved sequence, which
    // differs from the old one when the key was changed.
    ModoConsulta();
    cdsCadastro_.fecha();
    cdsCadastro_.abre(QStringLiteral("select * from tcers_cadastro order by sequencia"));
    cdsCadastro_.localiza({QStringLiteral("SEQUENCIA")}, {sequencia}, false);
    preencheGrade();
    mostraLinha();
}

void TFrmCadastro::btnCancelarClick()
{
    ModoConsulta();
    // The set is taken out of edit or insert state first; reabre then refills the fields from the
    // stored row.
    if (cdsCadastro_.estado() == ConjuntoCache::Estado::Editando ||
        cdsCadastro_.estado() == ConjuntoCache::Estado::Inserindo)
        cdsCadastro_.cancela();
    reabre();
}

void TFrmCadastro::btnPesquisaCredorClick(int papel)
{
    // A click outside edit mode or with a role index out of range does nothing.
    if (!editando_ || papel < 0 || papel >= kPapeis)
        return;
    TFrmpesqFor pesquisa(dm_.Conexao, mensageiro_, this);
    if (abre(pesquisa) == QDialog::Accepted && !pesquisa.codif().isEmpty()) {
        codigos_[size_t(papel)]->setText(pesquisa.codif());
        mostraCredor(papel);
    }
    // Focus moves to the next role's button, or to the short observation after the last role,
    // whether or not a creditor was picked.
    if (papel + 1 < kPapeis)
        pesquisas_[size_t(papel + 1)]->setFocus();
    else
        edObs30_->setFocus();
}

void TFrmCadastro::btnEntidadeClick()
{
    // The flag stays set while the search is open, so the entity field losing focus to the search
    // does not run saiEmpresa and open a second search.
    pesquisandoEmpresa_ = true;
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    const int r = abre(pesquisa);
    pesquisandoEmpresa_ = false;
    if (r == QDialog::Accepted && !pesquisa.empresa().isEmpty()) {
        edEmpresa_->setText(pesquisa.empresa());
        lblNomeEmpresa_->setText(pesquisa.nome());
    }
    pesquisas_[0]->setFocus();
}

void TFrmCadastro::saiEmpresa()
{
    // Only in edit mode; an empty field is left as it is.
    if (!editando_ || pesquisandoEmpresa_)
        return;
    const QString texto = edEmpresa_->text().trimmed();
    if (texto.isEmpty())
        return;
    const auto entidade = ProcuraEntidadeDigitada(dm_.Conexao, texto);
    // A value that matches no entity clears the field and opens the search instead.
    if (!entidade) {
        edEmpresa_->clear();
        lblNomeEmpresa_->clear();
        btnEntidadeClick();
        return;
    }
    lblNomeEmpresa_->setText(entidade->nome);
    if (entidade->semTipo)
        AvisaEntidadeSemTipo(mensageiro_);
}

bool TFrmCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edEmpresa_ && evento->type() == QEvent::FocusOut) {
        // Another window coming up (a message, the search) is not leaving the field.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // For example, a message box taking focus gives ActiveWindowFocusReason and is ignored,
        // while Tab gives TabFocusReason and runs saiEmpresa.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            protegido([this] { saiEmpresa(); });
    }
    // The event is always passed on to the base class and is never consumed.
    return QDialog::eventFilter(objeto, evento);
}

int TFrmCadastro::abre(QDialog& dialogo)
{
    // Uses the abreDialogo_ hook when it is set; otherwise the dialog runs modally with exec.
    return abreDialogo_ ? abreDialogo_(dialogo) : dialogo.exec();
}

bool TFrmCadastro::pergunta(const QString& titulo, const QString& texto)
{
    if (pergunta_)
        return pergunta_(titulo, texto);
    // No is the default answer, so pressing Enter on the question does not delete the row.
    return QMessageBox::question(this, titulo, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void TFrmCadastro::protegido(const std::function<void()>& acao)
{
    // Any exception, including one not derived from std::exception, is handed to ApresentaErro
    // with the database module and is not rethrown.
    try {
        acao();
    } catch (...) {
        ApresentaErro(std::current_exception(), mensageiro_, &dm_);
    }
}
