#include "tests/support/banco_teste.h"

#include "db/comando.h"
#include "db/script_sql.h"
#include "schema/schema_suite.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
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

BancoTeste::BancoTeste(const QString& ddl, const QString& nomeArquivo)
{
    criaEm(nomeArquivo);
    Conexao::criaBanco(config());
    conexao_.setConfig(config());
    ExecutaScript(conexao_, ddl);
}

BancoTeste::BancoTeste(Suite, const QString& nomeArquivo)
{
    criaEm(nomeArquivo);
    CriaBancoSuite(config());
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

ConfigConexao BancoTeste::config() const
{
    ConfigConexao c;
    c.banco = caminho_;
    c.usuario = QString::fromLatin1(kUsuario);
    c.senha = QStringLiteral("wotz");
    return c;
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
