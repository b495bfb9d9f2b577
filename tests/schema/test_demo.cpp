// The demo municipality: the consistency its data promise, the deliberate
// problems kept away from the default entity, determinism and the command.

#include "cli/comando_demo.h"
#include "db/comando.h"
#include "db/conexao.h"
#include "db/consulta.h"
#include "format/funcoes.h"
#include "schema/demo/demo.h"
#include "siapc/numeracao_contabil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

ConfigConexao configuracao(const QString& banco)
{
    ConfigConexao c;
    c.banco = banco;
    c.usuario = QStringLiteral("QVRKLAV8");
    c.senha = QStringLiteral("wotz");
    return c;
}

qint64 numero(Conexao& cx, const QString& sql)
{
    Consulta q(cx);
    q.abre(sql);
    return q.campo(0).asInteger();
}

// Fixture that builds the demo once in SetUpTestSuite and shares it with every TEST_F below. A
// test that changes rows must put them back, as JournalNumbersAreThoseTheNumberingGives does with
// December.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The temporary folder is created before the database inside it and, in TearDownTestSuite,
        // dropped after the connection. This way the database file is closed before the folder is
        // removed.
        pasta_ = std::make_unique<QTemporaryDir>();
        // Every CriaDemo call in this file passes the year 2017 and the same two trailing 1s.
        // SameSeedGivesTheSameData relies on that to compare two builds.
        CriaDemo({pasta_->path(), 2017, 1, 1});
        // The year's database lies at ARQ<year>/KLAV<year>.FDB under the folder, so this path must
        // follow the year passed to CriaDemo above.
        cx_ =
            std::make_unique<Conexao>(configuracao(pasta_->filePath(QStringLiteral("ARQ2017/KLAV2017.FDB"))));
    }
    static void TearDownTestSuite()
    {
        // Reset order matters: the connection goes first, then the folder holding its file.
        cx_.reset();
        pasta_.reset();
    }
    static Conexao& cx() { return *cx_; }
    static QString pasta() { return pasta_->path(); }

private:
    // The members are static inline, so these declarations are also their definitions and need
    // nothing outside the class.
    static inline std::unique_ptr<QTemporaryDir> pasta_;
    static inline std::unique_ptr<Conexao> cx_;
};

TEST_F(Demo, KeepsItsConsistencyRules)
{
    // Each rule pairs a message with a query that counts the rows breaking it, so the rule holds
    // exactly when the count is 0.
    struct Regra {
        const char* descricao;
        const char* violacoes;  // counts the rows that break the rule
    };
    // Two sample traces. For the allocation rule, a ficha with DOTAC 1000, ALTDO -200 and 900
    // committed in the year gives 800 < 900, one violation. For the monthly balance, initial 100,
    // debit 30 and credit 10 must end at 120, and the next month of the same UG, BALCO and ISF
    // (NULL taken as '-') must start at 120. In the prefix rule, the prefix length is NIVEL up to
    // level 4, 25 at level 11, otherwise 3*NIVEL-8, so level 6 uses 10 characters. The last query
    // returns 0 only when some code is shared across entities, and 1 otherwise.
    const Regra regras[] = {
        {"liquidated above the commitment",
         "SELECT COUNT(*) FROM DESPES P WHERE P.VADEM > 0 AND P.REFORCO IS NULL AND "
         "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = P.PKEMP) > "
         "(SELECT SUM(X.VADEM) FROM DESPES X WHERE X.NEMPG = P.NEMPG AND X.FICHA = P.FICHA "
         " AND COALESCE(X.ANO_RESTO, '') = COALESCE(P.ANO_RESTO, '') AND X.REFORCO IS NULL)"},
        {"liquidation of no commitment",
         "SELECT COUNT(*) FROM DESSUB L WHERE NOT EXISTS (SELECT 1 FROM DESPES P WHERE P.PKEMP = L.PKEMP)"},
        {"paid above the liquidation",
         "SELECT COUNT(*) FROM DESSUB L WHERE "
         "(SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = L.PKEMP AND R.NUMSUB = "
         "L.NUMSUB) > "
         "(SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = L.PKEMP AND V.NUMSUB = L.NUMSUB)"},
        {"payment of no liquidation",
         "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS "
         "(SELECT 1 FROM DESSUB L WHERE L.PKEMP = R.PKEMP AND L.NUMSUB = R.NUMSUB)"},
        {"payment from an unknown account",
         "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = "
         "R.CONTA)"},
        {"allocation smaller than what was committed",
         "SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND D.DOTAC + D.ALTDO < "
         "(SELECT COALESCE(SUM(X.VADEM), 0) FROM DESPES X WHERE X.FICHA = D.FICHA AND X.ANO_RESTO IS NULL)"},
        {"journal number that does not balance",
         "SELECT COUNT(*) FROM (SELECT UG, SEQ_SAGRES FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL "
         "GROUP BY 1, 2 HAVING SUM(DEBIT) <> SUM(CREDI))"},
        {"journal line without a number before December",
         "SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NULL AND EXTRACT(MONTH FROM DATAE) < 12"},
        {"December journal line with a number",
         "SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL AND EXTRACT(MONTH FROM DATAE) = 12"},
        {"journal account outside the chart",
         "SELECT COUNT(*) FROM CONDIA_TCE A WHERE NOT EXISTS (SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = "
         "A.BALCO)"},
        {"monthly balance that does not follow from the month before",
         "SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE_MES B ON B.UG = A.UG AND B.BALCO = A.BALCO "
         "AND B.MES = A.MES + 1 AND COALESCE(B.ISF, '-') = COALESCE(A.ISF, '-') "
         "WHERE B.SALDO_INICIAL <> A.SALDO_FINAL OR A.SALDO_FINAL <> A.SALDO_INICIAL + A.DEBIT - A.CREDI"},
        {"liquidation of the default entity without exactly one invoice",
         "SELECT COUNT(*) FROM DESSUB L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS B ON B.FICHA = "
         "P.FICHA "
         "WHERE B.EMPRESA = 1 AND (SELECT COUNT(*) FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = "
         "L.NUMSUB) <> 1"},
        {"movement outside the fiscal year",
         "SELECT (SELECT COUNT(*) FROM DESPES WHERE ANO_RESTO IS NULL AND EXTRACT(YEAR FROM DATAE) <> 2017) "
         "+ (SELECT COUNT(*) FROM DESSUB WHERE EXTRACT(YEAR FROM DATAE) <> 2017) "
         "+ (SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE EXTRACT(YEAR FROM DTLAN) <> 2017) "
         "+ (SELECT COUNT(*) FROM RECEIT WHERE EXTRACT(YEAR FROM DTREC) <> 2017) "
         "+ (SELECT COUNT(*) FROM CONDIA_TCE WHERE EXTRACT(YEAR FROM DATAE) <> 2017) FROM RDB$DATABASE"},
        {"carried-over commitment dated in the year",
         "SELECT COUNT(*) FROM DESPES WHERE ANO_RESTO IS NOT NULL AND VADEM > 0 AND DATAE >= '01.01.2017'"},
        {"revenue code whose prefix two fichas of one entity share",
         "SELECT COUNT(*) FROM RECTAB A JOIN TABEMPRESA E ON 1 = 1 WHERE A.TIPO = 'A' AND (SELECT COUNT(*) "
         "FROM RECDIS X WHERE X.EMPRESA = E.EMPRESA AND "
         "SUBSTRING(X.CODRE FROM 1 FOR CASE WHEN A.NIVEL <= 4 THEN A.NIVEL WHEN A.NIVEL = 11 THEN 25 "
         "ELSE 3 * A.NIVEL - 8 END) = SUBSTRING(A.CODRE FROM 1 FOR CASE WHEN A.NIVEL <= 4 THEN A.NIVEL "
         "WHEN A.NIVEL = 11 THEN 25 ELSE 3 * A.NIVEL - 8 END)) > 1"},
        {"no revenue code shared by two entities (the revenue files must keep them apart)",
         "SELECT CASE WHEN EXISTS (SELECT 1 FROM RECDIS X JOIN RECDIS Y ON Y.CODRE = X.CODRE AND Y.EMPRESA "
         "<> "
         "X.EMPRESA) THEN 0 ELSE 1 END FROM RDB$DATABASE"},
    };
    // EXPECT rather than ASSERT, so one run reports every broken rule, each labelled by its
    // description.
    for (const Regra& r : regras)
        EXPECT_EQ(numero(cx(), QString::fromUtf8(r.violacoes)), 0) << r.descricao;
}

TEST_F(Demo, HasWhatEveryFileReads)
{
    // Each table must hold at least one row, so a generator change that leaves one empty is
    // reported by the table's name.
    const char* const tabelas[] = {"DESPES",
                                   "DESSUB",
                                   "DESSUB_ANULACAO",
                                   "NOTA",
                                   "RATEIO_PAGAMENTO",
                                   "DESALD",
                                   "CADDECRETO",
                                   "RECEIT",
                                   "RECALP",
                                   "PREREC",
                                   "RECORC_DEDUCOES",
                                   "CONDIA_TCE",
                                   "CONPLA_TCE_MES",
                                   "CADLIC",
                                   "CADPROLIC",
                                   "CADLOTELIC",
                                   "PROLICS",
                                   "CADPRO_PROPOSTA",
                                   "CADPRO_FINAL",
                                   "COMISSAO",
                                   "MEMBROS",
                                   "TCERS_EVENTO",
                                   "TCERS_DOCUMENTO",
                                   "RECURSO_INTERPOSICAO_LIC",
                                   "CONTRATOS",
                                   "CONTRATOSADITAMENTO",
                                   "CONTRATOSAPOSTILAMENTO",
                                   "CONTRATOSITEMLICIT",
                                   "TCERS_CADASTRO",
                                   "CADUNIMEDIDA"};
    // The names are fixed literals, so formatting them into the SQL is enough here.
    for (const char* t : tabelas)
        EXPECT_GT(numero(cx(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;

    struct Fato {
        const char* descricao;
        const char* sql;
        qint64 esperado;
    };
    // Each fact has an exact expected value. The two units without a court code and the decrees
    // checked only for entity 1 mark deliberate problems that must stay outside the default
    // entity.
    const Fato fatos[] = {
        {"fiscal year", "SELECT MEXER FROM CADCLI", 2017},
        {"schema script new enough", "SELECT CASE WHEN MAX(NROSCRIPT) >= 10974 THEN 1 ELSE 0 END FROM VERSAO",
         1},
        {"prefecture is entity 1", "SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = 1", 1},
        {"a chamber", "SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = 2", 1},
        {"entities in groups", "SELECT COUNT(DISTINCT EMPRESA) FROM TABEMPREL", 3},
        {"carried-over commitments of earlier years", "SELECT COUNT(DISTINCT ANO_RESTO) FROM DESPES", 2},
        {"units without court unit code", "SELECT COUNT(*) FROM CADUNIMEDIDA WHERE SIGLA_TCE IS NULL", 2},
        {"decrees of the default entity without law",
         "SELECT COUNT(*) FROM DESALD A JOIN CADDECRETO B ON B.DECRETO = A.DECRETO JOIN DESDIS C ON C.FICHA "
         "= A.FICHA "
         "WHERE C.EMPRESA = 1 AND (B.LEI IS NULL OR B.DTLEI IS NULL OR (A.IE BETWEEN 2 AND 4 AND A.VALOR < "
         "0))",
         0},
    };
    // Same reporting as the rules: each fact is checked and labelled separately.
    for (const Fato& f : fatos)
        EXPECT_EQ(numero(cx(), QString::fromUtf8(f.sql)), f.esperado) << f.descricao;

    // The pre-check of a run (liquidations joined to more than one invoice, as
    // the driver assembles it) passes for the default entity and stops the
    // pension fund, which keeps the liquidations with two invoices.
    const QString preCheck = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, COUNT(*) as QTD FROM VIEWLIQ A   INNER "
        "JOIN "
        "DESPES P    ON P.PKEMP = A.PKEMP   INNER JOIN DESDIS B    ON B.FICHA = P.FICHA   INNER JOIN DESFOR "
        "C    "
        "ON C.CODIF = P.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = "
        "B.VINCODIGO   "
        "LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB WHERE  (A.DATAE <= '31.12.2017')"
        "AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))"
        " AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL)  AND (A.VADEM <> 0.00)  AND B.EMPRESA = '%1'  "
        "GROUP BY 1,2,3 HAVING COUNT(*) > 1)");
    // arg fills only %1 with the entity number; '3211%' and '3212%' have no digit after the
    // percent sign, so they stay as LIKE patterns. The entity is compared as a quoted literal.
    // Entity 1 must have no liquidation joined to more than one row, while entity 3 must have
    // some.
    EXPECT_EQ(numero(cx(), preCheck.arg(1)), 0);
    EXPECT_GT(numero(cx(), preCheck.arg(3)), 0);
    // Independently of entity, NOTA must hold some liquidation with exactly two invoices, the case
    // the pre-check above stops.
    EXPECT_GT(
        numero(cx(), QStringLiteral("SELECT COUNT(*) FROM (SELECT PKEMP, NUMSUB FROM NOTA GROUP BY 1, 2 "
                                    "HAVING COUNT(*) = 2)")),
        0);
}

TEST_F(Demo, DeductionProcedureAnswersAndTaxNumbersAreValid)
{
    // Expected output columns: 5 fixed, 22 for N1..N11 and NOME1..NOME11, and 24 for the monthly
    // initial and altered forecasts, 51 in all.
    QStringList colunas = {"FICHA", "CODRE_REF", "MES", "ORCADA_INICIAL", "ORCADA_ATUAL"};
    for (int n = 1; n <= 11; ++n)
        colunas << QStringLiteral("N%1").arg(n) << QStringLiteral("NOME%1").arg(n);
    for (const char* mes :
         {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"})
        colunas << QStringLiteral("PREV_INICIAL_") + QLatin1String(mes)
                << QStringLiteral("PREV_ALT_") + QLatin1String(mes);

    Consulta q(cx());
    // March 2017, with dates written as DD.MM.YYYY literals, as everywhere in this file.
    q.abre(QStringLiteral("SELECT * FROM RECEITA_NIVEL_DEDUCOES_TCE('01.03.2017', '31.03.2017')"));
    // A negative index is taken as a missing column, reported by name.
    for (const QString& c : colunas)
        EXPECT_GE(q.indice(c.toLatin1()), 0) << c.toStdString();
    int linhas = 0, comValor = 0;
    for (; !q.eof(); q.proximo()) {
        ++linhas;
        // Counted by the unscaled decimal value, so a zero month adds nothing whatever its scale,
        // and the test needs at least one nonzero MES.
        comValor += q.campo("MES").asDecimal().unscaled != 0;
        EXPECT_FALSE(q.campo("N1").isNull());
    }
    EXPECT_GT(linhas, 0);
    EXPECT_GT(comValor, 0);

    // Every domestic creditor's CPF or CNPJ has valid check digits.
    q.abre(
        QStringLiteral("SELECT CODTIP, AUDESP_NUMERO FROM DESFOR WHERE COALESCE(ESTRANGEIRO, 'N') <> 'S'"));
    // The number of creditors checked, so a query returning no rows fails the test instead of
    // passing empty.
    int vistos = 0;
    for (; !q.eof(); q.proximo(), ++vistos) {
        const QString numero = q.campo("AUDESP_NUMERO").asString();
        // A CODTIP of "02" selects CPF validation; any other code, including an empty one, is
        // validated as CNPJ.
        const bool valido =
            q.campo("CODTIP").asString() == QLatin1String("02") ? ValidaCPF(numero) : ValidaCNPJ(numero);
        EXPECT_TRUE(valido) << numero.toStdString();
    }
    EXPECT_GT(vistos, 0);
}

TEST_F(Demo, WritesTheConfigurationAndThePreviousYearOnce)
{
    QFile ini(QDir(pasta()).filePath(QStringLiteral("KLAV.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(ini.readAll());
    // The expected text uses CRLF line ends and both path keys point at the folder itself with a
    // trailing slash, not at ARQ2017.
    const QString base = QDir(pasta()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(texto, QStringLiteral("[KLAV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n"
                                    "Diretorio_Servidor=%1\r\n")
                         .arg(base));

    // The previous year's database sits beside the current one, under ARQ2016.
    Conexao anterior(configuracao(QDir(pasta()).filePath(QStringLiteral("ARQ2016/KLAV2016.FDB"))));
    EXPECT_EQ(numero(anterior, QStringLiteral("SELECT MEXER FROM CADCLI")), 2016);
    // A December of movements, and the same registries as the year.
    EXPECT_EQ(
        numero(anterior, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE EXTRACT(MONTH FROM DATAE) <> 12")),
        0);
    EXPECT_GT(numero(anterior, QStringLiteral("SELECT COUNT(*) FROM DESPES")), 0);
    // The registries match the current year's: the same count of creditors in both databases.
    EXPECT_EQ(numero(anterior, QStringLiteral("SELECT COUNT(*) FROM DESFOR")),
              numero(cx(), QStringLiteral("SELECT COUNT(*) FROM DESFOR")));

    // A second demo in the same folder is refused and leaves the first alone,
    // also when asked to replace the configuration.
    EXPECT_THROW(CriaDemo({pasta(), 2017, 1, 1}), std::runtime_error);
    EXPECT_EQ(ComandoDemo({QStringLiteral("--pasta"), pasta()}), 4);
    EXPECT_EQ(ComandoDemo({QStringLiteral("--pasta"), pasta(), QStringLiteral("--substituir")}), 4);
    EXPECT_TRUE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("ARQ2017/KLAV2017.FDB"))));
    // The file was already read to its end, so it is rewound before comparing its content with the
    // text captured earlier.
    ASSERT_TRUE(ini.seek(0));
    EXPECT_EQ(QString::fromLatin1(ini.readAll()), texto);
}

// The same seed makes the same municipality: a second database built from it
// has the same rows and amounts.
TEST_F(Demo, SameSeedGivesTheSameData)
{
    // A second, independent folder, so the two builds share nothing but their arguments.
    QTemporaryDir outra;
    CriaDemo({outra.path(), 2017, 1, 1});
    Conexao segunda(configuracao(QDir(outra.path()).filePath(QStringLiteral("ARQ2017/KLAV2017.FDB"))));
    // Amounts are multiplied by 100 and cast to BIGINT so numero can compare them as integers,
    // e.g. 1234.56 becomes 123456. The last query weighs each name's length by its code, so a
    // renamed or renumbered creditor changes the sum.
    const char* const impressoes[] = {
        "SELECT COUNT(*) FROM DESPES",
        "SELECT CAST(SUM(VADEM) * 100 AS BIGINT) FROM DESPES",
        "SELECT COUNT(*) FROM RATEIO_PAGAMENTO",
        "SELECT CAST(SUM(VAREC) * 100 AS BIGINT) FROM RECEIT",
        "SELECT CAST(SUM(DEBIT) * 100 AS BIGINT) FROM CONDIA_TCE",
        "SELECT COUNT(*) FROM CADPRO_PROPOSTA",
        "SELECT SUM(CHAR_LENGTH(NOME) * CODIF) FROM DESFOR",
    };
    for (const char* sql : impressoes)
        EXPECT_EQ(numero(segunda, QString::fromLatin1(sql)), numero(cx(), QString::fromLatin1(sql))) << sql;
}

// The journal numbers the demo writes are those the numbering command gives:
// numbering every month again changes none, and December, left for the user,
// goes on from November.
TEST_F(Demo, JournalNumbersAreThoseTheNumberingGives)
{
    // Renders each journal line as "UG SEQUENCIA BALCO SEQ_SAGRES", sorted on the first three, so
    // two runs compare line by line.
    const auto numeros = [] {
        Consulta q(cx());
        q.abre("SELECT UG, SEQUENCIA, BALCO, SEQ_SAGRES FROM CONDIA_TCE ORDER BY UG, SEQUENCIA, BALCO");
        QStringList r;
        for (; !q.eof(); q.proximo())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.campo(0).asString(), q.campo(1).asString(), q.campo(2).asString(),
                          q.campo(3).asString());
        return r;
    };
    const QStringList gerados = numeros();
    // Without December lines, the continuity check further down would compare nothing.
    ASSERT_GT(numero(cx(), "SELECT COUNT(*) FROM CONDIA_TCE WHERE EXTRACT(MONTH FROM DATAE) = 12"), 0);
    // Clears every number so the numbering below starts from nothing rather than from the demo's
    // values.
    Comando(cx()).executa("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL");
    NumeracaoContabil numeracao(cx());
    // Months are numbered in ascending order for UGs 1 to 3, leaving December out as the demo
    // does.
    for (const int ug : {1, 2, 3})
        for (int mes = 1; mes <= 11; ++mes)
            ASSERT_EQ(numeracao.numera(ug, mes).situacao, NumeracaoContabil::Situacao::Numerado);
    // Equal lists show the demo wrote exactly the numbers the numbering command gives.
    EXPECT_EQ(numeros(), gerados);

    // Only UG 1's December is numbered. It must go on from November: if November's highest number
    // is 540, December's lowest must be 541.
    ASSERT_EQ(numeracao.numera(1, 12).situacao, NumeracaoContabil::Situacao::Numerado);
    EXPECT_EQ(
        numero(cx(), "SELECT MIN(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = 1 AND DATAE >= '01.12.2017'") -
            numero(cx(), "SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = 1 AND DATAE < '01.12.2017'"),
        1);
    // Every number of UG 1, December included, must balance debits against credits.
    EXPECT_EQ(numero(cx(),
                     "SELECT COUNT(*) FROM (SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE UG = 1 GROUP BY 1 "
                     "HAVING SUM(DEBIT) <> SUM(CREDI))"),
              0);
    // Puts December back to unnumbered, because the shared database must still satisfy the rule
    // that no December journal line has a number.
    Comando(cx()).executa("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE EXTRACT(MONTH FROM DATAE) = 12");
}

TEST(ComandoDemo, RefusesBadOptions)
{
    QTemporaryDir dir;
    const QString p = dir.path();
    // Each argument list must make the command exit with 3 and leave the folder empty. The lists
    // cover a missing --pasta, --pasta without a value, bad --ano, --escala, --semente and
    // --cidade values.
    const QStringList casos[] = {
        {},
        {QStringLiteral("--ano"), QStringLiteral("2017")},
        {QStringLiteral("--pasta")},
        {QStringLiteral("--pasta"), p, QStringLiteral("--ano"), QStringLiteral("20x7")},
        {QStringLiteral("--pasta"), p, QStringLiteral("--ano"), QStringLiteral("0999")},
        {QStringLiteral("--pasta"), p, QStringLiteral("--escala"), QStringLiteral("0")},
        {QStringLiteral("--pasta"), p, QStringLiteral("--escala"), QStringLiteral("muito")},
        {QStringLiteral("--pasta"), p, QStringLiteral("--semente"), QStringLiteral("-1")},
        {QStringLiteral("--pasta"), p, QStringLiteral("--cidade"), QStringLiteral("X")},
    };
    for (const QStringList& argumentos : casos) {
        EXPECT_EQ(ComandoDemo(argumentos), 3) << argumentos.join(u' ').toStdString();
        EXPECT_TRUE(QDir(p).isEmpty()) << argumentos.join(u' ').toStdString();
    }
    // Help exits with 0, even after a valid --pasta, and creates nothing.
    EXPECT_EQ(ComandoDemo({QStringLiteral("--help")}), 0);
    EXPECT_EQ(ComandoDemo({QStringLiteral("--pasta"), p, QStringLiteral("-h")}), 0);
    EXPECT_TRUE(QDir(p).isEmpty());
}

// A folder that already has a configuration (whatever the case of its name)
// is left as it is: nothing is created there.
TEST(ComandoDemo, KeepsAConfigurationAlreadyThere)
{
    QTemporaryDir dir;
    // A mixed-case name, to check the existing configuration is found whatever the case of its
    // name.
    QFile ini(dir.filePath(QStringLiteral("Klav.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[KLAV]\r\nAno=2020\r\n");
    ini.close();
    // The command exits with 4. Afterwards the folder still holds only that file, with its bytes
    // unchanged.
    EXPECT_EQ(ComandoDemo({QStringLiteral("--pasta"), dir.path()}), 4);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Klav.ini")});
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[KLAV]\r\nAno=2020\r\n"));
}

}  // namespace
