#pragma once

#include "app/erros/mensagem_erro.h"

// The messages for the text of a database error met while saving rows; every
// rule that matches adds its message, and when none did, a generic one is
// shown, so the answer always has at least one. Two rules read the year's
// database through a connection of their own (with the KLAV.INI settings); a
// failure there only means that rule shows nothing. A deadlock asks the
// program to end (terminar).
ApresentacaoErro TraducaoErroBanco(const QString& texto);
