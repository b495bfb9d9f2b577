// BREC_ANT and REC_ANT: last year's revenue balance and revenue by month,
// copied from the BAL_REC and RECEITA files of last December that the user
// keeps in the folder of auxiliary files.

#include "db/consulta.h"
#include "siapc/files/receita_base.h"
#include "siapc/itens_siapc.h"
#include "tests/siapc/execucao_teste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <array>
#include <functional>

namespace {

// Zero-filled amounts of 13 and 12 characters; every money field of the line builders defaults to
// them, so an untouched line is well formed and a test overrides only the field it probes.
const QString kZ13 = QString(13, '0');
const QString kZ12 = QString(12, '0');

// A BAL_REC line of last December (243 characters), field by field.
struct BalRec {
    // The trailing comments give each field's 1-based start and width. The widths add up to
    // 20+4+13+13+4+170+1+2+3+13 = 243, and the defaults form one analytic line.
    QString codigo = "00001112020000000000";  //   1  20
    QString uniorcam = "0401";                //  21   4
    QString orcada = kZ13;                    //  25  13
    QString realizada = kZ13;                 //  38  13
    QString recurso = "1001";                 //  51   4
    QString nome = "IPTU";                    //  55 170
    QString tipo = "A";                       // 225   1
    QString nivel = "05";                     // 226   2
    QString deducao = "000";                  // 228   3
    QString atualizada = kZ13;                // 231  13

    // Concatenates the fields in layout order. Brancos must return 170 characters for nome, or the
    // line would not be 243 characters long and the program would reject it with ANT_07.
    QString texto() const
    {
        return codigo + uniorcam + orcada + realizada + recurso + Brancos(nome, 170) + tipo + nivel +
               deducao + atualizada;
    }
};

// A RECEITA line of last December (259 characters).
struct Receita {
    // The widths are 20+4+12×13+6×12+3+4 = 259. The twelve months end at position 180 and the six
    // forecasts at 252, so deducao and recurso follow.
    QString codigo = "00001112020000000000";  //   1  20
    QString uniorcam = "0401";                //  21   4
    std::array<QString, 12> meses{kZ13, kZ13, kZ13, kZ13, kZ13, kZ13,
                                  kZ13, kZ13, kZ13, kZ13, kZ13, kZ13};    //  25 12 x 13
    std::array<QString, 6> previsao{kZ12, kZ12, kZ12, kZ12, kZ12, kZ12};  // 181  6 x 12
    QString deducao = "000";                                              // 253   3
    QString recurso = "1001";                                             // 256   4

    // Months come first, then forecasts, then deducao and recurso, which is the order the position
    // numbers in the log messages assume.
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

// The header of the files this run writes: entity 1, the year 2017 to 31
// December.
const QString kCabecalho =
    "12345678000190"
    "01012017"
    "31122017"
    "31122017" +
    Brancos("PREFEITURA MUNICIPAL DE TESTE", 80);

// The fixture writes last December's files into the anterior folder, runs one item and reads its
// detail lines back. Each test starts from bimestre(6); the expected header kCabecalho runs to
// 31122017.
class ReceitaAnterior : public ExecucaoTeste {
protected:
    ReceitaAnterior() { bimestre(6); }

    // A file of last December: the header of another entity name and of
    // 2016, the lines, the trailer when asked; CR LF, Windows-1252.
    void dezembro(const QString& nome, const QStringList& linhas, bool finalizador = true)
    {
        // The old header carries 2016 dates and a different entity name, so a test can tell the
        // copied file's header was rebuilt for this run and not taken from the old file.
        QString texto =
            "12345678000190010120163112201631122016" + Brancos("PREFEITURA DE OUTRO NOME", 80) + "\r\n";
        // Each line, header included, ends in CR LF.
        for (const QString& l : linhas)
            texto += l + "\r\n";
        // The trailer is the line count padded to 10 digits, for example three lines give
        // FINALIZADOR0000000003. It gets no CR LF after it, so the file ends without a line break.
        if (finalizador)
            texto += "FINALIZADOR" + QString::number(linhas.size()).rightJustified(10, '0');
        // The text is encoded to Windows-1252 bytes before writing, so the program reads the file
        // in that encoding.
        grava(nome, QStringEncoder("windows-1252").encode(texto));
    }
    // Writes raw bytes and truncates, so a file left by an earlier case or loop pass is replaced.
    // An empty byte array gives a zero-byte file.
    void grava(const QString& nome, const QByteArray& bytes)
    {
        QFile f(anterior.filePath(nome));
        // ASSERT_TRUE in a void helper only returns from grava; the calling test keeps running
        // with the failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Runs one item alone and returns its output detail lines, which detalhes reads with the given
    // width.
    QStringList gera(const char* item, int largura)
    {
        marcaSo({item});
        // A fresh observer keeps erros() and obs.status limited to this run when a test calls gera
        // several times.
        obs = ObservadorGravador();
        EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
        // Maps the item code to its entry in ItensSiapc to get the name of the file the item
        // writes.
        const ItemSiapc& it = ItensSiapc()[static_cast<size_t>(IndiceItemSiapc(QString::fromLatin1(item)))];
        return detalhes(QString::fromLatin1(it.arquivo), largura);
    }
};

// Old lines are 243 characters and the copies are 230. Only the updated budget at 231–243 is
// dropped, and every other field passes unchanged, negative amounts included.
TEST_F(ReceitaAnterior, BrecAntCopiesLastDecembersBalanceCutDownUnderThisRunsHeader)
{
    // A synthetic line given field by field in declaration order, with code and uniorcam zeroed
    // and type S at level 01.
    const BalRec sintetica{"00001000000000000000",
                           "0000",
                           "0000001440000",
                           "0000000106944",
                           "0000",
                           "RECEITAS CORRENTES",
                           "S",
                           "01",
                           "000",
                           "0000001500000"};
    // The word of the trailer inside a name is data.
    const BalRec analitica{.orcada = "0000001200000",
                           .realizada = "0000000076544",
                           .nome = "IPTU - PARCELA FINALIZADORA",
                           .atualizada = "0000001260000"};
    // The amounts of a deduction are "-" and 12 digits. The deduction code 105 and resource 1031
    // must reach the copy.
    const BalRec deducao{"00091112020000000000",
                         "0401",
                         "-000000024000",
                         "-000000015000",
                         "1031",
                         "DEDUCAO DO IPTU",
                         "A",
                         "06",
                         "105",
                         "-000000025000"};
    // The name is in lower case, while the other tests write BAL_REC.TXT. The run is expected to
    // find it all the same.
    dezembro("bal_rec.txt", {sintetica.texto(), analitica.texto(), deducao.texto()});

    // Each expected line is the old line's first 230 characters, so the budget, realized amount,
    // resource, name, type, level and deduction code are copied as they were.
    EXPECT_EQ(gera("BREC_ANT", 230), QStringList({"00001000000000000000"
                                                  "0000"
                                                  "0000001440000"
                                                  "0000000106944"
                                                  "0000" +
                                                      Brancos("RECEITAS CORRENTES", 170) + "S01000",
                                                  "00001112020000000000"
                                                  "0401"
                                                  "0000001200000"
                                                  "0000000076544"
                                                  "1001" +
                                                      Brancos("IPTU - PARCELA FINALIZADORA", 170) + "A05000",
                                                  "00091112020000000000"
                                                  "0401"
                                                  "-000000024000"
                                                  "-000000015000"
                                                  "1031" +
                                                      Brancos("DEDUCAO DO IPTU", 170) + "A06105"}));
    // The first line of the output equals this run's header, not the 2016 header of the old file.
    EXPECT_EQ(linhas("BREC_ANT.TXT").first(), kCabecalho);
    EXPECT_EQ(erros(), QStringList());
    // Nothing was logged, so the item ends as Gerado.
    EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::Gerado);
}

TEST_F(ReceitaAnterior, RecAntCopiesLastDecembersMonthsDeductionCodeAndResource)
{
    // The forecasts are non-zero so the test shows they are not copied.
    Receita iptu{.previsao = {"000000200000", "000000265000", "000000190000", "000000200000", "000000200000",
                              "000000200000"}};
    iptu.meses[0] = "0000000100000";
    iptu.meses[1] = "-000000023456";  // a reversal
    // Month 12 sits at positions 168–180, the last field of the part that is copied.
    iptu.meses[11] = "0000000000001";
    // Only code, deduction code and resource differ from the default line. Its amounts are set
    // below.
    Receita deducao{.codigo = "00091112020000000000", .deducao = "105", .recurso = "1031"};
    deducao.meses[0] = "-000000010000";
    // A negative forecast is "-" and 11 digits, which keeps the 12-character width.
    deducao.previsao.fill("-00000004000");
    dezembro("RECEITA.TXT", {iptu.texto(), deducao.texto()});

    // Each copy is 187 characters: the first 180 (code, uniorcam, twelve months) followed by
    // deducao and recurso. For the IPTU line the months are 100000, −23456, nine zeros and 1.
    EXPECT_EQ(gera("REC_ANT", 187), QStringList({"00001112020000000000"
                                                 "0401"
                                                 "0000000100000"
                                                 "-000000023456" +
                                                     kZ13.repeated(9) +
                                                     "0000000000001"
                                                     "000"
                                                     "1001",
                                                 "00091112020000000000"
                                                 "0401"
                                                 "-000000010000" +
                                                     kZ13.repeated(11) +
                                                     "105"
                                                     "1031"}));
    // The header again comes from this run.
    EXPECT_EQ(linhas("REC_ANT.txt").first(), kCabecalho);
    EXPECT_EQ(erros(), QStringList());
}

// The trailer counts the lines written, whether the old file had its own
// trailer or not.
TEST_F(ReceitaAnterior, AHundredLinesGiveAHundredLinesWithOrWithoutTheOldTrailer)
{
    struct Caso {
        const char* item;
        const char* entrada;
        int largura;
        // Builds the i-th old line with only the code changed, i padded to 20 digits, so every
        // line differs.
        std::function<QString(int)> linha;  // the i-th old line
    };
    const Caso casos[] = {
        {"BREC_ANT", "BAL_REC.TXT", 230,
         [](int i) { return BalRec{.codigo = QString::number(i).rightJustified(20, '0')}.texto(); }},
        {"REC_ANT", "RECEITA.TXT", 187,
         [](int i) { return Receita{.codigo = QString::number(i).rightJustified(20, '0')}.texto(); }},
    };
    // Four runs: each item with and without the old trailer.
    for (const Caso& caso : casos)
        for (const bool finalizador : {true, false}) {
            SCOPED_TRACE(std::string(caso.item) + (finalizador ? " with trailer" : " without trailer"));
            QStringList velhas;
            for (int i = 1; i <= 100; ++i)
                velhas << caso.linha(i);
            dezembro(caso.entrada, velhas, finalizador);
            const QStringList novas = gera(caso.item, caso.largura);  // checks "FINALIZADOR0000000100"
            ASSERT_EQ(novas.size(), 100);
            // BREC_ANT keeps the first 230 characters. REC_ANT keeps the first 180 plus the
            // default deducao "000" and recurso "1001", which gives "0001001".
            EXPECT_EQ(novas.last(), caso.item == std::string("BREC_ANT")
                                        ? velhas.last().left(230)
                                        : velhas.last().left(180) + "0001001");
            EXPECT_EQ(erros(), QStringList());
        }
}

// Lines of last December that cannot be trusted are logged with their line
// number and left out; the good line before them is copied.
TEST_F(ReceitaAnterior, LinesItCannotTrustAreLoggedAndLeftOut)
{
    struct Caso {
        const char* item;
        QString linha;          // the old file's 2nd detail line (line 3 of the file)
        bool copiada;           // it is copied all the same
        QStringList problemas;  // "SEQ | ERRO" of the log, without the file name
    };
    // Puts only the three amounts in a default BAL_REC line, so one case can corrupt a single
    // amount.
    const auto balRec = [](const QString& orcada, const QString& realizada,
                           const QString& atualizada = kZ13) {
        return BalRec{.orcada = orcada, .realizada = realizada, .atualizada = atualizada}.texto();
    };
    // mes is 1-based. Month 12 goes to index 11, which starts at 25 + 11×13 = 168, matching
    // "posições 168 a 180" below.
    const auto receita = [](int mes, const QString& valor) {
        Receita r;
        r.meses[static_cast<size_t>(mes - 1)] = valor;
        return r.texto();
    };
    // Common end of every ANT_17 message after the quoted value.
    const QString fora = "\"; a linha não foi copiada.";
    // Each row names the item, the bad line, whether it is copied anyway, and the log rows it must
    // produce. Only fields that are copied are validated, and a line with a wrong length is
    // rejected before any field is read.
    const Caso casos[] = {
        {"BREC_ANT",
         balRec("00000001O0000", kZ13),
         false,
         {"ANT_17 | O valor (posições 25 a 37) não tem 13 dígitos nem \"-\" e 12 dígitos: \"00000001O0000" +
          fora}},
        {"BREC_ANT",
         balRec(kZ13, "    500,00   "),
         false,
         {"ANT_17 | O valor (posições 38 a 50) não tem 13 dígitos nem \"-\" e 12 dígitos: \"    500,00   " +
          fora}},
        // One row per line: the first amount that is wrong.
        {"BREC_ANT",
         balRec("+000000050000", "0000-00050000"),
         false,
         {"ANT_17 | O valor (posições 25 a 37) não tem 13 dígitos nem \"-\" e 12 dígitos: \"+000000050000" +
          fora}},
        // The updated budget is not copied, so it is not looked at.
        {"BREC_ANT", balRec(kZ13, kZ13, "ABCDEFGHIJKLM"), true, {}},
        {"BREC_ANT",
         balRec(kZ13, kZ13).left(230),
         false,
         {"ANT_07 | Linha com 230 caracteres, o leiaute tem 243; não foi copiada."}},
        {"REC_ANT",
         receita(12, "--00000050000"),
         false,
         {"ANT_17 | O valor (posições 168 a 180) não tem 13 dígitos nem \"-\" e 12 dígitos: \"--00000050000" +
          fora}},
        {"REC_ANT",
         receita(1, QString(13, ' ')),
         false,
         {"ANT_17 | O valor (posições 25 a 37) não tem 13 dígitos nem \"-\" e 12 dígitos: \"             " +
          fora}},
        // Neither are the forecasts.
        {"REC_ANT", receita(1, kZ13).replace(180, 12, "xxxxxxxxxxxx"), true, {}},
        {"REC_ANT",
         receita(1, kZ13) + "9",
         false,
         {"ANT_07 | Linha com 260 caracteres, o leiaute tem 259; não foi copiada."}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linha.toStdString());
        const bool brec = caso.item == std::string("BREC_ANT");
        // A default line comes before the bad one and must always be copied, which shows that the
        // bad line does not stop the rest of the file.
        const QString boa = brec ? BalRec{}.texto() : Receita{}.texto();
        const QString entrada = brec ? "BAL_REC.TXT" : "RECEITA.TXT";
        dezembro(entrada, {boa, caso.linha});
        // Mirrors the cut of each layout. BREC_ANT keeps 230 characters; REC_ANT keeps 180 plus
        // mid(252), the deduction code and resource.
        const auto corta = [&](const QString& l) { return brec ? l.left(230) : l.left(180) + l.mid(252); };
        QStringList esperadas{corta(boa)};
        // The bad line is expected in the output only when its bad field lies in a part that is
        // not copied.
        if (caso.copiada)
            esperadas << corta(caso.linha);
        EXPECT_EQ(gera(caso.item, brec ? 230 : 187), esperadas);
        QStringList problemas;
        // Expands "ANT_07 | text" to "ARQUIVO AUXILIAR BAL_REC.TXT | LINHA 3 | ANT_07 |
        // BAL_REC.TXT: text", the full log row.
        for (const QString& p : caso.problemas) {
            // mid(barra + 3) skips the three characters of " | ".
            const int barra = p.indexOf(" | ");
            problemas << "ARQUIVO AUXILIAR " + entrada + " | LINHA 3 | " + p.left(barra) + " | " + entrada +
                             ": " + p.mid(barra + 3);
        }
        EXPECT_EQ(erros(), problemas);
        // Any logged problem turns the item's status to ComErro. Without problems it stays Gerado.
        EXPECT_EQ(obs.status.last().estado, caso.problemas.isEmpty() ? ObservadorGeracao::Estado::Gerado
                                                                     : ObservadorGeracao::Estado::ComErro);
    }
}

// A missing December file stops the run saying which; an empty one gives a
// file with header and trailer only, and the log says it was empty.
TEST_F(ReceitaAnterior, MissingDecemberFileStopsTheRunAndAnEmptyOneIsLogged)
{
    struct Caso {
        const char* item;
        const char* entrada;
        int largura;
    };
    // The two items take turns, each with its input file and output width.
    for (const auto& [item, entrada, largura] :
         {Caso{"BREC_ANT", "BAL_REC.TXT", 230}, Caso{"REC_ANT", "RECEITA.TXT", 187}}) {
        SCOPED_TRACE(item);
        // On the first pass the file may never have been written, and removing a file that is not
        // there does no harm.
        QFile::remove(anterior.filePath(entrada));
        marcaSo({item});
        obs = ObservadorGravador();
        // Preparation still ends as Pronto. The stop shows only in the message and in the
        // Interrompido result.
        EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
        EXPECT_TRUE(
            obs.textosMensagens().contains(QStringLiteral("Erro: Arquivo %1 não encontrado no diretório "
                                                          "dos Arquivos Auxiliares!")
                                               .arg(entrada)))
            << obs.textosMensagens().join('\n').toStdString();
        EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::Interrompido);

        // A zero-byte file has no header, no lines and no trailer.
        grava(entrada, {});
        // The output has no detail lines, though the test's own comment says it still gets a
        // header and trailer.
        EXPECT_EQ(gera(item, largura), QStringList());
        EXPECT_EQ(erros(),
                  QStringList({QStringLiteral("ARQUIVO AUXILIAR %1 | ARQUIVO | ANT_08 | %1: O arquivo "
                                              "está vazio; nenhuma linha foi copiada.")
                                   .arg(entrada)}));
        // An empty input gives SemDados, not ComErro, even though a row is logged.
        EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::SemDados);
    }
}

// BAL_REC and RECEITA as this program writes them for December 2017, read
// back in 2018: the copies carry the fields of those lines, and so the sums
// of the database.
TEST_F(ReceitaAnterior, LastDecembersFilesOfThisProgramGiveBackTheirFields)
{
    // Adds a valid revenue rubric with its level and type, S or A.
    const auto rubrica = [&](const char* codigo, const char* nome, int nivel, const char* tipo) {
        db.linha("RECTAB",
                 {{"CODRE", codigo}, {"NOMRE", nome}, {"NIVEL", nivel}, {"TIPO", tipo}, {"VALIDO", "S"}});
    };
    // Attaches a rubric to a ficha of entity 1 with uniorcam 0401, and gives it a January
    // forecast.
    const auto ficha = [&](int ficha, const char* codigo) {
        db.linha("RECDIS", {{"FICHA", ficha},
                            {"EMPRESA", 1},
                            {"CODRE", codigo},
                            {"TIPO_TCE", "0401"},
                            {"FONCODIGO", "0001"},
                            {"VINGRUPO", "501"},
                            {"VINCODIGO", "001"}});
        db.linha("PREREC", {{"CODRE", codigo}, {"VJANEIRO", "100.00"}});
    };
    // Posts one revenue amount to a ficha on a date.
    const auto posta = [&](int ficha, const QDate& data, const char* valor) {
        db.linha("RECEIT", {{"FICHA", ficha}, {"DTREC", data}, {"VAREC", valor}});
    };
    // Levels 1 to 4 are synthetic and the two level-5 rubrics are analytic. The expected BAL_REC
    // line for IPTU shows type A and level 05.
    rubrica("1000.00.00.00.00.00.00", "RECEITAS CORRENTES", 1, "S");
    rubrica("1100.00.00.00.00.00.00", "RECEITA TRIBUTARIA", 2, "S");
    rubrica("1110.00.00.00.00.00.00", "IMPOSTOS", 3, "S");
    rubrica("1112.00.00.00.00.00.00", "IMPOSTOS SOBRE O PATRIMONIO", 4, "S");
    rubrica("1112.02.00.00.00.00.00", "IPTU - COTA FINALIZADORA", 5, "A");
    rubrica("1112.08.00.00.00.00.00", "ITBI", 5, "A");
    // The deduction's code is the IPTU code with a leading 9, which gives the line code
    // 00091112020000000000.
    rubrica("91112.02.00.00.00.00.00", "DEDUCAO DO IPTU", 5, "A");
    ficha(1, "1112.02.00.00.00.00.00");
    ficha(2, "1112.08.00.00.00.00.00");
    ficha(21, "91112.02.00.00.00.00.00");
    db.linha("RECORC_DEDUCOES", {{"CODRE", "1112.02.00.00.00.00.00"}, {"COD_TCE", "951112020000000000"}});
    // Budgets are in currency units and the lines carry cents. 12000.00 becomes "0000001200000"
    // and −240.00 becomes "-000000024000".
    db.linha("RECORC", {{"CODRE", "1112.02.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "12000.00"}});
    db.linha("RECORC", {{"CODRE", "1112.08.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "2400.00"}});
    db.linha("RECORC", {{"CODRE", "91112.02.00.00.00.00.00"}, {"EMPRESA", 1}, {"TOTOR", "-240.00"}});
    posta(1, {2017, 1, 10}, "1000.00");
    posta(1, {2017, 2, 15}, "-1234.56");  // a reversal larger than the month's revenue
    posta(1, {2017, 7, 3}, "500.00");
    posta(1, {2017, 12, 31}, "0.01");
    posta(2, {2017, 5, 31}, "200.00");
    // The deduction's only posting, −200.00, becomes "-000000020000" in January and in its
    // realized amount.
    posta(21, {2017, 1, 10}, "-200.00");
    // First the 2017 run writes the files that become last December's.
    marcaSo({"BAL_REC", "RECEITA"});
    ASSERT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
    // Under the names this program writes them with.
    for (const char* nome : {"BAL_REC.txt", "RECEITA.txt"})
        ASSERT_TRUE(QFile::copy(caminho(nome), anterior.filePath(nome))) << nome;
    // The full-width copies, 243 and 259 characters, are read back here; the cut copies made below
    // are what the new run must produce.
    const QStringList balRec = detalhes("BAL_REC.txt", 243);
    const QStringList receita = detalhes("RECEITA.txt", 259);
    ASSERT_FALSE(balRec.isEmpty());
    ASSERT_FALSE(receita.isEmpty());

    // What the database says of the property tax in 2017.
    Consulta q(dm.Conexao);
    // unscaled is the sum in cents. 1000.00 − 1234.56 + 500.00 + 0.01 gives 26545.
    q.abre("select sum(VAREC) from RECEIT where FICHA = 1");
    const qint64 iptuNoAno = q.campo(0).asDecimal().unscaled;
    // Months without a posting stay all zeros.
    std::array<QString, 12> iptuPorMes;
    iptuPorMes.fill(kZ13);
    q.abre("select extract(month from DTREC), sum(VAREC) from RECEIT where FICHA = 1 group by 1");
    // Each month's sum goes to index month − 1, formatted by CampoMontante. February's −1234.56
    // gives "-000000123456".
    for (; !q.eof(); q.proximo())
        iptuPorMes[static_cast<size_t>(q.campo(0).asInteger() - 1)] =
            receita::CampoMontante(q.campo(1).asDecimal());

    // Moves the run into November to December 2018, so the 2017 files copied to the auxiliary
    // folder stand as last December's.
    db.executa("UPDATE CADCLI SET MEXER = '2018'");
    entrada.dataIni = "01/11/2018";
    entrada.dataFim = "31/12/2018";
    QStringList brecAnt, recAnt;
    // The expected copies use the same cuts as the other tests, applied to what the program itself
    // wrote.
    for (const QString& l : balRec)
        brecAnt << l.left(230);
    for (const QString& l : receita)
        recAnt << l.left(180) + l.mid(252);
    EXPECT_EQ(gera("BREC_ANT", 230), brecAnt);
    EXPECT_EQ(erros(), QStringList());
    EXPECT_EQ(gera("REC_ANT", 187), recAnt);
    EXPECT_EQ(erros(), QStringList());

    // Only the IPTU line is checked field by field. It is picked out by its code at the start of
    // the line.
    const QString iptu = "00001112020000000000";
    EXPECT_EQ(brecAnt.filter(QRegularExpression("^" + iptu)),
              QStringList({iptu + "0401" + "0000001200000" + receita::CampoMontante(Decimal{iptuNoAno, 2}) +
                           "1001" + Brancos("IPTU - COTA FINALIZADORA", 170) + "A05000"}));
    EXPECT_EQ(iptuNoAno, 26545);  // 1000.00 - 1234.56 + 500.00 + 0.01
    QString meses;
    for (const QString& m : iptuPorMes)
        meses += m;
    EXPECT_EQ(recAnt.filter(QRegularExpression("^" + iptu)),
              QStringList({iptu + "0401" + meses + "0001001"}));
    EXPECT_EQ(iptuPorMes[1], "-000000123456");
    // The deduction of the property tax, negative, with the court's code.
    const QString deducao = "00091112020000000000";
    // The deduction line carries the IPTU rubric's name at level 06 with deduction code 105, as
    // BAL_REC wrote it, and the copy keeps those fields.
    EXPECT_EQ(brecAnt.filter(QRegularExpression("^" + deducao)),
              QStringList({deducao + "0401" + "-000000024000" + "-000000020000" + "1001" +
                           Brancos("IPTU - COTA FINALIZADORA", 170) + "A06105"}));
    // In RECEITA the deduction has January −200.00, eleven zero months, then "105" and resource
    // "1001".
    EXPECT_EQ(recAnt.filter(QRegularExpression("^" + deducao)),
              QStringList({deducao + "0401" + "-000000020000" + kZ13.repeated(11) + "1051001"}));
}

}  // namespace
