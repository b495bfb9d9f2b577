// Times one SIAPC writer against the bare fetch of its own statements, on
// the database that KLAV.INI (in KLAV_DIR) names. Prints "<ms> <rows>".
//   bench_siapc fetch  FILE ENTITY BIMESTER   executes and fetches, nothing per row
//   bench_siapc writer FILE ENTITY BIMESTER   the whole writer of FILE
// FILE is one of EMPENHO, LIQUIDAC, PAGAMENT, BAL_DESP, DECRETO.

#include "app/inicializacao.h"
#include "app/mensageiro.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/dm_pad.h"
#include "siapc/files/bal_desp.h"
#include "siapc/files/decreto.h"
#include "siapc/files/empenho.h"
#include "siapc/files/liquidac.h"
#include "siapc/files/pagament.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

class Silencioso : public ObservadorGeracao {
public:
    void mensagem(Icone, const QString& t, const QString& x) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(x));
    }
    void adicionaStatus(const QString&) override {}
    void completaStatus(const QString&, Estado, int linhas, const QString&, const QString&,
                        const QString&) override
    {
        linhasArquivo = linhas;
    }
    int linhasArquivo = 0;
};

// Whether the run's entity is of type 1, as the generation decides it for
// the payments file.
bool entidadeTipo1(Tdm& dm, const QString& entidade)
{
    Consulta q(dm.Conexao);
    q.abre(QStringLiteral("select TIPO from TABEMPRESA where EMPRESA = ?"), {entidade.toLongLong()});
    return !q.eof() && q.campo("TIPO").asInteger() == 1;
}

// Every statement the writer of `arquivo` runs, with the run context of pad.
QStringList Instrucoes(const QString& arquivo, TdmPAD& pad, Tdm& dm, const QString& entidade)
{
    if (arquivo == QLatin1String("EMPENHO"))
        return {SqlEmpenho(pad.FiltroPara(QStringLiteral("B")), pad.sDtFim)};
    if (arquivo == QLatin1String("LIQUIDAC"))
        return {SqlLiquidac(pad.FiltroPara(QStringLiteral("B")), pad.sDtFim)};
    if (arquivo == QLatin1String("PAGAMENT"))
        return {SqlPagament(pad.FiltroPara(QStringLiteral("C")), pad.sDtFim, entidadeTipo1(dm, entidade))};
    if (arquivo == QLatin1String("BAL_DESP")) {
        const SqlBalDesp sql = MontaSqlBalDesp(pad.parametros.TipoSIAPC, dm.AnoExercicio, pad.sDtFim,
                                               pad.FiltroPara(QStringLiteral("y")));
        QStringList r(sql.valores.begin(), sql.valores.end());
        r << sql.principal;
        return r;
    }
    if (arquivo == QLatin1String("DECRETO"))
        return {SqlDecreto(pad.FiltroPara(QStringLiteral("C")), pad.sDtFim)};
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int item =
        a.size() < 5 ? -1
                     : static_cast<int>(std::find(kNomesItensSiapc.begin(), kNomesItensSiapc.end(), a[2]) -
                                        kNomesItensSiapc.begin());
    if (item < 0 || item >= kItensSiapc) {
        std::fprintf(stderr, "usage: bench_siapc fetch|writer FILE ENTITY BIMESTER\n");
        return 2;
    }
    const bool escritor = a[1] == QLatin1String("writer");
    Silencioso obs;
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    QTemporaryDir saida;
    EntradaGeracao e;
    e.marcados[static_cast<size_t>(item)] = true;
    e.bimestre = a[4].toInt();
    e.entidade = a[3];
    e.caminho = saida.path();
    const int ano = dm.AnoExercicio.toInt();
    const int mesFim = 2 * e.bimestre;
    e.dataIni = QDate(ano, mesFim - 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    e.dataFim = QDate(ano, mesFim, UltimoDiaMes(mesFim, ano)).toString(QStringLiteral("dd/MM/yyyy"));
    TdmPAD pad(dm);
    pad.CarregaParametros();
    if (pad.TEM_ERRO(e, obs) != TdmPAD::Preparo::Pronto)
        return 3;

    QElapsedTimer t;
    qint64 linhas = 0;
    if (escritor) {
        t.start();
        pad.GERA_PAD(obs);
        linhas = obs.linhasArquivo - 2;
    } else {
        const QStringList sqls = Instrucoes(a[2], pad, dm, e.entidade);
        if (sqls.isEmpty())
            return 2;
        t.start();
        for (const QString& sql : sqls) {
            Consulta q(dm.Conexao);
            q.abre(sql);
            for (; !q.eof(); q.proximo())
                ++linhas;
        }
    }
    std::printf("%lld %lld\n", static_cast<long long>(t.elapsed()), static_cast<long long>(linhas));
    return 0;
}
