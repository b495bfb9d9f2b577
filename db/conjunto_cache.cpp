/*
 * Keeps a query's rows in memory as editable records and writes their pending changes back to one
 * table on request. Each record holds its current values, the values it was loaded or last written
 * with, and a pending state. abre copies every row from a Consulta, and a view of pointers,
 * rebuilt after each filter, sort or write, decides which rows the cursor can reach. Edits and
 * inserts go to a separate buffer and reach the rows only through grava, which every cursor move
 * calls first. Deleted rows wait in their own list until aplicaAtualizacoes turns the pending rows
 * into DELETE, UPDATE and INSERT statements inside one transaction.
 */
#include "db/conjunto_cache.h"

#include "db/comando.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "db/erro_banco.h"
#include "db/transacao.h"

#include <QRegularExpression>
#include <algorithm>

// One cached row. valores is what readers see, and originais drives both the change test in grava
// and the WHERE condition of a write-back. A row made by insere has no originais at all. situacao
// says which statement, if any, the row still needs.
struct ConjuntoCache::Registro {
    enum class Situacao { Inalterado, Modificado, Inserido, Excluido };
    std::vector<QVariant> valores;
    std::vector<QVariant> originais;
    Situacao situacao = Situacao::Inalterado;
    QString erro;  // why the last write-back refused the row
};

// A table column that the dataset also has, as colunasDaTabela finds it in the catalog. Computed
// columns and table columns absent from the dataset are never listed.
struct ConjuntoCache::ColunaTabela {
    int campo = -1;     // index in this dataset
    QString nome;       // column of the table
    bool blob = false;  // cannot be compared in a condition
};

namespace {

bool ehDecimal(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>();
}

// Only Decimal and these types count as numbers. Anything else, a bool or an unsigned 64-bit value
// included, falls through to the text comparison in ComparaValores.
bool ehNumero(const QVariant& v)
{
    if (ehDecimal(v))
        return true;
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

double comoDouble(const QVariant& v)
{
    return ehDecimal(v) ? v.value<Decimal>().toDouble() : v.toDouble();
}

}  // namespace

// Three-way comparison returning -1, 0 or 1, used for sorting, searching and the change test of
// write-back. Null and invalid values equal each other and sort below everything, so null against
// 5 gives -1. Two integer types compare as qint64, and any other pair of numbers compares as
// doubles, so Int 3 against Double 2.5 gives 1.
int ComparaValores(const QVariant& a, const QVariant& b, bool semCaixa)
{
    const bool na = !a.isValid() || a.isNull();
    const bool nb = !b.isValid() || b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (ehDecimal(a) && ehDecimal(b)) {
        // Exact: two 18-digit amounts a double cannot tell apart still sort.
        const auto ordem = a.value<Decimal>() <=> b.value<Decimal>();
        return ordem == 0 ? 0 : (ordem < 0 ? -1 : 1);
    }
    if (ehNumero(a) && ehNumero(b)) {
        if (!ehDecimal(a) && !ehDecimal(b) && a.metaType().id() != QMetaType::Double &&
            b.metaType().id() != QMetaType::Double) {
            // 64-bit integers keep values beyond 2^53 exact, which a double would round.
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x == y ? 0 : (x < y ? -1 : 1);
        }
        const double x = comoDouble(a), y = comoDouble(b);
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    if (a.metaType().id() == QMetaType::QDate && b.metaType().id() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    // A date-time on either side turns both into date-times, so a date against a date-time still
    // compares by time.
    if (a.metaType().id() == QMetaType::QDateTime || b.metaType().id() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    // Mixed or unknown types, such as a number against text, compare by their text form. Case is
    // folded only when semCaixa is set.
    const int r = QString::compare(TextoDoValor(a), TextoDoValor(b),
                                   semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return r == 0 ? 0 : (r < 0 ? -1 : 1);
}

// conexao may be null for a dataset built with defineCampos and criaConjunto. abre and
// aplicaAtualizacoes throw without one.
ConjuntoCache::ConjuntoCache(Conexao* conexao, QString nome) : conexao_(conexao), nome_(std::move(nome)) {}

ConjuntoCache::~ConjuntoCache() = default;

// Changing the text closes the dataset, dropping the cached rows and pending changes; abre must
// run again.
void ConjuntoCache::setSql(const QString& sql)
{
    fecha();
    sql_ = sql;
}

void ConjuntoCache::abre(const QString& sql, QVariantList parametros)
{
    setSql(sql);
    // Kept in parametros_ so that atualiza reruns the query with the same parameters.
    parametros_ = std::move(parametros);
    abre();
}

void ConjuntoCache::abre()
{
    // Already open, nothing is reloaded. Otherwise the whole result is read at once and stays in
    // memory until fecha.
    if (ativo())
        return;
    if (!conexao_)
        throw ErroConjunto(nome_ + QStringLiteral(": Missing data provider or data packet"));
    Consulta q(*conexao_, nome_);
    q.setSql(sql_);
    q.setParametros(parametros_);
    q.abre();
    campos_.clear();
    for (int i = 0; i < q.quantidadeCampos(); ++i) {
        const ::Coluna& c = q.coluna(i);
        // Text fields report their size in characters, all other fields in bytes.
        const unsigned tamanho = c.tipo == TipoCampo::Texto ? c.caracteres : c.tamanho;
        campos_.push_back({QString::fromUtf8(c.nome), c.tipo, static_cast<int>(tamanho)});
    }
    registros_.clear();
    excluidos_.clear();
    for (; !q.eof(); q.proximo()) {
        auto r = std::make_unique<Registro>();
        r->valores.reserve(campos_.size());
        for (int i = 0; i < q.quantidadeCampos(); ++i)
            r->valores.push_back(q.campo(i).valor());
        r->originais = r->valores;
        registros_.push_back(std::move(r));
    }
    estado_ = Estado::Navegando;
    reconstroiVisao();
    primeiro();
}

// Forgets every row and pending change but keeps the field definitions, filter, index and SQL, so
// abre or criaConjunto can reopen with them.
void ConjuntoCache::fecha()
{
    aplicadosSemConfirmar_.clear();
    registros_.clear();
    excluidos_.clear();
    visao_.clear();
    buffer_.reset();
    estado_ = Estado::Inativo;
    atual_ = -1;
    eof_ = bof_ = true;
}

void ConjuntoCache::atualiza()
{
    // Reloading discards all pending changes. With no SQL the dataset lives only in memory, so
    // nothing is reloaded and it only has to be open.
    if (sql_.isEmpty()) {
        exigeAtivo();
        return;
    }
    // Remember the current row by its key (or all its values) to come back to it.
    QStringList campos = chave_.isEmpty() ? indiceCampos_ : chave_;
    // The key identifies the row to return to, else the index fields. With neither, nothing is
    // saved and the cursor ends on the first row.
    QVariantList valores;
    if (ativo() && !vazio() && !campos.isEmpty())
        for (const QString& c : campos)
            valores << valor(c);
    const auto indice = indiceCampos_;
    const bool dec = indiceDecrescente_;
    fecha();
    abre();
    indiceCampos_ = indice;
    indiceDecrescente_ = dec;
    reconstroiVisao();
    primeiro();
    // The search is exact and case-sensitive; if the remembered row is gone the cursor stays on
    // the first row.
    if (!valores.isEmpty())
        localiza(campos, valores, false);
}

// Field definitions for a dataset held only in memory. This closes the dataset, so it must come
// before criaConjunto, which opens it empty and keeps these definitions.
void ConjuntoCache::defineCampos(std::vector<DefinicaoCampo> campos)
{
    fecha();
    campos_ = std::move(campos);
}

void ConjuntoCache::criaConjunto()
{
    fecha();
    estado_ = Estado::Navegando;
    reconstroiVisao();
}

// Drops every row, pending deletions included, so nothing is left to write back; the dataset stays
// open.
void ConjuntoCache::esvazia()
{
    exigeAtivo();
    aplicadosSemConfirmar_.clear();
    registros_.clear();
    excluidos_.clear();
    buffer_.reset();
    estado_ = Estado::Navegando;
    reconstroiVisao();
}

// Linear, case-insensitive search where the first of two names differing only in case wins.
// Returns -1 when absent.
int ConjuntoCache::indice(QStringView nome) const
{
    for (size_t i = 0; i < campos_.size(); ++i)
        if (QStringView(campos_[i].nome).compare(nome, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int ConjuntoCache::indiceObrigatorio(QStringView campo) const
{
    const int i = indice(campo);
    if (i < 0)
        throw ErroConjunto(QStringLiteral("%1: Field '%2' not found").arg(nome_, campo.toString()));
    return i;
}

void ConjuntoCache::exigeAtivo() const
{
    if (!ativo())
        throw ErroConjunto(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Rebuilds the visible rows from registros_ in three steps: the filter, then the index order, then
// the cursor position.
void ConjuntoCache::reconstroiVisao(const Registro* manter)
{
    visao_.clear();
    for (const auto& r : registros_) {
        if (filtro_) {
            // The filter reads the row it judges through lido, which checks avaliando_ before the
            // cursor. That is why avaliando_ is set only while the filter runs.
            avaliando_ = r.get();
            const bool passa = filtro_(*this);
            avaliando_ = nullptr;
            if (!passa)
                continue;
        }
        visao_.push_back(r.get());
    }
    if (!indiceCampos_.isEmpty()) {
        std::vector<int> idx;
        for (const QString& c : indiceCampos_)
            idx.push_back(indiceObrigatorio(c));
        const bool dec = indiceDecrescente_;
        // A stable sort keeps the load order among rows with equal keys. Descending only flips the
        // comparison, so nulls come first ascending and last descending.
        std::stable_sort(visao_.begin(), visao_.end(), [&](const Registro* a, const Registro* b) {
            for (const int i : idx) {
                const int r =
                    ComparaValores(a->valores[static_cast<size_t>(i)], b->valores[static_cast<size_t>(i)]);
                if (r != 0)
                    return dec ? r > 0 : r < 0;
            }
            return false;
        });
    }
    // The row just written keeps the cursor when it is still visible, even if the sort moved it.
    if (manter) {
        const auto it = std::find(visao_.begin(), visao_.end(), manter);
        if (it != visao_.end()) {
            posiciona(static_cast<int>(it - visao_.begin()));
            return;
        }
    }
    // Otherwise the old position is clamped. A cursor at 7 with 3 rows left goes to 2, and a
    // cursor at -1 over a non-empty view goes to 0.
    posiciona(std::min(atual_, quantidade() - 1));
}

// Clamps p into the view and clears both end flags. An empty view leaves no current row, with
// atual_ at -1 and both flags raised.
void ConjuntoCache::posiciona(int p)
{
    if (visao_.empty()) {
        atual_ = -1;
        eof_ = bof_ = true;
        return;
    }
    atual_ = std::clamp(p, 0, quantidade() - 1);
    eof_ = bof_ = false;
}

void ConjuntoCache::primeiro()
{
    exigeAtivo();
    // Every move first stores a pending edit or insert through grava, so moving away never loses
    // it.
    if (estado_ != Estado::Navegando)
        grava();
    posiciona(0);
    bof_ = true;
}

void ConjuntoCache::ultimo()
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    posiciona(quantidade() - 1);
    eof_ = true;
}

void ConjuntoCache::proximo()
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    bof_ = false;
    // On the last row the cursor stays put and only eof_ is raised.
    if (atual_ + 1 >= quantidade())
        eof_ = true;
    else
        ++atual_;
}

void ConjuntoCache::anterior()
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    eof_ = false;
    // Mirror of proximo: on the first row only bof_ is raised.
    if (atual_ <= 0)
        bof_ = true;
    else
        --atual_;
}

void ConjuntoCache::vaiPara(int p)
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    posiciona(p);
}

// Picks the row to read in order: the row a filter or error handler is judging, then the edit or
// insert buffer, then the current row. With none, it returns a static invalid value, so the
// reference stays valid. i must already be a valid field index.
const QVariant& ConjuntoCache::lido(int i) const
{
    static const QVariant nada;
    const Registro* r = avaliando_;
    if (!r)
        r = buffer_ ? buffer_.get()
                    : (atual_ >= 0 && atual_ < quantidade() ? visao_[static_cast<size_t>(atual_)] : nullptr);
    return r ? r->valores[static_cast<size_t>(i)] : nada;
}

QVariant ConjuntoCache::valor(QStringView campo) const
{
    return lido(indiceObrigatorio(campo));
}

QVariant ConjuntoCache::valor(int i) const
{
    return lido(i);
}

// Reads the view directly, ignoring the edit buffer. Positions or fields out of range give an
// invalid value instead of throwing.
QVariant ConjuntoCache::valorNaLinha(int posicao, int campo) const
{
    if (posicao < 0 || posicao >= quantidade() || campo < 0 || campo >= quantidadeCampos())
        return {};
    return visao_[static_cast<size_t>(posicao)]->valores[static_cast<size_t>(campo)];
}

QVariant ConjuntoCache::valorOriginalNaLinha(int posicao, int campo) const
{
    if (posicao < 0 || posicao >= quantidade() || campo < 0 || campo >= quantidadeCampos())
        return {};
    const Registro* r = visao_[static_cast<size_t>(posicao)];
    // Rows made by insere have no originals and report an invalid value.
    return r->originais.empty() ? QVariant() : r->originais[static_cast<size_t>(campo)];
}

ConjuntoCache::Pendencia ConjuntoCache::pendenciaNaLinha(int posicao) const
{
    if (posicao < 0 || posicao >= quantidade())
        return Pendencia::Nenhuma;
    // Deleted rows never appear in the view, so Excluido cannot reach this switch.
    switch (visao_[static_cast<size_t>(posicao)]->situacao) {
        case Registro::Situacao::Modificado:
            return Pendencia::Alterada;
        case Registro::Situacao::Inserido:
            return Pendencia::Nova;
        default:
            return Pendencia::Nenhuma;
    }
}

QString ConjuntoCache::erroNaLinha(int posicao) const
{
    if (posicao < 0 || posicao >= quantidade())
        return {};
    return visao_[static_cast<size_t>(posicao)]->erro;
}

QVariant ConjuntoCache::valorOriginal(QStringView campo) const
{
    // The field is checked before the row, so an unknown name throws even when there is no current
    // row.
    const int i = indiceObrigatorio(campo);
    if (atual_ < 0 || atual_ >= quantidade())
        return {};
    return visao_[static_cast<size_t>(atual_)]->originais.empty()
               ? QVariant()
               : visao_[static_cast<size_t>(atual_)]->originais[static_cast<size_t>(i)];
}

bool ConjuntoCache::nulo(QStringView campo) const
{
    const QVariant& v = lido(indiceObrigatorio(campo));
    return !v.isValid() || v.isNull();
}

QString ConjuntoCache::texto(QStringView campo) const
{
    return TextoDoValor(lido(indiceObrigatorio(campo)));
}

// A Decimal is rescaled to no fractional digits before taking its unscaled integer. Text is
// trimmed, so " 42 " gives 42, and non-numeric text gives 0, as QString::toLongLong does.
qint64 ConjuntoCache::inteiro(QStringView campo) const
{
    const QVariant& v = lido(indiceObrigatorio(campo));
    if (ehDecimal(v))
        return v.value<Decimal>().rescaled(0).unscaled;
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double ConjuntoCache::flutuante(QStringView campo) const
{
    const QVariant& v = lido(indiceObrigatorio(campo));
    // Text may use a comma as the decimal point: "3,5" reads as 3.5.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return comoDouble(v);
}

// Null gives a default Decimal and a double goes through fromDouble. Anything else goes through
// its text, with a comma read as the decimal point.
Decimal ConjuntoCache::decimal(QStringView campo) const
{
    const QVariant& v = lido(indiceObrigatorio(campo));
    if (ehDecimal(v))
        return v.value<Decimal>();
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble());
    return Decimal::fromString(TextoDoValor(v).replace(QLatin1Char(','), QLatin1Char('.')));
}

QDate ConjuntoCache::data(QStringView campo) const
{
    const QVariant& v = lido(indiceObrigatorio(campo));
    // Text is read as day/month/year from its first ten characters, so a trailing time is ignored.
    // Text that does not fit yields an invalid QDate, not an error.
    if (v.metaType().id() == QMetaType::QString)
        return QDate::fromString(v.toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    return v.toDate();
}

// Gives an assigned or searched value the field's type before it is stored or compared; null or
// invalid input becomes an invalid value. Text is trimmed and takes a comma as the decimal point
// for Decimal and Flutuante. Types not listed keep the value as given.
QVariant ConjuntoCache::converte(const QVariant& v, int campo) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const TipoCampo t = campos_[static_cast<size_t>(campo)].tipo;
    const bool texto = v.metaType().id() == QMetaType::QString;
    switch (t) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            return TextoDoValor(v);
        case TipoCampo::Inteiro:
            return texto ? QVariant(v.toString().trimmed().toLongLong()) : QVariant(v.toLongLong());
        case TipoCampo::Decimal: {
            if (ehDecimal(v))
                return v;
            return QVariant::fromValue(texto ? Decimal::fromString(v.toString().trimmed().replace(
                                                   QLatin1Char(','), QLatin1Char('.')))
                                             : Decimal::fromDouble(v.toDouble()));
        }
        case TipoCampo::Flutuante:
            return texto ? QVariant(
                               v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
                         : QVariant(comoDouble(v));
        case TipoCampo::Data:
            if (texto) {
                const QDate d =
                    QDate::fromString(v.toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
                // Unlike data(), a bad date here throws, so setValor and localiza refuse it.
                if (!d.isValid())
                    throw ErroConjunto(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
                return d;
            }
            return v.toDate();
        case TipoCampo::DataHora:
            return v.toDateTime();
        default:
            return v;
    }
}

void ConjuntoCache::setValor(QStringView campo, const QVariant& v)
{
    // Only the buffer changes; the row itself changes at grava. The field lookup comes first, so
    // an unknown name throws before the mode check.
    const int i = indiceObrigatorio(campo);
    if (estado_ != Estado::Editando && estado_ != Estado::Inserindo)
        throw ErroConjunto(QStringLiteral("Dataset not in edit or insert mode"));
    buffer_->valores[static_cast<size_t>(i)] = converte(v, i);
}

void ConjuntoCache::insere()
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    // The new row starts with every field null and no originals. It is not in the view until grava
    // appends it to registros_.
    buffer_ = std::make_unique<Registro>();
    buffer_->valores.resize(campos_.size());
    buffer_->situacao = Registro::Situacao::Inserido;
    estado_ = Estado::Inserindo;
}

void ConjuntoCache::edita()
{
    exigeAtivo();
    // While already editing or inserting, the call does nothing and the current buffer stays as it
    // is.
    if (estado_ != Estado::Navegando)
        return;
    if (vazio())
        throw ErroConjunto(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // The buffer is a full copy of the row, originals and state included.
    buffer_ = std::make_unique<Registro>(*visao_[static_cast<size_t>(atual_)]);
    estado_ = Estado::Editando;
}

void ConjuntoCache::grava()
{
    if (estado_ == Estado::Editando) {
        Registro* r = visao_[static_cast<size_t>(atual_)];
        r->valores = std::move(buffer_->valores);
        // Only an unchanged row becomes Modificado, and only when its values differ from the
        // originals. An edit that restores the loaded values leaves it unchanged, and an inserted
        // row stays Inserido.
        if (r->situacao == Registro::Situacao::Inalterado && r->valores != r->originais)
            r->situacao = Registro::Situacao::Modificado;
        buffer_.reset();
        estado_ = Estado::Navegando;
        // The new values may move the row in the sort or fail the filter, hence the rebuild.
        reconstroiVisao(r);
    } else if (estado_ == Estado::Inserindo) {
        Registro* r = buffer_.get();
        // New rows go to the end of registros_, so without an index they show last.
        registros_.push_back(std::move(buffer_));
        estado_ = Estado::Navegando;
        reconstroiVisao(r);
    }
}

void ConjuntoCache::cancela()
{
    // Edits never touched the row itself, so dropping the buffer restores it fully.
    if (estado_ == Estado::Editando || estado_ == Estado::Inserindo) {
        buffer_.reset();
        estado_ = Estado::Navegando;
    }
}

void ConjuntoCache::exclui()
{
    exigeAtivo();
    // Deleting during an insert only drops the unsaved row.
    if (estado_ == Estado::Inserindo) {
        cancela();
        return;
    }
    cancela();
    if (vazio())
        throw ErroConjunto(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Registro* r = visao_[static_cast<size_t>(atual_)];
    // The row leaves the written-but-unconfirmed list, since it is destroyed or awaits a DELETE
    // below, and confirmaAplicados must not mark it.
    aplicadosSemConfirmar_.erase(
        std::remove(aplicadosSemConfirmar_.begin(), aplicadosSemConfirmar_.end(), r),
        aplicadosSemConfirmar_.end());
    const auto it =
        std::find_if(registros_.begin(), registros_.end(), [&](const auto& p) { return p.get() == r; });
    // A row never written needs no DELETE and is destroyed; any other moves to excluidos_. The
    // move comes before erase, which then removes the emptied slot.
    if (r->situacao != Registro::Situacao::Inserido) {
        r->situacao = Registro::Situacao::Excluido;
        excluidos_.push_back(std::move(*it));
    }
    registros_.erase(it);
    // The cursor keeps its position, which now holds the next row, or the new last row when the
    // last one went.
    reconstroiVisao();
}

// Scans the view in its current order and moves the cursor to the first row where every field
// matches. With no match the cursor stays and false is returned. A field with no value in valores
// is matched against null.
bool ConjuntoCache::localiza(const QStringList& campos, const QVariantList& valores, bool semCaixa,
                             bool parcial)
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    std::vector<int> idx;
    for (const QString& c : campos)
        idx.push_back(indiceObrigatorio(c));
    for (int p = 0; p < quantidade(); ++p) {
        const Registro* r = visao_[static_cast<size_t>(p)];
        bool igual = true;
        for (size_t k = 0; k < idx.size() && igual; ++k) {
            const QVariant& v = r->valores[static_cast<size_t>(idx[k])];
            const QVariant procurado =
                k < static_cast<size_t>(valores.size()) ? valores[static_cast<int>(k)] : QVariant();
            const TipoCampo t = campos_[static_cast<size_t>(idx[k])].tipo;
            // A partial search is a prefix match on text fields with a given value. Every other
            // field compares after converting the searched value, so "10" finds the integer 10.
            if ((t == TipoCampo::Texto || t == TipoCampo::Memo) && parcial && procurado.isValid())
                igual = TextoDoValor(v).startsWith(TextoDoValor(procurado),
                                                   semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else
                igual = ComparaValores(v, converte(procurado, idx[k]), semCaixa) == 0;
        }
        if (igual) {
            posiciona(p);
            return true;
        }
    }
    return false;
}

void ConjuntoCache::setCamposIndice(const QString& campos, bool decrescente)
{
    // Names are split on semicolons and trimmed, so "NOME; CIDADE" gives two fields, and an empty
    // string removes the ordering. When closed, the order waits for the next abre.
    indiceCampos_ = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& c : indiceCampos_)
        c = c.trimmed();
    indiceDecrescente_ = decrescente;
    if (ativo()) {
        if (estado_ != Estado::Navegando)
            grava();
        reconstroiVisao();
        posiciona(0);
    }
}

// Compares as many leading index fields as values are given, exactly and with case, through the
// linear scan of localiza.
bool ConjuntoCache::achaChave(const QVariantList& valores)
{
    if (indiceCampos_.isEmpty())
        throw ErroConjunto(nome_ + QStringLiteral(": No index currently active"));
    return localiza(indiceCampos_.mid(0, static_cast<int>(valores.size())), valores, false, false);
}

// The filter reads the row under test through the ordinary readers, which follow avaliando_. An
// empty function shows every row.
void ConjuntoCache::setFiltro(std::function<bool(const ConjuntoCache&)> filtro)
{
    filtro_ = std::move(filtro);
    if (ativo()) {
        if (estado_ != Estado::Navegando)
            grava();
        reconstroiVisao();
        posiciona(0);
    }
}

int ConjuntoCache::alteracoesPendentes() const
{
    // Pending deletions plus each kept row that is inserted or modified.
    int n = static_cast<int>(excluidos_.size());
    for (const auto& r : registros_)
        if (r->situacao != Registro::Situacao::Inalterado)
            ++n;
    return n;
}

// Returns to the last confirmed state: inserted rows are destroyed, and modified and deleted ones
// get their originals back. Restored deletions are appended after the other rows.
void ConjuntoCache::cancelaAtualizacoes()
{
    cancela();
    aplicadosSemConfirmar_.clear();
    std::vector<std::unique_ptr<Registro>> mantidos;
    for (auto& r : registros_) {
        if (r->situacao == Registro::Situacao::Inserido)
            continue;
        r->valores = r->originais;
        r->situacao = Registro::Situacao::Inalterado;
        r->erro.clear();
        mantidos.push_back(std::move(r));
    }
    for (auto& r : excluidos_) {
        r->valores = r->originais;
        r->situacao = Registro::Situacao::Inalterado;
        r->erro.clear();
        mantidos.push_back(std::move(r));
    }
    registros_ = std::move(mantidos);
    excluidos_.clear();
    reconstroiVisao();
}

std::vector<ConjuntoCache::ColunaTabela> ConjuntoCache::colunasDaTabela(QStringList& chave)
{
    // The table is tabela_ if set, else the first word after FROM: "select * from PEDIDOS p" gives
    // PEDIDOS. It is stored in uppercase, so later calls reuse it.
    QString tabela = tabela_;
    if (tabela.isEmpty()) {
        static const QRegularExpression de(QStringLiteral("\\bFROM\\s+([A-Za-z0-9_$]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = de.match(sql_);
        if (m.hasMatch())
            tabela = m.captured(1);
    }
    if (tabela.isEmpty())
        throw ErroConjunto(nome_ + QStringLiteral(": Unable to find table name"));
    tabela_ = tabela.toUpper();

    std::vector<ColunaTabela> colunas;
    Consulta q(*conexao_, nome_);
    q.abre(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, "
                          "F.RDB$COMPUTED_SOURCE AS CALC FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "WHERE RF.RDB$RELATION_NAME = ?"),
           {tabela_});
    for (; !q.eof(); q.proximo()) {
        // Computed columns cannot be written, so they are skipped. Columns whose type code is 261
        // are flagged blob.
        if (!q.campo("CALC").isNull())
            continue;
        const QString nome = q.campo("NOME").asString();
        const int i = indice(nome);
        if (i >= 0)
            colunas.push_back({i, nome, q.campo("TIPO").asInteger() == 261});
    }
    // chave_, when set, overrides the primary key, whose columns are read in key order. With
    // neither, the key stays empty.
    chave = chave_;
    if (chave.isEmpty()) {
        q.abre(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_CONSTRAINTS C "
                              "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                              "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                              "ORDER BY S.RDB$FIELD_POSITION"),
               {tabela_});
        for (; !q.eof(); q.proximo())
            chave << q.campo("NOME").asString();
    }
    return colunas;
}

// Writes one row with one statement. It throws when an UPDATE or DELETE affects no row, as happens
// once the table no longer matches the row's originals.
bool ConjuntoCache::aplicaUm(Registro& r, bool exclusao, const std::vector<ColunaTabela>& colunas,
                             const QStringList& chave)
{
    // Condition on the original values: the key alone, or every column that
    // can be compared.
    auto condicao = [&](QVariantList& params) {
        QStringList partes;
        for (const ColunaTabela& c : colunas) {
            const bool ehChave = chave.contains(c.nome, Qt::CaseInsensitive);
            // SoChave conditions on key columns only; any other mode uses every column except
            // blobs.
            if (modo_ == ModoAtualizacao::SoChave ? !ehChave : c.blob)
                continue;
            const QVariant& v = r.originais[static_cast<size_t>(c.campo)];
            // A null original needs IS NULL, since = ? with a null parameter matches no row.
            if (!v.isValid() || v.isNull()) {
                partes << c.nome + QStringLiteral(" IS NULL");
            } else {
                partes << c.nome + QStringLiteral(" = ?");
                params << v;
            }
        }
        // Under SoChave with an empty key nothing remains to condition on, so the row is refused.
        if (partes.isEmpty())
            throw ErroConjunto(nome_ + QStringLiteral(": Unable to find record. No key specified"));
        return partes.join(QStringLiteral(" AND "));
    };

    Comando cmd(*conexao_);
    QVariantList params;
    QString sql;
    if (exclusao) {
        const QString onde = condicao(params);
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela_, onde);
    } else if (r.situacao == Registro::Situacao::Inserido) {
        QStringList nomes, marcas;
        for (const ColunaTabela& c : colunas) {
            const QVariant& v = r.valores[static_cast<size_t>(c.campo)];
            // Null values are left out of the column list, so the engine fills those columns
            // itself.
            if (!v.isValid() || v.isNull())
                continue;
            nomes << c.nome;
            marcas << QStringLiteral("?");
            params << v;
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela_, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        // An INSERT is judged by its row count only and never raises the not-found error.
        return cmd.executa(sql, params) > 0;
    } else {
        QStringList sets;
        for (const ColunaTabela& c : colunas) {
            const QVariant& v = r.valores[static_cast<size_t>(c.campo)];
            // Only changed columns are set; the others keep whatever the table holds.
            if (ComparaValores(v, r.originais[static_cast<size_t>(c.campo)]) == 0 &&
                v.isNull() == r.originais[static_cast<size_t>(c.campo)].isNull())
                continue;
            sets << c.nome + QStringLiteral(" = ?");
            params << v;
        }
        // A modified row whose changes touch no table column needs no statement and counts as
        // written.
        if (sets.isEmpty())
            return true;
        // The condition's parameters follow those of SET, matching the placeholder order.
        const QString onde = condicao(params);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela_, sets.join(QStringLiteral(", ")), onde);
    }
    if (cmd.executa(sql, params) == 0)
        throw ErroConjunto(QStringLiteral("Record not found or changed by another user"));
    return true;
}

// Writes every pending row in one transaction and returns how many were refused. Below 0, maxErros
// sets no limit; going over it rolls everything back, so with 0 the first refusal undoes all and
// returns 1. Within the limit, rows written successfully stay written, and refused ones keep their
// state and message for a later try.
int ConjuntoCache::aplicaAtualizacoes(int maxErros)
{
    exigeAtivo();
    if (estado_ != Estado::Navegando)
        grava();
    // Rows written by an earlier call whose transaction was never reported
    // are written again.
    aplicadosSemConfirmar_.clear();
    if (alteracoesPendentes() == 0)
        return 0;
    if (!conexao_)
        throw ErroConjunto(nome_ + QStringLiteral(": Missing data provider or data packet"));
    QStringList chave;
    const std::vector<ColunaTabela> colunas = colunasDaTabela(chave);

    TransacaoGuarda transacao(*conexao_);
    int erros = 0;
    std::vector<Registro*> aplicados;
    bool excedeu = false;
    // The message stays in the row's erro, which erroNaLinha reports.
    auto recusa = [&](Registro& r, const QString& texto) {
        ++erros;
        r.erro = texto;
        if (aoErro_) {
            // The handler reads the refused row, wherever the cursor is.
            avaliando_ = &r;
            // If the handler throws, avaliando_ is cleared before the exception continues, so
            // readers go back to the cursor.
            try {
                aoErro_(texto);
            } catch (...) {
                avaliando_ = nullptr;
                throw;
            }
            avaliando_ = nullptr;
        }
    };
    // Only ErroBanco and ErroConjunto refuse a row; any other exception ends the whole call.
    auto tenta = [&](Registro& r, bool exclusao) {
        try {
            aplicaUm(r, exclusao, colunas, chave);
            r.erro.clear();
            aplicados.push_back(&r);
        } catch (const ErroBanco& e) {
            recusa(r, e.texto());
        } catch (const ErroConjunto& e) {
            recusa(r, e.texto());
        }
        // Checked after every row, so the run stops at the first refusal past the limit.
        excedeu = maxErros >= 0 && erros > maxErros;
    };
    // Deletions run before updates and inserts.
    for (auto& r : excluidos_) {
        tenta(*r, true);
        if (excedeu)
            break;
    }
    for (auto& r : registros_) {
        if (excedeu)
            break;
        if (r->situacao != Registro::Situacao::Inalterado)
            tenta(*r, false);
    }
    if (excedeu) {
        transacao.desfaz();
        return erros;
    }
    aplicadosSemConfirmar_ = std::move(aplicados);
    // A transaction owned by an outer caller is not committed here. The written rows wait in
    // aplicadosSemConfirmar_ until confirmaAplicados or descartaAplicados.
    if (transacao.propria()) {
        transacao.confirma();
        confirmaAplicados();
    }
    return erros;
}

// Called after the commit, directly or by the transaction's owner.
void ConjuntoCache::confirmaAplicados()
{
    // What was written becomes the new original state.
    for (Registro* r : aplicadosSemConfirmar_) {
        r->originais = r->valores;
        r->situacao = Registro::Situacao::Inalterado;
    }
    aplicadosSemConfirmar_.clear();
    // Written deletions are now Inalterado, which tells them apart from deletions still pending;
    // only those leave excluidos_.
    excluidos_.erase(
        std::remove_if(excluidos_.begin(), excluidos_.end(),
                       [](const auto& r) { return r->situacao == Registro::Situacao::Inalterado; }),
        excluidos_.end());
}

// Forgets which rows were written without changing them. They stay pending, and the next
// aplicaAtualizacoes writes them again.
void ConjuntoCache::descartaAplicados()
{
    aplicadosSemConfirmar_.clear();
}
