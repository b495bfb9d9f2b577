#pragma once

#include "db/tdm.h"
#include "licitacon/dm_licitacon.h"
#include "licitacon/janela/gera_arquivo_licitacon.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The LICITACON window over a fresh suite database of 2017 (entity 1 the
// prefecture, 2 the chamber, group 10 of both), a program folder of its own
// (KLAV_DIR) whose KLAV.INI puts the year's data folder, where
// TCERSPARAM.INI lives, inside it, and an output folder. Modal dialogs never
// block: each is recorded by class name and answered by `responde`.
class JanelaLicitaconTeste : public ::testing::Test {
protected:
    JanelaLicitaconTeste();
    ~JanelaLicitaconTeste() override;

    TfrmGeraArquivoTXTLicitaCon& abre();
    void fecha();  // as the user closes it: settings saved
    TfrmGeraArquivoTXTLicitaCon* nova();

    template <class T>
    T* controle(const char* nome) const
    {
        T* c = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    // A procurement of entity 1 (CADLIC and CADLICITACAO, NLICITACAO =
    // NUMLIC) opened in March 2017 and, when encerrada, closed in June.
    void licitacao(int numlic, bool encerrada = true);
    // The window ready to run up to 31/12/2017 for entity 1 into `saida`.
    void prepara();
    void gera();
    QStringList mensagens() const;  // "caption: text"
    QString valor(const QString& sql);
    QStringList linhasDe(const QString& arquivo) const;

    std::function<int(QDialog&)> responde;
    QStringList dialogos;

    BancoTeste db = BancoTeste::suite(QStringLiteral("KLAV2017.FDB"));
    QTemporaryDir programa, saida;
    Tdm dm;
    TdmLicitacon lc{dm, programa.path() + QLatin1Char('/')};
    MensageiroGravador gravador;
    std::unique_ptr<TfrmGeraArquivoTXTLicitaCon> janela;
    int proximoEvento_ = 1;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}
