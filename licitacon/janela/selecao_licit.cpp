/*
 * Dialog that lists bids and contracts already marked as sent to the TCE and lets the user release
 * them. On first show each list is read once from the database into a list of field maps and
 * copied into a grid. The lists are then filtered on the workstation by hiding grid rows, so grid
 * row i always stands for element i of licitacoes_ or contratos_. Clicking a bid's status cell
 * marks that bid for resending, both in the database and in the in-memory row. The Desbloquear
 * menu clears the sent flag and date of the selected rows inside one TransacaoGuarda and then
 * reloads the list.
 */
#include "licitacon/janela/selecao_licit.h"

#include "base/erro.h"
#include "base/mensageiro.h"
#include "db/comando.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "db/transacao.h"
#include "format/funcoes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString kTituloAtencao = QStringLiteral("Atenção");
// Item data role, one above Qt::UserRole, that holds the trimmed status flag of column 0.
constexpr int kPapelFlag = Qt::UserRole + 1;

// Modality texts of the search list and their MODLIC codes.
const std::pair<const char*, const char*> kModalidades[] = {{"DISPENSA", "DIS1"},
                                                            {"MAT / SERV - CONVITE", "CCO2"},
                                                            {"MAT / SERV - TOMADA", "TOM3"},
                                                            {"MAT / SERV - CONCORRENCIA", "CON4"},
                                                            {"OBRA DISPENSA", "DIS8"},
                                                            {"OBRA CONVITE", "CCO5"},
                                                            {"OBRA TOMADA", "TOM6"},
                                                            {"OBRA CONCORRENCIA", "CON7"},
                                                            {"INEXIGIBILIDADE", "INE9"},
                                                            {"LEILÃO", "LEIL"},
                                                            {"CONCURSO", "CS01"},
                                                            {"PREGÃO PRESENCIAL", "PP01"},
                                                            {"PREGÃO ELETRÔNICO", "PE01"}};

// Situation texts of the search list and the COMP values each selects.
QStringList compDaSituacao(const QString& situacao)
{
    // The map is static, so it is built once. value() returns an empty list for the empty entry or
    // any text not in the map, and the search treats an empty list as no situation filter.
    static const QHash<QString, QStringList> mapa = {
        {QStringLiteral("ABERTA"), {QStringLiteral("0"), QStringLiteral("1")}},
        {QStringLiteral("CLASSIFICADA"), {QStringLiteral("2")}},
        {QStringLiteral("ENCERRADA"), {QStringLiteral("3")}},
        {QStringLiteral("ANULADA"), {QStringLiteral("4")}},
        {QStringLiteral("DESERTA"), {QStringLiteral("5")}},
        {QStringLiteral("FRACASSADA"), {QStringLiteral("6")}},
        {QStringLiteral("REVOGADA"), {QStringLiteral("7")}}};
    return mapa.value(situacao);
}

// Columns of the lists: field, title.
const std::pair<const char*, const char*> kColunasLic[] = {
    {"ENVIOU_TCE", "Status"},     {"DTENVIO_TCE", "Envio"},
    {"CODTCE", "Cód. TCE"},       {"PROCLIC", "Proc. Licitatório"},
    {"MODLIC", "Modalidade"},     {"SITUACAO", "Situação"},
    {"PROCESSO", "Proc. Admin."}, {"PROCESSO_ANO", "Ano A."},
    {"VALORLIC", "Valor"},        {"DISCR", "Objeto"}};
// Like kColunasLic, this list starts with ENVIOU_TCE and ends with the object text. preenche draws
// column 0 as the status icon and caps the width of the last column.
const std::pair<const char*, const char*> kColunasCon[] = {
    {"ENVIOU_TCE", "Status"},         {"DTENVIO_TCE", "Envio"}, {"CODIGO", "Contrato"},
    {"PROCLIC", "Proc. Licitatório"}, {"VALCON", "Valor"},      {"OBJETO", "Objeto"}};

QDateEdit* campoData(const QString& nome, QWidget* pai)
{
    auto* campo = new QDateEdit(pai);
    campo->setObjectName(nome);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    campo->setCalendarPopup(true);
    // The minimum date also means "no date". setSpecialValueText shows a blank field at the
    // minimum, and dataDe turns that value into an invalid QDate.
    campo->setMinimumDate(QDate(1900, 1, 1));
    campo->setSpecialValueText(QStringLiteral(" "));
    campo->setDate(campo->minimumDate());
    return campo;
}

QDate dataDe(const QDateEdit* campo)
{
    // An invalid date switches off its side of the period filter in dentroDoPeriodo.
    return campo->date() == campo->minimumDate() ? QDate() : campo->date();
}

QLineEdit* campoTexto(const QString& nome, QWidget* pai)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    return c;
}

// The auto parameter lets this take either column table; only the titles are used here. Sorting is
// never switched on, and rows must keep the order of their list, because every handler maps a row
// number straight to a list index.
QTableWidget* criaGrade(const QString& nome, const auto& colunas, QWidget* pai)
{
    auto* g = new QTableWidget(pai);
    g->setObjectName(nome);
    QStringList titulos;
    for (const auto& [campo, titulo] : colunas)
        titulos << QString::fromUtf8(titulo);
    g->setColumnCount(static_cast<int>(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // With CustomContextMenu a right-click emits customContextMenuRequested, which each page
    // connects to its Desbloquear menu.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->setStyleSheet(
        QStringLiteral("QTableWidget { selection-background-color: rgb(247,222,156);"
                       " selection-color: black; }"));
    return g;
}

// An amount as the suite shows it: two decimals, decimal comma, rounded from
// the exact stored value (10,0050 shows 10,01); a float's text too long for
// that goes through a double.
QString ValorMostrado(const QString& texto)
{
    // An empty value, which is what le stores for a null field, shows as an empty cell rather than
    // 0,00.
    if (texto.isEmpty())
        return {};
    bool exato = false;
    const Decimal valor = Decimal::fromString(texto, &exato);
    if (exato)
        return ValorFixo(2, valor);
    return ValorFixo(2, QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
}

// Fills grade with linhas: the Status column as an image, alternating
// backgrounds, the text colour that cor gives for the row.
void preenche(QTableWidget* grade, const QList<QVariantMap>& linhas, const auto& colunas,
              const std::function<QColor(const QVariantMap&)>& cor)
{
    // The row count equals the list size, so row i shows linhas[i]. setItem below replaces any
    // item already in a cell.
    grade->setRowCount(static_cast<int>(linhas.size()));
    // Index 0 means not sent, 1 means released for resending and 2 means sent, matching the flags
    // N or empty, X and S.
    const QIcon icones[] = {grade->style()->standardIcon(QStyle::SP_DialogNoButton),
                            grade->style()->standardIcon(QStyle::SP_BrowserReload),
                            grade->style()->standardIcon(QStyle::SP_DialogApplyButton)};
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantMap& l = linhas[i];
        // Row 0 gets (239,239,230), row 1 gets (247,247,239), and the two colours alternate from
        // there.
        const QColor fundo = (i + 1) % 2 ? QColor(239, 239, 230) : QColor(247, 247, 239);
        int c = 0;
        for (const auto& [campo, titulo] : colunas) {
            const QString texto = l.value(QString::fromLatin1(campo)).toString();
            auto* item = new QTableWidgetItem;
            // The status column shows only an icon and a tooltip, never text. A flag other than S,
            // X, N or empty gets the "Não enviado" tooltip and no icon.
            if (c == 0) {
                const QString flag = texto.trimmed();
                item->setData(kPapelFlag, flag);
                item->setToolTip(flag == QLatin1String("S")   ? QStringLiteral("Enviado")
                                 : flag == QLatin1String("X") ? QStringLiteral("Liberado para reenvio")
                                                              : QStringLiteral("Não enviado"));
                if (flag == QLatin1String("S"))
                    item->setIcon(icones[2]);
                else if (flag == QLatin1String("X"))
                    item->setIcon(icones[1]);
                else if (flag.isEmpty() || flag == QLatin1String("N"))
                    item->setIcon(icones[0]);
            } else if (qstrcmp(campo, "VALORLIC") == 0 || qstrcmp(campo, "VALCON") == 0) {
                // Amount columns are found by field name and shown right-aligned through
                // ValorMostrado.
                item->setText(ValorMostrado(texto));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                // Line breaks in values such as the object become spaces so each row stays on one
                // line. The tooltip keeps the cleaned full text for values the column cuts off.
                item->setText(QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed());
                item->setToolTip(item->text());
            }
            item->setBackground(fundo);
            // cor receives the whole row, so the text colour can depend on fields that are not
            // shown, such as COMP.
            item->setForeground(cor(l));
            grade->setItem(i, c++, item);
        }
    }
    // After the columns are fitted, the status column is set to 48 px and the last column is held
    // to at most 400 px. A fitted width of 900 becomes 400, while 250 stays 250.
    grade->resizeColumnsToContents();
    grade->setColumnWidth(0, 48);
    const int objeto = grade->columnCount() - 1;
    grade->setColumnWidth(objeto, std::min(grade->columnWidth(objeto), 400));
}

}  // namespace

// The constructor only builds widgets. The lists are read in FormShow on the first show, not here.
TFrmSelecaoLicit::TFrmSelecaoLicit(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : QDialog(pai), dm_(dm), mensageiro_(mensageiro)
{
    setObjectName(QStringLiteral("FrmSelecaoLicit"));
    setWindowTitle(QStringLiteral("Lista de Licitações/Contratos Encerrados e já Enviados ao TCE"));
    auto* coluna = new QVBoxLayout(this);
    auto* titulo =
        new QLabel(QStringLiteral("Lista de Licitações/Contratos Encerrados e já Enviados ao TCE"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #1F3A56;"));
    titulo->setWordWrap(true);
    coluna->addWidget(titulo);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("paginas"));
    paginas_->addTab(criaPaginaLicitacao(), QStringLiteral("Licitação"));
    paginas_->addTab(criaPaginaContrato(), QStringLiteral("Contrato"));
    coluna->addWidget(paginas_, 1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(fechar);
    coluna->addLayout(rodape);
    resize(980, 600);
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() = default;

QWidget* TFrmSelecaoLicit::criaPaginaLicitacao()
{
    auto* pagina = new QWidget(this);
    edCodTCE_ = campoTexto(QStringLiteral("edCodTCE"), pagina);
    edtlicitacao_ = campoTexto(QStringLiteral("edtlicitacao"), pagina);
    edtlicitacao_->setPlaceholderText(QStringLiteral("nnnnnn/aa"));
    edAno_ = campoTexto(QStringLiteral("edAno"), pagina);
    cboModalidade_ = new QComboBox(pagina);
    cboModalidade_->setObjectName(QStringLiteral("cboModalidade"));
    // The leading empty item has no data and means no modality filter. PesquisarLicitacao tests
    // this item's text, not its data.
    cboModalidade_->addItem(QString());
    for (const auto& [texto, codigo] : kModalidades)
        cboModalidade_->addItem(QString::fromUtf8(texto), QString::fromLatin1(codigo));
    edModalidade_ = campoTexto(QStringLiteral("edModalidade"), pagina);
    cboSituacao_ = new QComboBox(pagina);
    cboSituacao_->setObjectName(QStringLiteral("cboSituacao"));
    cboSituacao_->addItems({QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"), QStringLiteral("DESERTA"),
                            QStringLiteral("FRACASSADA"), QStringLiteral("REVOGADA"), QString()});
    // Index 5 is the empty entry, so by default no situation filter applies.
    cboSituacao_->setCurrentIndex(5);
    edProcAdm_ = campoTexto(QStringLiteral("edProcAdm"), pagina);
    MaskEdit1_ = campoTexto(QStringLiteral("MaskEdit1"), pagina);
    edDesc_ = campoTexto(QStringLiteral("edDesc"), pagina);
    DtEnvioDe_ = campoData(QStringLiteral("DtEnvioDe"), pagina);
    DtEnvioAte_ = campoData(QStringLiteral("DtEnvioAte"), pagina);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), pagina);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    connect(pesquisar, &QPushButton::clicked, this, &TFrmSelecaoLicit::PesquisarLicitacao);
    // When the field is left, CompletaNumero pads the number to six digits and adds the exercise
    // year. With AnoExercicio "2024", "15" becomes "000015/24".
    connect(edtlicitacao_, &QLineEdit::editingFinished, this,
            [this] { edtlicitacao_->setText(CompletaNumero(edtlicitacao_->text(), 6, dm_.AnoExercicio)); });

    auto* campos = new QGridLayout;
    const auto rotulo = [pagina](const char* t) { return new QLabel(QString::fromUtf8(t), pagina); };
    campos->addWidget(rotulo("Cód. Licitação (TCE)"), 0, 0);
    campos->addWidget(edCodTCE_, 0, 1);
    campos->addWidget(rotulo("Proc. Licitatório"), 0, 2);
    campos->addWidget(edtlicitacao_, 0, 3);
    campos->addWidget(rotulo("Ano L."), 0, 4);
    campos->addWidget(edAno_, 0, 5);
    campos->addWidget(rotulo("Modalidade"), 1, 0);
    campos->addWidget(cboModalidade_, 1, 1);
    campos->addWidget(rotulo("Nº Modalidade"), 1, 2);
    campos->addWidget(edModalidade_, 1, 3);
    campos->addWidget(rotulo("Situação"), 1, 4);
    campos->addWidget(cboSituacao_, 1, 5);
    campos->addWidget(rotulo("Proc. Admin."), 2, 0);
    campos->addWidget(edProcAdm_, 2, 1);
    campos->addWidget(rotulo("Ano A."), 2, 2);
    campos->addWidget(MaskEdit1_, 2, 3);
    campos->addWidget(rotulo("Objeto"), 2, 4);
    campos->addWidget(edDesc_, 2, 5);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(rotulo("Período por Data de Envio"));
    periodo->addWidget(rotulo("de"));
    periodo->addWidget(DtEnvioDe_);
    periodo->addWidget(rotulo("até"));
    periodo->addWidget(DtEnvioAte_);
    periodo->addStretch(1);
    periodo->addWidget(pesquisar);
    campos->addLayout(periodo, 3, 0, 1, 6);
    campos->setColumnStretch(5, 1);

    gridLic_ = criaGrade(QStringLiteral("gridLic"), kColunasLic, pagina);
    // A click on column 0 releases that row for resending. Every click then refreshes the counter.
    connect(gridLic_, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == 0)
            liberaParaReenvio(linha);
        atualizaContador(gridLic_, contadorLic_);
    });
    connect(gridLic_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        // exec blocks until the menu closes. Desbloquear acts on the rows returned by
        // selecionadas, not on the row under the pointer.
        menu.addAction(QStringLiteral("Desbloquear"), this, &TFrmSelecaoLicit::DesbloquearLicitacao);
        menu.exec(gridLic_->viewport()->mapToGlobal(p));
    });
    connect(gridLic_, &QTableWidget::currentCellChanged, this,
            [this] { atualizaContador(gridLic_, contadorLic_); });
    contadorLic_ = new QLabel(pagina);
    contadorLic_->setObjectName(QStringLiteral("contadorLic"));

    auto* l = new QVBoxLayout(pagina);
    l->addLayout(campos);
    l->addWidget(gridLic_, 1);
    l->addWidget(contadorLic_);
    return pagina;
}

QWidget* TFrmSelecaoLicit::criaPaginaContrato()
{
    auto* pagina = new QWidget(this);
    edContrato_ = campoTexto(QStringLiteral("edContrato"), pagina);
    edContrato_->setPlaceholderText(QStringLiteral("nnnn/aa"));
    MaskEdit4_ = campoTexto(QStringLiteral("MaskEdit4"), pagina);
    MaskEdit4_->setPlaceholderText(QStringLiteral("nnnnnn/aa"));
    MaskEdit9_ = campoTexto(QStringLiteral("MaskEdit9"), pagina);
    DtEnvioDe1_ = campoData(QStringLiteral("DtEnvioDe1"), pagina);
    DtEnvioAte1_ = campoData(QStringLiteral("DtEnvioAte1"), pagina);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), pagina);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar1"));
    connect(pesquisar, &QPushButton::clicked, this, &TFrmSelecaoLicit::PesquisarContrato);
    connect(edContrato_, &QLineEdit::editingFinished, this,
            [this] { edContrato_->setText(CompletaNumero(edContrato_->text(), 4, dm_.AnoExercicio)); });
    connect(MaskEdit4_, &QLineEdit::editingFinished, this,
            [this] { MaskEdit4_->setText(CompletaNumero(MaskEdit4_->text(), 6, dm_.AnoExercicio)); });

    auto* campos = new QGridLayout;
    const auto rotulo = [pagina](const char* t) { return new QLabel(QString::fromUtf8(t), pagina); };
    campos->addWidget(rotulo("Contrato"), 0, 0);
    campos->addWidget(edContrato_, 0, 1);
    campos->addWidget(rotulo("Proc. Licitatório"), 0, 2);
    campos->addWidget(MaskEdit4_, 0, 3);
    campos->addWidget(rotulo("Objeto"), 0, 4);
    campos->addWidget(MaskEdit9_, 0, 5);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(rotulo("Período por Data de Envio"));
    periodo->addWidget(rotulo("de"));
    periodo->addWidget(DtEnvioDe1_);
    periodo->addWidget(rotulo("até"));
    periodo->addWidget(DtEnvioAte1_);
    periodo->addStretch(1);
    periodo->addWidget(pesquisar);
    campos->addLayout(periodo, 1, 0, 1, 6);
    campos->setColumnStretch(5, 1);

    gridContratos_ = criaGrade(QStringLiteral("gridContratos"), kColunasCon, pagina);
    connect(gridContratos_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Desbloquear"), this, &TFrmSelecaoLicit::DesbloquearContrato);
        menu.exec(gridContratos_->viewport()->mapToGlobal(p));
    });
    connect(gridContratos_, &QTableWidget::currentCellChanged, this,
            [this] { atualizaContador(gridContratos_, contadorContratos_); });
    contadorContratos_ = new QLabel(pagina);
    contadorContratos_->setObjectName(QStringLiteral("contadorContratos"));

    auto* l = new QVBoxLayout(pagina);
    l->addLayout(campos);
    l->addWidget(gridContratos_, 1);
    l->addWidget(contadorContratos_);
    return pagina;
}

void TFrmSelecaoLicit::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // mostrada_ limits loading to the first show. Showing the dialog again does not reread the
    // lists or reset the grids.
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

QString TFrmSelecaoLicit::sqlLicitacoes() const
{
    // Only rows with ENVIOU_TCE = 'S' are read. ANO and NUMERO cut PROCLIC, which has the form
    // nnnnnn/aa, into characters 8–9 and 1–6. ORDER BY 4 DESC, 5 DESC sorts on those two columns,
    // newest year first. _empresa is appended after its TABEMPRESA. prefix is rewritten to the
    // alias A.
    return QStringLiteral(
               "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANO, "
               "SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, L.NUMLIC, L.PROCESSO, L.PROCESSO_ANO, "
               "L.EMPRESA, "
               "L.PROCLIC, L.LICIT, L.NUMPRO, L.DISCR, L.DTREAL, L.HORREAL, L.DATAE, L.HORABE, L.DTENC, "
               "L.HORENC, L.COMP, L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, cast(L.NUMPRO as varchar(60)) AS "
               "CODTCE, "
               "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S') AS "
               "DTPRAZO, CASE L.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN "
               "'CLASSIFICADA' WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' "
               "WHEN '6' THEN 'FRACASSADA' WHEN '7' THEN 'REVOGADA' ELSE '' END AS SITUACAO, "
               "CASE WHEN L.REGISTROPRECO = 'S' THEN 'Sim' ELSE 'Não' END AS REGPRECO, "
               "CASE WHEN L.CHAMADAPUB = 'S' THEN 'Sim' ELSE 'Não' END AS DESC_CHAMADAPUB, "
               "CASE WHEN L.CARONA = 'S' THEN 'Sim' ELSE 'Não' END AS DESC_CARONA, "
               "L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, L.LIBERACOMPRA, A.CADLIC, "
               "COALESCE(L.VALOR, 0) AS VALORCOT, COALESCE(L.VALOR1, 0) AS VALORLIC, L.REGISTROPRECO, "
               "L.CHAMADAPUB, L.CARONA, L.MODLIC "
               "FROM CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE (A.ENVIOU_TCE = 'S') ") +
           QString(_empresa).replace(QLatin1String("TABEMPRESA."), QLatin1String("A.")) +
           QStringLiteral("ORDER BY 4 DESC, 5 DESC");
}

QString TFrmSelecaoLicit::sqlContratos() const
{
    // The same company filter is appended here, with TABEMPRESA. rewritten to CONTRATOS. Rows are
    // sorted by CODIGO.
    return QStringLiteral(
               " select CODIGO, DTENVIO_TCE, ENVIOU_TCE, PROCLIC, VALCON, EMPENHADO, EMPENHADOANT, "
               "LIQUIDADO, LIQUIDADOANT, ADITADO, SALDOEMPENHAR, SALDOLIQUIDAR, OBJETO  from "
               "CONTRATOS  where (ENVIOU_TCE = 'S') ") +
           QString(_empresa).replace(QLatin1String("TABEMPRESA."), QLatin1String("CONTRATOS.")) +
           QStringLiteral(" order by 1");
}

namespace {

// Every row becomes a map keyed by field name. Nulls are stored as an invalid QVariant, so
// toString gives empty text. Other values are stored as asString text, which is why dates and
// amounts are parsed again later.
QList<QVariantMap> le(Conexao& conexao, const QString& sql)
{
    QList<QVariantMap> linhas;
    Consulta q(conexao, QStringLiteral("cdsAux"));
    q.abre(sql);
    for (; !q.eof(); q.proximo()) {
        QVariantMap l;
        for (int i = 0; i < q.quantidadeCampos(); ++i) {
            const Campo c = q.campo(i);
            l.insert(QString::fromLatin1(c.nome()), c.isNull() ? QVariant() : QVariant(c.asString()));
        }
        linhas << l;
    }
    return linhas;
}

}  // namespace

void TFrmSelecaoLicit::carregaLicitacoes()
{
    // licitacoes_ is replaced as a whole, then the grid is rebuilt and the current search fields
    // are applied again, so a reload keeps the user's filters.
    licitacoes_ = le(dm_.Conexao, sqlLicitacoes());
    preencheLicitacoes();
    PesquisarLicitacao();
}

void TFrmSelecaoLicit::carregaContratos()
{
    contratos_ = le(dm_.Conexao, sqlContratos());
    preencheContratos();
    PesquisarContrato();
}

void TFrmSelecaoLicit::preencheLicitacoes()
{
    // Text colour follows COMP: 0, 1 and 2 are black, 3 is navy, and anything else, including
    // empty, is red.
    preenche(gridLic_, licitacoes_, kColunasLic, [](const QVariantMap& l) {
        const QString comp = l.value(QStringLiteral("COMP")).toString().trimmed();
        if (comp == QLatin1String("0") || comp == QLatin1String("1") || comp == QLatin1String("2"))
            return QColor(Qt::black);
        return comp == QLatin1String("3") ? QColor(0, 0, 128) : QColor(Qt::red);
    });
}

void TFrmSelecaoLicit::preencheContratos()
{
    preenche(gridContratos_, contratos_, kColunasCon, [](const QVariantMap&) { return QColor(0, 0, 128); });
}

void TFrmSelecaoLicit::FormShow()
{
    // Both lists are loaded even though only the bid tab is shown first.
    carregaLicitacoes();
    carregaContratos();
    paginas_->setCurrentIndex(0);
}

void TFrmSelecaoLicit::atualizaContador(QTableWidget* grade, QLabel* contador)
{
    // The counter counts visible rows and the current row's position among them. With rows 0 to 4,
    // row 1 hidden and row 3 current, it shows "Registro 3 de 4".
    int visiveis = 0, atual = 0;
    for (int i = 0; i < grade->rowCount(); ++i) {
        if (grade->isRowHidden(i))
            continue;
        ++visiveis;
        if (i == grade->currentRow())
            atual = visiveis;
    }
    // When the current row is hidden, or there is none, but rows are visible, the counter shows
    // position 1.
    if (visiveis > 0 && atual == 0)
        atual = 1;
    contador->setText(visiveis == 0 ? QStringLiteral(" Registro 0 de 0")
                                    : QStringLiteral(" Registro %1 de %2").arg(atual).arg(visiveis));
}

QString TFrmSelecaoLicit::CompletaNumero(const QString& texto, int digitos, const QString& anoExercicio)
{
    const QString t = texto.trimmed();
    // Empty text or a lone "/" is returned unchanged, so a cleared field stays cleared.
    if (t.isEmpty() || t == QLatin1String("/"))
        return texto;
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    // left(digitos) cuts the text before non-digits are removed. With six digits, "12a345678"
    // becomes "12a345", then "12345", then "012345".
    const QString numero = t.section(QLatin1Char('/'), 0, 0).left(digitos).remove(naoDigito);
    QString ano = t.section(QLatin1Char('/'), 1, 1).trimmed().left(2).remove(naoDigito);
    // With no year typed, the last two characters of anoExercicio are used. "12/3" becomes
    // "000012/03", and "45" with "2024" becomes "000045/24".
    if (ano.isEmpty())
        ano = anoExercicio.mid(2, 2);
    return numero.rightJustified(digitos, QLatin1Char('0')) + QLatin1Char('/') +
           ano.rightJustified(2, QLatin1Char('0'));
}

namespace {

// Dates come back as dd/mm/yyyy text.
QDate dataDaLinha(const QVariantMap& l, const char* campo)
{
    return QDate::fromString(l.value(QString::fromLatin1(campo)).toString(), QStringLiteral("dd/MM/yyyy"));
}

QString campoDe(const QVariantMap& l, const char* campo)
{
    return l.value(QString::fromLatin1(campo)).toString().trimmed();
}

bool dentroDoPeriodo(const QVariantMap& l, const QDate& de, const QDate& ate)
{
    const QDate envio = dataDaLinha(l, "DTENVIO_TCE");
    // Once a bound is set, a row with no valid sending date fails. With a lower bound of
    // 01/03/2024, a row sent on 15/02/2024 is hidden.
    if (de.isValid() && !(envio.isValid() && envio >= de))
        return false;
    if (ate.isValid() && !(envio.isValid() && envio <= ate))
        return false;
    return true;
}

}  // namespace

// Each field filters only when it is non-empty, and a row stays visible only when it passes every
// filter. Rows are hidden, never removed, so the mapping from row to index holds.
void TFrmSelecaoLicit::PesquisarLicitacao()
{
    // The search filters what was read, on this workstation: the typed text
    // never reaches a statement.
    const QString codTce = edCodTCE_->text().trimmed();
    const QString proc = edtlicitacao_->text().trimmed();
    const QString ano = edAno_->text().trimmed().mid(2, 2);
    const QString modalidade = cboModalidade_->currentData().toString();
    const QString numModalidade = edModalidade_->text().trimmed();
    const QString procAdm = edProcAdm_->text().trimmed();
    const QString anoAdm = MaskEdit1_->text().trimmed();
    const QString desc = edDesc_->text().trimmed().toLower();
    const QStringList comp = compDaSituacao(cboSituacao_->currentText());
    const QDate de = dataDe(DtEnvioDe_), ate = dataDe(DtEnvioAte_);
    for (int i = 0; i < licitacoes_.size(); ++i) {
        const QVariantMap& l = licitacoes_[i];
        bool ok = dentroDoPeriodo(l, de, ate);
        // Both the TCE code field and the modality number field are compared with NUMPRO.
        ok = ok && (codTce.isEmpty() || campoDe(l, "NUMPRO") == codTce);
        // A lone "/" counts as no filter, as CompletaNumero leaves it in the field.
        ok = ok && (proc.isEmpty() || proc == QLatin1String("/") || campoDe(l, "PROCLIC") == proc);
        ok = ok && (edAno_->text().trimmed().isEmpty() || campoDe(l, "ANO") == ano);
        ok = ok && (cboModalidade_->currentText().isEmpty() || campoDe(l, "MODLIC") == modalidade);
        ok = ok && (numModalidade.isEmpty() || campoDe(l, "NUMPRO") == numModalidade);
        ok = ok && (procAdm.isEmpty() || campoDe(l, "PROCESSO") == procAdm);
        ok = ok && (anoAdm.isEmpty() || campoDe(l, "PROCESSO_ANO") == anoAdm);
        // The object match is a case-insensitive substring search.
        ok = ok && (desc.isEmpty() || campoDe(l, "DISCR").toLower().contains(desc));
        // COMP must be one of the values listed for the chosen situation.
        ok = ok && (comp.isEmpty() || comp.contains(campoDe(l, "COMP")));
        gridLic_->setRowHidden(i, !ok);
    }
    atualizaContador(gridLic_, contadorLic_);
}

void TFrmSelecaoLicit::PesquisarContrato()
{
    const QString contrato = edContrato_->text().trimmed();
    const QString proc = MaskEdit4_->text().trimmed();
    const QString objeto = MaskEdit9_->text().trimmed().toLower();
    const QDate de = dataDe(DtEnvioDe1_), ate = dataDe(DtEnvioAte1_);
    for (int i = 0; i < contratos_.size(); ++i) {
        const QVariantMap& l = contratos_[i];
        bool ok = dentroDoPeriodo(l, de, ate);
        ok = ok && (contrato.isEmpty() || campoDe(l, "CODIGO") == contrato);
        ok = ok && (proc.isEmpty() || proc == QLatin1String("/") || campoDe(l, "PROCLIC") == proc);
        ok = ok && (objeto.isEmpty() || campoDe(l, "OBJETO").toLower().contains(objeto));
        gridContratos_->setRowHidden(i, !ok);
    }
    atualizaContador(gridContratos_, contadorContratos_);
}

QList<int> TFrmSelecaoLicit::selecionadas(QTableWidget* grade) const
{
    QList<int> linhas;
    // Selected rows that are hidden are left out. If nothing visible is selected, the current row
    // is used when it is visible.
    for (const QModelIndex& i : grade->selectionModel()->selectedRows())
        if (!grade->isRowHidden(i.row()))
            linhas << i.row();
    if (linhas.isEmpty() && grade->currentRow() >= 0 && !grade->isRowHidden(grade->currentRow()))
        linhas << grade->currentRow();
    // Indices are returned in ascending order, so the updates run in list order.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

void TFrmSelecaoLicit::recusa(const QString& texto)
{
    // MsgErro_ keeps the text of the last refusal or error that was shown.
    MsgErro_ = texto;
    mensageiro_.mensagem(Mensageiro::Icone::Aviso, kTituloAtencao, texto);
}

void TFrmSelecaoLicit::liberaParaReenvio(int linha)
{
    // The row comes from a click, so it is checked against the list bounds. Only rows still
    // flagged S are changed.
    if (linha < 0 || linha >= licitacoes_.size())
        return;
    QVariantMap& l = licitacoes_[linha];
    if (campoDe(l, "ENVIOU_TCE") != QLatin1String("S"))
        return;
    const qint64 nlicitacao = campoDe(l, "NLICITACAO").toLongLong();
    const QString numlic = campoDe(l, "NUMLIC");
    try {
        TransacaoGuarda t(dm_.Conexao);
        Comando cmd(dm_.Conexao);
        // Without NUMLIC only CADLICITACAO changes. With NUMLIC, CADLICITACAO also gets CADLIC =
        // 'S', and the matching CADLIC row gets ENVIOTCE = 'X'.
        if (numlic.isEmpty()) {
            cmd.executa(QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = 'X' WHERE NLICITACAO = ?"),
                        {nlicitacao});
        } else {
            cmd.executa(
                QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = 'X', CADLIC = 'S' WHERE NLICITACAO = ?"),
                {nlicitacao});
            cmd.executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = 'X' WHERE NUMLIC = ?"),
                        {numlic.toLongLong()});
        }
        // confirma is reached only after every statement has run. On ErroRor the message is shown
        // and the in-memory row is left as it was.
        t.confirma();
    } catch (const ErroRor& e) {
        recusa(QStringLiteral("Erro:") + e.texto() + QStringLiteral("\r\rOperação Cancelada!"));
        return;
    }
    // The row stays, now marked to be sent again; its sending date stays too.
    l.insert(QStringLiteral("ENVIOU_TCE"), QStringLiteral("X"));
    // The in-memory row is updated to match the database instead of being reread, which keeps the
    // list and its filters in place.
    if (!numlic.isEmpty())
        l.insert(QStringLiteral("CADLIC"), QStringLiteral("S"));
    // preenche rebuilds every item, so the search runs again to restore which rows are hidden.
    preencheLicitacoes();
    PesquisarLicitacao();
}

void TFrmSelecaoLicit::DesbloquearLicitacao()
{
    const QList<int> linhas = selecionadas(gridLic_);
    if (linhas.isEmpty())
        return;
    // Every chosen row is checked first. If any is not flagged S, a warning is shown and nothing
    // is changed.
    for (const int i : linhas)
        if (campoDe(licitacoes_[i], "ENVIOU_TCE") != QLatin1String("S")) {
            recusa(QStringLiteral("Licitação não Enviada ao TCE!!!"));
            return;
        }
    // Every chosen row is released, or none: one transaction.
    try {
        TransacaoGuarda t(dm_.Conexao);
        Comando cmd(dm_.Conexao);
        // Each row follows the same split as liberaParaReenvio on NUMLIC, but here the flag and
        // the sending date are cleared.
        for (const int i : linhas) {
            const QVariantMap& l = licitacoes_[i];
            const qint64 nlicitacao = campoDe(l, "NLICITACAO").toLongLong();
            const QString numlic = campoDe(l, "NUMLIC");
            cmd.executa(numlic.isEmpty()
                            ? QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL "
                                             "WHERE NLICITACAO = ?")
                            : QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, "
                                             "CADLIC = 'S' WHERE NLICITACAO = ?"),
                        {nlicitacao});
            if (!numlic.isEmpty())
                cmd.executa(
                    QStringLiteral("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL WHERE NUMLIC = ?"),
                    {numlic.toLongLong()});
        }
        t.confirma();
    } catch (const ErroRor& e) {
        recusa(QStringLiteral("Erro:") + e.texto() + QStringLiteral("\r\rOperação Cancelada!"));
    }
    // The list is reloaded even after an error. Released rows drop out, because sqlLicitacoes
    // reads only rows flagged S.
    carregaLicitacoes();
}

void TFrmSelecaoLicit::DesbloquearContrato()
{
    const QList<int> linhas = selecionadas(gridContratos_);
    if (linhas.isEmpty())
        return;
    for (const int i : linhas)
        if (campoDe(contratos_[i], "ENVIOU_TCE") != QLatin1String("S")) {
            recusa(QStringLiteral("Contrato não Enviado ao TCE!!!"));
            return;
        }
    try {
        TransacaoGuarda t(dm_.Conexao);
        Comando cmd(dm_.Conexao);
        for (const int i : linhas) {
            const QString codigo = campoDe(contratos_[i], "CODIGO");
            // Rows with an empty CODIGO are skipped without a message.
            if (!codigo.isEmpty())
                cmd.executa(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL "
                                           "WHERE CODIGO = ?"),
                            {codigo});
        }
        t.confirma();
    } catch (const ErroRor& e) {
        recusa(QStringLiteral("Erro:") + e.texto() + QStringLiteral("\r\rOperação Cancelada!"));
    }
    // The contract list is reloaded as well, and released contracts drop out of it for the same
    // reason.
    carregaContratos();
}
