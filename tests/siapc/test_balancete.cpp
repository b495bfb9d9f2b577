// BAL_VER.txt and BVER_ENC.txt: the trial balances of consistent books for
// one entity and for a group, in whole 261-character lines, and the sums
// that must hold in them.

#include "tests/siapc/livros_teste.h"

#include <algorithm>

namespace {

// One chart row: 15-digit account, title, type "S" or "A", and a two-digit level.
struct ContaPlano {
    const char* balco;
    const char* titulo;
    const char* tipo;
    const char* nivel;
};

const ContaPlano kPlano[] = {
    {"100000000000000", "ATIVO", "S", "01"},
    {"110000000000000", "ATIVO CIRCULANTE", "S", "02"},
    {"111110200000000", "BANCOS CONTA MOVIMENTO", "A", "06"},
    {"123110100000000", "BENS MOVEIS", "A", "06"},
    {"200000000000000", "PASSIVO E PATRIMONIO LIQUIDO", "S", "01"},
    {"218810100000000", "CONSIGNACOES", "A", "06"},
    {"237110100000000", "SUPERAVITS OU DEFICITS DO EXERCICIO", "A", "06"},
    {"237110200000000", "SUPERAVITS OU DEFICITS DE EXERCICIOS ANTERIORES", "A", "06"},
    {"311110100000000", "VENCIMENTOS E SALARIOS", "A", "06"},
    {"631100000000000", "RESTOS A PAGAR NAO PROCESSADOS", "A", "04"},
    {"721110000000000", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", "A", "05"},
    {"821110000000000", "EXECUCAO DA DISPONIBILIDADE DE RECURSOS", "S", "05"},
    {"821110100000000", "DISPONIBILIDADE POR DESTINACAO DE RECURSOS", "A", "06"},
    {"821110400000000", "DISPONIBILIDADE POR DESTINACAO DE RECURSOS UTILIZADA", "A", "06"},
};

// Accounts the entries use. Each must appear in kPlano, or Linha records a failure.
const QString kBancos = "111110200000000", kBens = "123110100000000", kConsig = "218810100000000",
              kResultado = "237110100000000", kAnteriores = "237110200000000", kVenc = "311110100000000",
              kControle = "721110000000000", kDdr = "821110100000000", kDdrUtil = "821110400000000";

QString Valor13(qint64 centavos)
{
    // Cents padded to 13 digits, e.g. 25050 gives 0000000025050.
    return QString::number(centavos).rightJustified(13, '0');
}

// One expected line: account, unit, the six amounts in hundredths (opening
// debtor and creditor, debits, credits, closing debtor and creditor), the
// indicator and the resource link; title, type and level come from the chart.
QString Linha(const QString& balco, const char* unidade, std::array<qint64, 6> v, const char* isf = " ",
              const char* recurso = "0000")
{
    // An account missing from kPlano records a failure and returns an empty line, which then fails
    // the comparison.
    const auto* c = std::find_if(std::begin(kPlano), std::end(kPlano),
                                 [&](const ContaPlano& p) { return balco == QLatin1String(p.balco); });
    if (c == std::end(kPlano)) {
        ADD_FAILURE() << "no account " << balco.toStdString();
        return {};
    }
    // The account is padded to 20 characters with leading zeros and followed by 4 unit characters,
    // so amount i starts at 24 + 13·i, as Centavos reads.
    QString l = balco.rightJustified(20, '0') + unidade;
    for (const qint64 x : v)
        l += Valor13(x);
    // After 102 characters of account, unit and amounts, if Brancos fills 148 characters, the
    // trailing 11 bring the line to 261. The character at index 254 is 'S' for type "A" accounts,
    // which the sums below select; next comes the account's first digit.
    return l + Brancos(c->titulo, 148) + c->tipo + c->nivel + " " +
           (QLatin1String(c->tipo) == "A" ? "S" : "N") + balco.left(1) + isf + recurso;
}

QStringList Ordenadas(QStringList l)
{
    l.sort();
    return l;
}

qint64 Centavos(const QString& linha, int campo)
{
    // Reads amount field campo (0 to 5) back as cents, undoing Valor13.
    return linha.mid(24 + 13 * campo, 13).toLongLong();
}

class Balancete : public LivrosTeste {
protected:
    Balancete()
    {
        for (const ContaPlano& c : kPlano)
            conta(c.balco, c.titulo, c.tipo);
        // Entities 1 and 2 make up group 7, which porGrupo selects.
        db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 1}});
        db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 2}});
        const QDate jan1(2017, 1, 1);
        // Entity 1: opening entries, a January expense (before the 2nd
        // bimester), March and April movements, a May expense (after it),
        // and the resource-control accounts of two sources.
        lanca(1, jan1, 1, kBancos, kAnteriores, 100000);
        lanca(1, jan1, 1, kBens, kAnteriores, 500000);
        lanca(1, jan1, 1, kDdr, kControle, 50000, "0040");
        lanca(1, {2017, 1, 15}, 2, kVenc, kBancos, 10000);
        lanca(1, {2017, 3, 10}, 2, kVenc, kBancos, 25050);
        lanca(1, {2017, 4, 20}, 2, kBancos, kConsig, 8025);
        lanca(1, {2017, 5, 5}, 2, kVenc, kBancos, 4000);
        lanca(1, {2017, 3, 10}, 2, kDdr, kControle, 30000, "0040");
        lanca(1, {2017, 4, 12}, 2, kDdrUtil, kDdr, 12000, "0040");
        lanca(1, {2017, 4, 12}, 2, kDdr, kControle, 6000, "0001");
        // Entity 2 on the same accounts; its bank account ends April overdrawn.
        lanca(2, jan1, 1, kBancos, kAnteriores, 20000);
        lanca(2, {2017, 2, 10}, 2, kVenc, kConsig, 70000);
        lanca(2, {2017, 3, 15}, 2, kVenc, kBancos, 23000);
        lanca(2, {2017, 3, 15}, 2, kDdr, kControle, 3000, "0040");
    }
    // Switches the fixture's input from one entity to group 7. The entity is cleared so only the
    // group selects the books.
    void porGrupo()
    {
        entrada.porGrupo = true;
        entrada.entidade.clear();
        entrada.grupo = "7";
    }
    // Generates only the given item and returns its detail lines, read at 261 characters.
    QStringList geraBalancete(const char* item)
    {
        marcaSo({item});
        EXPECT_EQ(gera(), TdmPAD::Preparo::Pronto);
        return detalhes(QString(item) + ".txt", 261);
    }
};

TEST_F(Balancete, EntityTrialBalanceOfTheSecondBimester)
{
    // gravaSaldos comes after every lanca of the fixture.
    gravaSaldos();
    bimestre(2);
    const QStringList l = geraBalancete("BAL_VER");
    // Bank: 90000 + 8025 debited − 25050 credited = 72975 debtor. The parent 821110000000000 also
    // takes the 12000 debited to kDdrUtil, giving 36000 + 12000 = 48000 of debits.
    EXPECT_EQ(Ordenadas(l),
              Ordenadas({
                  Linha("100000000000000", "0000", {90000, 0, 8025, 25050, 72975, 0}, "F"),
                  Linha("100000000000000", "0000", {500000, 0, 0, 0, 500000, 0}, "P"),
                  Linha("110000000000000", "0000", {90000, 0, 8025, 25050, 72975, 0}, "F"),
                  Linha(kBancos, "0101", {90000, 0, 8025, 25050, 72975, 0}, "F"),
                  // no movement at all: the opening balance carried
                  Linha(kBens, "0101", {500000, 0, 0, 0, 500000, 0}, "P"),
                  Linha("200000000000000", "0000", {0, 0, 0, 8025, 0, 8025}, "F"),
                  Linha("200000000000000", "0000", {0, 600000, 0, 0, 0, 600000}, "P"),
                  Linha(kConsig, "0101", {0, 0, 0, 8025, 0, 8025}, "F"),
                  Linha(kAnteriores, "0101", {0, 600000, 0, 0, 0, 600000}, "P"),
                  // January's expense is in the opening balance, May's nowhere
                  Linha(kVenc, "0101", {10000, 0, 25050, 0, 35050, 0}),
                  Linha(kControle, "0101", {0, 50000, 0, 36000, 0, 86000}),
                  Linha("821110000000000", "0000", {50000, 0, 48000, 12000, 86000, 0}, " ", "0001"),
                  Linha(kDdr, "0101", {50000, 0, 36000, 12000, 74000, 0}, " ", "0001"),
                  Linha(kDdrUtil, "0101", {0, 0, 12000, 0, 12000, 0}, " ", "0001"),
              }));
    // By account, then unit.
    for (qsizetype i = 1; i < l.size(); ++i)
        EXPECT_LE(l[i - 1].left(24), l[i].left(24));
}

TEST_F(Balancete, GroupTrialBalanceNetsSyntheticAccountsAndKeepsControlAccountsPerEntity)
{
    gravaSaldos();
    bimestre(2);
    porGrupo();
    const QStringList l = geraBalancete("BAL_VER");
    // Synthetic lines net both entities. Entity 2's bank, 20000 − 23000, ends 3000 creditor, while
    // the group's bank shows 110000 + 8025 − 48050 = 69975 debtor. In the group file kDdr splits
    // by source: 0040 carries 50000 + 30000 − 12000 = 68000, and 0001 carries the 6000.
    EXPECT_EQ(Ordenadas(l), Ordenadas({
                                // 900,00 and 200,00 open; 729,75 debtor and 30,00 creditor close
                                Linha("100000000000000", "0000", {110000, 0, 8025, 48050, 69975, 0}, "F"),
                                Linha("100000000000000", "0000", {500000, 0, 0, 0, 500000, 0}, "P"),
                                Linha("110000000000000", "0000", {110000, 0, 8025, 48050, 69975, 0}, "F"),
                                Linha(kBancos, "0101", {90000, 0, 8025, 25050, 72975, 0}, "F"),
                                Linha(kBancos, "0202", {20000, 0, 0, 23000, 0, 3000}, "F"),
                                Linha(kBens, "0101", {500000, 0, 0, 0, 500000, 0}, "P"),
                                Linha("200000000000000", "0000", {0, 70000, 0, 8025, 0, 78025}, "F"),
                                Linha("200000000000000", "0000", {0, 620000, 0, 0, 0, 620000}, "P"),
                                Linha(kConsig, "0101", {0, 0, 0, 8025, 0, 8025}, "F"),
                                Linha(kConsig, "0202", {0, 70000, 0, 0, 0, 70000}, "F"),
                                Linha(kAnteriores, "0101", {0, 600000, 0, 0, 0, 600000}, "P"),
                                Linha(kAnteriores, "0202", {0, 20000, 0, 0, 0, 20000}, "P"),
                                Linha(kVenc, "0101", {10000, 0, 25050, 0, 35050, 0}),
                                Linha(kVenc, "0202", {70000, 0, 23000, 0, 93000, 0}),
                                Linha(kControle, "0101", {0, 50000, 0, 36000, 0, 86000}),
                                Linha(kControle, "0202", {0, 0, 0, 3000, 0, 3000}),
                                // the control account's parent from the monthly balances
                                Linha("821110000000000", "0000", {50000, 0, 51000, 12000, 89000, 0}),
                                // its accounts from the journal, per entity and source; the
                                // opening entries are in the opening balance
                                Linha(kDdr, "0101", {0, 0, 6000, 0, 6000, 0}, " ", "0001"),
                                Linha(kDdr, "0101", {50000, 0, 30000, 12000, 68000, 0}, " ", "0040"),
                                Linha(kDdr, "0202", {0, 0, 3000, 0, 3000, 0}, " ", "0040"),
                                Linha(kDdrUtil, "0101", {0, 0, 12000, 0, 12000, 0}, " ", "0040"),
                            }));
}

// Debits equal credits and every line's closing balance is its opening
// balance plus its movement, over the accounts that take entries.
TEST_F(Balancete, BalancedBooksGiveABalancedTrialBalance)
{
    // The fixture's entries are all in place before gravaSaldos, which runs once for every period
    // and mode below.
    gravaSaldos();
    for (const bool grupo : {false, true})
        for (const int b : {1, 2, 3}) {
            SCOPED_TRACE(std::string(grupo ? "group" : "entity") + ", bimester " + std::to_string(b));
            if (grupo)
                porGrupo();
            bimestre(b);
            const QStringList l = geraBalancete("BAL_VER");
            ASSERT_FALSE(l.isEmpty());
            std::array<qint64, 6> soma{};
            for (const QString& linha : l) {
                const auto v = [&](int i) { return Centavos(linha, i); };
                // Every line satisfies opening debtor − creditor + debits − credits = closing
                // debtor − creditor, e.g. bank 90000 + 8025 − 25050 = 72975.
                EXPECT_EQ(v(0) - v(1) + v(2) - v(3), v(4) - v(5)) << linha.toStdString();
                // Only type "A" lines are summed, since synthetic lines repeat their children's
                // amounts.
                if (linha[254] == 'S')
                    for (int i = 0; i < 6; ++i)
                        soma[size_t(i)] += v(i);
            }
            EXPECT_EQ(soma[0], soma[1]);
            EXPECT_EQ(soma[2], soma[3]);
            EXPECT_EQ(soma[4], soma[5]);
            // Requiring some movement keeps the equal sums from being a trivial 0 = 0.
            EXPECT_GT(soma[2], 0);
        }
}

// A period edited to three months keeps the middle month's movement.
TEST_F(Balancete, LongerPeriodTakesEveryMonthsMovement)
{
    gravaSaldos();
    bimestre(2);
    // With the end moved to May 31, May's 4000 expense joins: 25050 + 4000 = 29050 debited,
    // closing at 39050.
    entrada.dataFim = "31/05/2017";
    for (const bool grupo : {false, true}) {
        SCOPED_TRACE(grupo ? "group" : "entity");
        if (grupo)
            porGrupo();
        const QStringList l = geraBalancete("BAL_VER");
        EXPECT_TRUE(l.contains(Linha(kVenc, "0101", {10000, 0, 29050, 0, 39050, 0})))
            << l.join('\n').toStdString();
        EXPECT_TRUE(
            l.contains(Linha(kDdrUtil, "0101", {0, 0, 12000, 0, 12000, 0}, " ", grupo ? "0040" : "0001")));
    }
}

TEST_F(Balancete, FirstBimesterByGroupOpensControlAccountsWithTheOpeningEntries)
{
    gravaSaldos();
    bimestre(1);
    porGrupo();
    const QStringList l = geraBalancete("BAL_VER");
    // By group, the 1 January entry of 50000 is already in kDdr's opening balance for source 0040.
    EXPECT_TRUE(l.contains(Linha(kDdr, "0101", {50000, 0, 0, 0, 50000, 0}, " ", "0040")))
        << l.join('\n').toStdString();
}

class BalanceteEncerramento : public Balancete {
protected:
    BalanceteEncerramento()
    {
        lanca(1, {2017, 11, 15}, 2, kVenc, kBancos, 1000);
        lanca(1, {2017, 12, 10}, 2, kDdr, kControle, 5000, "0040");
        // The year's expenses closed into the result in month 13.
        lanca(1, {2017, 12, 31}, 2, kResultado, kVenc, 40050, {}, 13);
        // Called after the extra entries, as in the base fixture, where every lanca comes before
        // it.
        gravaSaldos();
        bimestre(6);
    }
};

TEST_F(BalanceteEncerramento, EntityTrialBalanceRunsFromNovemberToTheClosingMonths)
{
    const QStringList l = geraBalancete("BVER_ENC");
    // only a closing entry in the year, and yet listed
    EXPECT_TRUE(l.contains(Linha(kResultado, "0101", {0, 0, 40050, 0, 40050, 0}, "P")))
        << l.join('\n').toStdString();
    // The expense account opens November at 39050, takes the 1000 debit, and ends at zero after
    // the 40050 closing credit. The bank opens at 72975 − 4000 = 68975.
    EXPECT_TRUE(l.contains(Linha(kVenc, "0101", {39050, 0, 1000, 40050, 0, 0})));
    EXPECT_TRUE(l.contains(Linha(kBancos, "0101", {68975, 0, 0, 1000, 67975, 0}, "F")));
    EXPECT_TRUE(l.contains(Linha(kDdr, "0101", {74000, 0, 5000, 0, 79000, 0}, " ", "0001")));
    std::array<qint64, 2> soma{};
    // Over type "A" lines, debits and credits of November through the closing months balance.
    for (const QString& linha : l)
        if (linha[254] == 'S') {
            soma[0] += Centavos(linha, 2);
            soma[1] += Centavos(linha, 3);
        }
    EXPECT_EQ(soma[0], soma[1]);
}

TEST_F(BalanceteEncerramento, ByGroupOnlyControlAccountsWithEntriesFromNovemberAreListed)
{
    porGrupo();
    const QStringList l = geraBalancete("BVER_ENC");
    QStringList controle;
    for (const QString& linha : l)
        if (linha.startsWith("0000082111") && linha.mid(5, 15) != "821110000000000")
            controle << linha;
    // Only kDdr of entity 1, source 0040, has an entry from November on: 68000 + 5000 = 73000.
    EXPECT_EQ(controle, QStringList{Linha(kDdr, "0101", {68000, 0, 5000, 0, 73000, 0}, " ", "0040")});
}

// A movement column with no value in any of the grouped months is written as zero.
TEST_F(BalanceteEncerramento, MovementWithoutValueIsZero)
{
    // A monthly row of an account with no lanca, giving only a credit value and no debit value.
    db.linha("CONPLA_TCE_MES", {{"UG", 1},
                                {"BALCO", "631100000000000"},
                                {"MES", 12},
                                {"SALDO_INICIAL", "0.00"},
                                {"CREDI", "10.00"},
                                {"SALDO_FINAL", "-10.00"}});
    const QStringList l = geraBalancete("BVER_ENC");
    // The missing debit is expected as zero, next to 10.00 credited, written as 1000.
    const QString linha = Linha("631100000000000", "0101", {0, 0, 0, 1000, 0, 0});
    EXPECT_TRUE(l.contains(linha)) << l.join('\n').toStdString();
}

}  // namespace
