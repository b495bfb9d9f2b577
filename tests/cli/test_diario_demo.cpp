// The demo's journal (TCE_4111) with the writer and with its first form
// (tests/siapc/diario_oraculo): the same bytes for the default entity and
// for a group of two entities, December numbered as a run would require.

#include "app/inicializacao.h"
#include "cli/comando_sequencia.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "schema/demo/demo.h"
#include "siapc/dm_pad.h"
#include "siapc/escrita_pad.h"
#include "tests/siapc/diario_oraculo.h"
#include "tests/support/observador_gravador.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file of one run of the sixth bimester, the first form in place of the
// writer when oraculo is set. The remittance number is put back after the
// run so that every run heads its file alike.
QByteArray Diario(const QString& pastaDemo, const EntradaGeracao& base, bool oraculo)
{
    ObservadorGravador obs;
    Tdm dm;
    if (!IniciaModulos(dm, obs)) {
        ADD_FAILURE() << "demo not opened";
        return {};
    }
    Consulta q(dm.Conexao);
    q.abre(QStringLiteral("select GEN_TCERS_ARQCOMPL from TCERS_PARAM"));
    const QVariant remessa = q.eof() ? QVariant() : q.campo(0).valor();
    q.fecha();

    QTemporaryDir saida;
    EntradaGeracao e = base;
    e.marca(QStringLiteral("TCE_4111"));
    e.bimestre = 6;
    e.dataIni = QStringLiteral("01/11/2017");
    e.dataFim = QStringLiteral("31/12/2017");
    e.caminho = saida.path();
    e.caminhoAnt = QDir(pastaDemo).filePath(QStringLiteral("DEZEMBRO2016"));
    TdmPAD pad(dm, saida.path() + QLatin1Char('/'));
    if (oraculo)
        pad.DefineEscritor(u"TCE_4111", [](const ContextoSiapc& c, EscritaPAD& escrita) {
            escrita.escreveCom([&](Emissor& emissor) {
                for (const QString& linha : oraculo::Diario(escrita.conexao(), c))
                    emissor.escreve(linha);
            });
        });
    pad.CarregaParametros();
    if (pad.TEM_ERRO(e, obs) != TdmPAD::Preparo::Pronto) {
        ADD_FAILURE() << "run not ready";
        return {};
    }
    pad.GERA_PAD(obs);
    pad.FechaConjuntos();

    dm.qrAtualiza.executa(QStringLiteral("update TCERS_PARAM set GEN_TCERS_ARQCOMPL = ?"), {remessa});
    QFile f(saida.filePath(QStringLiteral("TCE_4111.txt")));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file";
        return {};
    }
    return f.readAll();
}

TEST(DiarioNaDemo, TheSameBytesAsTheFirstFormForAnEntityAndForAGroup)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    qputenv("KLAV_DIR", pasta.path().toUtf8());
    for (const char* entidade : {"1", "2"})
        ASSERT_EQ(ComandoSequencia({"--mes", "12", "--entidade", entidade}), 0);

    EntradaGeracao entidade;
    entidade.entidade = QStringLiteral("1");
    EntradaGeracao grupo;
    grupo.porGrupo = true;
    grupo.grupo = QStringLiteral("2");
    for (const EntradaGeracao& e : {entidade, grupo}) {
        const char* caso = e.porGrupo ? "group 2" : "entity 1";
        const QByteArray novo = Diario(pasta.path(), e, false);
        EXPECT_GT(novo.count("\r\n"), 1000) << caso;
        EXPECT_EQ(novo, Diario(pasta.path(), e, true)) << caso;
    }
    qunsetenv("KLAV_DIR");
}

}  // namespace
