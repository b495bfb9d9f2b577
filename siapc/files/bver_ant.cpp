// BVER_ANT.txt: last year's trial balance, copied from the BAL_VER file sent
// for last December, kept by the user in the folder of auxiliary files. Only
// the detail lines the reader vouches for (each of BAL_VER's 261 characters)
// whose account, unit and amounts are digits are copied; the rest is logged
// with its line. The copy drops the resource link and repeats three
// characters of the type/level group, as the court's layout of this file asks.

#include "format/funcoes.h"
#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

namespace {

constexpr int kLarguraBalVer = 261;

// One BVER_ANT line (260 characters) from a BAL_VER line of 261.
QString LinhaBverAnt(const QString& fonte)
{
    return CampoNumerico(fonte.mid(0, 20), 20) +  // account
           CampoNumerico(fonte.mid(20, 4), 4) +   // budget unit
           fonte.mid(24, 78) +                    // the six amounts
           fonte.mid(102, 148) +                  // title
           fonte.mid(250, 6) +                    // type, level, blank, takes entries, group
           fonte.mid(252, 3) +                    // characters 253 to 255 again
           fonte.mid(256, 1);                     // financial/permanent indicator
}

}  // namespace

void BVER_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    const ArquivoAnterior anterior = ExigeArquivoAnterior(c, e, QStringLiteral("BAL_VER.TXT"));
    e.escreveCom([&](Emissor& emissor) {
        ImportaArquivoAnteriorVerificando(
            c, e, anterior, kLarguraBalVer,
            [&](const QString& l, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                // The account, the unit and the six amounts are digits in a
                // trial balance line; anything else would be copied as a
                // wrong balance, so the line is left out and logged.
                const QString numeros = l.left(102);
                for (QChar ch : numeros)
                    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
                        problema(
                            {"ANT_16", numero,
                             QStringLiteral("A conta, a unidade ou os saldos (posições 1 a 102) têm "
                                            "caracteres que não são dígitos; a linha não foi copiada.")});
                        return;
                    }
                emissor.escreve(LinhaBverAnt(l));
            });
    });
}
