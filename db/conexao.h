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
    const fbi::Codec& codec() const;
    unsigned idCharset() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
