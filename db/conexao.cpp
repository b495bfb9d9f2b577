#include "db/conexao.h"

#include "db/fb_interno.h"

#include <QFileInfo>

using namespace Firebird;

struct Conexao::Dados {
    ConfigConexao config;
    std::function<void(Conexao&)> antesDeConectar;
    IMaster* master = nullptr;
    fbi::Ref<IAttachment> anexo;
    fbi::Ref<ITransaction> transacao;   // explicit transaction, when active
    std::unique_ptr<fbi::Codec> suite;  // NONE and OCTETS values
    unsigned idCharset = 0;             // of the attachment
};

namespace {

// The suite's text is raw bytes: nothing to convert, the attachment is NONE too.
bool semConversao(const ConfigConexao& c)
{
    const QString s = c.charset.trimmed().toUpper();
    return s.isEmpty() || s == QLatin1String("NONE") || s == QLatin1String("OCTETS");
}

QByteArray charsetDoAnexo(const ConfigConexao& c)
{
    return semConversao(c) ? QByteArrayLiteral("NONE") : QByteArrayLiteral("UTF8");
}

QByteArray dpb(IMaster* m, const ConfigConexao& c, bool criacao, const QByteArray& charsetAnexo)
{
    fbi::Status status(m);
    ThrowStatusWrapper* st = status.get();
    IXpbBuilder* b = m->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    b->insertInt(st, isc_dpb_sql_dialect, 3);
    if (!c.usuario.isEmpty())
        b->insertString(st, isc_dpb_user_name, c.usuario.toUtf8().constData());
    if (!c.senha.isEmpty())
        b->insertString(st, isc_dpb_password, c.senha.toUtf8().constData());
    b->insertString(st, isc_dpb_lc_ctype, charsetAnexo.constData());
    if (criacao) {
        b->insertInt(st, isc_dpb_page_size, 8192);
        // Databases this program creates are scratch ones (tests, the demo):
        // no synchronous writes, which would make every DDL commit wait for the disk.
        b->insertInt(st, isc_dpb_force_write, 0);
        if (!c.charset.trimmed().isEmpty())
            b->insertString(st, isc_dpb_set_db_charset, c.charset.trimmed().toLatin1().constData());
    }
    QByteArray r(reinterpret_cast<const char*>(b->getBuffer(st)), b->getBufferLength(st));
    b->dispose();
    return r;
}

// Database paths go to the server in the connection's file-name form; the
// client expects the system's encoding for local files.
QByteArray caminho(const QString& banco)
{
    return QFile::encodeName(banco);
}

}  // namespace

Conexao::Conexao() : d(std::make_unique<Dados>()) {}

Conexao::Conexao(ConfigConexao config) : Conexao()
{
    d->config = std::move(config);
}

Conexao::~Conexao()
{
    try {
        desconecta();
    } catch (...) {
        // A destructor must not throw; the server drops what is left.
    }
}

void Conexao::setConfig(ConfigConexao config)
{
    d->config = std::move(config);
}

const ConfigConexao& Conexao::config() const
{
    return d->config;
}

void Conexao::setAntesDeConectar(std::function<void(Conexao&)> f)
{
    d->antesDeConectar = std::move(f);
}

void Conexao::conecta()
{
    if (d->anexo)
        return;
    if (d->antesDeConectar)
        d->antesDeConectar(*this);
    d->master = fbi::master(d->config.biblioteca);
    IMaster* m = d->master;
    const auto anexa = [&](const QByteArray& charsetAnexo) {
        return fbi::protegido(m, [&] {
            fbi::Status status(m);
            ThrowStatusWrapper* st = status.get();
            const QByteArray parametros = dpb(m, d->config, false, charsetAnexo);
            fbi::Ref<IProvider> prov(m->getDispatcher());
            return prov->attachDatabase(st, caminho(d->config.banco).constData(),
                                        static_cast<unsigned>(parametros.size()),
                                        reinterpret_cast<const unsigned char*>(parametros.constData()));
        });
    };
    const QString charset = d->config.charset.trimmed();
    if (!charset.isEmpty() && !fbi::charsetConhecido(charset)) {
        // A set this program has no table for: the engine says whether it
        // exists, in its own words, by attaching with it once.
        IAttachment* prova = anexa(charset.toLatin1());
        fbi::Status status(m);
        try {
            prova->detach(status.get());
        } catch (const FbException&) {
            prova->release();
        }
    }
    d->anexo.reset(anexa(charsetDoAnexo(d->config)));
    d->suite = std::make_unique<fbi::Codec>(charset);
    d->idCharset = semConversao(d->config) ? 0 : fbi::idCharset(QStringLiteral("UTF8"));
}

void Conexao::desconecta()
{
    if (!d->anexo)
        return;
    IMaster* m = d->master;
    fbi::Status status(m);
    ThrowStatusWrapper* st = status.get();
    if (d->transacao) {
        try {
            d->transacao->rollback(st);
            d->transacao.release();
        } catch (const FbException&) {
            d->transacao.reset();
        }
    }
    try {
        d->anexo->detach(st);
        d->anexo.release();  // detach released it
    } catch (const FbException&) {
        d->anexo.reset();
    }
}

bool Conexao::conectada() const
{
    return static_cast<bool>(d->anexo);
}

ITransaction* Conexao::novaTransacao(bool somenteLeitura, int esperaMaxima)
{
    IAttachment* a = anexo();
    IMaster* m = d->master;
    return fbi::protegido(m, [&] {
        fbi::Status status(m);
        ThrowStatusWrapper* st = status.get();
        IXpbBuilder* b = m->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        b->insertTag(st, isc_tpb_read_committed);
        b->insertTag(st, isc_tpb_rec_version);
        b->insertTag(st, somenteLeitura ? isc_tpb_read : isc_tpb_write);
        b->insertTag(st, d->config.esperaTravas ? isc_tpb_wait : isc_tpb_nowait);
        if (d->config.esperaTravas && esperaMaxima > 0)
            b->insertInt(st, isc_tpb_lock_timeout, esperaMaxima);
        ITransaction* t = a->startTransaction(st, b->getBufferLength(st), b->getBuffer(st));
        b->dispose();
        return t;
    });
}

void Conexao::iniciaTransacao(int esperaMaxima)
{
    if (d->transacao)
        return;
    d->transacao.reset(novaTransacao(false, esperaMaxima));
}

void Conexao::confirma()
{
    if (!d->transacao)
        return;
    IMaster* m = d->master;
    fbi::protegido(m, [&] {
        fbi::Status status(m);
        ThrowStatusWrapper* st = status.get();
        d->transacao->commit(st);
        d->transacao.release();
    });
}

void Conexao::desfaz()
{
    if (!d->transacao)
        return;
    IMaster* m = d->master;
    fbi::protegido(m, [&] {
        fbi::Status status(m);
        ThrowStatusWrapper* st = status.get();
        try {
            d->transacao->rollback(st);
            d->transacao.release();
        } catch (...) {
            d->transacao.reset();
            throw;
        }
    });
}

bool Conexao::emTransacao() const
{
    return static_cast<bool>(d->transacao);
}

void Conexao::criaBanco(const ConfigConexao& config)
{
    IMaster* m = fbi::master(config.biblioteca);
    fbi::protegido(m, [&] {
        fbi::Status status(m);
        ThrowStatusWrapper* st = status.get();
        const QByteArray parametros = dpb(m, config, true, charsetDoAnexo(config));
        IProvider* prov = m->getDispatcher();
        try {
            IAttachment* a = prov->createDatabase(
                st, caminho(config.banco).constData(), static_cast<unsigned>(parametros.size()),
                reinterpret_cast<const unsigned char*>(parametros.constData()));
            a->detach(st);
        } catch (...) {
            prov->release();
            throw;
        }
        prov->release();
    });
}

void Conexao::ajustaBanco(const ConfigConexao& config, std::optional<bool> escritaSincrona, int paginasCache)
{
    IMaster* m = fbi::master(config.biblioteca);
    fbi::protegido(m, [&] {
        fbi::Status status(m);
        ThrowStatusWrapper* st = status.get();
        IXpbBuilder* b = m->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        QByteArray parametros;
        try {
            if (!config.usuario.isEmpty())
                b->insertString(st, isc_dpb_user_name, config.usuario.toUtf8().constData());
            if (!config.senha.isEmpty())
                b->insertString(st, isc_dpb_password, config.senha.toUtf8().constData());
            if (escritaSincrona)
                b->insertInt(st, isc_dpb_force_write, *escritaSincrona ? 1 : 0);
            b->insertInt(st, isc_dpb_set_page_buffers, paginasCache);
            parametros = QByteArray(reinterpret_cast<const char*>(b->getBuffer(st)), b->getBufferLength(st));
        } catch (...) {
            b->dispose();
            throw;
        }
        b->dispose();
        fbi::Ref<IProvider> prov(m->getDispatcher());
        IAttachment* a = prov->attachDatabase(st, caminho(config.banco).constData(),
                                              static_cast<unsigned>(parametros.size()),
                                              reinterpret_cast<const unsigned char*>(parametros.constData()));
        a->detach(st);
    });
}

IMaster* Conexao::master() const
{
    return d->master ? d->master : fbi::master(d->config.biblioteca);
}

IAttachment* Conexao::anexo()
{
    conecta();
    return d->anexo.get();
}

ITransaction* Conexao::transacaoExplicita() const
{
    return d->transacao.get();
}

const fbi::Codec& Conexao::codec() const
{
    return codec(d->idCharset);
}

const fbi::Codec& Conexao::codec(unsigned id) const
{
    static const fbi::Codec padrao(QStringLiteral("WIN1252"));
    if (const fbi::Codec* c = fbi::codecDoId(id))
        return *c;
    return d->suite ? *d->suite : padrao;
}

unsigned Conexao::idCharset() const
{
    return d->idCharset;
}
