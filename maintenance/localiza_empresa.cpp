#include "maintenance/localiza_empresa.h"

#include "db/campo.h"
#include "maintenance/grade_pesquisa.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Conexao& conexao, QWidget* pai)
    : QDialog(pai),
      cdsLocEmpresa_(new GradePesquisa(
          conexao, {{"EMPRESA", QStringLiteral("ENTIDADE")}, {"NOME", QStringLiteral("NOME")}}, 0, this))
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    cdsLocEmpresa_->setObjectName(QStringLiteral("cdsLocEmpresa"));
    cdsLocEmpresa_->setColumnWidth(0, 80);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(ok, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::confirma);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cdsLocEmpresa_, &GradePesquisa::escolhida, this, &TFrmPesquisaEmpresa::confirma);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(voltar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(cdsLocEmpresa_, 1);
    coluna->addLayout(botoes);
    resize(720, 440);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    cdsLocEmpresa_->modelo().abre(
        QStringLiteral("select EMPRESA, NOME, CODMUNTCE from TABEMPRESA order by EMPRESA"));
    cdsLocEmpresa_->setFocus();
}

QString TFrmPesquisaEmpresa::empresa() const
{
    return TextoDoValor(cdsLocEmpresa_->valorAtual("EMPRESA")).trimmed();
}

QString TFrmPesquisaEmpresa::nome() const
{
    return TextoDoValor(cdsLocEmpresa_->valorAtual("NOME")).trimmed();
}

void TFrmPesquisaEmpresa::confirma()
{
    if (cdsLocEmpresa_->temLinhaAtual())
        accept();
}
