// BREC_ANT.TXT and REC_ANT.txt: last year's revenue balance and revenue by
// month, copied from the BAL_REC and RECEITA files sent for last December,
// kept by the user in the folder of auxiliary files. Last year's database is
// not read. Each detail line the reader vouches for (exactly of the old
// layout's width) is cut down to the fields the court asks for again, under
// this run's header; the trailer counts the lines written.
//
// The amounts are copied as text, never parsed, so each is first checked to
// be an amount as this program writes it (13 digits, or "-" and 12): a line
// with anything else is logged with its line number and left out, so that a
// damaged December file never puts a wrong figure in this year's file.

#include "format/funcoes.h"
#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

#include <vector>

namespace {

constexpr int kLarguraBalRec = 243;
constexpr int kLarguraReceita = 259;
constexpr int kLarguraValor = 13;

// Characters inicio (1-based) to inicio + n - 1 of a line.
QString Trecho(const QString& linha, int inicio, int n = kLarguraValor)
{
    return linha.mid(inicio - 1, n);
}

// An amount of BAL_REC or RECEITA: 13 digits (two of them decimals), or "-"
// and 12 digits for a negative one.
bool ValorValido(const QString& v)
{
    if (v.size() != kLarguraValor)
        return false;
    for (qsizetype i = v.startsWith(QLatin1Char('-')) ? 1 : 0; i < v.size(); ++i)
        if (v[i] < QLatin1Char('0') || v[i] > QLatin1Char('9'))
            return false;
    return true;
}

// Positions of the amounts a line copies.
const std::vector<int> kValoresBalRec = {25, 38};  // initial budget, realized
const std::vector<int> kValoresReceita = {25, 38, 51, 64, 77, 90, 103, 116, 129, 142, 155, 168};  // months

// Logs the first copied amount of the line that is not an amount (the log
// keeps one row per line); true when all are amounts.
bool ValoresValidos(const QString& linha, qint64 numero, const std::vector<int>& posicoes,
                    const ArquivoAnterior::RecebeProblema& problema)
{
    for (const int inicio : posicoes) {
        const QString v = Trecho(linha, inicio);
        if (ValorValido(v))
            continue;
        problema({"ANT_17", numero,
                  QStringLiteral("O valor (posições %1 a %2) não tem 13 dígitos nem \"-\" e 12 dígitos: "
                                 "\"%3\"; a linha não foi copiada.")
                      .arg(inicio)
                      .arg(inicio + kLarguraValor - 1)
                      .arg(v)});
        return false;
    }
    return true;
}

// One BREC_ANT line (230 characters) from a BAL_REC line (243).
// The updated budgeted revenue (231 to 243) is not carried over.
QString LinhaBrecAnt(const QString& l)
{
    return CampoNumerico(Trecho(l, 1, 20), 20) +       // revenue code
           CampoNumerico(Trecho(l, 21, 4), 4) +        // budget unit
           Trecho(l, 25) +                             // initial budgeted revenue
           Trecho(l, 38) +                             // realized revenue
           CampoNumerico(Trecho(l, 51, 4), 4) +        // resource
           CompletaDireita(170, Trecho(l, 55, 170)) +  // name
           Trecho(l, 225, 1) +                         // type
           Trecho(l, 226, 2) +                         // level
           Trecho(l, 228, 3);                          // deduction reference code
}

// One REC_ANT line (187 characters) from a RECEITA line (259). The six
// bimester forecasts (181 to 252) are not carried over.
QString LinhaRecAnt(const QString& l)
{
    QString t = CampoNumerico(Trecho(l, 1, 20), 20) +  // revenue code
                CampoNumerico(Trecho(l, 21, 4), 4);    // budget unit
    for (const int inicio : kValoresReceita)           // realized, January to December
        t += Trecho(l, inicio);
    return t + Trecho(l, 253, 3) +               // deduction reference code
           CampoNumerico(Trecho(l, 256, 4), 4);  // resource
}

void CopiaAnterior(const ContextoSiapc& c, EscritaPAD& e, const QString& nome, int largura,
                   const std::vector<int>& valores, QString (*converte)(const QString&))
{
    const ArquivoAnterior anterior = ExigeArquivoAnterior(c, e, nome);
    e.escreveCom([&](Emissor& emissor) {
        ImportaArquivoAnteriorVerificando(
            c, e, anterior, largura,
            [&](const QString& l, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                if (ValoresValidos(l, numero, valores, problema))
                    emissor.escreve(converte(l));
            });
    });
}

}  // namespace

void BREC_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    CopiaAnterior(c, e, QStringLiteral("BAL_REC.TXT"), kLarguraBalRec, kValoresBalRec, LinhaBrecAnt);
}

void REC_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    CopiaAnterior(c, e, QStringLiteral("RECEITA.TXT"), kLarguraReceita, kValoresReceita, LinhaRecAnt);
}
