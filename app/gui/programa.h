#pragma once

#include <functional>

class AplicacaoRor;
class Mensageiro;
class TFrmPrincipalRS;
class Tdm;

// Hands the main window the windows of the modules it does not know itself
// (the SIAPC window ...), once the data module is ready.
using InstalaJanelas = std::function<void(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro)>;

// The windowed program: start-up in its fixed order, then the main window
// and the message loop. Answers the exit status.
int ExecutaPrograma(AplicacaoRor& app, const InstalaJanelas& instala = {});
