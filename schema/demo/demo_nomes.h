#pragma once

#include "schema/demo/demo_modelo.h"

#include <QString>
#include <vector>

// Invented names, addresses and valid tax numbers for the demo's people and
// companies.

struct Cidade {
    QString nome;
    QString uf;
    int ibge = 0;
    QString cep;         // first five digits
    bool comCep = true;  // a town without CEP is not found by the IBGE lookup
};

// The demo municipality first, then its neighbours.
const std::vector<Cidade>& Cidades();

// Check digits by the modulus-11 rules (a computed 10 or 11 counts as 0).
QString NovoCpf(Aleatorio& a);   // 11 digits
QString NovoCnpj(Aleatorio& a);  // 14 digits, head office (0001)
QString FormataCpf(const QString& digitos);
QString FormataCnpj(const QString& digitos);

QString NomePessoa(Aleatorio& a);
QString NomeEmpresa(Aleatorio& a, Natureza ramo);
QString Logradouro(Aleatorio& a);  // street and number
QString Bairro(Aleatorio& a);
QString Telefone(Aleatorio& a);

// Products bought in the procurements, by the nature of the expense.
struct Produto {
    QString codigo;
    QString descricao;
    QString unidade;
    Natureza natureza;
    qint64 precoMinimo;  // cents
    qint64 precoMaximo;
};
const std::vector<Produto>& Produtos();

// Description of a commitment of the given nature.
QString Historico(Aleatorio& a, Natureza n);
