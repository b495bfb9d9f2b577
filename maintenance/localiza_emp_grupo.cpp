/*
 * Shows the groups of accounting entities from TABEMPGRUPO in a search grid so the user can pick
 * one. The grid's query runs again each time the dialog is shown. Confirming with the button or
 * through the grid's escolhida signal accepts only when the grid has a current row. After that,
 * grupo() and descricao() read that row's values with the surrounding blanks removed.
 */
#include "maintenance/localiza_emp_grupo.h"

#include "db/campo.h"
#include "maintenance/grade_pesquisa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(Conexao& conexao, QWidget* pai)
    : QDialog(pai),
      cdsLocGrupo_(new GradePesquisa(
          conexao, {{"GRUPO", QStringLiteral("GRUPO")}, {"DESCRICAO", QStringLiteral("DESCRICAO")}}, 0, this))
{
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    cdsLocGrupo_->setObjectName(QStringLiteral("cdsLocGrupo"));
    cdsLocGrupo_->setColumnWidth(0, 80);

    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(confirmar, &QPushButton::clicked, this, &TFLocalizaEmpGrupo::confirma);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cdsLocGrupo_, &GradePesquisa::escolhida, this, &TFLocalizaEmpGrupo::confirma);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(PainelTituloPesquisa(QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"), this));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(9, 9, 9, 9);
    corpo->addWidget(cdsLocGrupo_, 1);
    corpo->addLayout(botoes);
    coluna->addLayout(corpo, 1);
    resize(640, 440);
}

void TFLocalizaEmpGrupo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Closing the previous result first means the groups are read again on every show, so
    // reopening the dialog lists groups added since it was last shown.
    cdsLocGrupo_->modelo().fecha();
    cdsLocGrupo_->modelo().abre(QStringLiteral("select GRUPO, DESCRICAO from TABEMPGRUPO order by GRUPO"));
    cdsLocGrupo_->setFocus();
}

QString TFLocalizaEmpGrupo::grupo() const
{
    // Trimmed, so blanks stored around the code never reach the caller.
    return TextoDoValor(cdsLocGrupo_->valorAtual("GRUPO")).trimmed();
}

QString TFLocalizaEmpGrupo::descricao() const
{
    return TextoDoValor(cdsLocGrupo_->valorAtual("DESCRICAO")).trimmed();
}

void TFLocalizaEmpGrupo::confirma()
{
    // With no current row (for example an empty table), confirming does nothing and the dialog
    // stays open instead of accepting with no group.
    if (cdsLocGrupo_->temLinhaAtual())
        accept();
}
