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
// damaged December file never puts a wrong figure in this year's file. The
// line layouts are in siapc/files/anteriores.cpp, apart from the database.

#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/anteriores.h"
#include "siapc/itens_siapc.h"

#include <optional>

namespace {

using ConverteLinha = std::optional<QString> (*)(const QString&, qint64,
                                                 const ArquivoAnterior::RecebeProblema&);

void CopiaAnterior(const ContextoSiapc& c, EscritaPAD& e, const QString& nome, const LeiauteAnterior& leiaute,
                   ConverteLinha converte)
{
    const ArquivoAnterior anterior = ExigeArquivoAnterior(c, e, nome);
    e.escreveCom([&](Emissor& emissor) {
        ImportaArquivoAnteriorVerificando(
            c, e, anterior, leiaute,
            [&](const QString& l, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                if (const std::optional<QString> copia = converte(l, numero, problema))
                    emissor.escreve(*copia);
            });
    });
}

}  // namespace

void BREC_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    CopiaAnterior(c, e, QStringLiteral("BAL_REC.TXT"), kLeiauteBalRecAnterior, LinhaBrecAnt);
}

void REC_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    CopiaAnterior(c, e, QStringLiteral("RECEITA.TXT"), kLeiauteReceitaAnterior, LinhaRecAnt);
}
