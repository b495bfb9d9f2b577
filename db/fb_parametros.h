#pragma once

// Builds the input message of a statement from a list of values.

#include <firebird/Interface.h>

#include <QVariantList>
#include <vector>

class Conexao;

namespace fbi {

struct MensagemEntrada {
    Firebird::IMessageMetadata* metadados = nullptr;  // owned; null when no parameters
    std::vector<unsigned char> buffer;
    MensagemEntrada() = default;
    MensagemEntrada(const MensagemEntrada&) = delete;
    MensagemEntrada& operator=(const MensagemEntrada&) = delete;
    ~MensagemEntrada();
    unsigned char* dados() { return buffer.empty() ? nullptr : buffer.data(); }
};

// Fills m for the statement's parameters. Text travels as VARCHAR in the set
// the engine describes for the parameter (the attachment's, or NONE for a
// column of raw bytes, which get the suite's set), integers as BIGINT,
// Decimal as scaled BIGINT, dates and times in their own types; the server
// converts to the column's type. A blob parameter receives text or bytes as a
// new blob.
void preparaEntrada(Conexao& conexao, Firebird::ITransaction* transacao, Firebird::IStatement* comando,
                    const QVariantList& valores, MensagemEntrada& m);

}  // namespace fbi
