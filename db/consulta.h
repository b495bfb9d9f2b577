#pragma once

#include "db/campo.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class Conexao;

// Read query: set the SQL, open, read the current row's columns by name,
// step with proximo() until eof(), close. Rows stream from the server one
// fetch at a time; nothing but the current row is held.
//
// Values a user typed go in as parameters ("?" in the SQL, values in
// setParametros), never pasted into the text.
class Consulta {
public:
    explicit Consulta(Conexao& conexao, QString nome = QStringLiteral("qrAux"));
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void setParametros(QVariantList parametros) { parametros_ = std::move(parametros); }

    void abre();
    void abre(const QString& sql, QVariantList parametros = {});
    void fecha();
    bool ativa() const;

    bool eof() const { return eof_; }
    void proximo();
    void primeiro();  // runs the statement again from its first row

    int quantidadeCampos() const { return static_cast<int>(colunas_.size()); }
    const Coluna& coluna(int i) const { return colunas_[static_cast<size_t>(i)]; }
    int indice(QByteArrayView nome) const;   // -1 when absent; case-insensitive
    Campo campo(QByteArrayView nome) const;  // ErroConjunto when absent
    Campo campo(int i) const;

    Conexao& conexao() const { return conexao_; }
    const QString& nome() const { return nome_; }

private:
    friend class Campo;
    QByteArray leBlob(const void* id) const;
    void leBlobEmPartes(const void* id, const std::function<void(QByteArrayView)>& parte) const;
    void executa();
    void buscaProxima();

    struct Cursor;
    Conexao& conexao_;
    QString nome_;
    QString sql_;
    QVariantList parametros_;
    std::vector<Coluna> colunas_;
    std::vector<unsigned char> linha_;
    std::unique_ptr<Cursor> cursor_;
    bool eof_ = true;
};
