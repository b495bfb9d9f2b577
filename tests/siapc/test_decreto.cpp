// DECRETO.txt: the budget alterations listed with their law and decree in 84
// characters, and the checks that log a faulty decree without dropping it.

#include "tests/siapc/execucao_teste.h"

#include <algorithm>
#include <optional>

namespace {

using Estado = ObservadorGeracao::Estado;

// One expected detail line, field by field in the order of the layout
// (position and width in the comments).
struct LinhaDecreto {
    QString lei = "1234/2017";          //  1 20  blank-filled
    QString dataLei = "10012017";       // 21  8
    QString decreto = "";               // 29 20  blank-filled
    QString dataDecreto = "15022017";   // 49  8
    QString credito = "0000000050000";  // 57 13
    QString debito = QString(13, '0');  // 70 13
    QString tipo = "1";                 // 83  1  credit type of the allocation
    QString recurso = "5";              // 84  1  origin of the resource

    // Pads the law and decree numbers to 20 with Brancos and joins the fields in layout order:
    // 20+8+20+8+13+13+1+1 gives the 84 characters that detalhes checks.
    QString texto() const
    {
        return Brancos(lei, 20) + dataLei + Brancos(decreto, 20) + dataDecreto + credito + debito + tipo +
               recurso;
    }
};

class Decreto : public ExecucaoTeste {
protected:
    // Allocations 20 to 23 start at zero with credit kinds OR, ES, EX and XX. The first test
    // expects credit types 1, 2 and 3 for the first three and no line for XX. Allocation 30
    // belongs to entity 2.
    Decreto()
    {
        marcaSo({"DECRETO"});
        ficha(20, {{"DOTAC", "0.00"}, {"CREDITO", "OR"}});
        ficha(21, {{"DOTAC", "0.00"}, {"CREDITO", "ES"}});
        ficha(22, {{"DOTAC", "0.00"}, {"CREDITO", "EX"}});
        ficha(23, {{"DOTAC", "0.00"}, {"CREDITO", "XX"}});
        ficha(30, {{"EMPRESA", 2}});
    }
    // A decree under its law; the test's own values override the defaults.
    void decreto(const QString& numero, const QVariantMap& proprios = {})
    {
        // The defaults, law 1234/2017 of 10/01/2017 and decree date 15/02/2017, are the values
        // LinhaDecreto writes by default as 10012017 and 15022017.
        QVariantMap v{{"DECRETO", numero},
                      {"DTLAN", QDate(2017, 2, 15)},
                      {"LEI", "1234/2017"},
                      {"DTLEI", QDate(2017, 1, 10)}};
        // QMap::insert of a whole map replaces keys that are already present. So a QVariant()
        // given by a case makes that column null instead of keeping the default.
        v.insert(proprios);
        db.insere("CADDECRETO", v);
    }
    // One field of every row of the run's error log, as it is kept.
    QStringList log(QString LinhaLogErros::*campo) const { return LinhasDoLog(pad.log(), {campo}, false); }
};

TEST_F(Decreto, EachAlterationBecomesItsWholeLine)
{
    struct Caso {
        const char* oQue;
        QVariantMap decreto;    // the case's own decree, D01, D02, ...
        QVariantMap alteracao;  // of allocation 10 unless it says otherwise
        std::optional<LinhaDecreto> esperada;
    };
    // In these cases kind 1 gives origin 5, or 6 with annulment type 2 or 3. Kinds 2, 3 and 4 give
    // 2, 1 and 3. Kind 9 and the XX allocation give no line, nor do another entity's allocation
    // and a decree dated in May.
    const Caso casos[] = {
        {"kind 1 without annulment type", {}, {{"IE", 1}}, LinhaDecreto{}},
        {"kind 1, annulment type 1", {}, {{"IE", 1}, {"TIPOANULA", "1"}}, LinhaDecreto{}},
        {"kind 1, annulment type 2", {}, {{"IE", 1}, {"TIPOANULA", "2"}}, LinhaDecreto{.recurso = "6"}},
        {"kind 1, annulment type 3", {}, {{"IE", 1}, {"TIPOANULA", "3"}}, LinhaDecreto{.recurso = "6"}},
        {"kind 2", {}, {{"IE", 2}}, LinhaDecreto{.recurso = "2"}},
        {"kind 3", {}, {{"IE", 3}}, LinhaDecreto{.recurso = "1"}},
        {"kind 4", {}, {{"IE", 4}}, LinhaDecreto{.recurso = "3"}},
        {"negative kind 1: an annulment, in the debit",
         {},
         {{"IE", 1}, {"VALOR", "-300.00"}},
         LinhaDecreto{.credito = QString(13, '0'), .debito = "0000000030000"}},
        {"reallocation", {}, {{"IE", 9}}, std::nullopt},
        {"initial budget allocation with nothing", {}, {{"FICHA", 20}}, LinhaDecreto{}},
        {"special credit allocation", {}, {{"FICHA", 21}}, LinhaDecreto{.tipo = "2"}},
        {"extraordinary credit allocation", {}, {{"FICHA", 22}}, LinhaDecreto{.tipo = "3"}},
        {"allocation with nothing of another credit kind", {}, {{"FICHA", 23}}, std::nullopt},
        {"another entity", {}, {{"FICHA", 30}}, std::nullopt},
        {"decree after the period", {{"DTLAN", QDate(2017, 5, 2)}}, {}, std::nullopt},
        {"decree of the first bimester",
         {{"DTLAN", QDate(2017, 1, 31)}},
         {},
         LinhaDecreto{.dataDecreto = "31012017"}},
    };
    QStringList esperadas;
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        // Case i gets decree D01 when i is 0, up to D16. Padding to two digits keeps string order
        // equal to case order, so the expected list matches the output sorted by decree number;
        // D10 would otherwise come before D02.
        const QString numero = "D" + QString::number(i + 1).rightJustified(2, '0');
        decreto(numero, c.decreto);
        // Allocation 10 unless the case gives FICHA; the value read back is the one after the
        // case's override.
        QVariantMap a{{"DECRETO", numero}, {"FICHA", 10}};
        a.insert(c.alteracao);
        alteracao(a.value("FICHA").toInt(), a);
        if (c.esperada) {
            LinhaDecreto l = *c.esperada;
            // The decree number differs per case, so it is set here rather than in the case's
            // expected line.
            l.decreto = numero;
            esperadas << l.texto();
        }
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(detalhes("DECRETO.txt", 84), esperadas);  // by decree number
    // None of these cases fails a check: the error log stays empty and the single status is
    // Gerado.
    EXPECT_TRUE(pad.log().linhas().empty());
    ASSERT_EQ(obs.status.size(), 1);
    EXPECT_EQ(obs.status[0].estado, Estado::Gerado);
}

TEST_F(Decreto, FaultyDecreesAreLoggedOncePerIdAndStillWritten)
{
    struct Caso {
        const char* oQue;
        QVariantMap decreto;
        QList<QVariantMap> alteracoes;  // of allocation 10, each written
        QList<LinhaDecreto> esperadas;
        // DEC_04 and DEC_10 ids name the decree and allocation; the others name only the decree.
        // So E2's three alterations give three lines but one DEC_05 entry. A missing date is
        // expected as 30121899, and TIPOANULA 4 as origin 0.
        QStringList registros;  // "code|id" of the entries it adds to the log
    };
    const Caso casos[] = {
        {"no origin of the resource",
         {{"DECRETO", "E1"}},
         {{{"IE", 1}, {"TIPOANULA", "4"}}},
         {{.decreto = "E1", .recurso = "0"}},
         {"DEC_04|DECRETO: E1, FICHA: 10"}},
        {"no law number nor law date, three alterations: one entry",
         {{"DECRETO", "E2"}, {"LEI", QVariant()}, {"DTLEI", QVariant()}},
         {{}, {}, {{"VALOR", "10.00"}}},
         {{.lei = "", .dataLei = "30121899", .decreto = "E2"},
          {.lei = "", .dataLei = "30121899", .decreto = "E2"},
          {.lei = "", .dataLei = "30121899", .decreto = "E2", .credito = "0000000001000"}},
         {"DEC_05|DECRETO: E2"}},
        {"no law date",
         {{"DECRETO", "E3"}, {"DTLEI", QVariant()}},
         {{}},
         {{.dataLei = "30121899", .decreto = "E3"}},
         {"DEC_06|DECRETO: E3"}},
        {"blank decree number", {{"DECRETO", " "}}, {{}}, {{.decreto = ""}}, {"DEC_07|DECRETO:  "}},
        {"no decree date: kept, not dropped",
         {{"DECRETO", "E5"}, {"DTLAN", QVariant()}},
         {{}},
         {{.decreto = "E5", .dataDecreto = "30121899"}},
         {"DEC_08|DECRETO: E5"}},
        {"negative additional credit",
         {{"DECRETO", "E6"}},
         {{{"IE", 2}, {"VALOR", "-75.00"}}},
         {{.decreto = "E6", .credito = QString(13, '0'), .debito = "0000000007500", .recurso = "2"}},
         {"DEC_10|DECRETO: E6, FICHA: 10"}},
        {"a decree fault and an allocation fault: both, by their own ids",
         {{"DECRETO", "E7"}, {"LEI", "  "}},
         {{{"IE", 4}, {"VALOR", "-1.00"}}},
         {{.lei = "  ",
           .decreto = "E7",
           .credito = QString(13, '0'),
           .debito = "0000000000100",
           .recurso = "3"}},
         {"DEC_05|DECRETO: E7", "DEC_10|DECRETO: E7, FICHA: 10"}},
    };
    QStringList esperadas, registros;
    for (const Caso& c : casos) {
        decreto(c.decreto.value("DECRETO").toString(), c.decreto);
        // Each alteration is written for allocation 10 under the case's decree number, so the
        // decree faults and the allocation faults attach to the same decree.
        for (QVariantMap a : c.alteracoes) {
            a.insert("DECRETO", c.decreto.value("DECRETO"));
            alteracao(10, a);
        }
        for (const LinhaDecreto& l : c.esperadas)
            esperadas << l.texto();
        registros << c.registros;
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);

    QStringList obtidos;
    // The run's codes and ids are paired row by row into "code|id", the form of each case's
    // registros.
    const QStringList seq = log(&LinhaLogErros::seq), id = log(&LinhaLogErros::id);
    for (qsizetype i = 0; i < seq.size(); ++i)
        obtidos << seq[i] + "|" + id[i];
    // The order of log entries is not checked, so both lists are sorted before comparing; the
    // written lines below are sorted the same way.
    std::sort(obtidos.begin(), obtidos.end());
    std::sort(registros.begin(), registros.end());
    EXPECT_EQ(obtidos, registros);
    QStringList escritas = detalhes("DECRETO.txt", 84);
    std::sort(escritas.begin(), escritas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(escritas, esperadas);

    ASSERT_EQ(obs.status.size(), 1);
    // The faulty decrees still produce their lines, but the run's single status is ComErro and its
    // only message points to the error log.
    EXPECT_EQ(obs.status[0].estado, Estado::ComErro);
    EXPECT_EQ(
        obs.textosMensagens(),
        QStringList{"Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"});
}

TEST_F(Decreto, EachCheckLogsItsOwnTexts)
{
    const QString menu =
        "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O "
        "DECRETO E ";
    struct Caso {
        const char* codigo;
        QVariantMap decreto;
        QVariantMap alteracao;
        QString erro;
        QString solucao;
    };
    const Caso casos[] = {
        {"DEC_04",
         {},
         {{"IE", 1}, {"TIPOANULA", "4"}},
         "Campo Origem do Recurso não é válido [1, 2, 3, 4, 5 ou 6].",
         menu + "DEPOIS ALTERE A FICHA E INFORME UMA ORIGEM DE RECURSO VÁLIDA."},
        {"DEC_05",
         {{"LEI", QVariant()}},
         {},
         "Campo Número da Lei não pode estar em branco.",
         menu + "INFORME O NÚMERO DA LEI."},
        {"DEC_06",
         {{"DTLEI", QVariant()}},
         {},
         "Campo Data da Lei não é válido.",
         menu + "INFORME UMA DATA DE LEI VÁLIDA."},
        {"DEC_07",
         {{"DECRETO", ""}},
         {},
         "Campo Número do Decreto não pode estar em branco.",
         menu + "INFORME O NÚMERO DO DECRETO."},
        {"DEC_08",
         {{"DTLAN", QVariant()}},
         {},
         "Campo Data do Decreto não é válido.",
         menu + "INFORME UMA DATA DE LEI VÁLIDA."},
        {"DEC_10",
         {},
         {{"IE", 3}, {"VALOR", "-1.00"}},
         "Campo Valor de Crédito Adicional: não pode ser negativo.",
         menu + "DEPOIS ALTERE A FICHA E INFORME O VALOR PARA CRÉDITO ADICIONAL COM VALOR POSITIVO."},
    };
    for (const Caso& c : casos) {
        // Empties both tables before each case, so each run sees only the current case's decree
        // and alteration and logs exactly one entry.
        db.executa("DELETE FROM DESALD");
        db.executa("DELETE FROM CADDECRETO");
        // Decree X1 unless the case overrides the number, as the DEC_07 case does with an empty
        // one.
        QVariantMap d{{"DECRETO", "X1"}};
        d.insert(c.decreto);
        decreto(d.value("DECRETO").toString(), d);
        QVariantMap a = c.alteracao;
        a.insert("DECRETO", d.value("DECRETO"));
        alteracao(10, a);
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
        EXPECT_EQ(log(&LinhaLogErros::seq), QStringList{c.codigo});
        EXPECT_EQ(log(&LinhaLogErros::erro), QStringList{c.erro}) << c.codigo;
        EXPECT_EQ(log(&LinhaLogErros::solucao), QStringList{c.solucao}) << c.codigo;
        // Every one of these checks records DECRETO as its type.
        EXPECT_EQ(log(&LinhaLogErros::tipo), QStringList{"DECRETO"}) << c.codigo;
    }
}

}  // namespace
