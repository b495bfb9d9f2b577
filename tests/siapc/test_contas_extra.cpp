// RD_EXTRA.txt (December balances of the extra-budgetary accounts),
// CTA_DISP.txt (the cash accounts) and CTA_OPER.txt (frame only).

#include "tests/siapc/execucao_teste.h"

#include <QFile>

namespace {

QStringList Ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// Fixture of four entities, all in group 7, each with its own TIPO_TCE4 (0101 to 0404), which the
// expected lines carry right after the account.
class ContasExtra : public ExecucaoTeste {
protected:
    ContasExtra()
    {
        db.executa("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101' WHERE EMPRESA = 1");
        db.executa("UPDATE TABEMPRESA SET TIPO_TCE4 = '0202' WHERE EMPRESA = 2");
        db.linha("TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "FUNDO"}, {"TIPO", 8}, {"TIPO_TCE4", "0303"}});
        db.linha("TABEMPRESA", {{"EMPRESA", 4}, {"NOME", "AUTARQUIA"}, {"TIPO", 5}, {"TIPO_TCE4", "0404"}});
        // Group 7 holds all four entities, so a run switched to it by porGrupo() reads the rows of
        // every entity.
        for (const int e : {1, 2, 3, 4})
            db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", e}});
        // Analytical accounts (TIPO "A"). 211110100000000 is left out of EXTRA below, so its
        // balances are expected in no RD_EXTRA line.
        for (const char* c :
             {"111110200000000", "111111902000000", "113510100000000", "218810100000000", "211110100000000"})
            db.linha("CONPLA_TCE", {{"BALCO", c}, {"TITCO", "CONTA"}, {"TIPO", "A"}, {"GRUPO", "1"}});
        // Synthetic account (TIPO "S"). Its line is expected with unit 0000 instead of the
        // entity's TIPO_TCE4.
        db.linha("CONPLA_TCE", {{"BALCO", "218800000000000"}, {"TITCO", "CONSIGNACOES"}, {"TIPO", "S"}});
        // Only these three accounts are listed as extra-budgetary; the other plan accounts are
        // used by the cash-account tests.
        for (const char* c : {"218810100000000", "218800000000000", "113510100000000"})
            db.linha("EXTRA", {{"BALCO", c}});
    }
    // Adds one CONPLA_TCE_MES row: the closing balance, as a decimal string, of an account for a
    // unit (UG) and month.
    void saldo(int ug, const char* balco, int mes, const char* final)
    {
        db.linha("CONPLA_TCE_MES", {{"UG", ug}, {"BALCO", balco}, {"MES", mes}, {"SALDO_FINAL", final}});
    }
    // Switches the run from a single entity to group 7. The entity is cleared so that the group
    // alone chooses the rows.
    void porGrupo()
    {
        entrada.porGrupo = true;
        entrada.entidade.clear();
        entrada.grupo = "7";
    }
};

TEST_F(ContasExtra, DecemberBalancesOfExtraBudgetaryAccounts)
{
    saldo(1, "218810100000000", 12, "-2500.00");  // a disbursement, without its sign
    saldo(1, "218810100000000", 11, "-100.00");   // not December
    saldo(1, "113510100000000", 12, "300.10");    // a receipt
    saldo(1, "218800000000000", 12, "-2500.00");  // synthetic: unit 0000
    saldo(1, "211110100000000", 12, "-50.00");    // not extra-budgetary
    saldo(1, "218810100000000", 12, "0.00");      // zero
    saldo(2, "218810100000000", 12, "-7.5");      // another entity
    bimestre(6);
    marcaSo({"RD_EXTRA"});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Each 40-character line is the account zero-padded to 20, then TIPO_TCE4, the balance as 13
    // unsigned digits of cents, then D for a negative or R for a positive balance, then 07. For
    // example, -2500.00 gives 0000000250000 and D. The November row, the account outside EXTRA and
    // the zero row add no line. Entity 2 is outside this single-entity run.
    const QStringList entidade = {
        "000002188101000000000101"
        "0000000250000"
        "D07",
        "000001135101000000000101"
        "0000000030010"
        "R07",
        "000002188000000000000000"
        "0000000250000"
        "D07"};
    // Both lists are sorted, so only the set of lines is checked, not their order.
    EXPECT_EQ(Ordenadas(detalhes("RD_EXTRA.txt", 40)), Ordenadas(entidade));

    // The same run by group adds entity 2's -7.5 as 0000000000750 with its 0202. Entities 3 and 4
    // have no balances, so they add nothing.
    porGrupo();
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(Ordenadas(detalhes("RD_EXTRA.txt", 40)),
              Ordenadas(entidade + QStringList{"000002188101000000000202"
                                               "0000000000750"
                                               "D07"}));
}

TEST_F(ContasExtra, RdExtraOnlyInTheSixthBimester)
{
    saldo(1, "218810100000000", 12, "-2500.00");
    // A December balance exists, but with bimester 5 the run writes no file at all, not even
    // BVER_ENC.
    bimestre(5);
    marcaSo({"RD_EXTRA", "BVER_ENC"});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_TRUE(arquivosNaSaida().isEmpty()) << arquivosNaSaida().join(' ').toStdString();
}

// Adds seven cash accounts on top of the extra-budgetary fixture, in bimester 2, whose balances
// count only up to April.
class Disponibilidades : public ContasExtra {
protected:
    Disponibilidades()
    {
        // court account, monthly balance up to April, entity
        conta("06.123456.0-X", "061234560X", 1, "041", "0311", "311110100", "111110200000000", "501", "040",
              4);
        conta("06.200000.0-1", "0620000001", 1, "104", "0311", "311210100", "111110200000000", "501", "020",
              3);
        conta("06.300000.0-2", "0630000002", 1, "041", "0311", "311410100", "113510100000000", "501", "040",
              3);
        conta("06.400000.0-3", "0640000003", 1, "041", "0311", "311110100", "111111902000000", "501", "040",
              6);
        conta("06.500000.0-4", "0650000004", 2, "041", "0322", "999999999", "111110200000000", "501", "001",
              1);
        conta("06.600000.0-5", "0660000005", 3, "041", "0333", "311110100", "111110200000000", "502", "050",
              1);
        conta("06.700000.0-6", "0670000006", 4, "041", "0344", "311110100", "111110200000000", "502", "050",
              1);
        bimestre(2);
        marcaSo({"CTA_DISP"});
    }
    // Writes the account to DESCON, its detail to DESCON_DETALHE with FONCODIGO as "0" plus
    // vincodigo (040 gives 0040), and one balance of 1.00 in the month given.
    void conta(const char* numero, const char* contac, int empresa, const char* banco, const char* agencia,
               const char* balco, const char* balcoTce, const char* vingrupo, const char* vincodigo, int mes)
    {
        db.linha("DESCON", {{"CONTA", numero},
                            {"CONTAC", contac},
                            {"EMPRESA", empresa},
                            {"BANCO", banco},
                            {"AGENCIA", agencia},
                            {"BALCO", balco},
                            {"BALCO_TCE", balcoTce}});
        db.linha("DESCON_DETALHE", {{"CONTA", numero},
                                    {"BALCO_TCE", balcoTce},
                                    {"VINGRUPO", vingrupo},
                                    {"VINCODIGO", vincodigo},
                                    {"FONCODIGO", QString("0") + vincodigo}});
        db.linha("CONPLA_TCE_MES",
                 {{"UG", empresa}, {"BALCO", balcoTce}, {"MES", mes}, {"SALDO_FINAL", "1.00"}});
    }
};

TEST_F(Disponibilidades, CashAccountsOfTheEntity)
{
    // After 0101 each line has the last digit of VINGRUPO joined to VINCODIGO (501 and 040 give
    // 1040), bank and agency padded to 5, CONTAC padded to 20, and two digits. The first of these
    // follows the DESCON BALCO: 311110100 gives 1 and 311210100 gives 2.
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Judicial deposits (11351...) and an account whose balances start after
    // April are left out; the check digit X is kept.
    EXPECT_EQ(Ordenadas(detalhes("CTA_DISP.txt", 60)), Ordenadas({"00000111110200000000"
                                                                  "0101"
                                                                  "1040"
                                                                  "00041"
                                                                  "00311"
                                                                  "0000000000061234560X"
                                                                  "11",
                                                                  "00000111110200000000"
                                                                  "0101"
                                                                  "1020"
                                                                  "00104"
                                                                  "00311"
                                                                  "00000000000620000001"
                                                                  "21"}));
}

TEST_F(Disponibilidades, ByGroupClassifiesByEntityType)
{
    porGrupo();
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Group 7 brings in entities 2 to 4. Account 06.500000.0-4 has DESCON BALCO 999999999, hence
    // its 4. VINGRUPO 502 gives the 2 of 2050.
    const QStringList l = detalhes("CTA_DISP.txt", 60);
    // chamber 2, type 8 gives 3, type 5 gives 1; an unknown account kind is 4
    EXPECT_TRUE(
        l.contains("00000111110200000000"
                   "0202"
                   "1001"
                   "00041"
                   "00322"
                   "00000000000650000004"
                   "42"));
    EXPECT_TRUE(
        l.contains("00000111110200000000"
                   "0303"
                   "2050"
                   "00041"
                   "00333"
                   "00000000000660000005"
                   "13"));
    EXPECT_TRUE(
        l.contains("00000111110200000000"
                   "0404"
                   "2050"
                   "00041"
                   "00344"
                   "00000000000670000006"
                   "11"));
    // Entity 1's two lines, plus one for each of entities 2 to 4.
    EXPECT_EQ(l.size(), 5);
}

TEST_F(Disponibilidades, AccountNumberFromTheOtherColumnAndSourceCode)
{
    // Every parameter row is replaced by a single row with CTA_DISP "R" and SIAPC "F".
    db.executa("DELETE FROM TCERS_PARAM");
    db.linha("TCERS_PARAM", {{"CTA_DISP", "R"}, {"SIAPC", "F"}});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // With these parameters the code field becomes FONCODIGO (0040, 0020) instead of 1040 and
    // 1020. The account field does not change, because CONTA and CONTAC hold the same characters
    // apart from the dots and the dash.
    EXPECT_EQ(Ordenadas(detalhes("CTA_DISP.txt", 60)), Ordenadas({"00000111110200000000"
                                                                  "0101"
                                                                  "0040"
                                                                  "00041"
                                                                  "00311"
                                                                  "0000000000061234560X"
                                                                  "11",
                                                                  "00000111110200000000"
                                                                  "0101"
                                                                  "0020"
                                                                  "00104"
                                                                  "00311"
                                                                  "00000000000620000001"
                                                                  "21"}));
}

TEST_F(Disponibilidades, OperationsFileHasItsFrameOnlyAndNotForAChamber)
{
    marcaSo({"CTA_OPER", "CTA_DISP"});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // With width 0 the detail list is empty: CTA_OPER has no detail lines.
    EXPECT_TRUE(detalhes("CTA_OPER.txt", 0).isEmpty());
    // The file holds only its header and trailer lines.
    EXPECT_EQ(linhas("CTA_OPER.txt").size(), 2);

    // The same run for entity 2 writes CTA_DISP but no CTA_OPER.
    entrada.entidade = "2";
    // The file left by the first run is deleted first, so the existence check below sees only what
    // this run writes.
    QFile::remove(caminho("CTA_OPER.txt"));
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_FALSE(QFile::exists(caminho("CTA_OPER.txt")));
    EXPECT_TRUE(QFile::exists(caminho("CTA_DISP.txt")));
}

}  // namespace
