/*
 * A modal dialog for searching the DESFOR table by words of the name and/or a CPF/CNPJ and
 * choosing one row. Enter in either field, or the Procurar button, builds a SELECT whose
 * conditions are joined with AND and opens it in the grid. Confirmar, or a choice made in the
 * grid, accepts only when the grid has a current row; callers then read codif() and nome() from
 * that row. The tax-number field holds digits only while it has focus, and is validated and
 * punctuated when focus leaves it. An invalid number sets cnpjInvalido_, which blocks searching,
 * and queues an error message that pulls focus back to the field.
 */
#include "maintenance/pesq_fornec.h"
#include "maintenance/botoes.h"

#include "base/mensageiro.h"
#include "db/campo.h"
#include "format/funcoes.h"
#include "maintenance/grade_pesquisa.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Keeps what is typed in upper case without moving the cursor.
void MaiusculasAoDigitar(QLineEdit* campo)
{
    // textEdited is emitted for user edits and not for setText, so the setText below does not
    // re-enter this lambda.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const QString maiusculas = texto.toUpper();
        // Returning early when nothing changes avoids resetting the text on every keystroke.
        if (maiusculas == texto)
            return;
        // setText puts the cursor at the end, so its position is saved and put back; when
        // upper-casing keeps the length, the same index stays just after the typed character.
        const int cursor = campo->cursorPosition();
        campo->setText(maiusculas);
        campo->setCursorPosition(cursor);
    });
}

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai)
{
    return BotaoManutencao(texto, nome, pai);
}

}  // namespace

// The grid shows CODIF, NOME and INSMF under these headers; codif() and nome() read two of them
// back from the current row.
TFrmpesqFor::TFrmpesqFor(Conexao& conexao, Mensageiro& mensageiro, QWidget* pai)
    : QDialog(pai),
      mensageiro_(mensageiro),
      ednome_(new QLineEdit(this)),
      EDTCNPJ_(new QLineEdit(this)),
      btnProcurar_(botao(QStringLiteral("&Procurar"), QStringLiteral("btnProcurar"), this)),
      btnIncluir_(botao(QStringLiteral("&Incluir"), QStringLiteral("btnIncluir"), this)),
      QueryFor_(new GradePesquisa(conexao,
                                  {{"CODIF", QStringLiteral("Código")},
                                   {"NOME", QStringLiteral("Nome")},
                                   {"INSMF", QStringLiteral("CNPJ/CPF")}},
                                  50, this))
{
    setObjectName(QStringLiteral("FrmpesqFor"));
    setWindowTitle(QStringLiteral("Pesquisa Fornecedor"));

    ednome_->setObjectName(QStringLiteral("ednome"));
    ednome_->setToolTip(
        QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto \r\ndigite  a tecla "
                       "\";\" (ponto e virgula) antes da palavra a ser pesquisada."));
    MaiusculasAoDigitar(ednome_);
    EDTCNPJ_->setObjectName(QStringLiteral("EDTCNPJ"));
    // 18 characters fits a punctuated CNPJ: 14 digits plus two dots, a slash and a hyphen. A
    // punctuated CPF takes 14 characters: 11 digits and three marks.
    EDTCNPJ_->setMaxLength(18);
    // The validator only governs typing, which is limited to digits; the punctuation saiCnpj adds
    // through setText is not checked by it.
    EDTCNPJ_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EDTCNPJ_));
    // eventFilter watches this field's focus changes so it can strip the punctuation on entry and
    // restore it on exit.
    EDTCNPJ_->installEventFilter(this);
    QueryFor_->setObjectName(QStringLiteral("QueryFor"));
    QueryFor_->setEnterEscolhe(true);
    // Widths are set for the code and name columns; the CNPJ/CPF column keeps its default.
    QueryFor_->setColumnWidth(0, 70);
    QueryFor_->setColumnWidth(1, 380);

    auto* confirmar = botao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), this);
    auto* cancelar = botao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), this);
    // Enter in either field goes through procuraPeloEnter and not straight to btnProcurarClick.
    connect(ednome_, &QLineEdit::returnPressed, this, &TFrmpesqFor::procuraPeloEnter);
    connect(EDTCNPJ_, &QLineEdit::returnPressed, this, &TFrmpesqFor::procuraPeloEnter);
    connect(btnProcurar_, &QPushButton::clicked, this, &TFrmpesqFor::btnProcurarClick);
    connect(confirmar, &QPushButton::clicked, this, &TFrmpesqFor::confirma);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A choice made in the grid takes the same path as the Confirmar button.
    connect(QueryFor_, &GradePesquisa::escolhida, this, &TFrmpesqFor::confirma);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("NOME - Digite o nome e pressione <ENTER>"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("CNPJ/CPF e pressione <ENTER>"), this), 0, 1);
    campos->addWidget(ednome_, 1, 0);
    campos->addWidget(EDTCNPJ_, 1, 1);
    campos->addWidget(btnProcurar_, 1, 2);
    // For each part of spare width given to the tax-number column, the name column gets three.
    campos->setColumnStretch(0, 3);
    campos->setColumnStretch(1, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnIncluir_);
    botoes->addStretch(1);
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(PainelTituloPesquisa(QStringLiteral("   PESQUISA FORNECEDORES"), this));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(9, 9, 9, 9);
    corpo->addLayout(campos);
    corpo->addWidget(QueryFor_, 1);
    corpo->addLayout(botoes);
    coluna->addLayout(corpo, 1);
    resize(860, 520);
}

void TFrmpesqFor::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Incluir is hidden on every show, and focus starts in the name field.
    btnIncluir_->hide();
    ednome_->setFocus();
}

bool TFrmpesqFor::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the tax-number field's focus is handled here; every event is still passed on to
    // QDialog::eventFilter.
    if (objeto == EDTCNPJ_) {
        if (evento->type() == QEvent::FocusIn) {
            entraCnpj();
        } else if (evento->type() == QEvent::FocusOut) {
            // Another window coming up (a message, a menu) is not leaving the field.
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                saiCnpj();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Keeps only the digits so the field can be edited under its digits-only validator; for example
// "123.456.789-01" becomes "12345678901".
void TFrmpesqFor::entraCnpj()
{
    QString digitos = EDTCNPJ_->text();
    digitos.removeIf([](QChar c) { return !c.isDigit(); });
    // The text is set only when something was removed, so in the common case the cursor is left
    // where it was.
    if (digitos != EDTCNPJ_->text())
        EDTCNPJ_->setText(digitos);
}

void TFrmpesqFor::saiCnpj()
{
    // The flag is cleared first so each exit judges the number afresh; an empty field clears the
    // flag and is left as it is.
    cnpjInvalido_ = false;
    const QString t = EDTCNPJ_->text().trimmed();
    if (t.isEmpty())
        return;
    // Fewer than 14 characters is treated as a CPF and grouped 3.3.3-2; 14 or more is treated as a
    // CNPJ and grouped 2.3.3/4-2.
    if (t.size() < 14) {
        if (!ValidaCPF(t))
            return rejeitaCnpj(QStringLiteral("CPF Inválido !!!"));
        EDTCNPJ_->setText(t.mid(0, 3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 2));
    } else {
        if (!ValidaCNPJ(t))
            return rejeitaCnpj(QStringLiteral("CNPJ Inválido !!!"));
        EDTCNPJ_->setText(t.mid(0, 2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' +
                          t.mid(12, 2));
    }
}

void TFrmpesqFor::rejeitaCnpj(const QString& texto)
{
    // The flag is set at once, so a search started by this same focus change is refused; only the
    // message and the return of focus are queued.
    cnpjInvalido_ = true;
    // After the focus has settled where the user sent it: then take it back.
    QMetaObject::invokeMethod(
        this,
        [this, texto] {
            // If the dialog was closed in the meantime, for example by Cancelar taking the focus,
            // nothing is shown.
            if (!isVisible())
                return;
            mensageiro_.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Atenção"), texto);
            EDTCNPJ_->setFocus();
        },
        Qt::QueuedConnection);
}

// Moving focus before the click makes FocusOut run saiCnpj, so cnpjInvalido_ is up to date before
// btnProcurarClick checks it.
void TFrmpesqFor::procuraPeloEnter()
{
    btnProcurar_->setFocus();  // leaving the tax-number field punctuates it
    btnProcurar_->click();
}

void TFrmpesqFor::btnProcurarClick()
{
    // A rejected number blocks every search until the field is left again holding a valid number
    // or nothing.
    if (cnpjInvalido_)
        return;
    QStringList condicoes;
    QVariantList valores;
    if (!ednome_->text().trimmed().isEmpty()) {
        // The name words become one condition plus its parameters; the parameters are bound in the
        // same order the conditions are added.
        const FiltroSql filtro = FiltroPalavras(QStringLiteral("NOME"), ednome_->text());
        condicoes << filtro.condicao;
        for (const QString& v : filtro.parametros)
            valores << v;
    }
    if (!EDTCNPJ_->text().trimmed().isEmpty()) {
        // The tax number is compared as the field shows it, punctuated by saiCnpj, through a bound
        // parameter.
        condicoes << QStringLiteral("insmf=?");
        valores << EDTCNPJ_->text();
    }
    QString sql = QStringLiteral("select CODIF,NOME,INSMF,ENDER,CEPCI FROM DESFOR ");
    // The first condition opens WHERE and any later one is joined with AND, so both fields filled
    // give "WHERE <name condition> AND insmf=?"; with both fields empty, every row is selected.
    for (int i = 0; i < condicoes.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicoes[i];
    QueryFor_->modelo().abre(sql, valores);
    QueryFor_->setFocus();
}

QString TFrmpesqFor::codif() const
{
    // Both values come from the grid's current row, trimmed; confirma accepts only when such a row
    // exists.
    return TextoDoValor(QueryFor_->valorAtual("CODIF")).trimmed();
}

QString TFrmpesqFor::nome() const
{
    return TextoDoValor(QueryFor_->valorAtual("NOME")).trimmed();
}

void TFrmpesqFor::confirma()
{
    // Without a current row, neither the button nor a grid choice closes the dialog.
    if (QueryFor_->temLinhaAtual())
        accept();
}
