#pragma once

#include <QString>
#include <exception>

class Mensageiro;
class Tdm;

// The program's answer to an exception no window handled: the messages of
// AppException, through mensageiro; a connection reset when the error says
// the link was lost (only when dm is given); the end of the program when the
// error asks for it. Never throws: the program goes on after it.
void ApresentaErro(std::exception_ptr erro, Mensageiro& mensageiro, Tdm* dm = nullptr);

// Shows the messages for the text of a database error met while saving rows
// (TraducaoErroBanco) and ends the program after a deadlock. Always true: a
// message was shown.
bool TraduzErroBanco(const QString& texto, Mensageiro& mensageiro);
