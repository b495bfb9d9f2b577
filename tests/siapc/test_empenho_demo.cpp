// EMPENHO.txt of the demo municipality against the file its first statement
// gives, whole: for the prefecture and for the consolidated group, early in
// the year and in the sixth bimester.

#include "schema/demo/demo.h"
#include "tests/siapc/empenho_oraculo.h"
#include "tests/siapc/geracao_teste.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <memory>

namespace {

class EmpenhoNaDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        CriaDemo({pasta_->path(), 2017, 1, 1});
    }
    static void TearDownTestSuite() { pasta_.reset(); }

    EmpenhoNaDemo()
    {
        qputenv("KLAV_DIR", programa.path().toUtf8());
        ConfigConexao config;
        config.banco = QDir(pasta_->path()).filePath(QStringLiteral("ARQ2017/KLAV2017.FDB"));
        config.usuario = QString::fromLatin1(BancoTeste::kUsuario);
        dm.Conexao.setConfig(config);
        dm.DataModuleCreate();
        entrada.caminho = saida.path();
        entrada.caminhoAnt = anterior.path();
        entrada.marca(QStringLiteral("EMPENHO"));
    }
    ~EmpenhoNaDemo() override { qunsetenv("KLAV_DIR"); }

    // The file's detail lines as bytes, without header and trailer.
    QList<QByteArray> detalhes() const
    {
        QFile f(QDir(saida.path()).filePath(QStringLiteral("EMPENHO.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {"EMPENHO.txt missing"};
        const QList<QByteArray> linhas = f.readAll().split('\n');
        QList<QByteArray> d;
        for (qsizetype i = 1; i + 1 < linhas.size(); ++i)
            d << linhas[i].chopped(1);  // its CR
        return d;
    }

    QTemporaryDir programa, saida, anterior;
    Tdm dm;
    TdmPAD pad{dm, programa.path() + QLatin1Char('/')};
    ObservadorGravador obs;
    EntradaGeracao entrada;

private:
    static inline std::unique_ptr<QTemporaryDir> pasta_;
};

TEST_F(EmpenhoNaDemo, SameFileAsTheFirstStatementForEntityAndGroup)
{
    struct Caso {
        bool grupo;
        int bimestre;
    };
    for (const Caso c : {Caso{false, 2}, Caso{false, 6}, Caso{true, 2}, Caso{true, 6}}) {
        const std::string caso =
            (c.grupo ? "group 2, bimester " : "entity 1, bimester ") + std::to_string(c.bimestre);
        entrada.porGrupo = c.grupo;
        entrada.entidade = c.grupo ? QString() : QStringLiteral("1");
        entrada.grupo = c.grupo ? QStringLiteral("2") : QString();
        entrada.bimestre = c.bimestre;
        const QDate fim = QDate(2017, 2 * c.bimestre, 1).addMonths(1).addDays(-1);
        entrada.dataIni = QDate(2017, 2 * c.bimestre - 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
        entrada.dataFim = fim.toString(QStringLiteral("dd/MM/yyyy"));
        pad.CarregaParametros();
        ASSERT_EQ(pad.TEM_ERRO(entrada, obs), TdmPAD::Preparo::Pronto) << caso;
        pad.GERA_PAD(obs);

        QList<QByteArray> esperadas;
        for (const QString& l : oraculo::Empenho(dm.Conexao, pad.contexto()))
            esperadas << QStringEncoder("windows-1252").encode(l);
        ASSERT_FALSE(esperadas.isEmpty()) << caso;
        const QList<QByteArray> linhas = detalhes();
        ASSERT_EQ(linhas.size(), esperadas.size()) << caso;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            ASSERT_EQ(linhas[i], esperadas[i]) << caso << ", line " << i + 1;
    }
}

}  // namespace
