// PAGAMENT.txt: which payment apportionments are listed and the 673
// characters each one becomes; and the commitment key that the
// liquidations and payments files share with the commitments file.

#include "tests/siapc/execucao_teste.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// One expected detail line, field by field in the order of the layout
// (position and width in the comments). The defaults are those of the
// fixture's ordinary payment 1 of commitment 1.
struct LinhaPagament {
    QString chave = "0002017000001";              //   1  13
    QString ordem = "00000000000000000001";       //  14  20
    QString data = "25032017";                    //  34   8
    QString valor = "0000000150025";              //  42  13
    QString sinal = "+";                          //  55   1
    QString brancos150 = QString(120 + 30, ' ');  //  56 120, 176 30
    QString debito = "00000000000213110100";      // 206  20  liability account
    QString unidadeDebito = "0201";               // 226   4
    QString credito = "00000111111902000000";     // 230  20  bank account's court account
    QString unidadeCredito = "0201";              // 250   4
    QString descricao = "MATERIALDEEXPEDIENTE";   // 254 400  the commitment's
    QString liquidacao = "00000000000000000001";  // 654  20

    QString texto() const
    {
        return chave + ordem + data + valor + sinal + brancos150 + debito + unidadeDebito + credito +
               unidadeCredito + Brancos(descricao, 400) + liquidacao;
    }
};

class Pagament : public ExecucaoTeste {
protected:
    Pagament()
    {
        marcaSo({"PAGAMENT"});
        ficha(20, {{"EXTRA", "S"}, {"BALCO", "321200000000000"}});
        ficha(22, {{"EXTRA", "S"}, {"BALCO", "113110000000000"}});
        ficha(30, {{"EMPRESA", 2}});
        ficha(40, {{"ORGAO", "09"}, {"UNIDADE", "02"}, {"CODLO", "0902"}});  // a unit coded 02 by the court
        ficha(41, {{"ORGAO", "09"}, {"UNIDADE", "03"}, {"CODLO", "0903"}});  // a unit coded 01
        ficha(42, {{"ORGAO", "09"}, {"UNIDADE", "04"}, {"CODLO", "0904"}});  // a unit not registered
        ficha(43, {{"EMPRESA", 2}, {"ORGAO", "09"}, {"UNIDADE", "02"}, {"CODLO", "0902"}});
        db.linha("TABUNIDADE",
                 {{"PODER", 1}, {"ORGAO", "09"}, {"UNIDADE", "02"}, {"CODLO", "0902"}, {"CODTCE", "02"}});
        db.linha("TABUNIDADE",
                 {{"PODER", 1}, {"ORGAO", "09"}, {"UNIDADE", "03"}, {"CODLO", "0903"}, {"CODTCE", "01"}});
    }
    // A commitment with one liquidation, and a payment of it.
    void pago(int nempg, const QVariantMap& doEmpenho, const QVariantMap& proprios = {})
    {
        const int pkemp = empenho(nempg, doEmpenho);
        liquidacao(pkemp, 1);
        pagamento(pkemp, 1, proprios);
    }
};

TEST_F(Pagament, EachApportionmentBecomesItsWholeLine)
{
    struct Caso {
        const char* oQue;
        QVariantMap empenho;
        QVariantMap pagamento;
        std::optional<LinhaPagament> esperada;
    };
    // Case i is commitment i + 1, paid by order i + 1.
    const auto chave = [](int n) { return "0002017" + QString::number(n).rightJustified(6, '0'); };
    const auto ordem = [](int n) { return QString::number(n).rightJustified(20, '0'); };
    const Caso casos[] = {
        {"without a liability account", {}, {}, LinhaPagament{}},
        {"liability account of group 2",
         {{"BALCO_CREDITO", "213110101000000"}},
         {},
         LinhaPagament{.chave = chave(2), .ordem = ordem(2), .debito = "00000213110101000000"}},
        {"liability account of another group",
         {{"BALCO_CREDITO", "113110101000000"}},
         {},
         LinhaPagament{.chave = chave(3), .ordem = ordem(3)}},
        {"reversal",
         {},
         {{"VALOR", "-200.50"}},
         LinhaPagament{.chave = chave(4), .ordem = ordem(4), .valor = "0000000020050", .sinal = "-"}},
        {"no liquidation row: liquidation 1",
         {},
         {{"NUMSUB", 9}},
         LinhaPagament{.chave = chave(5), .ordem = ordem(5)}},
        {"commitment of amount zero", {{"VADEM", "0.00"}}, {}, std::nullopt},
        {"reinforcement commitment", {{"REFORCO", "S"}}, {}, std::nullopt},
        {"after the period", {}, {{"DTLAN", QDate(2017, 5, 2)}}, std::nullopt},
        {"extra-budgetary, account 3212",
         {{"FICHA", 20}},
         {},
         LinhaPagament{.chave = chave(9), .ordem = ordem(9)}},
        {"extra-budgetary, other account", {{"FICHA", 22}}, {}, std::nullopt},
        {"another entity", {{"FICHA", 30}}, {}, std::nullopt},
        {"carried over, unit of origin registered as 02",
         {{"ANO_RESTO", "2015"}, {"CODLO_ANT", "0902"}},
         {},
         std::nullopt},
        {"unit coded 02, for an entity of type 1", {{"FICHA", 40}}, {}, std::nullopt},
        {"unit coded 01",
         {{"FICHA", 41}},
         {},
         LinhaPagament{
             .chave = chave(14), .ordem = ordem(14), .unidadeDebito = "0903", .unidadeCredito = "0903"}},
        {"unit without a court code",
         {{"FICHA", 42}},
         {},
         LinhaPagament{
             .chave = chave(15), .ordem = ordem(15), .unidadeDebito = "0904", .unidadeCredito = "0904"}},
        {"no description",
         {{"PRODU", "  "}},
         {},
         LinhaPagament{.chave = chave(16), .ordem = ordem(16), .descricao = "NADA INFORMADO"}},
    };
    QStringList esperadas;
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        pago(i + 1, c.empenho, c.pagamento);
        if (c.esperada)
            esperadas << c.esperada->texto();
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(detalhes("PAGAMENT.txt", 673), esperadas);  // by commitment number
}

TEST_F(Pagament, UnitsCoded02StayForAnEntityOfAnotherType)
{
    entrada.entidade = "2";
    pago(1, {{"FICHA", 43}});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    const LinhaPagament esperada{.unidadeDebito = "0902", .unidadeCredito = "0902"};
    EXPECT_EQ(detalhes("PAGAMENT.txt", 673), QStringList{esperada.texto()});
}

TEST_F(Pagament, UnitsCoded02AreLeftOutForAGroupHoldingAnEntityOfType1)
{
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 2}});
    entrada.porGrupo = true;
    entrada.grupo = "7";
    pago(1, {{"FICHA", 43}});
    pago(2, {});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Commitment 2 of entity 1 only: its unit has no court code.
    const LinhaPagament esperada{.chave = "0002017000002", .ordem = QString(19, '0') + "2"};
    EXPECT_EQ(detalhes("PAGAMENT.txt", 673), QStringList{esperada.texto()});
}

// The key a commitment has in each of the three files, by file.
class ChaveDoEmpenho : public ExecucaoTeste {
protected:
    QSet<QString> chaves(const QString& arquivo, int tamanho, int posicao)
    {
        QSet<QString> r;
        for (const QString& linha : detalhes(arquivo, tamanho))
            r.insert(linha.mid(posicao - 1, 13));
        return r;
    }
};

TEST_F(ChaveDoEmpenho, LiquidationsAndPaymentsUseTheKeyOfTheCommitmentsFile)
{
    // Each commitment has one liquidation and one payment, so the three
    // files must hold the same set of keys.
    const QVariantMap empenhos[] = {
        {},
        {{"ANO_RESTO", "2015"}},
        {{"NEMPG", 987654}},
    };
    for (int i = 0; i < static_cast<int>(std::size(empenhos)); ++i) {
        const int pkemp = empenho(i + 1, empenhos[i]);
        liquidacao(pkemp, 1);
        pagamento(pkemp, 1, {{"NEMPG", QVariant()}});  // the payment's own copy of the number is not the key
    }
    marcaSo({"EMPENHO", "LIQUIDAC", "PAGAMENT"});
    for (const char* municipio : {"", "VELORINA"}) {
        db.executa("DELETE FROM TCERS_PARAM");
        db.linha("TCERS_PARAM", {{"MUNICIPIO", municipio}});
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
        const QSet<QString> doEmpenho = chaves("EMPENHO.txt", 707, 45);
        EXPECT_EQ(doEmpenho.size(), 3) << municipio;
        EXPECT_EQ(chaves("LIQUIDAC.txt", 708, 1), doEmpenho) << municipio;
        EXPECT_EQ(chaves("PAGAMENT.txt", 673, 1), doEmpenho) << municipio;
    }
}

}  // namespace
