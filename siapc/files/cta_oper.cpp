// CTA_OPER.txt: the operations file carries its frame only, header and a
// trailer with the count zero, reported as a file with no data.

#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

void CTA_OPER(const ContextoSiapc&, EscritaPAD& e)
{
    e.escreveCom([](Emissor&) {});
}
