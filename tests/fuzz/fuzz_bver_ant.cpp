// BVER_ANT's copy of last December's BAL_VER on any bytes (the input is the
// file). Besides not crashing: a line whose positions 1 to 102 are all
// digits is copied into exactly 260 characters, each field where the layout
// puts it; any other line is reported once (ANT_16) and not copied.

#include "comum.h"
#include "siapc/files/anteriores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    LeBytes(
        Bytes(dados, tamanho), kLarguraBalVerAnterior, QStringLiteral("2017"),
        [](const QString& fonte, qint64 numero) {
            EXIGE(fonte.size() == kLarguraBalVerAnterior);
            bool digitos = true;
            for (qsizetype i = 0; i < 102; ++i)
                digitos = digitos && fonte[i] >= QLatin1Char('0') && fonte[i] <= QLatin1Char('9');
            int relatados = 0;
            const std::optional<QString> copia =
                LinhaBverAnt(fonte, numero, [&](const ArquivoAnterior::Problema& p) {
                    EXIGE(!std::strcmp(p.codigo, "ANT_16") && p.linha == numero);
                    ++relatados;
                });
            EXIGE(copia.has_value() == digitos);
            EXIGE(relatados == (digitos ? 0 : 1));
            if (!copia)
                return;
            EXIGE(copia->size() == 260);
            EXIGE(copia->left(102) == fonte.left(102));          // account, unit, amounts
            EXIGE(copia->mid(102, 148) == fonte.mid(102, 148));  // title
            EXIGE(copia->mid(250, 6) == fonte.mid(250, 6));      // type, level, entries, group
            EXIGE(copia->mid(256, 3) == fonte.mid(252, 3));      // 253 to 255 again
            EXIGE(copia->mid(259, 1) == fonte.mid(256, 1));      // financial/permanent
        },
        [](const ArquivoAnterior::Problema& p) { EXIGE(CodigoDoLeitor(p.codigo)); });
    return 0;
}
