// Times one LICITACON writer against the bare fetch of its own statements,
// on the database that KLAV.INI (in KLAV_DIR) names. Prints "<ms> <rows>".
// Runs are partial (one file), so nothing is marked as sent.
//   bench_licitacon itens                               the items that have a writer
//   bench_licitacon list   ITEM ENTITY END STATEMENTS   runs the writer once and
//                                                       saves the statements it ran
//   bench_licitacon fetch  ITEM ENTITY END STATEMENTS   executes and fetches them,
//                                                       nothing per row
//   bench_licitacon writer ITEM ENTITY END              the whole run of ITEM
// END is the end date dd/mm/yyyy.

#include "app/inicializacao.h"
#include "bench/comum/instrucoes.h"
#include "bench/comum/silencioso.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "licitacon/dm_licitacon.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

int uso()
{
    std::fprintf(stderr,
                 "usage: bench_licitacon itens | list ITEM ENTITY END OUT | fetch ITEM ENTITY END IN | "
                 "writer ITEM ENTITY END\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    if (modo == QLatin1String("itens")) {
        for (const ItemLicitacon& item : ItensLicitacon())
            if (item.escritor)
                std::printf("%s\n", item.item);
        return 0;
    }
    const bool comArquivo = modo == QLatin1String("list") || modo == QLatin1String("fetch");
    if (a.size() < (comArquivo ? 6 : 5) || IndiceItemLicitacon(a[2]) < 0)
        return uso();

    ObservadorSilencioso obs(1);
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    QTemporaryDir saida;
    EntradaLicitacon e;
    e.nenhum();
    e.marca(a[2]);
    e.entidade = a[3];
    e.dataFim = a[4];
    e.caminho = saida.path();
    TdmLicitacon lc(dm, saida.path() + QLatin1Char('/'));
    lc.CarregaParametros();

    const int status = MedeModo(modo, dm.Conexao, a.value(5), [&]() -> std::optional<qint64> {
        lc.GERA_LICITACON(e, obs);
        if (lc.resultado() == ObservadorGeracao::Resultado::Interrompido)
            return std::nullopt;
        return obs.linhasArquivo;
    });
    return status == 2 ? uso() : status;
}
