#pragma once

#include "db/conexao.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>
#include <utility>

// A fresh embedded Firebird database in a temporary folder, created from DDL
// (each statement committed), removed with the object. Rows go in one line
// each: db.linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}}).
class BancoTeste {
public:
    static const char* const kUsuario;

    // The tables the start-up and the entity locks read.
    static QString ddlMinimo();

    explicit BancoTeste(const QString& ddl = ddlMinimo(),
                        const QString& nomeArquivo = QStringLiteral("TESTE.FDB"));

    const QString& caminho() const { return caminho_; }
    QString pasta() const { return dir_.path(); }
    ConfigConexao config() const;

    void executa(const QString& sql, const QVariantList& parametros = {});
    void linha(const QString& tabela, std::initializer_list<std::pair<const char*, QVariant>> valores);

private:
    QTemporaryDir dir_;
    QString caminho_;
    Conexao conexao_;
};
