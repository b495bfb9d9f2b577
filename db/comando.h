#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class Conexao;

// Command: runs one statement that returns no rows (update, insert, delete,
// DDL). Outside an explicit transaction of the connection it runs in a
// transaction of its own, committed when it ends (rolled back on error).
class Comando {
public:
    explicit Comando(Conexao& conexao) : conexao_(conexao) {}

    void setSql(const QString& sql) { sql_ = sql; }
    const QString& sql() const { return sql_; }

    // Returns the number of rows the statement touched.
    quint64 executa(const QVariantList& parametros = {});
    quint64 executa(const QString& sql, const QVariantList& parametros = {});

private:
    Conexao& conexao_;
    QString sql_;
};

// A statement prepared once and run many times with different values, for
// bulk work (loading data, numbering rows). It runs in the connection's
// explicit transaction, which must be active while it is used.
class ComandoPreparado {
public:
    ComandoPreparado(Conexao& conexao, const QString& sql);
    ~ComandoPreparado();
    ComandoPreparado(const ComandoPreparado&) = delete;
    ComandoPreparado& operator=(const ComandoPreparado&) = delete;

    quint64 executa(const QVariantList& parametros);

private:
    struct Dados;
    Conexao& conexao_;
    std::unique_ptr<Dados> d_;
};
