/*
 * Provides a dialog that picks an accounting entity from TABEMPRESA, built like the group search:
 * its buttons and a choice in the grid accept only when a row is current. It also provides free
 * functions that look up a code typed in a field. They parse the code as an integer, query
 * TABEMPRESA or TABEMPGRUPO by that value, and answer none when the text is not a number or no row
 * matches. ProcuraEntidadeDigitada also reports whether the entity's TIPO is blank, and
 * AvisaEntidadeSemTipo shows the warning for that case.
 */
#include "maintenance/localiza_empresa.h"

#include "base/mensageiro.h"
#include "db/campo.h"
#include "db/consulta.h"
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
    // CODMUNTCE is fetched with each row though the grid's columns show only EMPRESA and NOME.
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
    // Only a current row lets the dialog accept, so empresa() and nome() always read a real row
    // after OK.
    if (cdsLocEmpresa_->temLinhaAtual())
        accept();
}

namespace {

// A code typed in a field, as the INTEGER the database keeps it in.
std::optional<int> CodigoDigitado(const QString& codigo)
{
    bool numero = false;
    // toInt fails on an empty text, on non-digits or on a value beyond int's range: " 12 " gives
    // 12 after trimming, while "12a" or "99999999999" gives none.
    const int n = codigo.trimmed().toInt(&numero);
    return numero ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

std::optional<EntidadeDigitada> ProcuraEntidadeDigitada(Conexao& conexao, const QString& codigo)
{
    const std::optional<int> empresa = CodigoDigitado(codigo);
    // A code that does not parse answers none without querying the database.
    if (!empresa)
        return std::nullopt;
    Consulta q(conexao, QStringLiteral("qrAux"));
    // The code is bound to the "?" as an integer value, never pasted into the statement text.
    q.abre(QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ? "),
           {*empresa});
    if (q.eof())
        return std::nullopt;
    // semTipo is true when TIPO trims to an empty text, e.g. a TIPO of "  " counts as no type.
    return EntidadeDigitada{q.campo("NOME").asString().trimmed(),
                            q.campo("TIPO").asString().trimmed().isEmpty()};
}

void AvisaEntidadeSemTipo(Mensageiro& mensageiro)
{
    // Only shows the message; stopping the generation is left to the caller.
    mensageiro.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Geração de Arquivos Texto Interrompido!!!"),
                        QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu "
                                       "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE "
                                       "ENTIDADE\""));
}

std::optional<QString> ProcuraGrupoDigitado(Conexao& conexao, const QString& codigo)
{
    const std::optional<int> grupo = CodigoDigitado(codigo);
    if (!grupo)
        return std::nullopt;
    Consulta q(conexao, QStringLiteral("qrAux"));
    // As with the entity, the parsed group code is bound as a parameter.
    q.abre(QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO where GRUPO = ? "), {*grupo});
    if (q.eof())
        return std::nullopt;
    // A group found with a blank description answers an empty string, which differs from none (no
    // group with that code).
    return q.campo("DESCRICAO").asString().trimmed();
}
