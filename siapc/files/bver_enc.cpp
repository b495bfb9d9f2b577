// BVER_ENC.txt: the year's trial balance with the closing entries, from the
// opening balance of November to the closing month 14 that the monthly
// balances keep after December; the statements and line of BAL_VER.txt.

#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/bal_ver.h"
#include "siapc/itens_siapc.h"

void BVER_ENC(const ContextoSiapc& c, EscritaPAD& e)
{
    MesesBalancete m;
    m.abertura = 11;
    m.movimentoDe = 11;
    m.movimentoAte = 14;
    m.fechamento = 14;
    m.encerramento = true;
    EscreveBalancete(c, e, m);
}
