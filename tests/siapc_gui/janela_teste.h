#pragma once

#include "db/tdm.h"
#include "siapc/dm_pad.h"
#include "siapc/janela/gera_arquivo_txt.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The SIAPC window over a fresh suite database of 2016 (entity 1 the
// prefecture, 2 a chamber without kind, group 10 of both) and a program
// folder of its own (KLAV_DIR) whose KLAV.INI puts the year's data folder,
// where TCERSPARAM.INI lives, inside it. Modal dialogs never block: each one
// is recorded by class name and answered by `responde` (cancel by default).
class JanelaSiapcTeste : public ::testing::Test {
protected:
    JanelaSiapcTeste();
    ~JanelaSiapcTeste() override;

    // A new window, shown and active; the previous one is closed first.
    TfrmGeraArquivoTXT& abre();
    // Closes the window as the user does (its settings are saved) and destroys it.
    void fecha();
    // A window made the way abre() makes it, not shown, for the main window's factory.
    TfrmGeraArquivoTXT* nova();

    template <class T>
    T* controle(const char* nome) const
    {
        T* c = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Moves the focus from campo to the bimester box and lets the window
    // handle what leaving campo started.
    void saiDe(QWidget* campo);
    QString dataDe(const char* campo) const;
    QString pastaDados() const;  // ends with "/"
    // Adds key=valor to section TCERS of KLAV.INI.
    void configuraKlav(const QString& chave, const QString& valor);

    std::function<int(QDialog&)> responde;
    QStringList dialogos;

    BancoTeste db = BancoTeste::suite(QStringLiteral("KLAV2016.FDB"));
    QTemporaryDir programa;
    Tdm dm;
    TdmPAD pad{dm, programa.path() + QLatin1Char('/')};
    MensageiroGravador gravador;
    std::unique_ptr<TfrmGeraArquivoTXT> janela;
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
