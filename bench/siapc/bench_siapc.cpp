// Times one SIAPC writer against the bare fetch of its own statements, on
// the database that KLAV.INI (in KLAV_DIR) names. Prints "<ms> <rows>".
//   bench_siapc itens                                  the items that have a writer
//   bench_siapc list   ITEM ENTITY BIMESTER STATEMENTS runs the writer once and
//                                                      saves the statements it ran
//   bench_siapc fetch  ITEM ENTITY BIMESTER STATEMENTS executes and fetches them,
//                                                      nothing per row
//   bench_siapc writer ITEM ENTITY BIMESTER            the whole run of ITEM
// ENTITY is an entity code, or g followed by a group code.
// The statements are collected from the connection, so every writer of the
// item table is measured the same way without code of its own here.

#include "app/configuracao.h"
#include "app/inicializacao.h"
#include "bench/comum/instrucoes.h"
#include "bench/comum/silencioso.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/dm_pad.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

int uso()
{
    std::fprintf(stderr,
                 "usage: bench_siapc itens | list ITEM ENTITY BIMESTER OUT | fetch ITEM ENTITY BIMESTER IN | "
                 "writer ITEM ENTITY BIMESTER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    if (modo == QLatin1String("itens")) {
        for (const ItemSiapc& item : ChecklistSiapc())
            if (item.escritor)
                std::printf("%s\n", item.item);
        return 0;
    }
    const bool comArquivo = modo == QLatin1String("list") || modo == QLatin1String("fetch");
    if (a.size() < (comArquivo ? 6 : 5) || IndiceItemSiapc(a[2]) < 0)
        return uso();

    ObservadorSilencioso obs(2);
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    QTemporaryDir saida;
    EntradaGeracao e;
    e.marca(a[2]);
    e.bimestre = a[4].toInt();
    // ENTITY, or gGROUP for a group of entities.
    e.porGrupo = a[3].startsWith(QLatin1Char('g'));
    (e.porGrupo ? e.grupo : e.entidade) = e.porGrupo ? a[3].mid(1) : a[3];
    e.caminho = saida.path();
    const int ano = dm.AnoExercicio.toInt();
    // Last December's files, as the demo command writes them beside its databases.
    e.caminhoAnt = QDir(qEnvironmentVariable("KLAV_DIR")).filePath(QStringLiteral("DEZEMBRO%1").arg(ano - 1));
    const int mesFim = 2 * e.bimestre;
    e.dataIni = QDate(ano, mesFim - 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    e.dataFim = QDate(ano, mesFim, UltimoDiaMes(mesFim, ano)).toString(QStringLiteral("dd/MM/yyyy"));
    TdmPAD pad(dm, saida.path() + QLatin1Char('/'));
    pad.CarregaParametros();
    if (pad.TEM_ERRO(e, obs) != TdmPAD::Preparo::Pronto)
        return 3;

    // A first run does the one-off maintenance of a new database (court
    // codes, deduction codes); the statements of a run are those of the next.
    if (modo == QLatin1String("list"))
        pad.GERA_PAD(obs);
    const int status = MedeModo(modo, dm.Conexao, a.value(5), [&]() -> std::optional<qint64> {
        pad.GERA_PAD(obs);
        return obs.linhasArquivo;
    });
    return status == 2 ? uso() : status;
}
