/*
 * Builds the Firebird input message for a statement's parameters from a list of QVariants. The
 * count of values must match the count of parameters the engine describes. Each value is
 * classified into a Forma, and each parameter's type is rewritten in a metadata builder to carry
 * that form. The buffer is then laid out from the built metadata, and each value is copied at its
 * offset; this needs a second pass because offsets exist only after getMetadata. Blob parameters
 * are created and written in the given transaction during that second pass.
 */
#include "db/fb_parametros.h"

#include "db/conexao.h"
#include "db/erro_banco.h"
#include "db/fb_interno.h"
#include "format/decimal.h"

#include <QDate>
#include <QDateTime>
#include <cstring>

using namespace Firebird;

namespace fbi {

// Releases the metadata that preparaEntrada stored in metadados; it stays null when the statement
// had no parameters.
MensagemEntrada::~MensagemEntrada()
{
    if (metadados)
        metadados->release();
}

namespace {

// Dates and times are sent as a day count from this date, taken with daysTo.
const QDate kEpoca(1858, 11, 17);

enum class Forma { Nulo, Texto, Inteiro, Decimal, Flutuante, Data, DataHora, Hora, Blob };

struct Valor {
    Forma forma = Forma::Nulo;
    QByteArray bytes;
    qint64 inteiro = 0;
    int escala = 0;
    double flutuante = 0;
    QDateTime quando;
};

bool ehTipo(const QVariant& v, QMetaType::Type t)
{
    return v.metaType().id() == t;
}

// Checks run in a fixed order: null first, then a blob parameter (whatever the variant holds),
// then Decimal, then the variant's own type. Bool becomes Inteiro 0 or 1. Unknown types go through
// toString and the codec.
Valor classifica(const fbi::Codec& codec, const QVariant& v, unsigned tipoDescrito)
{
    Valor r;
    if (!v.isValid() || v.isNull())
        return r;
    // A blob parameter takes bytes as they are, and anything else as encoded text.
    if (tipoDescrito == SQL_BLOB) {
        r.forma = Forma::Blob;
        r.bytes = ehTipo(v, QMetaType::QByteArray) ? v.toByteArray() : codec.codifica(v.toString());
        return r;
    }
    // Decimal is a registered custom type whose id has no case in the switch, so it is matched by
    // metatype first.
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        r.forma = Forma::Decimal;
        r.inteiro = d.unscaled;
        r.escala = d.scale;
        return r;
    }
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            r.forma = Forma::Inteiro;
            r.inteiro = v.toLongLong();
            return r;
        case QMetaType::Double:
        case QMetaType::Float:
            r.forma = Forma::Flutuante;
            r.flutuante = v.toDouble();
            return r;
        case QMetaType::QDate:
            r.forma = Forma::Data;
            r.quando = QDateTime(v.toDate(), QTime(0, 0));
            return r;
        case QMetaType::QDateTime:
            r.forma = Forma::DataHora;
            r.quando = v.toDateTime();
            return r;
        case QMetaType::QTime:
            r.forma = Forma::Hora;
            // A bare time is paired with kEpoca only so it can share the QDateTime field; just its
            // time part is used later.
            r.quando = QDateTime(kEpoca, v.toTime());
            return r;
        case QMetaType::QByteArray:
            r.forma = Forma::Texto;
            r.bytes = v.toByteArray();
            return r;
        default:
            r.forma = Forma::Texto;
            r.bytes = codec.codifica(v.toString());
            return r;
    }
}

ISC_TIME tempoDe(const QTime& t)
{
    // Milliseconds times 10 gives tenths of a millisecond, e.g. 00:00:01.5 is 1500 ms, which
    // becomes 15000.
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

}  // namespace

void preparaEntrada(Conexao& cx, ITransaction* transacao, IStatement* comando, const QVariantList& valores,
                    MensagemEntrada& m)
{
    IMaster* master = cx.master();
    // Every engine call below takes st, so a failing call throws instead of returning a status.
    Status status(master);
    ThrowStatusWrapper* st = status.get();
    Ref<IMessageMetadata> descrito(comando->getInputMetadata(st));
    const unsigned n = descrito->getCount(st);
    // A mismatch fails before any metadata or blob is created.
    if (n != static_cast<unsigned>(valores.size()))
        throw ErroConjunto(QStringLiteral("The statement has %1 parameters and %2 values were given")
                               .arg(n)
                               .arg(valores.size()));
    // With no parameters, m keeps null metadata and an empty buffer, so dados() returns nullptr.
    if (n == 0)
        return;

    std::vector<Valor> vs;
    vs.reserve(n);
    Ref<IMetadataBuilder> b(descrito->getBuilder(st));
    for (unsigned i = 0; i < n; ++i) {
        // Clearing bit 0 drops the nullable flag and leaves the bare SQL type; every type set
        // below adds it back with | 1.
        const unsigned tipo = descrito->getType(st, i) & ~1u;
        // Text goes in the set the engine asks for: the attachment's, or NONE
        // for a column of raw bytes, which hold the suite's set. A value for a
        // parameter of another kind goes in the attachment's set.
        const bool texto = tipo == SQL_TEXT || tipo == SQL_VARYING || tipo == SQL_BLOB;
        const unsigned charset = texto ? descrito->getCharSet(st, i) : cx.idCharset();
        Valor v = classifica(cx.codec(charset), valores[static_cast<int>(i)], tipo);
        switch (v.forma) {
            case Forma::Nulo:
                // A null keeps the described type; only its indicator will say null.
                b->setType(st, i, tipo | 1);
                break;
            case Forma::Texto:
                b->setType(st, i, SQL_VARYING | 1);
                // An empty text still declares a length of 1.
                b->setLength(st, i, static_cast<unsigned>(qMax<qsizetype>(v.bytes.size(), 1)));
                b->setCharSet(st, i, charset);
                break;
            case Forma::Inteiro:
            case Forma::Decimal:
                b->setType(st, i, SQL_INT64 | 1);
                b->setLength(st, i, sizeof(qint64));
                // The builder's scale is the negated decimal count; for example, Decimal 12.34
                // (unscaled 1234, scale 2) is sent as BIGINT 1234 with scale -2. Plain integers
                // have escala 0.
                b->setScale(st, i, -v.escala);
                break;
            case Forma::Flutuante:
                b->setType(st, i, SQL_DOUBLE | 1);
                b->setLength(st, i, sizeof(double));
                b->setScale(st, i, 0);
                break;
            case Forma::Data:
                b->setType(st, i, SQL_TYPE_DATE | 1);
                b->setLength(st, i, sizeof(ISC_DATE));
                break;
            case Forma::DataHora:
                b->setType(st, i, SQL_TIMESTAMP | 1);
                b->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            case Forma::Hora:
                b->setType(st, i, SQL_TYPE_TIME | 1);
                b->setLength(st, i, sizeof(ISC_TIME));
                break;
            case Forma::Blob:
                b->setType(st, i, SQL_BLOB | 1);
                break;
        }
        vs.push_back(std::move(v));
    }
    // The built metadata is owned by m and released by its destructor.
    m.metadados = b->getMetadata(st);
    // The buffer is zero-filled to the message length; offsets and null indicators come from the
    // same metadata.
    m.buffer.assign(m.metadados->getMessageLength(st), 0);
    unsigned char* buf = m.buffer.data();
    for (unsigned i = 0; i < n; ++i) {
        const Valor& v = vs[i];
        unsigned char* p = buf + m.metadados->getOffset(st, i);
        // The null indicator is -1 for null and 0 otherwise.
        short* nulo = reinterpret_cast<short*>(buf + m.metadados->getNullOffset(st, i));
        *nulo = (v.forma == Forma::Nulo) ? -1 : 0;
        switch (v.forma) {
            case Forma::Nulo:
                break;
            case Forma::Texto: {
                const auto len = static_cast<quint16>(v.bytes.size());
                // A VARCHAR in the message is a 2-byte length followed by the bytes.
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, v.bytes.constData(), len);
                break;
            }
            case Forma::Inteiro:
            case Forma::Decimal:
                std::memcpy(p, &v.inteiro, sizeof v.inteiro);
                break;
            case Forma::Flutuante:
                std::memcpy(p, &v.flutuante, sizeof v.flutuante);
                break;
            case Forma::Data: {
                const auto d = static_cast<ISC_DATE>(kEpoca.daysTo(v.quando.date()));
                std::memcpy(p, &d, sizeof d);
                break;
            }
            case Forma::DataHora: {
                ISC_TIMESTAMP ts;
                ts.timestamp_date = static_cast<ISC_DATE>(kEpoca.daysTo(v.quando.date()));
                ts.timestamp_time = tempoDe(v.quando.time());
                std::memcpy(p, &ts, sizeof ts);
                break;
            }
            case Forma::Hora: {
                const ISC_TIME t = tempoDe(v.quando.time());
                std::memcpy(p, &t, sizeof t);
                break;
            }
            case Forma::Blob: {
                ISC_QUAD id;
                // The blob belongs to the given transaction, so that transaction must be active
                // here.
                IBlob* blob = cx.anexo()->createBlob(st, transacao, &id, 0, nullptr);
                try {
                    // Written in segments of at most 32768 bytes; for example, 70000 bytes go as
                    // 32768, 32768 and 4464.
                    for (qsizetype pos = 0; pos < v.bytes.size(); pos += 32768) {
                        const auto parte =
                            static_cast<unsigned>(qMin<qsizetype>(32768, v.bytes.size() - pos));
                        blob->putSegment(st, parte, v.bytes.constData() + pos);
                    }
                    blob->close(st);
                } catch (...) {
                    blob->release();
                    throw;
                }
                // The message carries only the new blob's id.
                std::memcpy(p, &id, sizeof id);
                break;
            }
        }
    }
}

}  // namespace fbi
