// The demo's books and the trial-balance, extra-budgetary and cash-account
// files written from them through the headless command: the journal and the
// monthly balances agree and balance, and the files of the sixth bimester
// come out for the default entity and for the group of the executive and the
// legislative.

#include "cli/comando_siapc.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "schema/demo/demo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The items every run of gera requests.
const QString kArquivos = QStringLiteral("BAL_VER,BVER_ENC,RD_EXTRA,CTA_DISP,CTA_OPER");

class BalancosNaDemo : public ::testing::Test {
protected:
    // The demo is built once and shared by both tests; each test writes only into its own saida.
    static void SetUpTestSuite()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        CriaDemo({pasta_->path(), 2017, 1, 1});
    }
    static void TearDownTestSuite() { pasta_.reset(); }

    // Each fixture points KLAV_DIR at the shared demo and clears it in the destructor, so the
    // command run by gera finds the demo.
    BalancosNaDemo() { qputenv("KLAV_DIR", pasta_->path().toUtf8()); }
    ~BalancosNaDemo() override { qunsetenv("KLAV_DIR"); }

    // Opens a fresh connection on each call and returns the first column of the first row as an
    // integer; the rules use COUNT(*), so 0 means no violating rows.
    static qint64 numero(const QString& sql)
    {
        ConfigConexao c;
        c.banco = pasta_->filePath(QStringLiteral("ARQ2017/KLAV2017.FDB"));
        c.usuario = QStringLiteral("QVRKLAV8");
        c.senha = QStringLiteral("wotz");
        Conexao cx(c);
        Consulta q(cx);
        q.abre(sql);
        return q.campo(0).asInteger();
    }

    // opcao is "--entidade" or "--grupo"; the printed report lands in impresso for failure
    // messages.
    int gera(const char* opcao, const char* codigo)
    {
        ::testing::internal::CaptureStdout();
        const int r = ComandoSiapc(
            {"--bimestre", "6", opcao, codigo, "--saida", saida.path(), "--arquivos", kArquivos});
        impresso = QString::fromStdString(::testing::internal::GetCapturedStdout());
        return r;
    }

    // Detail lines of a file, each checked against its layout's length.
    QList<QByteArray> detalhes(const char* arquivo, int tamanho) const
    {
        QFile f(saida.filePath(QLatin1String(arquivo)));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << arquivo << " missing";
            return {};
        }
        QList<QByteArray> linhas = f.readAll().split('\n');
        // The file must end with the trailer and no line break after it; its count is the lines
        // between header and trailer: header, three details, trailer give size 5 and
        // "FINALIZADOR0000000003".
        if (linhas.size() < 2 ||
            linhas.last() != "FINALIZADOR" + QByteArray::number(linhas.size() - 2).rightJustified(10, '0')) {
            ADD_FAILURE() << arquivo << ": bad trailer";
            return {};
        }
        // Keeps only the detail lines, dropping header and trailer.
        linhas = linhas.mid(1, linhas.size() - 2);
        for (const QByteArray& l : linhas)
            EXPECT_EQ(l.size(), tamanho + 1) << arquivo;  // and its CR
        return linhas;
    }

    QTemporaryDir saida;
    QString impresso;

private:
    static inline std::unique_ptr<QTemporaryDir> pasta_;
};

TEST_F(BalancosNaDemo, JournalAndMonthlyBalancesAgreeAndBalance)
{
    struct Regra {
        const char* descricao;
        const char* violacoes;
    };
    // Each rule counts the rows that break it. Rows with IE = 1 are taken as the opening entries
    // and rows with IE > 1 as the movement, and COALESCE(ISF, '-') lets rows whose ISF is null
    // match one another.
    const Regra regras[] = {
        {"journal month of an entity whose debits differ from its credits",
         "SELECT COUNT(*) FROM (SELECT UG, EXTRACT(MONTH FROM DATAE) AS MES FROM CONDIA_TCE GROUP BY 1, 2 "
         "HAVING SUM(DEBIT) <> SUM(CREDI))"},
        {"month of an entity whose monthly balances do not balance (accounts that take entries)",
         "SELECT COUNT(*) FROM (SELECT A.UG, A.MES FROM CONPLA_TCE_MES A JOIN CONPLA_TCE C ON C.BALCO = "
         "A.BALCO WHERE C.TIPO = 'A' GROUP BY 1, 2 HAVING SUM(A.DEBIT) <> SUM(A.CREDI) "
         "OR SUM(A.SALDO_INICIAL) <> 0 OR SUM(A.SALDO_FINAL) <> 0)"},
        {"closing balance other than the opening balance plus the movement",
         "SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE SALDO_FINAL <> SALDO_INICIAL + DEBIT - CREDI"},
        {"month whose opening balance is not the closing balance of the month before",
         "SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE_MES B ON B.UG = A.UG AND B.BALCO = A.BALCO "
         "AND B.MES = A.MES + 1 AND COALESCE(B.ISF, '-') = COALESCE(A.ISF, '-') "
         "WHERE B.SALDO_INICIAL <> A.SALDO_FINAL"},
        {"monthly movement that is not the journal's",
         "SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
         "WHERE C.TIPO = 'A' AND A.MES <= 12 AND (A.DEBIT <> (SELECT COALESCE(SUM(X.DEBIT), 0) FROM "
         "CONDIA_TCE "
         "X WHERE X.UG = A.UG AND X.BALCO = A.BALCO AND X.IE > 1 AND EXTRACT(MONTH FROM X.DATAE) = A.MES "
         "AND COALESCE(X.ISF, '-') = COALESCE(A.ISF, '-')) OR A.CREDI <> (SELECT COALESCE(SUM(X.CREDI), 0) "
         "FROM CONDIA_TCE X WHERE X.UG = A.UG AND X.BALCO = A.BALCO AND X.IE > 1 AND EXTRACT(MONTH FROM "
         "X.DATAE) = A.MES AND COALESCE(X.ISF, '-') = COALESCE(A.ISF, '-')))"},
        {"January opening balance that is not the opening entries'",
         "SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
         "WHERE C.TIPO = 'A' AND A.MES = 1 AND A.SALDO_INICIAL <> (SELECT COALESCE(SUM(X.DEBIT - X.CREDI), "
         "0) "
         "FROM CONDIA_TCE X WHERE X.UG = A.UG AND X.BALCO = A.BALCO AND X.IE = 1 "
         "AND COALESCE(X.ISF, '-') = COALESCE(A.ISF, '-'))"},
    };
    for (const Regra& r : regras)
        EXPECT_EQ(numero(QString::fromUtf8(r.violacoes)), 0) << r.descricao;
}

// dados false means the file must have a header and a trailer but no detail lines; tamanho is then
// never checked.
struct Layout {
    const char* arquivo;
    int tamanho;
    bool dados;
};
const Layout kLayouts[] = {
    {"BAL_VER.txt", 261, true}, {"BVER_ENC.txt", 261, true}, {"RD_EXTRA.txt", 40, true},
    {"CTA_DISP.txt", 60, true}, {"CTA_OPER.txt", 0, false},
};

TEST_F(BalancosNaDemo, DefaultEntityAndGroupWriteTheFilesOfTheSixthBimester)
{
    for (const auto& [opcao, codigo] : {std::pair{"--entidade", "1"}, std::pair{"--grupo", "2"}}) {
        SCOPED_TRACE(std::string(opcao) + " " + codigo);
        EXPECT_EQ(gera(opcao, codigo), 0) << impresso.toStdString();
        // Files marked with data must have detail lines, and CTA_OPER must have none.
        for (const Layout& l : kLayouts)
            EXPECT_EQ(detalhes(l.arquivo, l.tamanho).isEmpty(), !l.dados) << l.arquivo;

        // Over the accounts that take entries the trial balances balance.
        for (const char* arquivo : {"BAL_VER.txt", "BVER_ENC.txt"}) {
            // Lines with 'S' at byte 254 are summed over six 13-character numbers starting at byte
            // 24 (bytes 24, 37, 50, 63, 76, 89), and the sums are compared in pairs: 0 with 1, 2
            // with 3, 4 with 5.
            std::array<qint64, 6> soma{};
            for (const QByteArray& l : detalhes(arquivo, 261))
                if (l[254] == 'S')
                    for (int i = 0; i < 6; ++i)
                        soma[size_t(i)] += l.mid(24 + 13 * i, 13).toLongLong();
            EXPECT_EQ(soma[0], soma[1]) << arquivo;
            EXPECT_EQ(soma[2], soma[3]) << arquivo;
            EXPECT_EQ(soma[4], soma[5]) << arquivo;
            // A positive third sum keeps the equalities from passing on files whose amounts are
            // all zero.
            EXPECT_GT(soma[2], 0) << arquivo;
        }
    }
}

}  // namespace
