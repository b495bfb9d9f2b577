// BAL_REC.txt (243 characters a line) and RECEITA.txt (259): the revenue
// chart summed along its code levels and the deduction tree, checked line by
// line on small charts and against the long-form statements (one correlated
// subquery per chart row and amount) byte for byte.

#include "siapc/files/receita_base.h"
#include "tests/siapc/execucao_teste.h"
#include "tests/siapc/receita_oraculo.h"
#include "tests/support/suite_valores.h"

#include <QRegularExpression>
#include <array>
#include <vector>

namespace {

// Zero fields: 13 characters for month and balance amounts, 12 for each bimester forecast.
const QString kZ13 = QString(13, '0');
const QString kZ12 = QString(12, '0');

// One expected BAL_REC line, field by field (position and width).
struct LinhaBalRec {
    // The code's digits without dots, left-padded with zeros to 20: "1112.02.00.00.00.00.00" gives
    // "00001112020000000000".
    QString codigo;             //   1  20
    QString uniorcam = "0000";  //  21   4
    // Signed amounts: a negative one is "-" and 12 digits, e.g. "-000000024000" for -240.00.
    QString orcada = kZ13;      //  25  13
    QString realizada = kZ13;   //  38  13
    // The resource of the line's ficha; synthetic lines keep "0000".
    QString recurso = "0000";   //  51   4
    QString nome;               //  55 170
    QString tipo = "S";         // 225   1
    // Two digits; "00" for a code without a level, and on deduction lines one above their code's
    // own level.
    QString nivel;              // 226   2
    // "000" except on an analytic deduction line, e.g. "105" for the IPTU deduction.
    QString deducao = "000";    // 228   3
    QString atualizada = kZ13;  // 231  13

    QString texto() const
    {
        // 20 + 4 + 13 + 13 + 4 + 170 + 1 + 2 + 3 + 13 = 243 characters.
        return codigo + uniorcam + orcada + realizada + recurso + Brancos(nome, 170) + tipo + nivel +
               deducao + atualizada;
    }
};

// One expected RECEITA line: months January to December, then the six
// bimesters' forecasts.
struct LinhaReceita {
    QString codigo;             //   1  20
    QString uniorcam = "0000";  //  21   4
    std::array<QString, 12> meses{kZ13, kZ13, kZ13, kZ13, kZ13, kZ13,
                                  kZ13, kZ13, kZ13, kZ13, kZ13, kZ13};    // 25 12 x 13
    // The forecast by bimester, 12 characters each; deduction lines keep a "-" even on zero.
    std::array<QString, 6> previsao{kZ12, kZ12, kZ12, kZ12, kZ12, kZ12};  // 181 6 x 12
    QString deducao = "000";                                              // 253   3
    QString recurso = "0000";                                             // 256   4

    // 20 + 4 + 12 * 13 + 6 * 12 + 3 + 4 = 259 characters.
    QString texto() const
    {
        QString t = codigo + uniorcam;
        for (const QString& m : meses)
            t += m;
        for (const QString& p : previsao)
            t += p;
        return t + deducao + recurso;
    }
};

// Turns expected line structs into the texts that detalhes returns, in the same order.
template <typename L>
QStringList Textos(const std::vector<L>& linhas)
{
    QStringList t;
    for (const L& l : linhas)
        t << l.texto();
    return t;
}

class Receita : public ExecucaoTeste {
protected:
    // ReceitaTipada passes a DDL with other amount column types. Each instance adds the fund
    // (entity 3) and group 5, which holds the prefecture (1) and the fund.
    explicit Receita(const QString& ddl = {}) : ExecucaoTeste(ddl)
    {
        marcaSo({"BAL_REC", "RECEITA"});
        db.linha("TABEMPRESA",
                 {{"EMPRESA", 3}, {"NOME", "FUNDO DE PREVIDENCIA"}, {"TIPO", 3}, {"CODAUDESP", 3}});
        db.linha("TABEMPGRUPO", {{"GRUPO", 5}});
        for (const int e : {1, 3})
            db.linha("TABEMPREL", {{"GRUPO", 5}, {"EMPRESA", e}});
    }

    // Adds a chart row; a code stays valid unless valido is "N".
    void rubrica(const char* codigo, const char* nome, QVariant nivel, const char* tipo,
                 const char* valido = "S")
    {
        db.linha("RECTAB",
                 {{"CODRE", codigo}, {"NOMRE", nome}, {"NIVEL", nivel}, {"TIPO", tipo}, {"VALIDO", valido}});
    }
    // A revenue ficha: budget unit, link group/code (resource "V") and
    // source (resource "F").
    void ficha(int ficha, int empresa, const char* codigo, const char* uniorcam = "0401",
               const char* vingrupo = "501", const char* vincodigo = "001", const char* fonte = "0001")
    {
        // The budget unit goes in TIPO_TCE; the fund's fichas use unit 0501 and link group 502.
        db.linha("RECDIS", {{"FICHA", ficha},
                            {"EMPRESA", empresa},
                            {"CODRE", codigo},
                            {"TIPO_TCE", uniorcam},
                            {"FONCODIGO", fonte},
                            {"VINGRUPO", vingrupo},
                            {"VINCODIGO", vincodigo}});
    }
    // A null valor inserts a posting without an amount, which adds nothing: the 20 February
    // posting below leaves February at -234.56.
    void posta(int ficha, const QDate& data, QVariant valor)
    {
        db.linha("RECEIT", {{"FICHA", ficha}, {"DTREC", data}, {"VAREC", valor}});
    }
    // A budget alteration: it raises the updated budget and the forecast of its bimester.
    void alteracao(int ficha, const QDate& data, const char* valor)
    {
        db.linha("RECALP", {{"FICHA", ficha}, {"DTLAN", data}, {"VALOR", valor}});
    }
    // The forecast: the monthly values of a code, January first.
    void previsao(const char* codigo, std::initializer_list<const char*> meses)
    {
        // Columns in month order; passing fewer than twelve values leaves the later months unset,
        // and a null pointer stores NULL.
        static const char* const kColunas[12] = {"VJANEIRO",  "VFEVEREIRO", "VMARCO",    "VABRIL",
                                                 "VMAIO",     "VJUNHO",     "VJULHO",    "VAGOSTO",
                                                 "VSETEMBRO", "VOUTUBRO",   "VNOVEMBRO", "VDEZEMBRO"};
        QVariantMap linha{{"CODRE", codigo}};
        int i = 0;
        for (const char* m : meses)
            linha.insert(kColunas[i++], m ? QVariant(m) : QVariant());
        db.insere("PREREC", linha);
    }

    // A small municipality: the prefecture (1) and the pension fund (3)
    // share the property-tax code; the fund alone has its contribution
    // code; the chart has levels 1 to 7, 10 and 11, a code without level,
    // a code no longer valid and a deduction code of its own.
    void plano()
    {
        rubrica("1000.00.00.00.00.00.00", "RECEITAS CORRENTES", 1, "S");
        rubrica("1100.00.00.00.00.00.00", "RECEITA TRIBUTARIA", 2, "S");
        rubrica("1110.00.00.00.00.00.00", "IMPOSTOS", 3, "S");
        rubrica("1112.00.00.00.00.00.00", "IMPOSTOS SOBRE O PATRIMONIO", 4, "S");
        rubrica("1112.02.00.00.00.00.00", "IPTU", 5, "A");
        rubrica("1112.08.00.00.00.00.00", "ITBI", 5, "A");
        rubrica("1200.00.00.00.00.00.00", "CONTRIBUICOES", 2, "S");
        rubrica("1210.00.00.00.00.00.00", "CONTRIBUICOES SOCIAIS", 3, "S");
        rubrica("1210.29.00.00.00.00.00", "CONTRIBUICOES AO RPPS", 6, "S");
        rubrica("1210.29.01.00.00.00.00", "CONTRIBUICAO DO SERVIDOR", 7, "A");
        // A code with a NULL level still gets lines, with level "00".
        rubrica("1900.00.00.00.00.00.00", "SEM NIVEL", QVariant(), "S");
        // Not valid, yet its ficha posts 5.00 and the code still gets a line.
        rubrica("1910.38.00.00.00.00.00", "MULTAS DE TRANSITO", 5, "A", "N");
        rubrica("2000.00.00.00.00.00.00", "RECEITAS DE CAPITAL", 1, "S");
        // Level 10 keys on 22 characters; the level-11 codes below are longer and key on the whole
        // code.
        rubrica("2471.99.01.01.01.01.01", "CONVENIOS - PARCELAS", 10, "S");
        rubrica("2471.99.01.01.01.01.01.01", "PARCELA UNICA", 11, "A");
        rubrica("2471.99.01.01.01.01.01.02", "PARCELA COMPLEMENTAR", 11, "A");
        rubrica("9000.00.00.00.00.00.00", "DEDUCOES ANTIGAS", 1, "S");
        // The IPTU deduction: its lines take the name of the code after the leading 9 and that
        // code's level plus one (06).
        rubrica("91112.02.00.00.00.00.00", "DEDUCAO DO IPTU", 5, "A");

        ficha(1, 1, "1112.02.00.00.00.00.00");
        // The fund's ficha of the same IPTU code, with its own unit, link and source.
        ficha(11, 3, "1112.02.00.00.00.00.00", "0501", "502", "050", "0050");
        ficha(2, 1, "1112.08.00.00.00.00.00");
        ficha(12, 3, "1210.29.01.00.00.00.00", "0501", "502", "050", "0050");
        ficha(3, 1, "2471.99.01.01.01.01.01.01");
        ficha(4, 1, "2471.99.01.01.01.01.01.02", "0401", "501", "002", "0002");
        ficha(6, 1, "1910.38.00.00.00.00.00");
        // Deductions: of the property tax in both entities, and of an old
        // code beginning with 9, whose forecast is left out.
        ficha(21, 1, "91112.02.00.00.00.00.00", "0401", "501", "031", "0031");
        ficha(22, 3, "91112.02.00.00.00.00.00", "0501", "502", "031", "0031");
        // 99000 has no chart row; its line takes the name of "9000" and that code's level 1 plus
        // one.
        ficha(24, 1, "99000.00.00.00.00.00.00", "0401", "501", "031", "0031");
        // COD_TCE starts with "95", which gives deducao "105" on the IPTU deduction lines.
        db.linha("RECORC_DEDUCOES", {{"CODRE", "1112.02.00.00.00.00.00"}, {"COD_TCE", "951112020000000000"}});

        posta(1, QDate(2017, 1, 10), "1000.00");
        posta(1, QDate(2017, 2, 15), "-234.56");  // a reversal
        posta(1, QDate(2017, 2, 20), QVariant());
        posta(1, QDate(2017, 5, 10), "500.00");
        posta(1, QDate(2017, 12, 31), "0.01");
        posta(11, QDate(2017, 1, 10), "300.00");
        posta(2, QDate(2017, 2, 28), "200.00");
        posta(2, QDate(2016, 12, 31), "99.00");  // last year's, no lower bound in the balance
        posta(12, QDate(2017, 3, 10), "700.00");
        posta(3, QDate(2017, 4, 30), "1000.00");
        posta(4, QDate(2017, 4, 1), "2.50");
        posta(6, QDate(2017, 1, 1), "5.00");
        posta(21, QDate(2017, 1, 10), "-100.00");
        posta(21, QDate(2017, 3, 10), "-50.00");
        posta(22, QDate(2017, 1, 10), "-30.00");
        posta(24, QDate(2017, 2, 5), "-10.00");

        // Budgets: the prefecture's property taxes add up to 14400.00, the fund's to 3000.00.
        db.linha("RECORC", {{"CODRE", "1112.02.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "12000.00"}});
        db.linha("RECORC", {{"CODRE", "1112.02.00.00.00.00.00"}, {"EMPRESA", 3}, {"TOTOR", "3000.00"}});
        db.linha("RECORC", {{"CODRE", "1112.08.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "2400.00"}});
        db.linha("RECORC", {{"CODRE", "2471.99.01.01.01.01.01.01"}, {"EMPRESA", 1}, {"TOTOR", "5000.00"}});
        db.linha("RECORC", {{"CODRE", "91112.02.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "-240.00"}});
        db.linha("RECORC", {{"CODRE", "91112.02.00.00.00.00.00"}, {"EMPRESA", 3}, {"TOTOR", "-60.00"}});

        // Only the March alterations fall inside bimester 2; the June one counts from bimester 3
        // on.
        alteracao(1, QDate(2017, 3, 15), "600.00");
        alteracao(1, QDate(2017, 6, 10), "-100.00");
        alteracao(11, QDate(2017, 3, 15), "50.00");
        alteracao(21, QDate(2017, 3, 15), "-10.00");

        const char* mil = "1000.00";
        previsao("1112.02.00.00.00.00.00", {mil, mil, mil, mil, mil, mil, mil, mil, mil, mil, mil, mil});
        const char* d = "200.00";
        // ITBI has no February forecast, so its first bimester is 200.00 alone.
        previsao("1112.08.00.00.00.00.00", {d, nullptr, d, d, d, d, d, d, d, d, d, d});
        // The deduction's forecast, January to March; it applies to each deduction ficha of the
        // code, the prefecture's and the fund's alike.
        previsao("91112.02.00.00.00.00.00", {"-20.00", "-20.00", "-25.00"});
        // The old code's forecast, which the run leaves out.
        previsao("99000.00.00.00.00.00.00", {"-5.00"});
        previsao("2471.99.01.01.01.01.01.01", {"400.00"});
        // Forecast rows without values, which the run asks every ficha for.
        for (const char* codigo :
             {"1210.29.01.00.00.00.00", "1910.38.00.00.00.00.00", "2471.99.01.01.01.01.01.02"})
            previsao(codigo, {});
    }

    // Runs both files and compares them with the long-form statements.
    void comparaComOraculo(const char* caso)
    {
        // The oracle reads the same context the run used, so entity, group and period match.
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto) << caso;
        const QStringList balRec = detalhes("BAL_REC.txt", 243);
        const QStringList receita = detalhes("RECEITA.txt", 259);
        EXPECT_EQ(balRec, oraculo::BalRec(dm.Conexao, pad.contexto())) << caso;
        EXPECT_EQ(receita, oraculo::Receita(dm.Conexao, pad.contexto())) << caso;
    }

    // Every combination of entity/group, resource mode and a few periods.
    void comparaEmTodosOsModos()
    {
        // 2 modes × 2 selections × 3 bimesters = 12 runs, each compared with the oracle.
        for (const char* modo : {"V", "F"}) {
            db.executa("DELETE FROM TCERS_PARAM");
            db.linha("TCERS_PARAM", {{"SIAPC", modo}});
            for (const bool grupo : {false, true}) {
                entrada.porGrupo = grupo;
                entrada.entidade = grupo ? "" : "1";
                entrada.grupo = grupo ? "5" : "";
                for (const int b : {1, 2, 6}) {
                    // Bimesters 1, 2 and 6 give the first period, an inner one and the last.
                    bimestre(b);
                    comparaComOraculo(QStringLiteral("%1 %2 bim %3")
                                          .arg(modo, grupo ? "grupo" : "entidade")
                                          .arg(b)
                                          .toUtf8()
                                          .constData());
                }
            }
        }
    }
};

// ---- the shared rules ----------------------------------------------------

TEST(ReceitaBase, LevelPrefixesAndCourtDeductionCodes)
{
    using namespace receita;
    // For level n, the number of leading characters of the dotted code that form its key: level 5
    // keeps 7, "1112.02". Levels 0 and 12 give -1; level 11 gives 0, which ChaveNivel reads as the
    // whole code.
    const int esperado[] = {-1, 1, 2, 3, 4, 7, 10, 13, 16, 19, 22, 0, -1};
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(PrefixoNivel(n), esperado[n]) << n;
    EXPECT_EQ(ChaveNivel("1112.02.00.00.00.00.00", 5), "1112.02");
    // Level 11 keeps the whole code, with trailing blanks trimmed.
    EXPECT_EQ(ChaveNivel("1112.02.00.00.00.00.00 ", 11), "1112.02.00.00.00.00.00");

    // The deduction code comes from the digits after a leading 9: "91112" gives 101, "95" 105 and
    // "9911" 109, while "94111", "97" and "992" give 000, as do blank, zero and codes that don't
    // start with 9.
    const std::pair<const char*, const char*> codigos[] = {
        {"0", "000"},     {" 0 ", "000"}, {"91112", "101"}, {"92", "102"}, {"931", "103"},
        {"94111", "000"}, {"95", "105"},  {"96", "106"},    {"97", "000"}, {"98", "108"},
        {"9911", "109"},  {"992", "000"}, {"", "000"},      {"00", "000"}, {"1", "000"},
    };
    for (const auto& [ref, tce] : codigos)
        EXPECT_EQ(CodigoDeducaoTce(ref), tce) << ref;

    // Thirteen characters: a positive amount is zero-padded cents, a negative one is "-" and 12
    // digits, and zero is all zeros.
    EXPECT_EQ(CampoMontante(Decimal{123456, 2}), "0000000123456");
    EXPECT_EQ(CampoMontante(Decimal{-123456, 2}), "-000000123456");
    EXPECT_EQ(CampoMontante(Decimal{0, 2}), kZ13);
    // Drops the sign and pads to the width given.
    EXPECT_EQ(CampoAbsoluto(Decimal{-123456, 2}, 12), "000000123456");
}

// An amount at any scale is rounded to cents only here, half away from
// zero, and its sign is that of the exact value.
TEST(ReceitaBase, AmountFieldsRoundTheExactValue)
{
    using namespace receita;
    const struct {
        Decimal valor;
        const char* montante;
        const char* absoluto12;
    } casos[] = {
        {{200080, 4}, "0000000002001", "000000002001"},   // 20,0080
        {{200040, 4}, "0000000002000", "000000002000"},   // 20,0040
        {{-40, 4}, "-000000000000", "000000000000"},      // below half a cent, negative
        {{-50, 4}, "-000000000001", "000000000001"},      // half a cent, away from zero
        {{49, 4}, "0000000000000", "000000000000"},       //
        {{1000050, 4}, "0000000010001", "000000010001"},  // 100,0050
        {{7, 0}, "0000000000700", "000000000700"},        // an INTEGER column
    };
    // Each case is checked in the signed 13-character field and the unsigned 12-character one:
    // -0.0050 rounds away from zero to -0.01, while -0.0040 rounds to zero but keeps its "-" in
    // the signed field.
    for (const auto& c : casos) {
        EXPECT_EQ(CampoMontante(c.valor), c.montante) << c.valor.unscaled << "e-" << c.valor.scale;
        EXPECT_EQ(CampoAbsoluto(c.valor, 12), c.absoluto12) << c.valor.unscaled << "e-" << c.valor.scale;
    }
}

// ---- the files ---------------------------------------------------------------

TEST_F(Receita, BalanceSumsEachLevelOverItsPrefixForTheEntityUpToTheEndDate)
{
    plano();
    bimestre(2);
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Prefecture only: the fund's ficha of the property tax, its postings,
    // budget and deductions stay out; up to 30 April (the May posting and
    // the June alteration too), while last year's posting of ITBI counts.
    const QString tributos = "0000000106444";  // 1000.00 - 234.56 + 200.00 + 99.00
    // Budget 12000.00 + 2400.00 = 14400.00 at every level above the taxes; the updated budget adds
    // ficha 1's March alteration of 600.00, giving 15000.00.
    const QString orcamento = "0000001440000", atualizado = "0000001500000";
    // The level-1 realized 1069.44 is the taxes' 1064.44 plus the 5.00 fine; IPTU alone is 1000.00
    // - 234.56 = 765.44, and capital revenue is 1000.00 + 2.50 = 1002.50 from the two agreement
    // parcels.
    const std::vector<LinhaBalRec> esperadas = {
        {"00001000000000000000", "0000", orcamento, "0000000106944", "0000", "RECEITAS CORRENTES", "S", "01",
         "000", atualizado},
        {"00001100000000000000", "0000", orcamento, tributos, "0000", "RECEITA TRIBUTARIA", "S", "02", "000",
         atualizado},
        {"00001110000000000000", "0000", orcamento, tributos, "0000", "IMPOSTOS", "S", "03", "000",
         atualizado},
        {"00001112000000000000", "0000", orcamento, tributos, "0000", "IMPOSTOS SOBRE O PATRIMONIO", "S",
         "04", "000", atualizado},
        {"00001112020000000000", "0401", "0000001200000", "0000000076544", "1001", "IPTU", "A", "05", "000",
         "0000001260000"},
        {"00001112080000000000", "0401", "0000000240000", "0000000029900", "1001", "ITBI", "A", "05", "000",
         "0000000240000"},
        {.codigo = "00001200000000000000", .nome = "CONTRIBUICOES", .nivel = "02"},
        {.codigo = "00001210000000000000", .nome = "CONTRIBUICOES SOCIAIS", .nivel = "03"},
        {.codigo = "00001210290000000000", .nome = "CONTRIBUICOES AO RPPS", .nivel = "06"},
        // 1210.29.01 has only the fund's ficha: no resource, no line.
        {.codigo = "00001900000000000000", .nome = "SEM NIVEL", .nivel = "00"},
        {"00001910380000000000", "0401", kZ13, "0000000000500", "1001", "MULTAS DE TRANSITO", "A", "05",
         "000", kZ13},
        {"00002000000000000000", "0000", "0000000500000", "0000000100250", "0000", "RECEITAS DE CAPITAL", "S",
         "01", "000", "0000000500000"},
        {"00002471990101010101", "0000", "0000000500000", "0000000100250", "0000", "CONVENIOS - PARCELAS",
         "S", "10", "000", "0000000500000"},
        // Level 11 is the whole code.
        {"00247199010101010101", "0401", "0000000500000", "0000000100000", "1001", "PARCELA UNICA", "A", "11",
         "000", "0000000500000"},
        {"00247199010101010102", "0401", kZ13, "0000000000250", "1002", "PARCELA COMPLEMENTAR", "A", "11",
         "000", kZ13},
        // Deductions of the prefecture: initial forecast, realized to date,
        // forecast with alterations.
        {"00090000000000000000", "0000", "-000000024000", "-000000016000", "0000", "(R) DEDUCOES DA RECEITA",
         "S", "01", "000", "-000000025000"},
        {"00091000000000000000", "0000", "-000000024000", "-000000015000", "0000", "RECEITAS CORRENTES", "S",
         "02", "000", "-000000025000"},
        {"00091100000000000000", "0000", "-000000024000", "-000000015000", "0000", "RECEITA TRIBUTARIA", "S",
         "03", "000", "-000000025000"},
        {"00091110000000000000", "0000", "-000000024000", "-000000015000", "0000", "IMPOSTOS", "S", "04",
         "000", "-000000025000"},
        {"00091112000000000000", "0000", "-000000024000", "-000000015000", "0000",
         "IMPOSTOS SOBRE O PATRIMONIO", "S", "05", "000", "-000000025000"},
        {"00091112020000000000", "0401", "-000000024000", "-000000015000", "1031", "IPTU", "A", "06", "105",
         "-000000025000"},
        {"00099000000000000000", "0000", kZ13, "-000000001000", "0000", "DEDUCOES ANTIGAS", "S", "02", "000",
         kZ13},
    };
    // The expected order is the chart's code order, with the deduction tree after the revenue
    // codes.
    EXPECT_EQ(detalhes("BAL_REC.txt", 243), Textos(esperadas));
}

TEST_F(Receita, AGroupSumsItsEntitiesAndTakesTheFirstEntitysFicha)
{
    plano();
    bimestre(2);
    entrada.porGrupo = true;
    entrada.entidade = "";
    entrada.grupo = "5";  // the prefecture and the fund
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    const QStringList linhas = detalhes("BAL_REC.txt", 243);
    // Both entities have a ficha of the property tax: the line carries the
    // prefecture's budget unit and resource, with the amounts of both.
    const LinhaBalRec iptu{
        "00001112020000000000", "0401", "0000001500000", "0000000106544", "1001", "IPTU", "A", "05", "000",
        "0000001565000"};
    // Budget 12000.00 + 3000.00, realized 765.44 + 300.00 = 1065.44, and updated 15000.00 + 600.00
    // + 50.00 = 15650.00.
    EXPECT_EQ(linhas.filter(QRegularExpression("^00001112020000000000")), QStringList{iptu.texto()});
    // The fund's own code now has a ficha among the chosen entities.
    const LinhaBalRec servidor{"00001210290100000000",     "0501", kZ13, "0000000070000", "2050",
                               "CONTRIBUICAO DO SERVIDOR", "A",    "07", "000",           kZ13};
    // The fund's 700.00 of 10 March, under its own unit 0501.
    EXPECT_EQ(linhas.filter(QRegularExpression("^00001210290100000000")), QStringList{servidor.texto()});
}

TEST_F(Receita, MonthsOfThePeriodForecastsOfTheYearAndTheDeductionsOfEveryEntity)
{
    plano();
    bimestre(2);
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Realized: the prefecture's, January to April only. Forecast: every
    // entity's, all six bimesters, without sign. Deductions: every entity,
    // written negative; the old code beginning with 9 has no forecast.
    const auto meses = [](const char* jan, const char* fev, const char* mar = nullptr,
                          const char* abr = nullptr) {
        std::array<QString, 12> m{kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13};
        for (const auto& [i, v] :
             {std::pair{0, jan}, std::pair{1, fev}, std::pair{2, mar}, std::pair{3, abr}})
            if (v)
                m[static_cast<size_t>(i)] = v;
        return m;
    };
    // Tax forecasts by bimester: 2000.00 of IPTU from both entities plus ITBI; bimester 2 adds the
    // March alterations of 600.00 and 50.00, and bimester 3 the June -100.00. ITBI's missing
    // February leaves bimester 1 at 2200.00.
    const std::array<QString, 6> previsaoTributos{"000000220000", "000000305000", "000000230000",
                                                  "000000240000", "000000240000", "000000240000"};
    // Deduction forecasts sum both fichas: (-20.00 - 20.00) × 2 = -80.00 in bimester 1, and
    // (-25.00 - 10.00) - 25.00 = -60.00 in bimester 2, the -10.00 being ficha 21's March
    // alteration.
    const std::array<QString, 6> previsaoDeducoes{"-00000008000", "-00000006000", "-00000000000",
                                                  "-00000000000", "-00000000000", "-00000000000"};
    // 99000 has no forecast, yet each zero still carries a "-".
    const std::array<QString, 6> semPrevisao{"-00000000000", "-00000000000", "-00000000000",
                                             "-00000000000", "-00000000000", "-00000000000"};
    const std::array<QString, 6> previsaoConvenio{"000000040000", kZ12, kZ12, kZ12, kZ12, kZ12};
    // February's taxes are -234.56 of IPTU plus 200.00 of ITBI = -34.56; ITBI's 2016 posting falls
    // in no month.
    const auto tributos = meses("0000000100000", "-000000003456");
    // Deduction months of both entities: January -100.00 - 30.00, and March -50.00.
    const auto deducoes = meses("-000000013000", nullptr, "-000000005000");
    // The top revenue line's January 1005.00 adds the fine's 5.00 to the 1000.00 of IPTU.
    const std::vector<LinhaReceita> esperadas = {
        {"00001000000000000000", "0000", meses("0000000100500", "-000000003456"), previsaoTributos},
        {"00001100000000000000", "0000", tributos, previsaoTributos},
        {"00001110000000000000", "0000", tributos, previsaoTributos},
        {"00001112000000000000", "0000", tributos, previsaoTributos},
        {"00001112020000000000",
         "0401",
         meses("0000000100000", "-000000023456"),
         {"000000200000", "000000265000", "000000190000", "000000200000", "000000200000", "000000200000"},
         "000",
         "1001"},
        {"00001112080000000000",
         "0401",
         meses(nullptr, "0000000020000"),
         {"000000020000", "000000040000", "000000040000", "000000040000", "000000040000", "000000040000"},
         "000",
         "1001"},
        {.codigo = "00001200000000000000"},
        {.codigo = "00001210000000000000"},
        {.codigo = "00001210290000000000"},
        {.codigo = "00001900000000000000"},
        {"00001910380000000000",
         "0401",
         meses("0000000000500", nullptr),
         {kZ12, kZ12, kZ12, kZ12, kZ12, kZ12},
         "000",
         "1001"},
        {"00002000000000000000", "0000", meses(nullptr, nullptr, nullptr, "0000000100250"), previsaoConvenio},
        {"00002471990101010101", "0000", meses(nullptr, nullptr, nullptr, "0000000100250"), previsaoConvenio},
        {"00247199010101010101", "0401", meses(nullptr, nullptr, nullptr, "0000000100000"), previsaoConvenio,
         "000", "1001"},
        {"00247199010101010102",
         "0401",
         meses(nullptr, nullptr, nullptr, "0000000000250"),
         {kZ12, kZ12, kZ12, kZ12, kZ12, kZ12},
         "000",
         "1002"},
        {"00090000000000000000", "0000", meses("-000000013000", "-000000001000", "-000000005000"),
         previsaoDeducoes},
        {"00091000000000000000", "0000", deducoes, previsaoDeducoes},
        {"00091100000000000000", "0000", deducoes, previsaoDeducoes},
        {"00091110000000000000", "0000", deducoes, previsaoDeducoes},
        {"00091112000000000000", "0000", deducoes, previsaoDeducoes},
        // One node per deduction ficha of an analytic code: the
        // prefecture's and the fund's.
        {"00091112020000000000",
         "0401",
         meses("-000000010000", nullptr, "-000000005000"),
         {"-00000004000", "-00000003500", "-00000000000", "-00000000000", "-00000000000", "-00000000000"},
         "105",
         "1031"},
        {"00091112020000000000",
         "0501",
         meses("-000000003000", nullptr),
         {"-00000004000", "-00000002500", "-00000000000", "-00000000000", "-00000000000", "-00000000000"},
         "105",
         "2031"},
        {"00099000000000000000", "0000", meses(nullptr, "-000000001000"), semPrevisao},
    };
    EXPECT_EQ(detalhes("RECEITA.txt", 259), Textos(esperadas));
}

TEST_F(Receita, LaterMonthsAreZerosUntilTheirBimesterIsReached)
{
    plano();
    struct Caso {
        int bimestre;
        std::array<const char*, 12> meses;
    };
    const char* z = "0000000000000";
    // The May 500.00 fills its month from bimester 3 on, and the 31 December 0.01 only in bimester
    // 6.
    const Caso casos[] = {
        {1, {"0000000100000", "-000000023456", z, z, z, z, z, z, z, z, z, z}},
        {3, {"0000000100000", "-000000023456", z, z, "0000000050000", z, z, z, z, z, z, z}},
        {6, {"0000000100000", "-000000023456", z, z, "0000000050000", z, z, z, z, z, z, "0000000000001"}},
    };
    for (const Caso& c : casos) {
        bimestre(c.bimestre);
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
        const QStringList linhas = detalhes("RECEITA.txt", 259);
        const QString iptu = linhas.filter(QRegularExpression("^00001112020000000000")).value(0);
        QString esperado = "000011120200000000000401";
        for (const char* m : c.meses)
            esperado += m;
        // Only the first 180 characters are compared: code, unit and the twelve months.
        EXPECT_EQ(iptu.left(180), esperado) << c.bimestre;
    }
}

TEST_F(Receita, SameAsTheLongFormStatementsInEveryMode)
{
    plano();
    // The full chart, checked in all 12 combinations.
    comparaEmTodosOsModos();
}

TEST_F(Receita, NoValidCodeNoBalanceLines)
{
    // The only chart row is not valid.
    rubrica("1000.00.00.00.00.00.00", "RECEITAS CORRENTES", 1, "S", "N");
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(detalhes("BAL_REC.txt", 243), QStringList());
    EXPECT_EQ(detalhes("RECEITA.txt", 259).size(), 1);
}

// ---- amounts at the database's own scale -----------------------------------

// The revenue files on a database whose amount columns (postings, budget,
// forecasts and alterations, the deduction procedure's outputs) are not
// NUMERIC(15,2).
class ReceitaTipada : public Receita, public ::testing::WithParamInterface<const char*> {
protected:
    // DdlSuiteComValores builds the schema with the amount columns of the type given by the
    // parameter.
    ReceitaTipada() : Receita(DdlSuiteComValores(QString::fromLatin1(GetParam()))) {}

    // Amounts below a cent: each only adds up to a cent with others, which
    // a cut to cents before adding loses.
    void centavosFracionados()
    {
        rubrica("1000.00.00.00.00.00.00", "RECEITAS CORRENTES", 1, "S");
        rubrica("1100.00.00.00.00.00.00", "RECEITA TRIBUTARIA", 2, "S");
        rubrica("1112.02.00.00.00.00.00", "IPTU", 5, "A");
        rubrica("1112.08.00.00.00.00.00", "ITBI", 5, "A");
        rubrica("1200.00.00.00.00.00.00", "CONTRIBUICOES", 2, "S");
        // Three codes under CONTRIBUICOES, each receiving one 0.0040 posting below.
        rubrica("1210.01.00.00.00.00.00", "CONTRIBUICAO A", 5, "A");
        rubrica("1210.02.00.00.00.00.00", "CONTRIBUICAO B", 5, "A");
        rubrica("1210.03.00.00.00.00.00", "CONTRIBUICAO C", 5, "A");
        ficha(1, 1, "1112.02.00.00.00.00.00");
        ficha(2, 1, "1112.08.00.00.00.00.00");
        ficha(5, 1, "1210.01.00.00.00.00.00");
        ficha(6, 1, "1210.02.00.00.00.00.00");
        ficha(7, 1, "1210.03.00.00.00.00.00");
        ficha(21, 1, "91112.02.00.00.00.00.00", "0401", "501", "031", "0031");
        db.linha("RECORC_DEDUCOES", {{"CODRE", "1112.02.00.00.00.00.00"}, {"COD_TCE", "951112020000000000"}});

        // Two postings of a month that cross a cent together.
        posta(1, QDate(2017, 1, 10), "10.0040");
        // Together 20.0080, which rounds to 20.01, although each posting alone shows 10.00.
        posta(1, QDate(2017, 1, 20), "10.0040");
        // A reversal below half a cent: rounds to zero, stays negative.
        posta(2, QDate(2017, 2, 5), "-0.0040");
        // Three codes below half a cent each; their level total is a cent.
        for (const int f : {5, 6, 7})
            posta(f, QDate(2017, 1, 15), "0.0040");
        // A deduction of more than half a cent.
        posta(21, QDate(2017, 1, 10), "-0.0060");

        // Budget 1000.0030 shows 1000.00; with the 0.0030 alteration, 1000.0060 shows 1000.01.
        db.linha("RECORC", {{"CODRE", "1112.02.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "1000.0030"}});
        // -10.0050 rounds away from zero to -10.01.
        db.linha("RECORC", {{"CODRE", "91112.02.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "-10.0050"}});
        alteracao(1, QDate(2017, 3, 15), "0.0030");
        // January 100.0050 gives bimester 1 100.01; March's 0.0030 plus the March alteration of
        // 0.0030 gives bimester 2 0.0060, shown as 0.01.
        previsao("1112.02.00.00.00.00.00", {"100.0050", "0.0000", "0.0030"});
        previsao("91112.02.00.00.00.00.00", {"-0.0050"});
        for (const char* codigo : {"1112.08.00.00.00.00.00", "1210.01.00.00.00.00.00",
                                   "1210.02.00.00.00.00.00", "1210.03.00.00.00.00.00"})
            previsao(codigo, {});
    }
};

TEST_P(ReceitaTipada, SubCentAmountsAreAddedExactlyAndRoundedOnlyInTheField)
{
    centavosFracionados();
    bimestre(2);
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);

    // Budget 1000,0030 and an alteration of 0,0030: 1000,00 and 1000,01.
    const QString orcada = "0000000100000", atualizada = "0000000100001";
    // With no deduction alteration, the updated deduction budget equals the initial -10.01; the
    // realized -0.0060 gives -0.01.
    const QString deducaoOrcada = "-000000001001", deducaoRealizada = "-000000000001";
    // Each level rounds its exact sum once: 20.0160 gives 20.02 and 20.0040 gives 20.00, while the
    // contributions' level gets 0.01 from three 0.0040s that each show zero.
    const std::vector<LinhaBalRec> balRec = {
        // 20,0080 + 0,0120 - 0,0040
        {"00001000000000000000", "0000", orcada, "0000000002002", "0000", "RECEITAS CORRENTES", "S", "01",
         "000", atualizada},
        // 20,0080 - 0,0040
        {"00001100000000000000", "0000", orcada, "0000000002000", "0000", "RECEITA TRIBUTARIA", "S", "02",
         "000", atualizada},
        {"00001112020000000000", "0401", orcada, "0000000002001", "1001", "IPTU", "A", "05", "000",
         atualizada},
        {"00001112080000000000", "0401", kZ13, "-000000000000", "1001", "ITBI", "A", "05", "000", kZ13},
        {"00001200000000000000", "0000", kZ13, "0000000000001", "0000", "CONTRIBUICOES", "S", "02", "000",
         kZ13},
        {"00001210010000000000", "0401", kZ13, kZ13, "1001", "CONTRIBUICAO A", "A", "05", "000", kZ13},
        {"00001210020000000000", "0401", kZ13, kZ13, "1001", "CONTRIBUICAO B", "A", "05", "000", kZ13},
        {"00001210030000000000", "0401", kZ13, kZ13, "1001", "CONTRIBUICAO C", "A", "05", "000", kZ13},
        {"00090000000000000000", "0000", deducaoOrcada, deducaoRealizada, "0000", "(R) DEDUCOES DA RECEITA",
         "S", "01", "000", deducaoOrcada},
        {"00091000000000000000", "0000", deducaoOrcada, deducaoRealizada, "0000", "RECEITAS CORRENTES", "S",
         "02", "000", deducaoOrcada},
        {"00091100000000000000", "0000", deducaoOrcada, deducaoRealizada, "0000", "RECEITA TRIBUTARIA", "S",
         "03", "000", deducaoOrcada},
        {"00091112020000000000", "0401", deducaoOrcada, deducaoRealizada, "1031", "IPTU", "A", "06", "105",
         deducaoOrcada},
    };
    EXPECT_EQ(detalhes("BAL_REC.txt", 243), Textos(balRec));

    const auto meses = [](const QString& jan, const QString& fev) {
        return std::array<QString, 12>{jan, fev, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13, kZ13};
    };
    // Forecast: 100,0050 in January; 0,0030 in March and an alteration of
    // 0,0030 in March. Deductions: -0,0050 in January, always with "-".
    const std::array<QString, 6> previsao{"000000010001", "000000000001", kZ12, kZ12, kZ12, kZ12};
    const std::array<QString, 6> semPrevisao{kZ12, kZ12, kZ12, kZ12, kZ12, kZ12};
    const std::array<QString, 6> previsaoDeducao{"-00000000001", "-00000000000", "-00000000000",
                                                 "-00000000000", "-00000000000", "-00000000000"};
    // The deduction's January -0.0060 gives -0.01.
    const auto deducao = meses("-000000000001", kZ13);
    // Level 2's January is 20.0080, so 20.01; its February holds only ITBI's -0.0040, which shows
    // zero with a "-".
    const std::vector<LinhaReceita> receita = {
        {"00001000000000000000", "0000", meses("0000000002002", "-000000000000"), previsao},
        {"00001100000000000000", "0000", meses("0000000002001", "-000000000000"), previsao},
        {"00001112020000000000", "0401", meses("0000000002001", kZ13), previsao, "000", "1001"},
        {"00001112080000000000", "0401", meses(kZ13, "-000000000000"), semPrevisao, "000", "1001"},
        {"00001200000000000000", "0000", meses("0000000000001", kZ13), semPrevisao},
        {"00001210010000000000", "0401", meses(kZ13, kZ13), semPrevisao, "000", "1001"},
        {"00001210020000000000", "0401", meses(kZ13, kZ13), semPrevisao, "000", "1001"},
        {"00001210030000000000", "0401", meses(kZ13, kZ13), semPrevisao, "000", "1001"},
        {"00090000000000000000", "0000", deducao, previsaoDeducao},
        {"00091000000000000000", "0000", deducao, previsaoDeducao},
        {"00091100000000000000", "0000", deducao, previsaoDeducao},
        {"00091112020000000000", "0401", deducao, previsaoDeducao, "105", "1031"},
    };
    EXPECT_EQ(detalhes("RECEITA.txt", 259), Textos(receita));
}

// Each amount type runs the sub-cent test once.
INSTANTIATE_TEST_SUITE_P(ValoresFracionados, ReceitaTipada,
                         ::testing::Values("NUMERIC(18,4)", "DOUBLE PRECISION"));

// The long-form statements sum every level in the database itself: the
// files agree with them on each type, sub-cent amounts included.
class ReceitaEmOutroTipo : public ReceitaTipada {};

TEST_P(ReceitaEmOutroTipo, SameAsTheLongFormStatementsInEveryMode)
{
    plano();
    // Two postings of 0.0049 make 0.0098, which shows as 0.01 in total, though each alone rounds
    // to zero.
    posta(1, QDate(2017, 1, 11), "0.0049");
    posta(1, QDate(2017, 1, 12), "0.0049");
    // -0.0051 rounds to -0.01, 0.0025 to 0.00, -0.0055 to -0.01, and the 0.0026 alteration alone
    // to 0.00.
    posta(11, QDate(2017, 2, 11), "-0.0051");
    posta(2, QDate(2017, 3, 1), "0.0025");
    posta(21, QDate(2017, 1, 11), "-0.0055");
    alteracao(1, QDate(2017, 2, 1), "0.0026");
    comparaEmTodosOsModos();
}

// Adds INTEGER to the two types of the sub-cent test.
INSTANTIATE_TEST_SUITE_P(TiposDeValor, ReceitaEmOutroTipo,
                         ::testing::Values("NUMERIC(18,4)", "DOUBLE PRECISION", "INTEGER"));

}  // namespace
