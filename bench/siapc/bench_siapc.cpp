// Times one SIAPC writer against the bare fetch of its own statement, on the
// database that KLAV.INI (in KLAV_DIR) names. Prints "<ms> <rows>".
//   bench_siapc fetch  ENTITY BIMESTER   executes and fetches, nothing per row
//   bench_siapc writer ENTITY BIMESTER   the whole EMPENHO writer

#include "app/inicializacao.h"
#include "app/mensageiro.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/dm_pad.h"
#include "siapc/files/empenho.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "usage: bench_siapc fetch|writer ENTITY BIMESTER\n");
        return 2;
    }
    const bool escritor = a[1] == QLatin1String("writer");
    Silencioso obs;
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    QTemporaryDir saida;
    EntradaGeracao e;
    e.marcados[0] = true;
    e.bimestre = a[3].toInt();
    e.entidade = a[2];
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
        t.start();
        Consulta q(dm.Conexao);
        q.abre(SqlEmpenho(pad.FiltroPara(QStringLiteral("B")), pad.sDtFim));
        for (; !q.eof(); q.proximo())
            ++linhas;
    }
    std::printf("%lld %lld\n", static_cast<long long>(t.elapsed()), static_cast<long long>(linhas));
    return 0;
}
