#include "tests/support/banco_teste.h"

#include "db/comando.h"
#include "db/script_sql.h"
#include "schema/schema_suite.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

const char* const BancoTeste::kUsuario = "QVRKLAV8";

QString BancoTeste::ddlMinimo()
{
    return QStringLiteral(
        "CREATE TABLE VERSAO (NROSCRIPT INTEGER);\n"
        "CREATE TABLE CADCLI (CGC VARCHAR(18), CLNT1 VARCHAR(60), CLNT2 VARCHAR(60), CLNT3 VARCHAR(60),\n"
        "  CID VARCHAR(40), ENDERE VARCHAR(60), MEXER VARCHAR(4), EST CHAR(2), CIDADE_IBGE VARCHAR(7),\n"
        "  BLOQBANCO CHAR(1), BLOQNOME VARCHAR(40), BLOQMSG VARCHAR(200));\n"
        "CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL, NOME VARCHAR(90), TRAVA DATE, TRAVADIARIO DATE,\n"
        "  TIPO INTEGER, INCORPORADO CHAR(1), CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA));\n");
}

namespace {

// The connection settings of a test database at that path.
ConfigConexao configDe(const QString& banco)
{
    ConfigConexao c;
    c.banco = banco;
    c.usuario = QString::fromLatin1(BancoTeste::kUsuario);
    c.senha = QStringLiteral("wotz");
    return c;
}

// The engine closes a database file when its last attachment goes; a file
// still open in this process may have pages in the engine's cache only, and
// a copy of it would be damaged.
bool abertoNoProcesso(const QString& arquivo)
{
#ifdef Q_OS_LINUX
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir abertos(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& f : abertos.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (f.symLinkTarget() == alvo)
            return true;
#else
    Q_UNUSED(arquivo);
#endif
    return false;
}

void exigeFechado(const QString& arquivo)
{
    if (abertoNoProcesso(arquivo))
        throw std::runtime_error("the template database is still attached: " + arquivo.toStdString());
}

// The engine may finish closing a database a moment after its last detach
// returns (its shutdown writes the last pages); a template shared with other
// processes is published only once the file is closed here, or another
// process could copy it short.
void esperaFechado(const QString& arquivo)
{
    for (int i = 0; i < 3000 && abertoNoProcesso(arquivo); ++i)
        QThread::msleep(10);
    exigeFechado(arquivo);
}

// The build of this test program: its file name and modification time, or
// nothing where the system does not tell which file is running.
struct Executavel {
    QString nome;
    QString marca;
};
Executavel executavelAtual()
{
    const QString alvo = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (alvo.isEmpty())
        return {};
    const QFileInfo f(alvo);
    return {f.fileName(), QString::number(f.lastModified().toMSecsSinceEpoch())};
}

// Creating a database and its schema costs far more than copying a file, so
// each schema is created once and every test gets a copy of it. The template
// is attached only while it is created: the embedded engine keeps a file open
// while attached, and a copy taken then could miss pages still in its cache.
//
// Templates live in a folder of the build (ROR_TESTE_MODELOS, which the
// environment variable of that name overrides), shared by the processes of
// one test program: CTest runs most tests in a process each. With the
// variable empty, they live in a folder of the process instead. A shared
// template is named after the program's build and a hash of its
// schema text, so a rebuilt program (new database code) or a changed schema
// never meets an old template; it appears under that name only once complete
// (a rename within the folder).
class Modelos {
public:
    static Modelos& instancia()
    {
        static Modelos m;
        return m;
    }

    // The template for the schema text, made by cria(config) on first use.
    QString modelo(const QString& esquema, const std::function<void(const ConfigConexao&)>& cria)
    {
        const std::lock_guard<std::mutex> trava(trava_);
        const auto it = caminhos_.find(esquema);
        if (it != caminhos_.end())
            return it->second;
        const QString caminho =
            compartilhada_.isEmpty() ? criaNoProcesso(cria) : criaCompartilhado(esquema, cria);
        caminhos_.emplace(esquema, caminho);
        return caminho;
    }

private:
    Modelos() : executavel_(executavelAtual())
    {
        const QString pasta = qEnvironmentVariableIsSet("ROR_TESTE_MODELOS")
                                  ? qEnvironmentVariable("ROR_TESTE_MODELOS").trimmed()
                                  : QStringLiteral(ROR_TESTE_MODELOS);
        if (!pasta.isEmpty() && !executavel_.nome.isEmpty())
            compartilhada_ = QDir(pasta).absoluteFilePath(executavel_.nome);
    }

    QString criaNoProcesso(const std::function<void(const ConfigConexao&)>& cria)
    {
        if (!dir_) {
            dir_ = std::make_unique<QTemporaryDir>();
            if (!dir_->isValid())
                throw std::runtime_error("no temporary folder for the template databases");
        }
        // A fresh name per attempt: a failed creation may leave a file behind.
        const ConfigConexao c = configDe(dir_->filePath(QStringLiteral("MODELO%1.FDB").arg(++criados_)));
        cria(c);  // attaches and detaches on its own
        return c.banco;
    }

    QString criaCompartilhado(const QString& esquema, const std::function<void(const ConfigConexao&)>& cria)
    {
        const QDir pasta(compartilhada_);
        if (!QDir().mkpath(pasta.path()))
            throw std::runtime_error("cannot create the template folder " + compartilhada_.toStdString());
        const QString prefixo = QStringLiteral("MODELO-%1-").arg(executavel_.marca);
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(esquema.toUtf8(), QCryptographicHash::Sha1).toHex());
        const QString pronto = pasta.absoluteFilePath(prefixo + hash + QStringLiteral(".FDB"));
        if (QFileInfo::exists(pronto))
            return pronto;
        // Templates of earlier builds of this program are of no more use.
        for (const QString& velho : pasta.entryList({QStringLiteral("MODELO-*")}, QDir::Files))
            if (!velho.startsWith(prefixo))
                QFile::remove(pasta.absoluteFilePath(velho));
        // Made under a name of this process; another process may be making
        // the same template at the same time, and the first rename wins.
        const ConfigConexao c = configDe(pasta.absoluteFilePath(
            prefixo + hash +
            QStringLiteral(".%1.%2.tmp").arg(QCoreApplication::applicationPid()).arg(++criados_)));
        try {
            cria(c);
            esperaFechado(c.banco);
        } catch (...) {
            QFile::remove(c.banco);
            throw;
        }
        if (!QFile::rename(c.banco, pronto)) {
            QFile::remove(c.banco);
            if (!QFileInfo::exists(pronto))
                throw std::runtime_error("cannot store the template database " + pronto.toStdString());
        }
        return pronto;
    }

    std::mutex trava_;
    const Executavel executavel_;
    QString compartilhada_;  // empty: templates of this process only
    std::unique_ptr<QTemporaryDir> dir_;
    std::map<QString, QString> caminhos_;
    int criados_ = 0;
};

}  // namespace

BancoTeste::BancoTeste(const QString& ddl, const QString& nomeArquivo)
{
    criaEm(nomeArquivo);
    copia(Modelos::instancia().modelo(QStringLiteral("ddl:") + ddl, [&](const ConfigConexao& c) {
        Conexao::criaBanco(c);
        Conexao cx(c);
        ExecutaScript(cx, ddl);
    }));
    conexao_.setConfig(config());
}

BancoTeste::BancoTeste(Suite, const QString& nomeArquivo)
{
    criaEm(nomeArquivo);
    copia(Modelos::instancia().modelo(QStringLiteral("suite:") + ScriptsSuite().join(QLatin1Char('\n')),
                                      CriaBancoSuite));
    conexao_.setConfig(config());
}

BancoTeste BancoTeste::suite(const QString& nomeArquivo)
{
    return BancoTeste(Suite{}, nomeArquivo);
}

void BancoTeste::criaEm(const QString& nomeArquivo)
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    caminho_ = dir_.filePath(nomeArquivo);
    QDir().mkpath(QFileInfo(caminho_).absolutePath());
}

void BancoTeste::copia(const QString& modelo)
{
    esperaFechado(modelo);
    // The copy is a database of its own: nothing in the file refers to its path.
    if (!QFile::copy(modelo, caminho_))
        throw std::runtime_error("cannot copy the template database to " + caminho_.toStdString());
}

ConfigConexao BancoTeste::config() const
{
    return configDe(caminho_);
}

void BancoTeste::executa(const QString& sql, const QVariantList& parametros)
{
    Comando(conexao_).executa(sql, parametros);
}

void BancoTeste::recriaColuna(const QString& tabela, const QString& coluna, const QString& tipo)
{
    executa(QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, coluna));
    executa(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(tabela, coluna, tipo));
}

void BancoTeste::linha(const QString& tabela, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    QStringList nomes, marcas;
    QVariantList params;
    for (const auto& [nome, valor] : valores) {
        nomes << QString::fromLatin1(nome);
        marcas << QStringLiteral("?");
        params << valor;
    }
    executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            params);
}

void BancoTeste::insere(const QString& tabela, const QVariantMap& valores)
{
    QStringList marcas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, valores.keys().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            valores.values());
}
