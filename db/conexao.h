#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace Firebird {
class IMaster;
class IAttachment;
class ITransaction;
}  // namespace Firebird
namespace fbi {
struct Codec;
}

// Where and how to attach. A local path opens the file with the embedded
// engine; "host:path" reaches a Firebird server.
//
// charset is the suite's character set: the one its own programs attach
// with, hence the encoding of the bytes they store in columns of character
// set NONE or OCTETS, which carry no set of their own; and the default set of
// a database criaBanco makes. Text travels in UTF8, which holds every
// character of every column, so that the engine never has to narrow a value
// to a smaller set to hand it over (that fails on a character the set lacks,
// and would stop a whole run); NONE and OCTETS values arrive as their raw
// bytes and are read in charset. With charset NONE (or OCTETS, or blank)
// the attachment is NONE as well, as the suite's: nothing is converted, each
// column arrives in its own set, and raw bytes are read as Windows-1252.
struct ConfigConexao {
    QString banco;
    QString usuario;
    QString senha;
    QString charset = QStringLiteral("WIN1252");
    QString biblioteca;        // client library; empty = the system's client
    bool esperaTravas = true;  // wait for a conflicting transaction instead of failing
};

// One database connection (dialect 3, read committed). Statements outside an
// explicit transaction run in one of their own: reads in a read-only one,
// commands in one committed when the command ends.
class Conexao {
public:
    Conexao();
    explicit Conexao(ConfigConexao config);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    void setConfig(ConfigConexao config);
    const ConfigConexao& config() const;

    // Runs right before every attach and may change the configuration; it
    // may throw to refuse the attach.
    void setAntesDeConectar(std::function<void(Conexao&)> f);

    void conecta();
    void desconecta();
    bool conectada() const;

    // esperaMaxima > 0: a conflicting row lock is waited for at most that many
    // seconds, then the statement fails (lock time-out) instead of hanging.
    void iniciaTransacao(int esperaMaxima = 0);
    void confirma();
    void desfaz();
    bool emTransacao() const;

    // Creates an empty database (dialect 3, the configured character set as
    // the default one, asynchronous writes: it serves tests and the demo);
    // fails if the file exists.
    static void criaBanco(const ConfigConexao& config);

    // Changes settings kept in a database's header, as the engine's own
    // maintenance tool does: synchronous writes (when given) and the page
    // cache (0 = the engine's default). For bulk loads into scratch databases.
    static void ajustaBanco(const ConfigConexao& config, std::optional<bool> escritaSincrona,
                            int paginasCache);

    // Free mark used by the error handler (a connection it reset).
    int tag = 0;
    // Told the text of every read query opened on this connection (the
    // benchmark collects a writer's statements with it).
    std::function<void(const QString& sql, const QVariantList& parametros)> aoAbrirConsulta;

    // For the access classes of this layer.
    Firebird::IMaster* master() const;
    Firebird::IAttachment* anexo();                      // attaches on first use
    Firebird::ITransaction* transacaoExplicita() const;  // or nullptr
    Firebird::ITransaction* novaTransacao(bool somenteLeitura, int esperaMaxima = 0);
    const fbi::Codec& codec() const;             // of statement text: the attachment's set
    const fbi::Codec& codec(unsigned id) const;  // of values in the set of that id
    unsigned idCharset() const;                  // the attachment's set

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
