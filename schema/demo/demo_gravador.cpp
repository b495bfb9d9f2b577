/*
 * Writes generator rows through one cached INSERT per table and column list, counting the rows of
 * each table and committing every kLote rows. Each row goes through linha, which builds the SQL
 * once, opens a transaction when none is open and prepares the command only when needed.
 * confirmaLote and conclui both drop every prepared command before committing, so the next row
 * prepares it again inside the new transaction.
 */
#include "schema/demo/demo_gravador.h"

#include "db/comando.h"
#include "db/conexao.h"
#include "db/erro_banco.h"
#include "format/decimal.h"

namespace {

// This is the number of rows between commits: the 20000th pending row commits the batch and sets
// pendentes_ back to zero.
constexpr int kLote = 20000;

}  // namespace

struct Gravador::Insercao {
    QString sql;
    std::unique_ptr<ComandoPreparado> comando;  // prepared again after each commit
};

Gravador::Gravador(Conexao& conexao) : conexao_(conexao)
{
    transacao_.emplace(conexao_);
}

// The prepared commands go before the transaction they were prepared in; the
// guard then rolls back what was not concluded.
Gravador::~Gravador() = default;

void Gravador::linha(const char* tabela, const QStringList& colunas, const QVariantList& valores)
{
    const QString nome = QString::fromLatin1(tabela);
    // The key joins the table and its columns, for example "CADLIC|NUMLIC,EMPRESA", so the same
    // table written with another column list gets its own statement.
    std::unique_ptr<Insercao>& ins = insercoes_[nome + QLatin1Char('|') + colunas.join(QLatin1Char(','))];
    if (!ins) {
        ins = std::make_unique<Insercao>();
        QStringList marcas;
        marcas.fill(QStringLiteral("?"), colunas.size());
        ins->sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(nome, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }
    // The transaction is reopened here because conclui leaves none open, which lets the Gravador
    // go on being used after concluding.
    if (!transacao_)
        transacao_.emplace(conexao_);
    if (!ins->comando)
        ins->comando = std::make_unique<ComandoPreparado>(conexao_, ins->sql);
    try {
        ins->comando->executa(valores);
    } catch (const ErroBanco& e) {
        // Which table refused the row says more than the engine's text alone.
        throw ErroBanco(e.codigo(), e.texto() + QStringLiteral(" [%1]").arg(nome));
    }
    ++contagem_[nome];
    if (++pendentes_ >= kLote)
        confirmaLote();
}

void Gravador::confirmaLote()
{
    for (auto& [chave, ins] : insercoes_)
        ins->comando.reset();
    transacao_->confirma();
    transacao_.emplace(conexao_);
    pendentes_ = 0;
}

void Gravador::conclui()
{
    for (auto& [chave, ins] : insercoes_)
        ins->comando.reset();
    if (transacao_) {
        transacao_->confirma();
        transacao_.reset();
    }
    pendentes_ = 0;
}

QVariant Centavos(qint64 valor)
{
    return QVariant::fromValue(Decimal{valor, 2});
}

QVariant DecimosMilesimos(qint64 valor)
{
    return QVariant::fromValue(Decimal{valor, 4});
}

QVariant Nulo()
{
    return QVariant();
}
