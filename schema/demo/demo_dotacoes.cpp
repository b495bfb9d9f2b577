#include "schema/demo/demo_orcamento.h"

#include "schema/demo/demo_contas.h"
#include "schema/demo/demo_decretos.h"
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

#include <map>

namespace {

qint64 milhar(qint64 centavos)  // rounded up to R$ 1.000,00
{
    return (centavos + 99999) / 100000 * 100000;
}

struct Decreto {
    QString numero;
    QDate data;
    QString lei;  // empty for the deliberate faulty decree
    QDate dataLei;
};

struct Alteracao {
    int decreto;
    int ficha;
    int ie;                 // 1 supplementary, 2 special, 3 extraordinary, 4 other, 9 reallocation
    const char* tipoAnula;  // how a supplementary credit is funded
    qint64 valor;
};

class Alteracoes {
public:
    Alteracoes(Municipio& m, Aleatorio& a) : m_(m), a_(a) {}

    int decreto(bool semLei = false)
    {
        const QDate data = a_.dia(m_.ex.inicioMovimento().addDays(20), m_.ex.fim().addDays(-25));
        const QString lei =
            semLei ? QString()
                   : QStringLiteral("%1/%2").arg(3900 + int(decretos.size()) % 7).arg(m_.ex.ano - 1);
        decretos.push_back(
            {QStringLiteral("%1/%2").arg(decretos.size() + 101, 3, 10, QLatin1Char('0')).arg(m_.ex.ano), data,
             lei, semLei ? QDate() : QDate(m_.ex.ano - 1, 12, 10)});
        return int(decretos.size()) - 1;
    }
    void altera(int dec, Ficha& f, int ie, const char* tipoAnula, qint64 valor)
    {
        f.alteracoes += valor;
        lista.push_back({dec, f.numero, ie, tipoAnula, valor});
    }
    // A ficha of the entity whose allocation is larger than it needs by at least valor.
    Ficha* doadora(int empresa, qint64 valor)
    {
        for (int tentativa = 0; tentativa < 40; ++tentativa) {
            Ficha& f = m_.fichas[size_t(a_.entre(0, int(m_.fichas.size()) - 1))];
            if (f.empresa == empresa && !f.extra() && f.credito == QLatin1String("OR") &&
                f.dotacao + f.alteracoes - f.empenhado >= valor)
                return &f;
        }
        return nullptr;
    }

    std::vector<Decreto> decretos;
    std::vector<Alteracao> lista;

private:
    Municipio& m_;
    Aleatorio& a_;
};

void planejaAlteracoes(Municipio& m, Aleatorio& a, Alteracoes& alt)
{
    // Special and extraordinary credits open the fichas that had no initial allocation.
    for (Ficha& f : m.fichas) {
        if (f.extra() || f.credito == QLatin1String("OR"))
            continue;
        const qint64 valor = milhar(std::max<qint64>(f.empenhado * 110 / 100, 1000000));
        const int dec = alt.decreto();
        if (f.credito == QLatin1String("ES")) {
            alt.altera(dec, f, 2, nullptr, valor);
            if (Ficha* d = alt.doadora(f.empresa, valor))
                alt.altera(dec, *d, 1, "2", -valor);
        } else {
            alt.altera(dec, f, 3, nullptr, valor);
        }
    }
    // Supplementary credits: the fichas that needed more than they were given,
    // funded by annulling other fichas or by the excess of revenue.
    std::vector<Ficha*> candidatas;
    for (Ficha& f : m.fichas)
        if (!f.extra() && f.credito == QLatin1String("OR") && f.empenhado > 0 && f.empresa != 3)
            candidatas.push_back(&f);
    const qint64 suplementos = std::min<qint64>(qint64(candidatas.size()), 3 + m.ex.registros(3));
    for (qint64 i = 0; i < suplementos; ++i) {
        Ficha& f = *candidatas[size_t(a.entre(0, int(candidatas.size()) - 1))];
        const qint64 valor = milhar(f.empenhado * a.entre(15, 35) / 100);
        if (f.dotacao - valor < 100000)
            continue;
        f.dotacao -= valor;  // the initial allocation fell short
        const int dec = alt.decreto();
        const bool porAnulacao = i % 2 == 0;
        alt.altera(dec, f, 1, porAnulacao ? (i % 4 == 0 ? "2" : "3") : (i % 3 == 0 ? "1" : nullptr), valor);
        if (porAnulacao) {
            if (Ficha* d = alt.doadora(f.empresa, valor); d && d != &f)
                alt.altera(dec, *d, 1, "2", -valor);
        }
    }
    if (!candidatas.empty()) {
        // Another kind of additional credit, and reallocations between fichas.
        Ficha& f = *candidatas.front();
        alt.altera(alt.decreto(), f, 4, nullptr, milhar(f.empenhado / 10));
        for (int i = 0; i < 2; ++i) {
            Ficha& destino = *candidatas[size_t(a.entre(0, int(candidatas.size()) - 1))];
            const qint64 valor = milhar(destino.empenhado / 20);
            if (Ficha* origem = alt.doadora(destino.empresa, valor); origem && origem != &destino) {
                const int dec = alt.decreto();
                alt.altera(dec, destino, 9, nullptr, valor);
                alt.altera(dec, *origem, 9, nullptr, -valor);
            }
        }
    }
    // The pension fund's decree was registered without its law.
    for (Ficha& f : m.fichas)
        if (f.empresa == 3 && !f.extra() && f.empenhado > 0) {
            alt.altera(alt.decreto(true), f, 1, "1", milhar(f.empenhado / 20));
            break;
        }
}

}  // namespace

void GravaDotacoes(Municipio& m, Gravador& g)
{
    Aleatorio a = m.raiz.ramo("dotacoes").ramo(QByteArray::number(m.ex.ano).toStdString());
    for (Ficha& f : m.fichas) {
        if (f.extra() || f.credito != QLatin1String("OR"))
            f.dotacao = 0;
        else
            f.dotacao = f.empenhado > 0 ? milhar(f.empenhado * a.entre(102, 130) / 100)
                                        : milhar(a.entre(500000, 5000000));
    }
    Alteracoes alt(m, a);
    planejaAlteracoes(m, a, alt);
    GravaDecretosComFalhas(m, g);

    for (const Decreto& d : alt.decretos)
        g.linha("CADDECRETO", {"DECRETO", "DTLAN", "LEI", "DTLEI"},
                {d.numero, d.data, d.lei.isEmpty() ? Nulo() : QVariant(d.lei),
                 d.dataLei.isValid() ? QVariant(d.dataLei) : Nulo()});
    for (const Alteracao& x : alt.lista) {
        const Decreto& d = alt.decretos[size_t(x.decreto)];
        g.linha("DESALD", {"FICHA", "DECRETO", "DTLAN", "IE", "TIPOANULA", "VALOR"},
                {x.ficha, d.numero, d.data, x.ie,
                 x.tipoAnula ? QVariant(QString::fromLatin1(x.tipoAnula)) : Nulo(), Centavos(x.valor)});
        const Ficha& f = m.ficha(x.ficha);
        Lancamento l;
        l.data = d.data;
        l.ug = qint16(f.empresa);
        l.numero = x.decreto + 101;
        l.ref = f.numero;
        l.valor = std::abs(x.valor);
        l.fato = x.valor > 0 ? Fato::CreditoAdicional : Fato::AnulacaoDotacao;
        l.debito = x.valor > 0 ? conta::CreditoAdicional : conta::CreditoDisponivel;
        l.credito = x.valor > 0 ? conta::CreditoDisponivel : conta::AnulacaoDotacao;
        m.lanca(l);
    }

    const QStringList cols = {"FICHA",      "EMPRESA",   "PODER",    "ORGAO",     "UNIDADE",   "CODLO",
                              "FUNCAO",     "SUBFUNCAO", "PROGRAMA", "PROJATIV",  "CATEGORIA", "GRUPO",
                              "MODALIDADE", "ELEMENTO",  "VINGRUPO", "VINCODIGO", "FONCODIGO", "EXTRA",
                              "BALCO",      "CREDITO",   "DOTAC",    "ALTDO"};
    std::map<int, qint64> dotacaoPorEntidade;
    for (const Ficha& f : m.fichas) {
        const Recurso& r = m.recursos[size_t(f.recurso)];
        g.linha("DESDIS", cols,
                {f.numero,
                 f.empresa,
                 f.poder,
                 f.orgao,
                 f.unidade,
                 f.codlo(),
                 f.funcao,
                 f.subfuncao,
                 f.programa,
                 f.projativ,
                 f.categoria,
                 f.grupo,
                 f.modalidade,
                 f.elemento,
                 r.vingrupo,
                 r.vincodigo,
                 r.codigo(),
                 f.extra() ? QStringLiteral("S") : QStringLiteral("N"),
                 f.balco.isEmpty() ? Nulo() : QVariant(f.balco),
                 f.extra() ? Nulo() : QVariant(f.credito),
                 Centavos(f.dotacao),
                 Centavos(f.alteracoes)});
        dotacaoPorEntidade[f.empresa] += f.dotacao;
    }
    for (const auto& [empresa, total] : dotacaoPorEntidade) {
        Lancamento l;
        l.data = m.ex.inicio();
        l.ug = qint16(empresa);
        l.valor = total;
        l.fato = Fato::DotacaoInicial;
        l.debito = conta::DotacaoInicial;
        l.credito = conta::CreditoDisponivel;
        m.lanca(l);
    }
}
