// BVER_ANT's copy of last December's BAL_VER on any bytes (the input is the
// file). Besides not crashing: a line is copied exactly when its six amounts
// (positions 25 to 102) are digits and its account (1 to 20) and unit (21 to
// 24) hold at least one digit and otherwise only separators; the copy is
// exactly 260 characters, the codes their digits zero-filled on the left and
// every other field where the layout puts it. Any other line is reported once
// (ANT_16) and not copied.

#include "comum.h"
#include "siapc/files/anteriores.h"

namespace {

bool Digito(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// A code as it is copied: none when it cannot be read as one.
std::optional<QString> Codigo(const QString& campo)
{
    QString digitos;
    for (QChar ch : campo) {
        if (Digito(ch))
            digitos += ch;
        else if (!SeparadorDeCodigo(ch) || ch.isLetterOrNumber() || ch.unicode() < 0x20)
            return std::nullopt;
    }
    if (digitos.isEmpty())
        return std::nullopt;
    return digitos.right(campo.size()).rightJustified(campo.size(), QLatin1Char('0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    LeBytes(
        Bytes(dados, tamanho), kLeiauteBalVerAnterior, QStringLiteral("2017"),
        [](const QString& fonte, qint64 numero) {
            EXIGE(fonte.size() == kLeiauteBalVerAnterior.largura);
            bool digitos = true;
            for (qsizetype i = 24; i < 102; ++i)
                digitos = digitos && Digito(fonte[i]);
            const std::optional<QString> conta = Codigo(fonte.left(20));
            const std::optional<QString> unidade = Codigo(fonte.mid(20, 4));
            const bool copiar = digitos && conta && unidade;
            int relatados = 0;
            const std::optional<QString> copia =
                LinhaBverAnt(fonte, numero, [&](const ArquivoAnterior::Problema& p) {
                    EXIGE(!std::strcmp(p.codigo, "ANT_16") && p.linha == numero);
                    ++relatados;
                });
            EXIGE(copia.has_value() == copiar);
            EXIGE(relatados == (copiar ? 0 : 1));
            if (!copia)
                return;
            EXIGE(copia->size() == 260);
            EXIGE(copia->left(20) == *conta);
            EXIGE(copia->mid(20, 4) == *unidade);
            EXIGE(copia->mid(24, 78) == fonte.mid(24, 78));      // amounts
            EXIGE(copia->mid(102, 148) == fonte.mid(102, 148));  // title
            EXIGE(copia->mid(250, 6) == fonte.mid(250, 6));      // type, level, entries, group
            EXIGE(copia->mid(256, 3) == fonte.mid(252, 3));      // 253 to 255 again
            EXIGE(copia->mid(259, 1) == fonte.mid(256, 1));      // financial/permanent
        },
        [](const ArquivoAnterior::Problema& p) { EXIGE(CodigoDoLeitor(p.codigo)); });
    return 0;
}
