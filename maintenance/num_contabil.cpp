/*
 * Lets the user choose a month and an entity, then runs NumeracaoContabil over them. Entities are
 * loaded once, on first show, from TABEMPRESA, leaving out incorporated ones; each combo item
 * carries its numeric code as data. btnConfirmarClick takes Mes and Ug from the enabled combos, or
 * keeps what the caller set. It checks that both are numbers, disables input and runs the
 * numbering with a progress callback that processes events and returns false once reject has set
 * cancelar_. numerando_ blocks reentry through those events. Afterwards the controls are restored,
 * and the result decides the message and whether the dialog accepts.
 */
#include "maintenance/num_contabil.h"
#include "maintenance/botoes.h"

#include "app/erros/apresenta_erro.h"
#include "base/mensageiro.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "maintenance/grade_pesquisa.h"
#include "siapc/numeracao_contabil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai)
{
    return BotaoManutencao(texto, nome, pai, 96);
}

}  // namespace

TFrmNumContabil::TFrmNumContabil(Tdm& dm, Mensageiro& mensageiro, QWidget* pai)
    : QDialog(pai), dm_(dm), mensageiro_(mensageiro)
{
    setObjectName(QStringLiteral("FrmNumContabil"));
    setWindowTitle(QStringLiteral("Número de Controle Contábil SIAPC"));

    comboMes_ = new QComboBox(this);
    comboMes_->setObjectName(QStringLiteral("ComboMes"));
    comboMes_->addItems(
        {QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
         QStringLiteral("04 - ABRIL"), QStringLiteral("05 - MAIO"), QStringLiteral("06 - JUNHO"),
         QStringLiteral("07 - JULHO"), QStringLiteral("08 - AGOSTO"), QStringLiteral("09 - SETEMBRO"),
         QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"), QStringLiteral("12 - DEZEMBRO")});
    // No month is selected at first, so Confirmar asks for one until the user picks.
    comboMes_->setCurrentIndex(-1);
    comboEntidade_ = new QComboBox(this);
    comboEntidade_->setObjectName(QStringLiteral("comboEntidade"));
    comboEntidade_->setMinimumWidth(360);

    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("ProgressBar"));
    barra_->setValue(0);

    btnConfirmar_ = botao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), this);
    btnCancelar_ = botao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), this);
    connect(btnConfirmar_, &QPushButton::clicked, this, &TFrmNumContabil::btnConfirmarClick);
    connect(btnCancelar_, &QPushButton::clicked, this, &TFrmNumContabil::reject);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    campos->addWidget(comboMes_, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
    campos->addWidget(comboEntidade_, 1, 1);
    campos->setColumnStretch(1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnConfirmar_);
    rodape->addWidget(btnCancelar_);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(PainelTituloPesquisa(QStringLiteral("NÚMERO DE CONTROLE CONTÁBIL SIAPC"), this));
    coluna->addLayout(campos);
    coluna->addWidget(barra_);
    coluna->addStretch(1);
    coluna->addLayout(rodape);
    resize(560, 220);
}

TFrmNumContabil::~TFrmNumContabil() = default;

void TFrmNumContabil::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The entities load only on the first show; showing the dialog again keeps the combo and its
    // selection.
    if (mostrada_)
        return;
    mostrada_ = true;
    try {
        preencheEntidades();
    } catch (...) {
        // A load failure is reported, and the dialog stays open with an empty entity list.
        ApresentaErro(std::current_exception(), mensageiro_, &dm_);
    }
}

void TFrmNumContabil::preencheEntidades()
{
    comboEntidade_->clear();
    Consulta q(dm_.Conexao, QStringLiteral("cdsAux"));
    q.abre(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME "));
    for (; !q.eof(); q.proximo()) {
        const qint64 codigo = q.campo("EMPRESA").asInteger();
        // The code travels with the item: a code of more than four digits
        // would not survive being read back from the text.
        comboEntidade_->addItem(QStringLiteral("%1-%2")
                                    .arg(codigo, 4, 10, QLatin1Char('0'))
                                    .arg(q.campo("NOME").asString().trimmed().toUpper()),
                                codigo);
    }
    // No entity is preselected, so Confirmar asks for one until the user picks.
    comboEntidade_->setCurrentIndex(-1);
}

void TFrmNumContabil::habilita(bool sim)
{
    btnConfirmar_->setEnabled(sim);
    comboMes_->setEnabled(sim);
    comboEntidade_->setEnabled(sim);
}

void TFrmNumContabil::btnConfirmarClick()
{
    // A click that arrives while events are processed during numbering is ignored.
    if (numerando_)
        return;
    if (comboMes_->isEnabled()) {
        if (comboMes_->currentIndex() < 0) {
            mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao, QStringLiteral("Informe o Mês!!!"));
            return;
        }
        // Index 0 gives "01" and index 11 gives "12".
        Mes = QStringLiteral("%1").arg(comboMes_->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    }
    if (comboEntidade_->isEnabled()) {
        if (comboEntidade_->currentIndex() < 0) {
            mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao, QStringLiteral("Informe a Entidade!!!"));
            return;
        }
        // The code is read from the item's data, not parsed from its text.
        Ug = QString::number(comboEntidade_->currentData().toLongLong());
    }
    // Both are whole numbers from here on: they go to the database as values.
    bool mesOk = false, ugOk = false;
    const int mes = Mes.toInt(&mesOk);
    const int ug = Ug.toInt(&ugOk);
    // The check also covers a Mes set by the caller: "13" or "1a" is refused with the same
    // message.
    if (!mesOk || mes < 1 || mes > 12) {
        mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao, QStringLiteral("Informe o Mês!!!"));
        return;
    }
    // Ug only has to parse as an int; its value is not checked against the entities here.
    if (!ugOk) {
        mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao, QStringLiteral("Informe a Entidade!!!"));
        return;
    }

    // The enabled states are kept, so combos the caller disabled stay disabled after the run.
    const bool mesHabilitado = comboMes_->isEnabled(), entidadeHabilitada = comboEntidade_->isEnabled();
    habilita(false);
    // Set before the run, so a reject during the processed events cancels instead of closing.
    numerando_ = true;
    // Clears a cancel request left from an earlier run.
    cancelar_ = false;
    barra_->setValue(0);
    NumeracaoContabil::Resultado r;
    bool erro = false;
    try {
        NumeracaoContabil numeracao(dm_.Conexao);
        r = numeracao.numera(ug, mes, [this](int feitos, int total) {
            // The maximum is at least 1, so a total of 0 does not give the 0..0 range that
            // QProgressBar shows as busy.
            barra_->setMaximum(std::max(total, 1));
            barra_->setValue(feitos);
            if (aoProgredir_)
                aoProgredir_(feitos, total);
            // Cancelar stays usable while the groups are numbered.
            QCoreApplication::processEvents();
            // Returning false asks the numbering to stop.
            return !cancelar_;
        });
    } catch (...) {
        erro = true;
        ApresentaErro(std::current_exception(), mensageiro_, &dm_);
    }
    numerando_ = false;
    // Confirmar is enabled again in every case, while the combos get back their earlier states.
    btnConfirmar_->setEnabled(true);
    comboMes_->setEnabled(mesHabilitado);
    comboEntidade_->setEnabled(entidadeHabilitada);
    // After an exception, r holds no outcome of this run, so no result message is shown.
    if (erro)
        return;
    switch (r.situacao) {
        // Only a finished numbering closes the dialog, through accept.
        case NumeracaoContabil::Situacao::Numerado:
            mensageiro_.mensagem(Mensageiro::Icone::Informacao, kAtencao, r.mensagem);
            accept();
            return;
        case NumeracaoContabil::Situacao::Recusado:
            mensageiro_.mensagem(Mensageiro::Icone::Aviso, kAtencao, r.mensagem);
            return;
        case NumeracaoContabil::Situacao::Cancelado:
            // The bar goes back to zero because nothing was numbered.
            barra_->setValue(0);
            mensageiro_.mensagem(Mensageiro::Icone::Informacao, kAtencao,
                                 QStringLiteral("Numeração cancelada; nenhum lançamento foi numerado."));
            return;
    }
}

void TFrmNumContabil::reject()
{
    // While numbering, closing means stopping it; the window closes when
    // the numbering has been undone.
    if (numerando_) {
        // Only sets the flag, which the progress callback reads at its next call; the dialog stays
        // open until the numbering returns.
        cancelar_ = true;
        return;
    }
    // When no numbering runs, the dialog closes as usual.
    QDialog::reject();
}
