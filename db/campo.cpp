#include "db/campo.h"

#include "db/conexao.h"
#include "db/consulta.h"
#include "db/fb_interno.h"

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace {

// Firebird dates count days from 17 November 1858.
const QDate kEpoca(1858, 11, 17);

QDate dataDe(ISC_DATE d)
{
    return kEpoca.addDays(d);
}

QTime horaDe(ISC_TIME t)
{
    // ISC_TIME is in units of 1/10000 second.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

QString textoDecimal(const Decimal& v)
{
    if (v.scale <= 0)
        return QString::number(v.unscaled) + QString(v.unscaled == 0 ? 0 : -v.scale, QLatin1Char('0'));
    const bool negativo = v.unscaled < 0;
    QString digitos =
        QString::number(negativo ? -static_cast<quint64>(v.unscaled) : static_cast<quint64>(v.unscaled));
    if (digitos.size() <= v.scale)
        digitos = QString(v.scale - digitos.size() + 1, QLatin1Char('0')) + digitos;
    QString inteira = digitos.left(digitos.size() - v.scale);
    QString fracao = digitos.right(v.scale);
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    QString r =
        negativo && (inteira != QLatin1String("0") || !fracao.isEmpty()) ? QStringLiteral("-") : QString();
    r += inteira;
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    return r;
}

QString textoFlutuante(double v)
{
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(v, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString textoDataHora(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The first n characters of s, a pair of surrogates (a character outside the
// basic plane) counting as one.
QString primeirosCaracteres(const QString& s, unsigned n)
{
    qsizetype i = 0;
    for (unsigned k = 0; k < n && i < s.size(); ++k)
        i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    return i < s.size() ? s.left(i) : s;
}

Decimal decimalDeTexto(const QString& s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    Decimal d = Decimal::fromString(t, &ok);
    return ok ? d : Decimal{};
}

}  // namespace

bool Campo::isNull() const
{
    return *reinterpret_cast<const short*>(linha_ + coluna_->deslocamentoNulo) != 0;
}

qint64 Campo::inteiroBruto() const
{
    switch (coluna_->tipoSql) {
        case SQL_SHORT: {
            qint16 v;
            std::memcpy(&v, dado(), sizeof v);
            return v;
        }
        case SQL_LONG: {
            qint32 v;
            std::memcpy(&v, dado(), sizeof v);
            return v;
        }
        default: {
            qint64 v;
            std::memcpy(&v, dado(), sizeof v);
            return v;
        }
    }
}

QString Campo::asString() const
{
    if (isNull())
        return {};
    switch (coluna_->tipo) {
        case TipoCampo::Texto: {
            const fbi::Codec& codec = consulta_->conexao().codec(coluna_->charset);
            const char* p = reinterpret_cast<const char*>(dado());
            if (coluna_->tipoSql == SQL_VARYING) {
                quint16 n;
                std::memcpy(&n, p, sizeof n);
                return codec.decodifica(p + 2, n);
            }
            // CHAR comes blank-filled to its width in bytes: in a set of
            // several bytes a character, that is more blanks than it has
            // characters.
            const QString s = codec.decodifica(p, coluna_->tamanho);
            return coluna_->tamanho == coluna_->caracteres ? s : primeirosCaracteres(s, coluna_->caracteres);
        }
        case TipoCampo::Memo: {
            const QByteArray b = asBytes();
            return consulta_->conexao().codec(coluna_->charset).decodifica(b.constData(), b.size());
        }
        case TipoCampo::Inteiro:
            return QString::number(inteiroBruto());
        case TipoCampo::Decimal:
            return textoDecimal(asDecimal());
        case TipoCampo::Flutuante:
            return textoFlutuante(asFloat());
        case TipoCampo::Data:
            return asDate().toString(QStringLiteral("dd/MM/yyyy"));
        case TipoCampo::DataHora:
            return textoDataHora(asDateTime());
        case TipoCampo::Hora:
            return asDateTime().time().toString(QStringLiteral("HH:mm:ss"));
        case TipoCampo::Booleano:
            return *dado() ? QStringLiteral("True") : QStringLiteral("False");
        case TipoCampo::Blob:
            return QString::fromLatin1(asBytes());
    }
    return {};
}

qint64 Campo::asInteger() const
{
    if (isNull())
        return 0;
    switch (coluna_->tipo) {
        case TipoCampo::Inteiro:
            return inteiroBruto();
        case TipoCampo::Decimal:
            // Exact, rounded half away from zero: a double would lose the
            // last digits of an 18-digit value.
            return asDecimal().rescaled(0).unscaled;
        case TipoCampo::Flutuante:
            return static_cast<qint64>(std::llround(asFloat()));
        case TipoCampo::Booleano:
            return *dado() ? 1 : 0;
        default:
            return asString().trimmed().toLongLong();
    }
}

double Campo::asFloat() const
{
    if (isNull())
        return 0.0;
    switch (coluna_->tipo) {
        case TipoCampo::Inteiro:
            return static_cast<double>(inteiroBruto());
        case TipoCampo::Decimal:
            return asDecimal().toDouble();
        case TipoCampo::Flutuante:
            if (coluna_->tipoSql == SQL_FLOAT) {
                float f;
                std::memcpy(&f, dado(), sizeof f);
                return f;
            } else {
                double v;
                std::memcpy(&v, dado(), sizeof v);
                return v;
            }
        default:
            return asString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
}

Decimal Campo::asDecimal() const
{
    if (isNull())
        return {};
    switch (coluna_->tipo) {
        case TipoCampo::Inteiro:
            return Decimal{inteiroBruto(), 0};
        case TipoCampo::Decimal:
            return Decimal{inteiroBruto(), -coluna_->escala};
        case TipoCampo::Flutuante:
            // The decimal the binary value stands for, to the digits the
            // format holds (0.1 is 0.1, a sum's 0.30000000000000004 is 0.3).
            return Decimal::fromDouble(asFloat(), coluna_->tipoSql == SQL_FLOAT ? 7 : 15);
        default:
            return decimalDeTexto(asString());
    }
}

QDate Campo::asDate() const
{
    return asDateTime().date();
}

QDateTime Campo::asDateTime() const
{
    if (isNull())
        return {};
    switch (coluna_->tipoSql) {
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, dado(), sizeof d);
            return QDateTime(dataDe(d), QTime(0, 0));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, dado(), sizeof ts);
            return QDateTime(dataDe(ts.timestamp_date), horaDe(ts.timestamp_time));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, dado(), sizeof t);
            return QDateTime(kEpoca, horaDe(t));
        }
        default: {
            const QString s = asString().trimmed();
            QDateTime dt = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
            if (!dt.date().isValid())
                dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
            return dt.date().isValid() ? dt : QDateTime();
        }
    }
}

QByteArray Campo::asBytes() const
{
    if (isNull())
        return {};
    if (coluna_->tipoSql == SQL_BLOB)
        return consulta_->leBlob(dado());
    const char* p = reinterpret_cast<const char*>(dado());
    if (coluna_->tipoSql == SQL_VARYING) {
        quint16 n;
        std::memcpy(&n, p, sizeof n);
        return QByteArray(p + 2, n);
    }
    return QByteArray(p, coluna_->tamanho);
}

void Campo::leEmPartes(const std::function<void(QByteArrayView)>& parte) const
{
    if (isNull())
        return;
    if (coluna_->tipoSql == SQL_BLOB)
        consulta_->leBlobEmPartes(dado(), parte);
    else
        parte(asBytes());
}

QVariant Campo::valor() const
{
    if (isNull())
        return {};
    switch (coluna_->tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            return asString();
        case TipoCampo::Inteiro:
            return inteiroBruto();
        case TipoCampo::Decimal:
            return QVariant::fromValue(asDecimal());
        case TipoCampo::Flutuante:
            return asFloat();
        case TipoCampo::Data:
            return asDate();
        case TipoCampo::DataHora:
            return asDateTime();
        case TipoCampo::Hora:
            return asDateTime().time();
        case TipoCampo::Booleano:
            return *dado() != 0;
        case TipoCampo::Blob:
            return asBytes();
    }
    return {};
}

QString TextoDoValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return textoDecimal(v.value<Decimal>());
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return textoFlutuante(v.toDouble());
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime:
            return textoDataHora(v.toDateTime());
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}
