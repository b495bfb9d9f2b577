#pragma once

// Internals shared by the Firebird access classes: the client's master
// interface, error conversion, character-set tables and value decoding.
// Not for use outside db/.

#include "db/erro_banco.h"
#include "format/decimal.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <utility>

namespace fbi {

// The master interface of the client library. An empty name, or a name that
// does not lead to a loadable library on this platform (the Windows DLL names
// of old configurations), gives the system's client.
Firebird::IMaster* master(const QString& biblioteca = {});

// Converts a Firebird exception into ErroBanco (code + formatted text).
ErroBanco converte(Firebird::IMaster* m, const Firebird::FbException& e);

// Runs f, turning any Firebird exception into ErroBanco.
template <class F>
decltype(auto) protegido(Firebird::IMaster* m, F&& f)
{
    try {
        return std::forward<F>(f)();
    } catch (const Firebird::FbException& e) {
        throw converte(m, e);
    }
}

// A throwing status that returns its status object to the client on exit
// (FbException keeps a clone of its own).
class Status {
public:
    explicit Status(Firebird::IMaster* m) : w_(m->getStatus()) {}
    ~Status() { w_.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &w_; }

private:
    Firebird::ThrowStatusWrapper w_;
};

// Releases a reference-counted Firebird interface.
struct Libera {
    template <class T>
    void operator()(T* p) const
    {
        if (p)
            p->release();
    }
};
template <class T>
using Ref = std::unique_ptr<T, Libera>;

// Firebird character-set id of a character set name (0 = NONE, and for a
// name this program has no table for).
unsigned idCharset(const QString& nome);
// Whether idCharset knows the name.
bool charsetConhecido(const QString& nome);
// Bytes one character takes in the set of that id: text of CHAR columns comes
// padded to the column's characters times this.
unsigned bytesPorCaractere(unsigned id);

// Text codec of a character set name. NONE, OCTETS and sets without a table
// here read and write their bytes as Windows-1252, as the suite writes them.
struct Codec {
    explicit Codec(const QString& charset);
    QString decodifica(const char* p, qsizetype n) const;
    QByteArray codifica(const QString& s) const;  // "?" for what the set cannot hold
    bool utf8 = false;
    QByteArray nome;  // name of the codec for non-ASCII text
};

// The codec of the set with that id; nullptr for NONE, OCTETS and ids without
// a table here, whose bytes only the connection's settings can interpret.
const Codec* codecDoId(unsigned id);

}  // namespace fbi
