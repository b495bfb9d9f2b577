// BREC_ANT's and REC_ANT's copies of last December's BAL_REC and RECEITA on
// any bytes (the first byte picks the file, the rest is the file). Besides
// not crashing: a line is copied exactly when every amount it carries over is
// 13 digits or "-" and 12, into a line of the new layout's width with each
// field where the layout puts it; any other line is reported once (ANT_17).

#include "comum.h"
#include "siapc/files/anteriores.h"

namespace {

bool Valor(const QString& v)
{
    if (v.size() != 13)
        return false;
    for (qsizetype i = v.startsWith(QLatin1Char('-')) ? 1 : 0; i < v.size(); ++i)
        if (v[i] < QLatin1Char('0') || v[i] > QLatin1Char('9'))
            return false;
    return true;
}

// Digits only, as the numeric fields are written.
bool SoDigitos(const QString& t)
{
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const bool receita = dados[0] & 1;
    const LeiauteAnterior leiaute = receita ? kLeiauteReceitaAnterior : kLeiauteBalRecAnterior;
    const int largura = leiaute.largura;
    LeBytes(
        Bytes(dados + 1, tamanho - 1), leiaute, QStringLiteral("2017"),
        [&](const QString& fonte, qint64 numero) {
            EXIGE(fonte.size() == largura);
            QList<int> valores = {25, 38};
            if (receita)
                valores = {25, 38, 51, 64, 77, 90, 103, 116, 129, 142, 155, 168};
            bool todos = true;
            for (int inicio : valores)
                todos = todos && Valor(fonte.mid(inicio - 1, 13));
            int relatados = 0;
            const auto relata = [&](const ArquivoAnterior::Problema& p) {
                EXIGE(!std::strcmp(p.codigo, "ANT_17") && p.linha == numero);
                ++relatados;
            };
            const std::optional<QString> copia =
                receita ? LinhaRecAnt(fonte, numero, relata) : LinhaBrecAnt(fonte, numero, relata);
            EXIGE(copia.has_value() == todos);
            EXIGE(relatados == (todos ? 0 : 1));
            if (!copia)
                return;
            EXIGE(SoDigitos(copia->left(24)));  // code and unit
            if (receita) {
                EXIGE(copia->size() == 187);
                EXIGE(copia->mid(24, 156) == fonte.mid(24, 156));  // January to December
                EXIGE(copia->mid(180, 3) == fonte.mid(252, 3));    // deduction reference
                EXIGE(SoDigitos(copia->mid(183, 4)));              // resource
            } else {
                EXIGE(copia->size() == 230);
                EXIGE(copia->mid(24, 26) == fonte.mid(24, 26));    // budget, realized
                EXIGE(SoDigitos(copia->mid(50, 4)));               // resource
                EXIGE(copia->mid(54, 176) == fonte.mid(54, 176));  // name, type, level, reference
            }
        },
        [](const ArquivoAnterior::Problema& p) { EXIGE(CodigoDoLeitor(p.codigo)); });
    return 0;
}
