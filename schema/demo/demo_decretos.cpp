#include "schema/demo/demo_decretos.h"

#include "schema/demo/demo_contas.h"
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kCamara = 2;

struct DecretoComFalha {
    const char* numero;  // blank for the decree registered without one
    bool temData;
    const char* lei;  // null for the decree without its law
    bool temDataLei;
    int ficha;  // 0 or 1: the chamber's first or second ficha
    int ie;
    const char* tipoAnula;
    qint64 valor;
};

// One decree per check, dated in January so that every bimester lists them.
// The negative credit of the last one undoes the first one's, on the same
// ficha, so the allocations still cover what was committed.
const DecretoComFalha kDecretos[] = {
    {"CM-01", true, "CM-01", true, 0, 1, "4", 100000},       // annulment type with no origin of the resource
    {"CM-02", true, nullptr, false, 1, 1, "1", 50000},       // no law, nor its date
    {"CM-03", true, "CM-03", false, 1, 1, "1", 40000},       // law without its date
    {" ", true, "CM-04", true, 1, 1, "1", 30000},            // no decree number
    {"CM-05", false, "CM-05", true, 1, 1, "1", 20000},       // decree without its date
    {"CM-06", true, "CM-06", true, 0, 2, nullptr, -100000},  // negative special credit
};

}  // namespace

void GravaDecretosComFalhas(Municipio& m, Gravador& g)
{
    if (m.ex.mesInicial != 1)
        return;
    std::vector<Ficha*> fichas;
    for (Ficha& f : m.fichas)
        if (f.empresa == kCamara && !f.extra() && f.credito == QLatin1String("OR") && fichas.size() < 2)
            fichas.push_back(&f);
    if (fichas.size() < 2)
        return;

    const QDate data(m.ex.ano, 1, 20);
    int documento = 9000;  // apart from the numbers of the ordinary decrees
    for (const DecretoComFalha& d : kDecretos) {
        const QString numero = d.numero == QLatin1String(" ")
                                   ? QStringLiteral(" ")
                                   : QStringLiteral("%1/%2").arg(QLatin1String(d.numero)).arg(m.ex.ano);
        g.linha(
            "CADDECRETO", {"DECRETO", "DTLAN", "LEI", "DTLEI"},
            {numero, d.temData ? QVariant(data) : Nulo(),
             d.lei ? QVariant(QStringLiteral("%1/%2").arg(QLatin1String(d.lei)).arg(m.ex.ano - 1)) : Nulo(),
             d.temDataLei ? QVariant(QDate(m.ex.ano - 1, 12, 10)) : Nulo()});
        Ficha& f = *fichas[size_t(d.ficha)];
        f.alteracoes += d.valor;
        g.linha("DESALD", {"FICHA", "DECRETO", "DTLAN", "IE", "TIPOANULA", "VALOR"},
                {f.numero, numero, data, d.ie,
                 d.tipoAnula ? QVariant(QString::fromLatin1(d.tipoAnula)) : Nulo(), Centavos(d.valor)});
        Lancamento l;
        l.data = data;
        l.ug = qint16(f.empresa);
        l.numero = ++documento;
        l.ref = f.numero;
        l.valor = std::abs(d.valor);
        l.fato = d.valor > 0 ? Fato::CreditoAdicional : Fato::AnulacaoDotacao;
        l.debito = d.valor > 0 ? conta::CreditoAdicional : conta::CreditoDisponivel;
        l.credito = d.valor > 0 ? conta::CreditoDisponivel : conta::AnulacaoDotacao;
        m.lanca(l);
    }
}
