#pragma once

#include "db/conexao.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

// A fresh embedded Firebird database in a temporary folder, created from DDL
// (each statement committed), removed with the object. Rows go in one line
// each: db.linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}}).
// Each schema (each DDL text, the whole suite) is created once per build of
// a test program and copied for every database, which is independent of the
// others.
class BancoTeste {
public:
    static const char* const kUsuario;

    // The tables the start-up and the entity locks read.
    static QString ddlMinimo();

    explicit BancoTeste(const QString& ddl = ddlMinimo(),
                        const QString& nomeArquivo = QStringLiteral("TESTE.FDB"));

    // A database with the whole schema of the accounting suite (tables, views
    // and procedure), for tests that run the program's own statements.
    static BancoTeste suite(const QString& nomeArquivo = QStringLiteral("KLAV2017.FDB"));

    const QString& caminho() const { return caminho_; }
    QString pasta() const { return dir_.path(); }
    ConfigConexao config() const;

    void executa(const QString& sql, const QVariantList& parametros = {});
    // The column made again with another type or character set (it moves to
    // the end of the table), as a customer's database may declare it.
    void recriaColuna(const QString& tabela, const QString& coluna, const QString& tipo);
    void linha(const QString& tabela, std::initializer_list<std::pair<const char*, QVariant>> valores);
    // The same from a map, for rows made of defaults and a test's own values.
    void insere(const QString& tabela, const QVariantMap& valores);

private:
    struct Suite {};
    BancoTeste(Suite, const QString& nomeArquivo);
    void criaEm(const QString& nomeArquivo);
    void copia(const QString& modelo);

    QTemporaryDir dir_;
    QString caminho_;
    Conexao conexao_;
};
