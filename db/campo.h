#pragma once

#include "format/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class Consulta;

// Kinds of column values as the program sees them.
enum class TipoCampo { Texto, Inteiro, Decimal, Flutuante, Data, DataHora, Hora, Booleano, Blob, Memo };

// One column of a result: name and where its value sits in the row buffer.
struct Coluna {
    QByteArray nome;  // upper case as the server names it
    TipoCampo tipo = TipoCampo::Texto;
    unsigned tipoSql = 0;     // Firebird SQL type without the null bit
    int escala = 0;           // decimal places of exact numerics
    unsigned tamanho = 0;     // bytes in the buffer
    unsigned charset = 0;     // character set of text as the engine hands it over
    unsigned caracteres = 0;  // text: characters the column holds (CHAR padding included)
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;
};

// The value of one column of the current row of a read query. Cheap to copy;
// valid until the query moves on.
class Campo {
public:
    Campo(const Consulta* consulta, const Coluna* coluna, const unsigned char* linha)
        : consulta_(consulta), coluna_(coluna), linha_(linha)
    {
    }

    const QByteArray& nome() const { return coluna_->nome; }
    TipoCampo tipo() const { return coluna_->tipo; }
    bool isNull() const;

    // Text form as the program has always shown values: dates dd/mm/yyyy,
    // numbers with a decimal comma and no needless zeros, CHAR padding kept
    // (as many characters as the column declares). Text is whole in any
    // character set; only the output files narrow it.
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    Decimal asDecimal() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;  // blob contents or the raw text bytes (in the set of Coluna::charset)
    QVariant valor() const;      // Decimal travels as QVariant::fromValue(Decimal)
    // The same bytes handed over piece by piece as they arrive from the
    // server, so that a blob of any size is never held whole in memory.
    // Nothing is handed over for null.
    void leEmPartes(const std::function<void(QByteArrayView)>& parte) const;

private:
    const unsigned char* dado() const { return linha_ + coluna_->deslocamento; }
    qint64 inteiroBruto() const;

    const Consulta* consulta_;
    const Coluna* coluna_;
    const unsigned char* linha_;
};

// Text form of a value held in a QVariant, the same rules as Campo::asString.
QString TextoDoValor(const QVariant& v);
