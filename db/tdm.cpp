/*
 * Holds the program's connections and dataset objects, built on Conexao with their SQL set in the
 * constructor. DataModuleCreate must run before the fiscal year is read. The lock methods find a
 * company row in CdsTravaEntidade and write one of its date columns. SalvaEdicoes applies a
 * dataset's pending edits inside a TransacaoGuarda and, on refusal, leaves the dataset as
 * AposRecusa asks.
 */
#include "db/tdm.h"

#include "db/transacao.h"

#include <QDate>

Tdm::Tdm()
    : qrAux(Conexao, QStringLiteral("qrAux")),
      qrAtualiza(Conexao),
      qrCliente(&Conexao, QStringLiteral("qrCliente")),
      CdsEntidade(&Conexao, QStringLiteral("CdsEntidade")),
      cdsCadCli(&Conexao, QStringLiteral("cdsCadCli")),
      CdsTravaEntidade(&Conexao, QStringLiteral("CdsTravaEntidade"))
{
    qrCliente.setSql(QStringLiteral("SELECT *  FROM CADCLI"));
    qrCliente.setTabela(QStringLiteral("CADCLI"));
    CdsEntidade.setSql(QStringLiteral("select * from tabempresa order by empresa ascending"));
    CdsEntidade.setModoAtualizacao(ModoAtualizacao::TodosValores);
    cdsCadCli.setSql(QStringLiteral("select * from cadcli"));
    cdsCadCli.setModoAtualizacao(ModoAtualizacao::TodosValores);
    CdsTravaEntidade.setSql(
        QStringLiteral("SELECT EMPRESA, NOME, TRAVA, TRAVADIARIO,\nTIPO, INCORPORADO\nFROM TABEMPRESA"));
    CdsTravaEntidade.setTabela(QStringLiteral("TABEMPRESA"));
    CdsTravaEntidade.setModoAtualizacao(ModoAtualizacao::TodosValores);
}

Tdm::~Tdm() = default;

void Tdm::DataModuleCreate()
{
    ErrosGravacao = 0;
    if (!qrCliente.ativo())
        qrCliente.abre();
    // The year comes from the MEXER column of the row current after opening.
    AnoExercicio = qrCliente.texto(u"MEXER").trimmed();
}

bool Tdm::posicionaEntidade(const QString& empresa)
{
    if (!CdsTravaEntidade.ativo())
        CdsTravaEntidade.abre();
    // The key column is set on each call, before achaChave searches by it.
    CdsTravaEntidade.setCamposIndice(QStringLiteral("EMPRESA"));
    return CdsTravaEntidade.achaChave({empresa});
}

namespace {
QString colunaTrava(const QString& tipo)
{
    if (tipo == QLatin1String("TDO"))
        return QStringLiteral("TRAVADIARIO");
    if (tipo == QLatin1String("TRA"))
        return QStringLiteral("TRAVA");
    // Any other type gives an empty name, which makes both lock methods return without writing.
    return {};
}
}  // namespace

void Tdm::LiberaTrava(const QString& tipo, const QString& empresa)
{
    const QString coluna = colunaTrava(tipo);
    if (coluna.isEmpty() || !posicionaEntidade(empresa))
        return;
    // An already empty lock is not written again.
    if (CdsTravaEntidade.texto(coluna).isEmpty())
        return;
    CdsTravaEntidade.edita();
    CdsTravaEntidade.setValor(coluna, QVariant());
    CdsTravaEntidade.grava();
    CdsTravaEntidade.aplicaAtualizacoes(-1);
    CdsTravaEntidade.atualiza();
}

void Tdm::RestauraTrava(const QString& tipo, const QString& empresa, const QString& data)
{
    const QString coluna = colunaTrava(tipo);
    if (coluna.isEmpty() || data.trimmed().isEmpty() || !posicionaEntidade(empresa))
        return;
    // Only the first ten characters are parsed, so text with a time after the date still works. An
    // unparseable date changes nothing.
    const QDate nova = QDate::fromString(data.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    if (!nova.isValid())
        return;
    // A lock only moves forward: a stored date later than the one given stays.
    const QDate atual = CdsTravaEntidade.data(coluna);
    if (atual.isValid() && atual > nova)
        return;
    CdsTravaEntidade.edita();
    CdsTravaEntidade.setValor(coluna, nova);
    CdsTravaEntidade.grava();
    CdsTravaEntidade.aplicaAtualizacoes(-1);
    CdsTravaEntidade.atualiza();
}

int Tdm::SalvaEdicoes(ConjuntoCache& conjunto, AposRecusa apos)
{
    // A record still being edited or inserted is posted first, so it is among the rows applied.
    if (conjunto.estado() == ConjuntoCache::Estado::Editando ||
        conjunto.estado() == ConjuntoCache::Estado::Inserindo)
        conjunto.grava();
    // If a transaction is already running, the guard adopts it, and confirma and desfaz leave it
    // to its owner.
    TransacaoGuarda transacao{Conexao};
    try {
        ErrosGravacao = conjunto.aplicaAtualizacoes(-1);
        if (ErrosGravacao == 0)
            transacao.confirma();
    } catch (...) {
        // Nothing of this save reached the table (the guard rolls it back):
        // every edit stays pending.
        conjunto.descartaAplicados();
        throw;
    }
    // Applied rows become final only once the commit has succeeded.
    if (ErrosGravacao == 0) {
        conjunto.confirmaAplicados();
        return 0;
    }
    // Rolled back before a reload, which must read what the table holds.
    transacao.desfaz();
    conjunto.descartaAplicados();
    // With MantemEdicoes the edits stay pending after descartaAplicados, with the refused rows
    // marked.
    if (apos == AposRecusa::Recarrega) {
        conjunto.cancelaAtualizacoes();
        conjunto.atualiza();
    }
    return ErrosGravacao;
}
