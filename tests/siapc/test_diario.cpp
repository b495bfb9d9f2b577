// The journal (TCE_4111) and the supplementary files written with it
// (CADASTRO, LEIAME): their lines, the remittance number in their headers,
// and the rows of other entities left out.

#include "tests/siapc/geracao_teste.h"
#include "tests/support/suite_valores.h"

#include <QDate>
#include <vector>

namespace {

// Journal fixture: the prefecture with TIPO_TCE4 0101, a chamber (entity 2) with 0202, an
// analytical cash account and a synthetic suppliers' account.
class Diario : public GeracaoTeste {
protected:
    // ddl is passed on to GeracaoTeste; DiarioTipado uses it to change the column types of the
    // debit and credit values.
    explicit Diario(const QString& ddl = {}) : GeracaoTeste(ddl)
    {
        db.executa("DELETE FROM TCERS_PARAM");
        // The only parameter row sets GEN_TCERS_ARQCOMPL to 6.
        db.linha("TCERS_PARAM", {{"GEN_TCERS_ARQCOMPL", 6}});
        db.executa("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101'");
        db.linha("TABEMPRESA",
                 {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"TIPO", 2}, {"CODAUDESP", 2}, {"TIPO_TCE4", "0202"}});
        db.linha("CONPLA_TCE", {{"BALCO", "1111101000000"}, {"TITCO", "CAIXA"}, {"TIPO", "A"}});
        db.linha("CONPLA_TCE", {{"BALCO", "2111101000000"}, {"TITCO", "FORNECEDORES"}, {"TIPO", "S"}});
        marcaSo({"TCE_4111"});
    }

    // Adds one CONDIA_TCE entry, with SEQ_SAGRES equal to the group sequence. Its default date
    // 10/04/2017 is the 10042017 that LinhaDiario writes.
    void lancamento(int ug, int seq, const char* balco, const char* evento, const char* ndoc,
                    const QVariant& anoDoc, const char* debito, const char* credito,
                    const QVariant& historico, const QDate& data = QDate(2017, 4, 10))
    {
        db.linha("CONDIA_TCE", {{"UG", ug},
                                {"SEQUENCIA", seq},
                                {"BALCO", balco},
                                {"DATAE", data},
                                {"EVENTO", evento},
                                {"NDOC", ndoc},
                                {"ANO_DOC", anoDoc},
                                {"DEBIT", debito},
                                {"CREDI", credito},
                                {"SEQ_SAGRES", seq},
                                {"DISCRI", historico}});
    }

    void pessoa(int codif, const char* nome, const QVariant& cargo = {}, const QVariant& telef = {},
                const QVariant& crc = {})
    {
        db.linha("DESFOR",
                 {{"CODIF", codif}, {"NOME", nome}, {"CARGO", cargo}, {"TELEF", telef}, {"CRCINSC", crc}});
    }

    // Adds one TCERS_CADASTRO row pointing to persons 10, 12 and 13 of DESFOR. The epoch person is
    // chosen by the caller, and code 99 has no person.
    void cadastro(int sequencia, int empresa, int respEpoca, const QVariant& obs, const QVariant& obs30)
    {
        db.linha("TCERS_CADASTRO", {{"SEQUENCIA", sequencia},
                                    {"EMPRESA", empresa},
                                    {"CODIF_RESPENTE", 10},
                                    {"CODIF_RESPENTE_EPOCA", respEpoca},
                                    {"CODIF_EMPRESA_PREST", 12},
                                    {"CODIF_RESPEMP_PREST", 99},  // not in DESFOR
                                    {"CODIF_RESPGERADADOS", 13},
                                    {"CODIF_CONTABILISTA", 13},
                                    {"CODIF_CONTRINT", 10},
                                    {"OBS", obs},
                                    {"OBS30", obs30}});
    }

    // The detail lines of a file once its frame is checked: the header with
    // the remittance number, the trailer with the count, every line of width.
    QStringList detalhes(const QString& arquivo, int largura)
    {
        // The header has 14+4+4+8+8+80+12 = 130 characters, the width that the grouped journal
        // test checks.
        const QString cabecalho =
            "12345678000190"
            "0101"
            "2017"
            "30042017"
            "30042017" +
            Brancos("PREFEITURA MUNICIPAL DE TESTE", 80) + "000000000007";
        const QStringList l = linhas(arquivo);
        // On a missing frame the failure is non-fatal and an empty list is returned, so the test's
        // own comparison also reports the difference.
        if (l.size() < 2) {
            ADD_FAILURE() << arquivo.toStdString() << ": no frame";
            return {};
        }
        EXPECT_EQ(l.first(), cabecalho) << arquivo.toStdString();
        // The trailer counts the detail lines only. For example, a file of 6 lines must end with
        // FINALIZADOR0000000004.
        EXPECT_EQ(l.last(), "FINALIZADOR" + QString::number(l.size() - 2).rightJustified(10, '0'))
            << arquivo.toStdString();
        const QStringList d = l.mid(1, l.size() - 2);
        for (const QString& linha : d)
            EXPECT_EQ(linha.size(), largura) << arquivo.toStdString() << ": " << linha.toStdString();
        return d;
    }
};

// A journal line from its varying fields.
QString LinhaDiario(const char* conta, const char* unidade, const char* seq, const char* doc,
                    const char* valor, const char* lado, const QString& historico, const char* tipoDoc)
{
    // The widths 20+4+4+12+12+13+8+17+1+12+150+1 give the 254 characters of a journal line.
    return QString::fromLatin1(conta) + unidade + "0000" + seq + "000000000000" + doc + "10042017" + valor +
           lado + "000000000000" + Brancos(historico, 150) + tipoDoc;
}

TEST_F(Diario, OneLinePerGroupAccountAndSideWithTheEntitysOwnHistory)
{
    // Group 1: 100,00 from one account to another.
    lancamento(1, 1, "1111101000000", "1.R.001", "55", 2017, "100.00", "0", "PAGAMENTO\r\nDE TESTE");
    lancamento(1, 1, "2111101000000", "1.R.001", "55", 2017, "0", "100.00", "PAGAMENTO\r\nDE TESTE");
    // Group 2: a debit and its reversal sum to zero (no debit line); document
    // 123 of 2016 under an event whose documents are numbered by year.
    lancamento(1, 2, "1111101000000", "2.R.005", "123", 2016, "40.00", "0", "RECEITA");
    lancamento(1, 2, "1111101000000", "2.R.005", "123", 2016, "-40.00", "0", "RECEITA");
    lancamento(1, 2, "2111101000000", "2.R.005", "123", 2016, "0", "25.50", "RECEITA");
    // Group 3 has no history of its own; the chamber's group 3 has one.
    lancamento(1, 3, "1111101000000", "3.R.040", "7", QVariant(), "10.00", "0", QVariant());
    lancamento(1, 3, "2111101000000", "3.R.040", "7", QVariant(), "0", "10.00", QVariant());
    lancamento(2, 3, "1111101000000", "3.R.040", "8", QVariant(), "5.00", "0", "HISTORICO DA CAMARA");
    lancamento(2, 3, "2111101000000", "3.R.040", "8", QVariant(), "0", "5.00", "HISTORICO DA CAMARA");
    // After the period.
    lancamento(1, 4, "1111101000000", "1.R.001", "9", 2017, "1.00", "0", "MAIO", QDate(2017, 5, 2));

    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // Lines come by account, then group. Only group 2's document carries its year (2016 and 123
    // give 0000002016123), and groups 1, 2 and 3 have document types 0, 1 and 2. The history loses
    // its CRLF. Group 3 stays blank although the chamber's rows have history. The May entry and
    // the chamber's rows add no line.
    const QStringList esperadas = {
        LinhaDiario("00000001111101000000", "0101", "000000000001", "0000000000055", "00000000000010000", "D",
                    "PAGAMENTODE TESTE", "0"),
        LinhaDiario("00000001111101000000", "0101", "000000000003", "0000000000007", "00000000000001000", "D",
                    "", "2"),
        // a synthetic account has no budget unit
        LinhaDiario("00000002111101000000", "0000", "000000000001", "0000000000055", "00000000000010000", "C",
                    "PAGAMENTODE TESTE", "0"),
        LinhaDiario("00000002111101000000", "0000", "000000000002", "0000002016123", "00000000000002550", "C",
                    "RECEITA", "1"),
        LinhaDiario("00000002111101000000", "0000", "000000000003", "0000000000007", "00000000000001000", "C",
                    "", "2"),
    };
    EXPECT_EQ(detalhes("TCE_4111.txt", 254), esperadas);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado...: Arquivos Gerados Com Sucesso!"});
}

TEST_F(Diario, InAGroupEachEntitysGroupOfTheSameNumberKeepsItsLineAndHistory)
{
    // Numbers restart in each entity: both have a group 3 on the same accounts.
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 2}});
    lancamento(1, 3, "1111101000000", "3.R.040", "7", QVariant(), "10.00", "0", "HISTORICO DA PREFEITURA");
    lancamento(1, 3, "2111101000000", "3.R.040", "7", QVariant(), "0", "10.00", "HISTORICO DA PREFEITURA");
    lancamento(2, 3, "1111101000000", "3.R.040", "7", QVariant(), "5.00", "0", "HISTORICO DA CAMARA");
    lancamento(2, 3, "2111101000000", "3.R.040", "7", QVariant(), "0", "5.00", "HISTORICO DA CAMARA");
    entrada.porGrupo = true;
    entrada.entidade.clear();
    entrada.grupo = "7";

    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    const QStringList l = linhas("TCE_4111.txt");
    // One header line, four journal lines and the trailer.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l.first().size(), 130);
    // The header of a group run still ends with the remittance number.
    EXPECT_TRUE(l.first().endsWith("000000000007")) << l.first().toStdString();
    EXPECT_EQ(l.mid(1, 4),
              (QStringList{
                  LinhaDiario("00000001111101000000", "0101", "000000000003", "0000000000007",
                              "00000000000001000", "D", "HISTORICO DA PREFEITURA", "2"),
                  LinhaDiario("00000001111101000000", "0202", "000000000003", "0000000000007",
                              "00000000000000500", "D", "HISTORICO DA CAMARA", "2"),
                  // the same synthetic account, unit, date and document: still one line per entity
                  LinhaDiario("00000002111101000000", "0000", "000000000003", "0000000000007",
                              "00000000000001000", "C", "HISTORICO DA PREFEITURA", "2"),
                  LinhaDiario("00000002111101000000", "0000", "000000000003", "0000000000007",
                              "00000000000000500", "C", "HISTORICO DA CAMARA", "2"),
              }));
    EXPECT_EQ(l.last(), "FINALIZADOR0000000004");
}

// The journal's debits and credits declared otherwise than NUMERIC(15,2): a
// side of a group is its exact sum rounded once to cents, and is written
// only when that rounds above zero.
class DiarioTipado : public Diario, public ::testing::WithParamInterface<const char*> {
protected:
    DiarioTipado() : Diario(DdlSuiteComValores(QString::fromLatin1(GetParam()))) {}
};

TEST_P(DiarioTipado, EachSideIsItsExactSumRoundedToCents)
{
    struct Caso {
        int grupo;
        std::vector<const char*> debitos;   // on the cash account, one entry each
        std::vector<const char*> creditos;  // on the suppliers' account
        const char* valor;                  // both sides' field; none when empty
    };
    // Each side's exact sum is rounded once. 0.004+0.004 = 0.008 rounds to 0.01, while 0.004
    // rounds to nothing. 0.005 reaches the cent. 0.008-0.004 = 0.004 rounds to nothing. 12.3449
    // gives 12.34, not the 12.35 that rounding 12.345 again would give.
    const Caso casos[] = {
        {1, {"0.0040", "0.0040"}, {"0.0080"}, "00000000000000001"},  // cross a cent together
        {2, {"0.0040"}, {"0.0040"}, ""},                             // below half a cent
        {3, {"0.0050"}, {"0.0050"}, "00000000000000001"},            // half a cent
        {4, {"0.0080", "-0.0040"}, {"0.0040"}, ""},                  // a reversal leaves too little
        {5, {"12.3449"}, {"12.3449"}, "00000000000001234"},
    };
    QStringList debitos, creditos;
    for (const Caso& c : casos) {
        for (const char* d : c.debitos)
            lancamento(1, c.grupo, "1111101000000", "3.R.040", "7", QVariant(), d, "0", "H");
        for (const char* v : c.creditos)
            lancamento(1, c.grupo, "2111101000000", "3.R.040", "7", QVariant(), "0", v, "H");
        if (*c.valor == 0)
            continue;
        // The group number is padded to 12 as the sequence field, so group 5 becomes 000000000005.
        const QByteArray seq = QByteArray::number(c.grupo).rightJustified(12, '0');
        debitos << LinhaDiario("00000001111101000000", "0101", seq.constData(), "0000000000007", c.valor, "D",
                               "H", "2");
        creditos << LinhaDiario("00000002111101000000", "0000", seq.constData(), "0000000000007", c.valor,
                                "C", "H", "2");
    }
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // All debit lines come before all credit lines, each in group order.
    EXPECT_EQ(detalhes("TCE_4111.txt", 254), debitos + creditos);
}

// Runs the test once with each fractional column type.
INSTANTIATE_TEST_SUITE_P(ValoresFracionados, DiarioTipado,
                         ::testing::Values("NUMERIC(18,4)", "DOUBLE PRECISION"));

class Suplementares : public Diario {
protected:
    // Person 11's name is longer than 30 characters, and person 13's job title holds a CRLF.
    Suplementares()
    {
        pessoa(10, "MARIA DA SILVA", "PREFEITA MUNICIPAL");
        pessoa(11, "JOAQUIM JOSÉ DA SILVA XAVIER DE ALBUQUERQUE", "EX-PREFEITO");
        pessoa(12, "ASSESSORIA CONTÁBIL LTDA", QVariant(), "(51) 3333-4444");
        pessoa(13, "PEDRO PAULO", "CONTADOR\r\nRESPONSÁVEL", QVariant(), "RS-012345/O-1");
    }

    // Builds one 468-character CADASTRO line: 10 + 8 + 8 + 8 + 14, then thirteen fields of 30 and
    // two of 15. The third date is today's, taken when the test runs.
    static QString linhaCadastro(const char* sequencia, const QString& nomeEpoca, const QString& cargoEpoca,
                                 const QString& obs30)
    {
        return QString::fromLatin1(sequencia) + "01032017" + "30042017" +
               QDate::currentDate().toString("ddMMyyyy") + "12345678000190" +
               Brancos("PREFEITURA MUNICIPAL DE TESTE", 30) + Brancos("MARIA DA SILVA", 30) +
               Brancos("PREFEITA MUNICIPAL", 30) + Brancos(nomeEpoca, 30) + Brancos(cargoEpoca, 30) +
               Brancos("ASSESSORIA CONTÁBIL LTDA", 30) + Brancos("(51) 3333-4444", 15) +
               Brancos("", 30)  // the firm's responsible person is not in the register
               + Brancos("PEDRO PAULO", 30) + Brancos("CONTADOR RESPONSÁVEL", 30) +
               Brancos("PEDRO PAULO", 30) + Brancos("RS-012345/O-1", 15) + Brancos("MARIA DA SILVA", 30) +
               Brancos("PREFEITA MUNICIPAL", 30) + Brancos(obs30, 30);
    }
};

TEST_F(Suplementares, OneLinePerPersonRowAndTheNoteOfTheLast)
{
    // Entered out of key order; the chamber's row is not the prefecture's.
    cadastro(4, 1, 10, "Observação com acentos e bem mais de trinta caracteres,\r\nem duas linhas",
             "Observação curta");
    cadastro(2, 1, 11, "PRIMEIRA NOTA", "PRIMEIRA");
    cadastro(9, 2, 10, "NOTA DA CAMARA", "CAMARA");

    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // The run writes the journal, then CADASTRO, then LEIAME.
    EXPECT_EQ(obs.arquivos(), (QStringList{"TCE_4111.txt", "CADASTRO.txt", "LEIAME.txt"}));
    // Entity 1's rows appear in sequence order, 2 and then 4, and the chamber's row 9 is left out.
    // Person 11's name is cut to 30 characters, and the CRLF in person 13's job title becomes a
    // space.
    EXPECT_EQ(detalhes("CADASTRO.txt", 468),
              (QStringList{
                  linhaCadastro("0000000002", "JOAQUIM JOSÉ DA SILVA XAVIER D", "EX-PREFEITO", "PRIMEIRA"),
                  linhaCadastro("0000000004", "MARIA DA SILVA", "PREFEITA MUNICIPAL", "Observação curta"),
              }));
    // The whole note of the last row, on one line.
    EXPECT_EQ(
        detalhes("LEIAME.txt", 1024),
        QStringList{Brancos("Observação com acentos e bem mais de trinta caracteres, em duas linhas", 1024)});
    // Lines end with CRLF, and no line end follows the trailer.
    EXPECT_TRUE(bytes("LEIAME.txt").endsWith("\r\nFINALIZADOR0000000001"));
    // Called only for the frame checks that detalhes performs.
    detalhes("TCE_4111.txt", 254);  // no entries: header and trailer only
}

TEST_F(Suplementares, NoteWithoutText)
{
    struct Caso {
        const char* oQue;
        QVariant obs, obs30;
        bool semLinha;
    };
    const Caso casos[] = {
        {"blank note with a short one", "   ", "CURTA", false},
        {"no note", QVariant(), QVariant(), false},
        {"no row", QVariant(), QVariant(), true},
    };
    for (const Caso& c : casos) {
        db.executa("DELETE FROM TCERS_CADASTRO");
        // The parameter is set back to 6 before every run, so each run starts from the value the
        // header expected by detalhes was built for.
        db.executa("UPDATE TCERS_PARAM SET GEN_TCERS_ARQCOMPL = 6");
        if (!c.semLinha)
            cadastro(1, 1, 10, c.obs, c.obs30);
        // A fresh observer keeps the messages and files of one run from adding to those of the
        // next.
        obs = ObservadorGravador();
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto) << c.oQue;
        EXPECT_EQ(detalhes("CADASTRO.txt", 468).size(), c.semLinha ? 0 : 1) << c.oQue;
        // A blank note, a null note and no row at all each give one LEIAME line of 100 characters
        // with Sem Informações.
        EXPECT_EQ(detalhes("LEIAME.txt", 100), QStringList{Brancos("Sem Informações", 100)}) << c.oQue;
    }
}

}  // namespace
