/*
 * Builds consistent books for the tests. conta adds chart accounts and remembers their types.
 * lanca posts each entry as a debit line and a credit line in CONDIA_TCE and adds the amounts to
 * per-month tallies kept in memory. gravaSaldos turns those tallies into opening and closing
 * balances, sums them into synthetic accounts and writes them to CONPLA_TCE_MES, so it belongs
 * after the last lanca. Amounts stay in hundredths throughout and become text only through Reais.
 */
#include "tests/siapc/livros_teste.h"

#include <cstdlib>

namespace {

// Financial (F) and permanent (P) indicator of the balance-sheet accounts.
QString Indicador(const QString& balco)
{
    // Accounts starting 11 or 21 are financial and 12, 22 or 23 permanent; any other account gives
    // empty text, which Opcional turns into null.
    const QString g = balco.left(2);
    if (g == "11" || g == "21")
        return "F";
    if (g == "12" || g == "22" || g == "23")
        return "P";
    return {};
}

QVariant Opcional(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

}  // namespace

QString Reais(qint64 centavos)
{
    const qint64 a = std::llabs(centavos);
    // 1234 gives "12.34" and −5 gives "-0.05"; taking the absolute value keeps the sign out of the
    // digits.
    return QString("%1%2.%3").arg(centavos < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
}

LivrosTeste::LivrosTeste()
{
    db.executa("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101' WHERE EMPRESA = 1");
    db.executa("UPDATE TABEMPRESA SET TIPO_TCE4 = '0202' WHERE EMPRESA = 2");
}

void LivrosTeste::conta(const QString& balco, const QString& titulo, const char* tipo)
{
    // An odd first digit makes the account debit-natured and an even one credit-natured: 1...
    // gives "D", 2... gives "C".
    db.linha("CONPLA_TCE", {{"BALCO", balco},
                            {"TITCO", titulo},
                            {"TIPO", tipo},
                            {"GRUPO", balco.left(1)},
                            {"D_C", balco.left(1).toInt() % 2 ? "D" : "C"}});
    tipos_[balco] = QString::fromLatin1(tipo);
}

void LivrosTeste::lanca(int ug, QDate data, int ie, const QString& debito, const QString& credito,
                        qint64 centavos, const QString& fonte, int mes)
{
    for (const bool d : {true, false}) {
        const QString balco = d ? debito : credito;
        db.linha("CONDIA_TCE", {{"UG", ug},
                                {"BALCO", balco},
                                {"DATAE", data},
                                {"IE", ie},
                                {"DEBIT", Reais(d ? centavos : 0)},
                                {"CREDI", Reais(d ? 0 : centavos)},
                                {"FONCODIGO", Opcional(fonte)},
                                {"ISF", Opcional(Indicador(balco))}});
        // Opening entries (ie 1) go to index 0, and other entries to mes if given or else to their
        // month: a closing entry dated 31 December with mes 13 goes to index 13.
        Saldo& s = saldos_[{ug, balco, Indicador(balco)}][ie == 1 ? 0 : size_t(mes ? mes : data.month())];
        (d ? s.debito : s.credito) += centavos;
    }
}

void LivrosTeste::gravaSaldos()
{
    // Each account's balances, then added into every synthetic account whose
    // significant digits begin its code.
    std::map<Chave, std::array<Saldo, 15>> total;
    // Each entry's months are copied, so filling in opening balances leaves saldos_ unchanged.
    for (auto [chave, meses] : saldos_) {
        // January opens with the net of the opening entries; each later month, up to 14, opens
        // with the previous opening plus that month's debits minus its credits.
        meses[1].inicial = meses[0].debito - meses[0].credito;
        for (size_t m = 2; m <= 14; ++m)
            meses[m].inicial = meses[m - 1].inicial + meses[m - 1].debito - meses[m - 1].credito;
        const auto& [ug, balco, isf] = chave;
        for (const auto& [outra, tipo] : tipos_) {
            // Trailing zeros are dropped so only significant digits remain: synthetic 11100000
            // becomes 111 and takes every other account beginning 111.
            QString prefixo = outra;
            while (prefixo.endsWith('0'))
                prefixo.chop(1);
            if (outra != balco && tipo == "S" && balco.startsWith(prefixo))
                for (size_t m = 1; m <= 14; ++m) {
                    Saldo& p = total[{ug, outra, isf}][m];
                    p.inicial += meses[m].inicial;
                    p.debito += meses[m].debito;
                    p.credito += meses[m].credito;
                }
        }
        total[chave] = meses;
    }
    for (const auto& [chave, meses] : total) {
        const auto& [ug, balco, isf] = chave;
        for (size_t m = 1; m <= 14; ++m) {
            const Saldo& s = meses[m];
            // Fourteen rows are written per key, with 13 and 14 as the closing periods; the final
            // balance is computed as opening plus debits minus credits.
            db.linha("CONPLA_TCE_MES", {{"UG", ug},
                                        {"BALCO", balco},
                                        {"MES", int(m)},
                                        {"ISF", Opcional(isf)},
                                        {"SALDO_INICIAL", Reais(s.inicial)},
                                        {"DEBIT", Reais(s.debito)},
                                        {"CREDI", Reais(s.credito)},
                                        {"SALDO_FINAL", Reais(s.inicial + s.debito - s.credito)}});
        }
    }
}
