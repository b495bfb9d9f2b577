#pragma once

#include "app/configuracao.h"
#include "db/conexao.h"

#include <QString>
#include <optional>
#include <stdexcept>

class Conexao;
class Mensageiro;
class Tdm;

// The oldest database script this program can read.
inline constexpr int kScriptMinimo = 10974;

// Raised when the start-up asked the program to end after telling the user
// why; whoever catches it ends quietly.
class PedidoTermino : public std::runtime_error {
public:
    PedidoTermino() : std::runtime_error("termination requested") {}
};

// The connection settings for a database file: KLAV.INI's user, password,
// character set and client library.
ConfigConexao ConfigDoBanco(const QString& banco);

// Why a connection could not be opened: the database path handed to the
// engine and the engine's own reason, one line each.
struct FalhaConexao {
    QString banco;
    QString motivo;
};

// Opens and closes a throw-away connection to the database arquivo of the
// folder kind tipo ("D" looks in the "B" folder, "DA" in "BA"); nullopt when
// that works, else what went wrong.
std::optional<FalhaConexao> ProvaConexao(const QString& arquivo, const QString& tipo);

// True when ProvaConexao finds nothing wrong.
bool TestaConexao(const QString& arquivo, const QString& tipo);

// True when the open database's script number is at least kScriptMinimo;
// otherwise, when mostra is set, tells the user and answers false.
bool VerificaVersaoBanco(Tdm& dm, Mensageiro& mensageiro, bool mostra);

// Set-up run before each attach of the current and of the previous year's
// connection. The current year's refuses with PedidoTermino when its database
// cannot be found; the previous year's only warns.
void ConexaoBeforeConnect(Conexao& conexao, Mensageiro& mensageiro);
void ConexaoAntBeforeConnect(Conexao& conexao, Mensageiro& mensageiro);

// Start-up up to the main window: hooks the set-up into both connections,
// creates the data module's state and checks the schema. False when the
// program must end (the user has been told why).
bool IniciaModulos(Tdm& dm, Mensageiro& mensageiro);
