#pragma once

#include "app/erros/mensagem_erro.h"

#include <exception>

class ErroBanco;

// The messages for an exception that escaped an event handler, chosen by its
// kind and text; shows nothing itself (ApresentaErro does):
//  - ErroBanco (Firebird client): MensagemErroIB;
//  - ErroConjunto (data layer): field, dataset and key rules, first match;
//  - ErroConversao: invalid date or number;
//  - OperacaoCancelada: nothing; PedidoTermino: nothing, and the program ends;
//  - anything else: unknown table or column, or its own text.
ApresentacaoErro AppException(std::exception_ptr erro, const ContatosErro& contatos);

// The message for a Firebird error by its numeric code; none for a code the
// table does not list.
QList<MensagemErro> MensagemErroIB(const ErroBanco& erro, const ContatosErro& contatos);
