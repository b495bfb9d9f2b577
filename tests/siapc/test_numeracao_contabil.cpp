// Numbering the journal entries of an entity and month: the groups and their
// order, continuation from earlier months, the checks that refuse, and that a
// failure, a cancel or a second user never leave a partial numbering.

#include "siapc/numeracao_contabil.h"

#include "db/conexao.h"
#include "db/consulta.h"
#include "db/erro_banco.h"
#include "tests/support/banco_teste.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using Situacao = NumeracaoContabil::Situacao;

// Each test gets the suite's database with entities 1 and 2, whose ledger is posted through the
// end of 2017. The connection cx serves both the numbering and numeros.
class Numeracao : public ::testing::Test {
protected:
    Numeracao() : db(BancoTeste::suite()), cx(db.config())
    {
        entidade(1, "PREFEITURA", 1);
        entidade(2, "CAMARA", 2);
    }

    // trava is the date the ledger is posted up to, and travaDiario is the date the journal is
    // locked up to. A null value leaves either one unset.
    void entidade(int codigo, const char* nome, QVariant tipo, QVariant trava = QDate(2017, 12, 31),
                  QVariant travaDiario = QVariant())
    {
        db.linha("TABEMPRESA", {{"EMPRESA", codigo},
                                {"NOME", nome},
                                {"TIPO", tipo},
                                {"TRAVA", trava},
                                {"TRAVADIARIO", travaDiario}});
    }
    // Adds one journal line. sequencia is its row key and only identifies lines in numeros; the
    // date is parsed as day/month/year.
    void lanca(int ug, const char* data, QVariant ie, QVariant evento, QVariant chave, int sequencia)
    {
        db.linha("CONDIA_TCE", {{"UG", ug},
                                {"SEQUENCIA", sequencia},
                                {"DATAE", QDate::fromString(QString::fromLatin1(data), "dd/MM/yyyy")},
                                {"IE", ie},
                                {"EVENTO", evento},
                                {"CHAVE", chave}});
    }
    // "SEQUENCIA:SEQ_SAGRES" of every line, in SEQUENCIA order ("-" for null).
    QString numeros()
    {
        Consulta q(cx);
        q.abre("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE ORDER BY SEQUENCIA");
        QStringList r;
        for (; !q.eof(); q.proximo())
            r << q.campo("SEQUENCIA").asString() + ":" +
                     (q.campo("SEQ_SAGRES").isNull() ? QStringLiteral("-")
                                                     : q.campo("SEQ_SAGRES").asString());
        return r.join(' ');
    }

    BancoTeste db;
    Conexao cx;
};

TEST_F(Numeracao, GroupsInOrderAndContinuesFromEarlierMonthsOfTheEntity)
{
    // January of entity 1: kind 0 counts as 1; a null event is "NC".
    lanca(1, "10/01/2017", 2, "3.R.004", "EMP1", 1);
    lanca(1, "10/01/2017", 2, "3.R.004", "EMP1", 2);  // same group as 1
    lanca(1, "10/01/2017", 2, "3.R.004", "EMP2", 3);
    lanca(1, "10/01/2017", 0, "1.R.001", "ABE", 4);
    lanca(1, "10/01/2017", 1, "1.R.001", "ABE", 5);  // same group as 4
    lanca(1, "02/01/2017", 2, QVariant(), "X", 6);
    lanca(1, "02/01/2017", 2, "NC", "X", 7);  // same group as 6
    lanca(1, "31/01/2017", 2, "3.R.004", QVariant(), 8);
    // Nothing in February; March goes on from January.
    lanca(1, "05/03/2017", 2, "3.R.013", "LIQ1", 9);
    lanca(1, "01/03/2017", 2, "3.R.013", "LIQ1", 10);
    // Entity 2 is numbered on its own.
    lanca(2, "10/01/2017", 2, "3.R.004", "EMP1", 11);
    lanca(2, "05/03/2017", 2, "3.R.004", "EMP9", 12);

    NumeracaoContabil n(cx);
    struct Passo {
        int ug, mes;
        int grupos, primeiro, ultimo;
        const char* depois;
    };
    // Step one numbers March before January. Nothing earlier is numbered, so March starts at 1,
    // with the 01/03 line first (10:1, 9:2). January then gets five groups: the kind-1 group
    // together with its kind-0 line comes first, then the kind-2 groups by date. The null event
    // joins NC (6 and 7), and the null key forms a group of its own (8).
    const Passo passos[] = {
        {1, 3, 2, 1, 2, "1:- 2:- 3:- 4:- 5:- 6:- 7:- 8:- 9:2 10:1 11:- 12:-"},
        {1, 1, 5, 1, 5, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:2 10:1 11:- 12:-"},
        {1, 3, 2, 6, 7, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:7 10:6 11:- 12:-"},
        {1, 3, 2, 6, 7, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:7 10:6 11:- 12:-"},  // again: the same
        {1, 2, 0, 0, 0, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:7 10:6 11:- 12:-"},  // empty month
        {2, 3, 1, 1, 1, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:7 10:6 11:- 12:1"},
        {2, 1, 1, 1, 1, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:7 10:6 11:1 12:1"},
        {2, 3, 1, 2, 2, "1:3 2:3 3:4 4:1 5:1 6:2 7:2 8:5 9:7 10:6 11:1 12:2"},
    };
    // Next, March numbered again after January continues from January's last number 5 (10:6, 9:7),
    // and a repeat gives the same numbers. Empty February reports zero groups and changes nothing.
    // Entity 2 counts on its own: its March first takes 1, numbering January later leaves March
    // alone, and only renumbering March moves it to 2.
    for (const Passo& p : passos) {
        SCOPED_TRACE(testing::Message() << "entity " << p.ug << " month " << p.mes);
        // Numbering a month reads earlier months but never changes later ones, so months must be
        // run in order to get one continuous sequence.
        const NumeracaoContabil::Resultado r = n.numera(p.ug, p.mes);
        EXPECT_EQ(r.situacao, Situacao::Numerado);
        EXPECT_EQ(r.mensagem, QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!"));
        EXPECT_EQ(r.grupos, p.grupos);
        EXPECT_EQ(r.primeiro, p.primeiro);
        EXPECT_EQ(r.ultimo, p.ultimo);
        EXPECT_EQ(numeros(), QString::fromLatin1(p.depois));
    }
}

TEST_F(Numeracao, ChecksRefuseAndChangeNothing)
{
    // Entity 3 has no ledger date, 4 is posted only to March, and 5 has its journal locked to
    // 31/05. Entities 6 and 7 share type 3, which is refused for 6 but accepted for 7 because of
    // its name.
    entidade(3, "SEM RAZAO", 1, QVariant());
    entidade(4, "RAZAO ATE MARCO", 1, QDate(2017, 3, 31));
    entidade(5, "DIARIO TRAVADO", 1, QDate(2017, 12, 31), QDate(2017, 5, 31));
    entidade(6, "AUTARQUIA", 3);
    entidade(7, "FUNDEB DA EDUCACAO", 3);  // the name decides before the type
    // One April line per entity, with its sequence equal to the entity code, so numeros shows each
    // entity's line under its own number.
    for (int ug = 3; ug <= 7; ++ug)
        lanca(ug, "10/04/2017", 2, "3.R.004", "EMP1", ug);
    struct Caso {
        int ug, mes;
        const char* mensagem;  // empty: numbered
    };
    // Unknown entity 99 gets the same refusal as an entity with no ledger date. Entity 4 is
    // accepted for March although it has no lines there, and entity 5 is accepted for May.
    const Caso casos[] = {
        {3, 4, "Diário Razão não lançado para a Entidade"},
        {99, 4, "Diário Razão não lançado para a Entidade"},
        {4, 4, "Diário Razão não Lançado para o Mês"},
        {5, 4,
         "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado até "
         "31/05/2017"},
        {6, 4,
         "O Tipo da Entidade 6 (3) não corresponde a um tipo de unidade do Tribunal; nenhum lançamento foi "
         "numerado.\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - "
         "\"TIPO DE ENTIDADE\""},
        {4, 3, ""},  // posted up to March: March may be numbered (it has no lines)
        {5, 5, ""},
    };
    NumeracaoContabil n(cx);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "entity " << c.ug << " month " << c.mes);
        const NumeracaoContabil::Resultado r = n.numera(c.ug, c.mes);
        // An empty expected message means the call must number.
        if (*c.mensagem) {
            EXPECT_EQ(r.situacao, Situacao::Recusado);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_EQ(r.situacao, Situacao::Numerado);
        }
    }
    EXPECT_EQ(numeros(), "3:- 4:- 5:- 6:- 7:-");
    // Entity 7 is not among the cases: its type 3 passes because of its name, and its April line
    // becomes 1.
    EXPECT_EQ(n.numera(7, 4).situacao, Situacao::Numerado);
    EXPECT_EQ(numeros(), "3:- 4:- 5:- 6:- 7:1");
}

TEST_F(Numeracao, AFailureOrACancelPartWayLeavesNothingNumbered)
{
    // Six February lines, each its own group by key, plus a January line that is numbered first so
    // February continues from 1.
    for (int i = 1; i <= 6; ++i)
        lanca(1, "10/02/2017", 2, "3.R.004", QString("EMP%1").arg(i).toLatin1().constData(), i);
    lanca(1, "10/01/2017", 2, "3.R.004", "EMP0", 7);
    NumeracaoContabil n(cx);
    ASSERT_EQ(n.numera(1, 1).situacao, Situacao::Numerado);
    const QString antes = "1:- 2:- 3:- 4:- 5:- 6:- 7:1";
    ASSERT_EQ(numeros(), antes);

    // Cancelled after the third group.
    std::vector<std::pair<int, int>> avisos;
    // The callback receives the groups done and the total, and returns whether to go on. Here it
    // is called with (0,6), (1,6), (2,6) and stops at (3,6), after three groups were updated. None
    // of those updates stays, and no transaction is left open.
    const NumeracaoContabil::Resultado r = n.numera(1, 2, [&](int feitos, int total) {
        avisos.emplace_back(feitos, total);
        return feitos < 3;
    });
    EXPECT_EQ(r.situacao, Situacao::Cancelado);
    EXPECT_EQ(avisos, (std::vector<std::pair<int, int>>{{0, 6}, {1, 6}, {2, 6}, {3, 6}}));
    EXPECT_EQ(numeros(), antes);
    EXPECT_FALSE(cx.emTransacao());

    // The database refuses the fifth line half-way.
    db.executa("CREATE EXCEPTION E_RECUSA 'linha recusada'");
    db.executa(
        "CREATE TRIGGER T_RECUSA FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
        "IF (NEW.CHAVE = 'EMP5') THEN EXCEPTION E_RECUSA; END");
    Conexao outra(db.config());  // the trigger is seen by a new attachment
    NumeracaoContabil n2(outra);
    // The database error propagates as ErroBanco. The four earlier updates are rolled back, and
    // the connection is left outside a transaction.
    EXPECT_THROW(n2.numera(1, 2), ErroBanco);
    EXPECT_FALSE(outra.emTransacao());
    EXPECT_EQ(numeros(), antes);

    // With the key changed, the trigger no longer fires, and February is numbered 2 to 7 after
    // January's 1.
    db.executa("UPDATE CONDIA_TCE SET CHAVE = 'EMP5A' WHERE SEQUENCIA = 5");
    Conexao terceira(db.config());
    EXPECT_EQ(NumeracaoContabil(terceira).numera(1, 2).situacao, Situacao::Numerado);
    EXPECT_EQ(numeros(), "1:2 2:3 3:4 4:5 5:6 6:7 7:1");
}

TEST_F(Numeracao, ASecondUserOfTheSameEntityWaitsOrGivesUpCleanly)
{
    lanca(1, "10/01/2017", 2, "3.R.004", "EMP1", 1);
    lanca(1, "10/02/2017", 2, "3.R.004", "EMP1", 2);
    lanca(1, "11/02/2017", 2, "3.R.004", "EMP2", 3);
    lanca(2, "10/02/2017", 2, "3.R.004", "EMP1", 4);
    // A second attachment stands for the other user.
    Conexao segunda(db.config());
    NumeracaoContabil primeiro(cx), outro(segunda);
    ASSERT_EQ(primeiro.numera(1, 1).situacao, Situacao::Numerado);

    // While the first user is numbering February, a second one tries
    // February and January of the same entity, and another entity.
    std::vector<NumeracaoContabil::Resultado> doOutro;
    // After the first group of the first user's February numbering, the other connection tries
    // both months of entity 1 and one month of entity 2, passing 1 as the fourth argument each
    // time.
    const NumeracaoContabil::Resultado r = primeiro.numera(1, 2, [&](int feitos, int) {
        if (feitos == 1) {
            doOutro.push_back(outro.numera(1, 2, {}, 1));
            doOutro.push_back(outro.numera(1, 1, {}, 1));
            doOutro.push_back(outro.numera(2, 2, {}, 1));
        }
        return true;
    });
    EXPECT_EQ(r.situacao, Situacao::Numerado);
    ASSERT_EQ(doOutro.size(), 3u);
    // Both attempts on entity 1 are refused whatever the month, so the guard covers the entity
    // rather than the month; entity 2 proceeds at once.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doOutro[size_t(i)].situacao, Situacao::Recusado);
        EXPECT_EQ(doOutro[size_t(i)].mensagem,
                  "A Entidade 1 está em uso por outro usuário (numeração do diário em andamento). Nenhum "
                  "lançamento foi numerado; tente novamente em alguns instantes.");
    }
    EXPECT_EQ(doOutro[2].situacao, Situacao::Numerado);
    // February of entity 1 continues from January's 1 (2 and 3), and entity 2's February starts at
    // 1 because its January has no lines.
    EXPECT_EQ(numeros(), "1:1 2:2 3:3 4:1");
    // Afterwards the second user numbers the same month to the same numbers.
    EXPECT_EQ(outro.numera(1, 2).situacao, Situacao::Numerado);
    // Renumbering by the other user gives the same numbers.
    EXPECT_EQ(numeros(), "1:1 2:2 3:3 4:1");
}

}  // namespace
