// EMPENHO.txt: which commitment movements are listed and the 707 characters
// each one becomes.

#include "siapc/files/empenho.h"
#include "tests/siapc/empenho_oraculo.h"
#include "tests/siapc/execucao_teste.h"

#include <iterator>

namespace {

// One expected detail line, field by field in the order of the layout
// (position and width in the comments). The defaults are those of an
// ordinary commitment of allocation 10 (see the fixture).
struct LinhaEmpenho {
    QString orgao = "02";                        //   1   2
    QString unidade = "01";                      //   3   2
    QString funcao = "04";                       //   5   2
    QString subfuncao = "122";                   //   7   3
    QString programa = "0001";                   //  10   4
    QString zeros3 = "000";                      //  14   3
    QString projativ = "02001";                  //  17   5
    QString rubrica = "033903001000000";         //  22  15  RubZeros + element code
    QString recurso = "1040";                    //  37   4  3rd digit of the link group + link code
    QString zeros4 = "0000";                     //  41   4
    QString chave = "0002017000001";             //  45  13  "000" + year + number
    QString data = "15032017";                   //  58   8
    QString valor = "0000000150025";             //  66  13  hundredths, no sign
    QString sinal = "+";                         //  79   1
    QString credor = "0000000055";               //  80  10
    QString brancos165 = QString(165, ' ');      //  90 165
    QString caracteristica = "000";              // 255   3
    QString brancos2 = "  ";                     // 258   2
    QString registroPreco = "N";                 // 260   1
    QString brancos20 = QString(20, ' ');        // 261  20
    QString processo = "00000000000000000000";   // 281  20
    QString anoProcesso = "0000";                // 301   4
    QString descricao = "MATERIALDEEXPEDIENTE";  // 305 400  blank-filled
    QString nsa = "NSA";                         // 705   3

    QString texto() const
    {
        return orgao + unidade + funcao + subfuncao + programa + zeros3 + projativ + rubrica + recurso +
               zeros4 + chave + data + valor + sinal + credor + brancos165 + caracteristica + brancos2 +
               registroPreco + brancos20 + processo + anoProcesso + Brancos(descricao, 400) + nsa;
    }
};

// Allocations beside the fixture's ordinary allocation 10: extra-budgetary
// ones of accounts 3211, 3212 and another, and one of entity 2.
class Empenho : public ExecucaoTeste {
protected:
    Empenho()
    {
        ficha(20, {{"EXTRA", "S"}, {"BALCO", "321100000000000"}});
        ficha(21, {{"EXTRA", "S"}, {"BALCO", "321299000000000"}});
        ficha(22, {{"EXTRA", "S"}, {"BALCO", "113110000000000"}});
        ficha(30, {{"EMPRESA", 2}});
        db.linha("CADLIC", {{"NUMLIC", 7}, {"REGISTROPRECO", "S"}});
    }
    void movimento(int nempg, const QVariantMap& proprios = {}) { empenho(nempg, proprios); }
    QStringList detalhes() { return ExecucaoTeste::detalhes(QStringLiteral("EMPENHO.txt"), 707); }
};

TEST_F(Empenho, ListsOrdinaryAnd3211Or3212ExtraBudgetaryMovementsUpToTheEndDate)
{
    struct Caso {
        int nempg;
        QVariantMap proprios;
        bool listado;
    };
    const Caso casos[] = {
        {1, {}, true},
        {2, {{"VADEM", "0.00"}}, false},
        {3, {{"REFORCO", "S"}}, false},
        {4, {{"REFORCO", "N"}}, true},
        {5, {{"FICHA", 20}}, true},                  // extra-budgetary, account 3211
        {6, {{"FICHA", 21}}, true},                  // extra-budgetary, account 3212
        {7, {{"FICHA", 22}}, false},                 // other extra-budgetary account
        {8, {{"DATAE", QDate(2017, 5, 1)}}, false},  // after the bimester
        {9, {{"DATAE", QDate(2017, 1, 2)}}, true},   // an earlier bimester: no lower bound
        {10, {{"FICHA", 30}}, false},                // another entity
        {11, {{"VADEM", "-10.00"}}, true},
    };
    QStringList esperados;
    // Inserted from the last so that the file's order comes from the number.
    for (auto c = std::rbegin(casos); c != std::rend(casos); ++c) {
        movimento(c->nempg, c->proprios);
        if (c->listado)
            esperados.prepend(QString::number(c->nempg));
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    QStringList listados;
    for (const QString& linha : detalhes())
        listados << QString::number(linha.mid(51, 6).toInt());  // number part of the key
    EXPECT_EQ(listados, esperados);
}

TEST_F(Empenho, EachMovementBecomesItsWholeLine)
{
    struct Caso {
        const char* oQue;
        int nempg;
        QVariantMap proprios;
        LinhaEmpenho esperada;
    };
    const Caso casos[] = {
        {"ordinary commitment", 1, {}, {}},
        {"annulment: sign apart, absolute amount",
         2,
         {{"VADEM", "-250.50"}},
         {.chave = "0002017000002", .valor = "0000000025050", .sinal = "-"}},
        {"carried over: old classification and year of origin",
         3,
         {{"CODLO_ANT", "000305"},
          {"CFPRO_ANT", "08.244.0012.2034"},
          {"CATEC_ANT", "4.4.90.51.02"},
          {"ANO_RESTO", "2015"}},
         {.orgao = "03",
          .unidade = "05",
          .funcao = "08",
          .subfuncao = "244",
          .programa = "0012",
          .projativ = "02034",
          .rubrica = "044905102000000",
          .chave = "0002015000003"}},
        {"sub-element with dots",
         4,
         {{"SUBDESDOBRO", "12.34.56"}},
         {.rubrica = "033903001123456", .chave = "0002017000004"}},
        {"another resource link",
         5,
         {{"VINGRUPO", "502"}, {"VINCODIGO", "001"}},
         {.recurso = "2001", .chave = "0002017000005"}},
        {"price registration and peculiar characteristic",
         6,
         {{"NUMLIC", 7}, {"CPECULIAR", "101"}},
         {.chave = "0002017000006", .caracteristica = "101", .registroPreco = "S"}},
        {"process 001234/16",
         7,
         {{"PROCLIC", "001234/16"}},
         {.chave = "0002017000007", .processo = "00000000000000123416", .anoProcesso = "2016"}},
        {"blank process", 8, {{"PROCLIC", "   "}}, {.chave = "0002017000008"}},
        {"process without the year at 7-8",
         9,
         {{"PROCLIC", "12/2016"}},
         {.chave = "0002017000009", .processo = "00000000000000122016", .anoProcesso = "20  "}},
        {"no description",
         10,
         {{"PRODU", QVariant()}},
         {.chave = "0002017000010", .descricao = "NADA INFORMADO"}},
        {"description of line breaks only",
         11,
         {{"PRODU", "\r\n\r\n"}},
         {.chave = "0002017000011", .descricao = "NADA INFORMADO"}},
        {"description of removable characters only",
         12,
         {{"PRODU", " .-/_' "}},
         {.chave = "0002017000012", .descricao = "NADA INFORMADO"}},
        {"description longer than 400 once cleaned",
         13,
         {{"PRODU", QString("Abcdefghij ").repeated(50)}},
         {.chave = "0002017000013", .descricao = QString("ABCDEFGHIJ").repeated(40)}},
    };
    for (const Caso& c : casos)
        movimento(c.nempg, c.proprios);
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);

    const QStringList d = detalhes();
    ASSERT_EQ(d.size(), static_cast<qsizetype>(std::size(casos)));
    for (size_t i = 0; i < std::size(casos); ++i) {
        ASSERT_EQ(casos[i].esperada.texto().size(), 707) << casos[i].oQue;
        EXPECT_EQ(d[static_cast<qsizetype>(i)], casos[i].esperada.texto()) << casos[i].oQue;
    }
}

TEST_F(Empenho, SettingsChooseElementPrefixResourceAndKeyForm)
{
    // Commitment 123 of 2016 of entity 2.
    entrada.entidade = "2";
    movimento(123, {{"FICHA", 30}, {"ANO_RESTO", "2016"}});
    db.linha("TCERS_PARAM", {{"SIAPC", "V"}});
    struct Caso {
        const char* siapc;
        const char* rubZeros;
        const char* municipio;
        LinhaEmpenho esperada;
    };
    const Caso casos[] = {
        {"V", "0", "", {.chave = "0002016000123"}},
        {"F", "0", "", {.recurso = "0040", .chave = "0002016000123"}},  // the allocation's source
        {"V", "000", "", {.rubrica = "000339030010000", .chave = "0002016000123"}},  // cut to 15
        {"V", "0", "VELORINA", {.chave = "0002016200123"}},  // entity in the key, number in five
    };
    for (const Caso& c : casos) {
        db.executa("UPDATE TCERS_PARAM SET SIAPC = ?, RUBZEROS = ?, MUNICIPIO = ?",
                   {c.siapc, c.rubZeros, c.municipio});
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
        EXPECT_EQ(detalhes(), QStringList{c.esperada.texto()})
            << c.siapc << " " << c.rubZeros << " " << c.municipio;
    }
}

// The file against the one its first statement gives, on movements where the
// engine decides what the file shows: which movement's description a
// commitment takes, which identical movements collapse into one line and the
// order of the lines of one number.
TEST_F(Empenho, SameFileAsTheFirstStatement)
{
    ficha(11);                                     // the classification of allocation 10
    ficha(31, {{"EMPRESA", 2}, {"ORGAO", "01"}});  // the chamber's
    db.linha("TABEMPGRUPO", {{"GRUPO", 5}});
    for (const int e : {1, 2})
        db.linha("TABEMPREL", {{"GRUPO", 5}, {"EMPRESA", e}});

    // Stored before the lower PKEMP of the same commitment: its description wins.
    movimento(7, {{"PKEMP", 900}, {"PRODU", "Gravado primeiro"}});
    movimento(1, {{"PRODU", "Papel A4"}});
    movimento(1, {{"DATAE", QDate(2017, 3, 20)}, {"VADEM", "-1500.25"}, {"PRODU", "Anulacao"}});
    movimento(1, {{"DATAE", QDate(2017, 3, 20)}, {"VADEM", "-1500.25"}, {"PRODU", "Anulacao de novo"}});
    movimento(1, {{"DATAE", QDate(2017, 3, 21)}, {"VADEM", "-0.25"}});
    // The first movement, left out of the file, still gives the description.
    movimento(2, {{"REFORCO", "S"}, {"PRODU", "Do reforco"}});
    movimento(2, {{"PRODU", "Do empenho"}});
    movimento(2, {{"VADEM", "300.00"}, {"REFORCO", "N"}});
    // Two allocations of one classification: one line when the descriptions
    // agree, two when they do not.
    movimento(3, {{"PRODU", "Servico"}});
    movimento(3, {{"FICHA", 11}, {"PRODU", "Servico"}});
    movimento(4, {{"PRODU", "Servico de limpeza"}});
    movimento(4, {{"FICHA", 11}, {"PRODU", "Servico de vigilancia"}});
    // Carried over from 2016, with this year's movements of the same number.
    movimento(5, {{"DATAE", QDate(2016, 12, 1)},
                  {"ANO_RESTO", "2016"},
                  {"CODLO_ANT", "000305"},
                  {"CFPRO_ANT", "08.244.0012.2034"},
                  {"CATEC_ANT", "4.4.90.51.02"},
                  {"VADEM", "99.90"}});
    movimento(5, {{"DATAE", QDate(2017, 1, 10)}, {"VADEM", "-99.90"}, {"PRODU", QVariant()}});
    movimento(5, {{"FICHA", 11}, {"DATAE", QDate(2017, 2, 1)}, {"VADEM", "10.00"}, {"NUMLIC", 7}});
    movimento(5, {{"FICHA", 31}, {"VADEM", "-10.00"}, {"PROCLIC", "000012/17"}});
    // The chamber's, and after the second bimester.
    movimento(6, {{"FICHA", 30}, {"PRODU", "Da camara"}});
    movimento(6, {{"FICHA", 31}, {"CODIF", 55}, {"PRODU", "Da camara, outra"}});
    movimento(6, {{"DATAE", QDate(2017, 11, 30)}});
    movimento(7, {{"DATAE", QDate(2017, 7, 1)}, {"VADEM", "-1.00"}});
    movimento(7, {{"DATAE", QDate(2017, 7, 1)}, {"VADEM", "1.00"}});

    // With the index on the number the lookup takes, and with none (the
    // allocation's index is then the way in).
    for (const bool indice : {true, false}) {
        if (!indice)
            db.executa("DROP INDEX IX_DESPES_NEMPG");
        ASSERT_EQ(IndiceNumeroEmpenho(dm.Conexao), indice);
        for (const bool grupo : {false, true}) {
            entrada.porGrupo = grupo;
            entrada.entidade = grupo ? "" : "1";
            entrada.grupo = grupo ? "5" : "";
            for (const int b : {2, 6}) {
                bimestre(b);
                const std::string caso = std::string(indice ? "indexed, " : "no index, ") +
                                         (grupo ? "group, bimester " : "entity, bimester ") +
                                         std::to_string(b);
                ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto) << caso;
                const QStringList esperadas = oraculo::Empenho(dm.Conexao, pad.contexto());
                ASSERT_GE(esperadas.size(), 10) << caso;
                EXPECT_EQ(detalhes(), esperadas) << caso;
            }
        }
    }
}

}  // namespace
