#pragma once

#include "base/mensageiro.h"

#include <QList>
#include <QString>

// The line break of a message box's text, as the messages have always had it.
inline const QString kQuebraMensagem = QStringLiteral("\r");

// One message box of the error presentation.
struct MensagemErro {
    Mensageiro::Icone icone = Mensageiro::Icone::Informacao;
    QString titulo;
    QString texto;

    friend bool operator==(const MensagemErro&, const MensagemErro&) = default;
};

// What presenting one error amounts to: the boxes, in the order they are
// shown, and what the program does after them.
struct ApresentacaoErro {
    QList<MensagemErro> mensagens;
    bool reconectar = false;  // reset the data module's Conexao (tag 1, close, open)
    bool terminar = false;    // end the program once the boxes have been shown
};

// Where the structure messages send the user for help, and whom to call about
// a corrupt database: keys EnderecoDownloads and ContatoSuporte of section
// KLAV of KLAV.INI, so each installation names its own.
struct ContatosErro {
    QString enderecoDownloads;
    QString contatoSuporte;

    static ContatosErro DoKlavIni();
};

// Upper case of the ASCII letters only. The messages' rules compare with
// texts upper-cased this way, accented letters left as they were (the
// blocked-database rule looks for "OPERAçãO NãO PERMITIDA").
QString MaiusculasAscii(const QString& texto);
