// EMPENHO.txt of the demo municipality against the file its first statement
// gives, whole, and BAL_DESP's committed amounts against the row-by-row
// statement they were first summed with: for the prefecture and for the
// consolidated group, early in the year and in the sixth bimester.

#include "schema/demo/demo.h"
#include "siapc/files/bal_desp.h"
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

    // Prepares a run of the case; false (with a failure) when refused.
    bool prepara(bool grupo, int bimestre)
    {
        entrada.porGrupo = grupo;
        entrada.entidade = grupo ? QString() : QStringLiteral("1");
        entrada.grupo = grupo ? QStringLiteral("2") : QString();
        entrada.bimestre = bimestre;
        const QDate fim = QDate(2017, 2 * bimestre, 1).addMonths(1).addDays(-1);
        entrada.dataIni = QDate(2017, 2 * bimestre - 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
        entrada.dataFim = fim.toString(QStringLiteral("dd/MM/yyyy"));
        pad.CarregaParametros();
        const bool pronto = pad.TEM_ERRO(entrada, obs) == TdmPAD::Preparo::Pronto;
        EXPECT_TRUE(pronto);
        return pronto;
    }

    // Every row of a statement, its columns joined, sorted.
    QStringList linhasDe(const QString& sql)
    {
        Consulta q(dm.Conexao);
        q.abre(sql);
        QStringList r;
        for (; !q.eof(); q.proximo()) {
            QStringList colunas;
            for (int i = 0; i < q.quantidadeCampos(); ++i)
                colunas << q.campo(i).asString();
            r << colunas.join(QLatin1Char('|'));
        }
        r.sort();
        return r;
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
        ASSERT_TRUE(prepara(c.grupo, c.bimestre)) << caso;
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

// The committed amounts are summed per allocation before the join; the
// statement that joins every movement to its allocation first is the oracle.
TEST_F(EmpenhoNaDemo, BalDespCommittedAmountsAsTheRowByRowStatement)
{
    for (const bool grupo : {false, true})
        for (const int bimestre : {2, 6}) {
            const std::string caso =
                (grupo ? "group 2, bimester " : "entity 1, bimester ") + std::to_string(bimestre);
            ASSERT_TRUE(prepara(grupo, bimestre)) << caso;
            const ContextoSiapc& c = pad.contexto();
            const QString filtro = c.FiltroPara(QStringLiteral("y"));
            const QString empenhado =
                MontaSqlBalDesp(c.parametros.TipoSIAPC, c.ANO, c.sDtFim, filtro).valores[6];
            const QString chave = empenhado.left(empenhado.indexOf(QStringLiteral("cast(sum(x.VADEM)")));
            const QString oraculo =
                chave +
                QStringLiteral(
                    "cast(sum(x.VADEM) as numeric(14,2)) as VALOR from DESPES x inner join DESDIS y "
                    "on y.FICHA = x.FICHA where x.DATAE >= '01.01.") +
                c.ANO + QStringLiteral("' and x.DATAE <= '") + c.sDtFim +
                QStringLiteral(
                    "' and (x.VADEM <> 0.00) and not y.EXTRA = 'S' and ((x.REFORCO <> 'S') OR "
                    "(x.REFORCO IS NULL)) ") +
                filtro + QStringLiteral(" group by 1,2,3,4,5,6,7,8");
            const QStringList esperadas = linhasDe(oraculo);
            ASSERT_GT(esperadas.size(), 10) << caso;
            EXPECT_EQ(linhasDe(empenhado), esperadas) << caso;
        }
}

}  // namespace
