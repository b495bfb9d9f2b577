#pragma once

#include "db/tdm.h"
#include "licitacon/dm_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "tests/support/banco_teste.h"
#include "tests/support/observador_gravador.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

// A LICITACON run against a fresh suite database of 2017 holding two
// entities (1 the prefecture, 2 the chamber), with an output folder and a
// program folder of its own. The input is entity 1 up to 31/12/2017, every
// file; tests change what they need.
class LicitaconTeste : public ::testing::Test {
protected:
    LicitaconTeste();
    // The same on a database built from ddl (the suite with other column
    // types, say) instead of the suite's own scripts.
    explicit LicitaconTeste(const QString& ddl);
    ~LicitaconTeste() override;

    // The window's button, with TCERS_PARAM read again as on opening it.
    void gera();
    void so(std::initializer_list<const char*> itens);  // a partial run of these files

    // Every item's writer replaced by one writing its file through the frame
    // with the lines corpo gives (none when empty).
    using CorpoTeste = std::function<void(const ItemLicitacon& item, EscritaLC& escrita, Emissor& emissor)>;
    void escritoresDeTeste(const CorpoTeste& corpo = {});

    // A procurement: CADLIC and CADLICITACAO rows (NLICITACAO = NUMLIC) of
    // entity 1, dated in March 2017, with one event carrying a document
    // type. Values in cadlic / cadlicitacao replace the defaults.
    void licitacao(int numlic, const QVariantMap& cadlic = {}, const QVariantMap& cadlicitacao = {});
    // A procurement or contract event ('L' with numlic, 'C' with contrato).
    void evento(const QString& tipo, const QVariant& chave, const QString& tipoEvento, const QDate& data,
                const QString& tipoDocumento = QStringLiteral("EDL - EDITAL"), const QString& fase = {});
    // A contract of entity 1 on procurement nlicitacao, with an event
    // carrying a document type.
    void contrato(const QString& codigo, int nlicitacao, const QVariantMap& valores = {});

    QString caminho(const QString& arquivo) const;
    QByteArray bytes(const QString& arquivo) const;
    // The file decoded from Windows-1252 and split at CR LF (the last,
    // empty, piece after the final line break dropped).
    QStringList linhas(const QString& arquivo) const;
    // The detail lines, after checking the header's count.
    QStringList detalhes(const QString& arquivo) const;
    QStringList arquivosNaSaida() const;
    QString valor(const QString& sql);  // first column of the first row, as text
    QStringList errosLog() const;       // "SEQ TIPO ID: ERRO"

    BancoTeste db;
    QTemporaryDir programa, saida;
    Tdm dm;
    TdmLicitacon lc{dm, programa.path() + QLatin1Char('/')};
    ObservadorGravador obs;
    EntradaLicitacon entrada;
    int proximoEvento_ = 1;
};

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{\n";
    for (const QString& s : l)
        *os << "  \"" << s.toStdString() << "\"\n";
    *os << '}';
}
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}
