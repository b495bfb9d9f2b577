// Journal numbering of one entity and month on the database that KLAV.INI
// (in KLAV_DIR) names. Prints "<ms> <lines>".
//   bench_sequencia maior              the entity and month with most lines: "<ug> <mes>"
//   bench_sequencia numera UG MES      NumeracaoContabil, committed
//   bench_sequencia grupos UG MES      baseline: one UPDATE per group over the
//                                      group's five values (bound), committed
//   bench_sequencia leitura UG MES     baseline: the bare fetch of the month's lines

#include "app/inicializacao.h"
#include "base/mensageiro.h"
#include "db/comando.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "db/transacao.h"
#include "siapc/numeracao_contabil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

class Silencioso : public Mensageiro {
public:
    void mensagem(Icone, const QString& titulo, const QString& texto) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
    }
};

int uso()
{
    std::fprintf(stderr, "uso: bench_sequencia maior | (numera|grupos|leitura) UG MES\n");
    return 2;
}

// The groups read in numbering order, then one update per group.
qint64 porGrupos(Conexao& cx, int ug, int mes)
{
    TransacaoGuarda t(cx);
    Consulta trava(cx);
    trava.abre(QStringLiteral("select empresa from tabempresa where empresa = ? with lock"), {ug});
    trava.fecha();
    Consulta q(cx);
    q.abre(QStringLiteral(
               "select max(seq_sagres) from condia_tce where ug = ? and extract(month from datae) < ?"),
           {ug, mes});
    int numero = mes == 1 || q.campo(0).isNull() ? 0 : int(q.campo(0).asInteger());
    q.abre(QStringLiteral(
               "select (case when a.ie = 0 then 1 else a.ie end) as IE, a.datae, "
               "coalesce(a.evento,'NC') as EVENTO, coalesce(a.chave,'NC') as CHAVE from condia_tce a "
               "where a.ug = ? and extract(month from a.datae) = ? group by 1, 2, 3, 4 order by 1, 2, 3, 4"),
           {ug, mes});
    struct Grupo {
        QVariant ie, data, evento, chave;
    };
    std::vector<Grupo> grupos;
    for (; !q.eof(); q.proximo())
        grupos.push_back({q.campo("IE").valor(), q.campo("DATAE").valor(), q.campo("EVENTO").valor(),
                          q.campo("CHAVE").valor()});
    q.fecha();
    ComandoPreparado atualiza(
        cx,
        QStringLiteral("update condia_tce a set a.seq_sagres = ? where a.ug = ? and a.datae = ? and "
                       "(case when a.ie = 0 then 1 else a.ie end) = ? and coalesce(a.evento,'NC') = ? and "
                       "coalesce(a.chave,'NC') = ?"));
    qint64 linhas = 0;
    for (const Grupo& g : grupos)
        linhas += qint64(atualiza.executa({++numero, ug, g.data, g.ie, g.evento, g.chave}));
    t.confirma();
    return linhas;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    if (modo != QLatin1String("maior") && a.size() < 4)
        return uso();
    Silencioso obs;
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    if (modo == QLatin1String("maior")) {
        Consulta q(dm.Conexao);
        q.abre(
            QStringLiteral("select first 1 ug, extract(month from datae) as mes, count(*) from condia_tce "
                           "group by 1, 2 order by 3 desc"));
        std::printf("%lld %lld\n", q.campo(0).asInteger(), q.campo(1).asInteger());
        return 0;
    }
    const int ug = a[2].toInt();
    const int mes = a[3].toInt();
    QElapsedTimer relogio;
    relogio.start();
    qint64 linhas = 0;
    if (modo == QLatin1String("numera")) {
        const NumeracaoContabil::Resultado r = NumeracaoContabil(dm.Conexao).numera(ug, mes);
        if (r.situacao != NumeracaoContabil::Situacao::Numerado) {
            std::fprintf(stderr, "%s\n", qPrintable(r.mensagem));
            return 3;
        }
        linhas = r.linhas;
    } else if (modo == QLatin1String("grupos")) {
        linhas = porGrupos(dm.Conexao, ug, mes);
    } else if (modo == QLatin1String("leitura")) {
        Consulta q(dm.Conexao);
        q.abre(QStringLiteral(
                   "select a.rdb$db_key, a.ie, a.datae, a.evento, a.chave from condia_tce a where a.ug = ? "
                   "and extract(month from a.datae) = ? order by a.ie, a.datae, a.evento, a.chave"),
               {ug, mes});
        for (; !q.eof(); q.proximo())
            ++linhas;
    } else {
        return uso();
    }
    std::printf("%lld %lld\n", relogio.elapsed(), linhas);
    return 0;
}
