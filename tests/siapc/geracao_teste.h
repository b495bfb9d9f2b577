#pragma once

#include "db/tdm.h"
#include "siapc/dm_pad.h"
#include "siapc/escrita_pad.h"
#include "tests/support/banco_teste.h"
#include "tests/support/log_erros_teste.h"
#include "tests/support/observador_gravador.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

// A SIAPC run against a fresh suite database of 2017 holding one entity (1,
// the prefecture), with an output folder, a folder of last December's files
// and a program folder (KLAV_DIR) of its own. The input is the 2nd bimester
// for entity 1 with EMPENHO ticked; tests change what they need.
class GeracaoTeste : public ::testing::Test {
protected:
    GeracaoTeste();
    // The same on a database built from ddl (the suite with other column
    // types, say) instead of the suite's own scripts.
    explicit GeracaoTeste(const QString& ddl);
    ~GeracaoTeste() override;

    void marcaSo(std::initializer_list<const char*> itens);
    void marcaTodos();
    void bimestre(int n);  // fills the period as the window does

    // The window's button: the preparation and, when it is ready, the run
    // (with the TCERS_PARAM settings read again, as on opening the window).
    TdmPAD::Preparo gera();

    // Every item's writer replaced by one writing its file through the frame
    // with the detail lines corpo gives (one "X" line when empty).
    using CorpoTeste = std::function<void(const ItemSiapc& item, EscritaPAD& escrita, Emissor& emissor)>;
    void escritoresDeTeste(const CorpoTeste& corpo = {});

    QString caminho(const QString& arquivo) const;
    QByteArray bytes(const QString& arquivo) const;
    // The file decoded from Windows-1252 and split at CR LF.
    QStringList linhas(const QString& arquivo) const;
    QStringList arquivosNaSaida() const;
    QString param(const char* coluna);  // a column of the TCERS_PARAM row
    // The run's error log as "TIPO | ID | SEQ | ERRO" rows, each field trimmed.
    QStringList erros() const;

    BancoTeste db;
    QTemporaryDir programa, saida, anterior;
    Tdm dm;
    TdmPAD pad{dm, programa.path() + QLatin1Char('/')};
    ObservadorGravador obs;
    EntradaGeracao entrada;
};

// Text blank-filled (or cut) to n, for expected lines.
QString Brancos(const QString& texto, int n);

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
