// BVER_ANT.txt: last year's trial balance, copied from the BAL_VER file sent
// for last December, kept by the user in the folder of auxiliary files. The
// detail lines the reader vouches for (BAL_VER's 261 characters, or fewer
// when an editor stripped the blanks after the "takes entries" flag) are
// copied when their amounts are digits and their account and unit read as
// codes (digits, maybe typed with dots and blanks, written back as digits);
// the rest is logged with its line. The copy drops the resource link and
// repeats three characters of the type/level group, as the court's layout of
// this file asks.

#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/anteriores.h"
#include "siapc/itens_siapc.h"

void BVER_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    const ArquivoAnterior anterior = ExigeArquivoAnterior(c, e, QStringLiteral("BAL_VER.TXT"));
    e.escreveCom([&](Emissor& emissor) {
        ImportaArquivoAnteriorVerificando(
            c, e, anterior, kLeiauteBalVerAnterior,
            [&](const QString& l, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                if (const std::optional<QString> copia = LinhaBverAnt(l, numero, problema))
                    emissor.escreve(*copia);
            });
    });
}
