#include "tests/support/banco_teste.h"

#include "db/comando.h"
#include "db/script_sql.h"
#include "schema/schema_suite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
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
void exigeFechado(const QString& arquivo)
{
#ifdef Q_OS_LINUX
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir abertos(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& f : abertos.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (f.symLinkTarget() == alvo)
            throw std::runtime_error("the template database is still attached: " + alvo.toStdString());
#else
    Q_UNUSED(arquivo);
#endif
}

// Creating a database and its schema costs far more than copying a file, so
// each schema is created once per test process, in a folder of the process,
// and every test gets a copy of it. The template is attached only while it is
// created: the embedded engine keeps a file open while attached, and a copy
// taken then could miss pages still in its cache.
class Modelos {
public:
    static Modelos& instancia()
    {
        static Modelos m;
        return m;
    }

    // The template for the key, made by cria(config) on first use.
    QString modelo(const QString& chave, const std::function<void(const ConfigConexao&)>& cria)
    {
        const std::lock_guard<std::mutex> trava(trava_);
        const auto it = caminhos_.find(chave);
        if (it != caminhos_.end())
            return it->second;
        if (!dir_) {
            dir_ = std::make_unique<QTemporaryDir>();
            if (!dir_->isValid())
                throw std::runtime_error("no temporary folder for the template databases");
        }
        // A fresh name per attempt: a failed creation may leave a file behind.
        ConfigConexao c = configDe(dir_->filePath(QStringLiteral("MODELO%1.FDB").arg(++criados_)));
        cria(c);  // attaches and detaches on its own
        caminhos_.emplace(chave, c.banco);
        return c.banco;
    }

private:
    std::mutex trava_;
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
    copia(Modelos::instancia().modelo(QStringLiteral("suite"), CriaBancoSuite));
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
    exigeFechado(modelo);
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
