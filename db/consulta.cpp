/*
 * Runs a read statement on Firebird and streams its result one row at a time into a single byte
 * buffer that Campo values read through column offsets. executa() prepares the SQL in the
 * connection's explicit transaction or in a read-only one of its own, records each output column's
 * type, offsets and charset, opens the cursor and fetches the first row; proximo() then fetches
 * until eof. Cursor owns the server handles, so resetting cursor_ closes the result set and
 * commits that private transaction. Blobs are read through the same attachment and transaction, so
 * the query must still be open.
 */
#include "db/consulta.h"

#include "db/conexao.h"
#include "db/erro_banco.h"
#include "db/fb_interno.h"
#include "db/fb_parametros.h"

using namespace Firebird;

struct Consulta::Cursor {
    IMaster* master = nullptr;
    IAttachment* anexo = nullptr;
    fbi::Ref<ITransaction> propria;  // own read-only transaction, when not inside an explicit one
    // Either the explicit transaction or propria; never owned through this pointer.
    ITransaction* transacao = nullptr;
    fbi::Ref<IStatement> comando;
    fbi::Ref<IMessageMetadata> saida;
    IResultSet* resultado = nullptr;
    fbi::MensagemEntrada entrada;

    ~Cursor() { libera(); }

    // Frees everything without throwing; a cursor in error may refuse to close.
    void libera() noexcept
    {
        if (!master)
            return;
        fbi::Status status(master);
        try {
            if (resultado) {
                resultado->close(status.get());
                resultado = nullptr;
            }
        } catch (const FbException&) {
            // A result set that refused to close is still released, so its reference is not kept.
            resultado->release();
            resultado = nullptr;
        }
        // Statement and metadata go after the result set and before the transaction ends.
        comando.reset();
        saida.reset();
        if (propria) {
            try {
                propria->commit(status.get());
                // A successful commit already disposes of the interface, so the pointer is only
                // dropped, not released again.
                propria.release();
            } catch (const FbException&) {
                // After a failed commit the deleter releases the interface.
                propria.reset();
            }
        }
    }
};

namespace {

TipoCampo tipoDe(unsigned tipoSql, int escala, int subtipo)
{
    switch (tipoSql) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // Integers with a negative scale are fixed-point, e.g. NUMERIC(15,2) arrives as
            // SQL_INT64 with scale -2 and becomes Decimal.
            return escala < 0 ? TipoCampo::Decimal : TipoCampo::Inteiro;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return TipoCampo::Flutuante;
        case SQL_TYPE_DATE:
            return TipoCampo::Data;
        case SQL_TIMESTAMP:
            return TipoCampo::DataHora;
        case SQL_TYPE_TIME:
            return TipoCampo::Hora;
        case SQL_BOOLEAN:
            return TipoCampo::Booleano;
        case SQL_BLOB:
            // Subtype 1 is a text blob.
            return subtipo == 1 ? TipoCampo::Memo : TipoCampo::Blob;
        default:
            return TipoCampo::Texto;
    }
}

}  // namespace

Consulta::Consulta(Conexao& conexao, QString nome) : conexao_(conexao), nome_(std::move(nome)) {}

Consulta::~Consulta() = default;

void Consulta::setSql(const QString& sql)
{
    // Closing first means an open cursor never outlives the text it was prepared from.
    fecha();
    sql_ = sql;
}

void Consulta::abre(const QString& sql, QVariantList parametros)
{
    setSql(sql);
    parametros_ = std::move(parametros);
    abre();
}

void Consulta::abre()
{
    fecha();
    if (conexao_.aoAbrirConsulta)
        conexao_.aoAbrirConsulta(sql_, parametros_);
    executa();
}

bool Consulta::ativa() const
{
    return static_cast<bool>(cursor_);
}

void Consulta::fecha()
{
    cursor_.reset();
    colunas_.clear();
    linha_.clear();
    eof_ = true;
}

void Consulta::primeiro()
{
    if (!ativa())
        return;
    // Rows only move forward, so going back to the first row means running the statement again.
    fecha();
    executa();
}

void Consulta::executa()
{
    // Built locally and stored only after every step succeeded; if one throws, the destructor
    // frees what was opened.
    auto c = std::make_unique<Cursor>();
    c->anexo = conexao_.anexo();
    c->master = conexao_.master();
    fbi::protegido(c->master, [&] {
        fbi::Status status(c->master);
        ThrowStatusWrapper* st = status.get();
        c->transacao = conexao_.transacaoExplicita();
        if (!c->transacao) {
            c->propria.reset(conexao_.novaTransacao(true));
            c->transacao = c->propria.get();
        }
        const QByteArray texto = conexao_.codec().codifica(sql_);
        // 3 is the SQL dialect.
        c->comando.reset(c->anexo->prepare(st, c->transacao, static_cast<unsigned>(texto.size()),
                                           texto.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA));
        fbi::preparaEntrada(conexao_, c->transacao, c->comando.get(), parametros_, c->entrada);
        c->saida.reset(c->comando->getOutputMetadata(st));
        const unsigned n = c->saida->getCount(st);
        colunas_.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Coluna& col = colunas_[i];
            col.nome = QByteArray(c->saida->getAlias(st, i)).toUpper();
            // The low bit only flags a nullable column; clearing it gives the base type, e.g. 497
            // becomes SQL_LONG (496).
            col.tipoSql = c->saida->getType(st, i) & ~1u;
            col.escala = c->saida->getScale(st, i);
            col.tamanho = c->saida->getLength(st, i);
            col.deslocamento = c->saida->getOffset(st, i);
            col.deslocamentoNulo = c->saida->getNullOffset(st, i);
            col.tipo = tipoDe(col.tipoSql, col.escala, c->saida->getSubType(st, i));
            col.charset = c->saida->getCharSet(st, i);
            if (col.tipo == TipoCampo::Texto)
                col.caracteres = col.tamanho / fbi::bytesPorCaractere(col.charset);
        }
        // Each fetch overwrites this buffer in place, so a Campo shows whatever row was fetched
        // last.
        linha_.assign(c->saida->getMessageLength(st), 0);
        c->resultado = c->comando->openCursor(st, c->transacao, c->entrada.metadados, c->entrada.dados(),
                                              c->saida.get(), 0);
    });
    cursor_ = std::move(c);
    // Cleared before the first fetch so an empty result ends with eof_ true.
    eof_ = false;
    buscaProxima();
}

void Consulta::buscaProxima()
{
    Cursor* c = cursor_.get();
    const int r = fbi::protegido(c->master, [&] {
        fbi::Status status(c->master);
        return c->resultado->fetchNext(status.get(), linha_.data());
    });
    // Any result other than OK means no more rows; errors throw as ErroBanco instead.
    eof_ = (r != IStatus::RESULT_OK);
}

void Consulta::proximo()
{
    if (!eof_)
        buscaProxima();
}

int Consulta::indice(QByteArrayView nome) const
{
    for (size_t i = 0; i < colunas_.size(); ++i) {
        // Comparing lengths first makes this a whole-name match rather than a prefix one.
        if (colunas_[i].nome.size() == nome.size() &&
            qstrnicmp(colunas_[i].nome.constData(), nome.data(), static_cast<size_t>(nome.size())) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Campo Consulta::campo(QByteArrayView nome) const
{
    const int i = indice(nome);
    if (i < 0)
        throw ErroConjunto(QStringLiteral("%1: Field '%2' not found").arg(nome_, QString::fromLatin1(nome)));
    return campo(i);
}

Campo Consulta::campo(int i) const
{
    // Holds pointers into colunas_ and linha_, so it stays valid only until the next fetch or
    // close.
    return Campo(this, &colunas_[static_cast<size_t>(i)], linha_.data());
}

QByteArray Consulta::leBlob(const void* id) const
{
    QByteArray dados;
    leBlobEmPartes(id, [&](QByteArrayView parte) { dados.append(parte); });
    return dados;
}

void Consulta::leBlobEmPartes(const void* id, const std::function<void(QByteArrayView)>& parte) const
{
    Cursor* c = cursor_.get();
    fbi::protegido(c->master, [&] {
        fbi::Status status(c->master);
        ThrowStatusWrapper* st = status.get();
        ISC_QUAD quad = *static_cast<const ISC_QUAD*>(id);
        IBlob* blob = c->anexo->openBlob(st, c->transacao, &quad, 0, nullptr);
        char buf[32768];
        try {
            for (;;) {
                unsigned lidos = 0;
                // RESULT_SEGMENT means the buffer held only part of a longer segment; both cases
                // deliver bytes, and anything else ends the blob.
                const int r = blob->getSegment(st, sizeof buf, buf, &lidos);
                if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                    parte(QByteArrayView(buf, static_cast<qsizetype>(lidos)));
                else
                    break;
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
}
