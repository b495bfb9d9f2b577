// The registry files: organs, units, functions, sub-functions, programmes,
// projects and activities, elements, resources and creditors; the lines of
// earlier years copied from the auxiliary folder before the current ones.

#include "tests/siapc/geracao_teste.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace {

// Fixture for the registry items. The constructor adds company 2 and writes an empty auxiliary
// file for each registry that copies earlier years. That way a test that ignores earlier years
// still finds its file, and a test that cares overwrites it. The helpers insert organs and units,
// write auxiliary files, and run a single item. They then check the header, trailer and width
// before handing back only the detail lines.
class Cadastros : public GeracaoTeste {
protected:
    Cadastros()
    {
        // Company 2 is the chamber. Its name and the digits of its CGC, 98765432000110, are what
        // cabecalho expects when the entity is "2", and what the chamber's unit line carries.
        db.linha("TABEMPRESA", {{"EMPRESA", 2},
                                {"NOME", "CAMARA MUNICIPAL"},
                                {"CGC", "98.765.432/0001-10"},
                                {"TIPO", 2},
                                {"CODAUDESP", 2}});
        // Every registry with earlier years finds its file (header and trailer only).
        for (const char* nome : {"ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                 "PROJATIV.TXT", "RUBRICA.TXT"})
            auxiliar(nome, {});
    }

    // A file of last December in the auxiliary folder, as the program wrote it
    // (header, lines, trailer, CR LF, Windows-1252).
    void auxiliar(const QString& nome, const QStringList& linhas)
    {
        // The header is a 14-digit CNPJ, three ddmmyyyy dates closing on 31 December 2016, and the
        // name padded to 80. That is 14 + 24 + 80 = 118 characters.
        QString texto =
            "12345678000190"
            "01012016"
            "31122016"
            "31122016" +
            Brancos("PREFEITURA MUNICIPAL DE TESTE", 80) + "\r\n";
        // Every detail line gets CR LF. The trailer gets none, so the file ends right after the
        // count.
        for (const QString& l : linhas)
            texto += l + "\r\n";
        // The trailer counts the detail lines in ten zero-padded digits. For example, two lines
        // give FINALIZADOR0000000002.
        texto += "FINALIZADOR" + QString::number(linhas.size()).rightJustified(10, '0');
        QFile f(anterior.filePath(nome));
        // Truncate matters when a test rewrites a file the constructor or an earlier step already
        // wrote, as the chamber run does with ORGAO.TXT. Otherwise stale lines would remain.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Encoding in Windows-1252 puts each accented letter in one byte, so names like
        // ADMINISTRAÇÃO reach the file as the generator writes them.
        QStringEncoder enc("windows-1252");
        f.write(enc.encode(texto));
    }

    void orgao(int poder, const char* orgao, const QString& nome)
    {
        db.linha("TABORGAO", {{"PODER", poder}, {"ORGAO", orgao}, {"NOME", nome}});
    }
    // A null QVariant for codtce leaves the unit without a court code. The UNIORCAM lines write
    // that as 00.
    void unidade(int poder, const char* orgao, const char* unidade, const QString& nome,
                 const QVariant& codtce)
    {
        db.linha(
            "TABUNIDADE",
            {{"PODER", poder}, {"ORGAO", orgao}, {"UNIDADE", unidade}, {"NOME", nome}, {"CODTCE", codtce}});
    }
    // Two organs of the executive, one with a unit the court has not coded,
    // the chamber's organ, an organ without units and one out of the budget.
    void organograma()
    {
        // The trailing blanks in this name vanish into the 80-character field. The expected line
        // is the same as with the bare name.
        orgao(0, "02", "SECRETARIA DE ADMINISTRAÇÃO  ");
        orgao(0, "03", "SECRETARIA DE OBRAS");
        orgao(0, "04", "ORGAO SEM UNIDADES");
        orgao(1, "01", "CÂMARA DE VEREADORES");
        // Power 90 is never in any expected output below, whichever entity is chosen.
        orgao(90, "09", "FORA DO ORCAMENTO");
        unidade(0, "02", "01", "DEPARTAMENTO DE PESSOAL", "01");
        // The CR LF inside this name must come out as a single blank, OBRAS E VIAÇÃO, so the
        // record stays one line.
        unidade(0, "03", "01", "OBRAS\r\nE VIAÇÃO", QVariant());
        unidade(1, "01", "01", "CÂMARA DE VEREADORES", "02");
        unidade(90, "09", "01", "FORA DO ORCAMENTO", "01");
    }

    // Runs one item and answers its detail lines once the frame (header,
    // trailer counting them) and every line's width are checked.
    QStringList gera(const char* item, int largura)
    {
        // Only this item is marked, so only its file is generated and checked.
        marcaSo({item});
        EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
        // The item's table entry gives the name of the output file to read back.
        const ItemSiapc& it = ItensSiapc()[static_cast<size_t>(IndiceItemSiapc(QString::fromLatin1(item)))];
        const QStringList l = linhas(QString::fromLatin1(it.arquivo));
        // The last line must count exactly the lines between header and trailer. With four lines
        // read, it must be FINALIZADOR0000000002. On a bad frame the empty list also fails the
        // caller's comparison.
        if (l.size() < 2 || l.first() != cabecalho() ||
            l.last() != "FINALIZADOR" + QString::number(l.size() - 2).rightJustified(10, '0')) {
            ADD_FAILURE() << item << ": bad frame, " << l.size() << " lines";
            return {};
        }
        // mid(1, size - 2) drops the header and the trailer.
        const QStringList d = l.mid(1, l.size() - 2);
        for (const QString& linha : d)
            EXPECT_EQ(linha.size(), largura) << item << ": " << linha.toStdString();
        return d;
    }

    // The header of the 2nd bimester of 2017 for the chosen entity.
    QString cabecalho() const
    {
        // The second bimester of 2017 runs from 01012017 to 30042017, with the same closing date
        // repeated. Any entity other than "2" gets the prefecture's header.
        return entrada.entidade == "2" ? "98765432000110"
                                         "01012017"
                                         "30042017"
                                         "30042017" +
                                             Brancos("CAMARA MUNICIPAL", 80)
                                       : "12345678000190"
                                         "01012017"
                                         "30042017"
                                         "30042017" +
                                             Brancos("PREFEITURA MUNICIPAL DE TESTE", 80);
    }
};

TEST_F(Cadastros, OrgansOfEarlierYearsComeFirstThenTheCurrentOnesOfThePrefecture)
{
    // The prefecture's current lines are organs 02 and 03 only. Organ 01 belongs to the chamber,
    // 04 has no units, and 09 is power 90.
    organograma();
    auxiliar("ORGAO.TXT", {"2015"
                           "01" +
                               Brancos("GABINETE DO PREFEITO", 80),
                           "2016"
                           "02" +
                               Brancos("SECRETARIA DE ADMINISTRAÇÃO", 80)});
    // The lines from the auxiliary file come back unchanged and ahead of the 2017 lines.
    EXPECT_EQ(gera("ORGAO", 86),
              QStringList({"2015"
                           "01" +
                               Brancos("GABINETE DO PREFEITO", 80),
                           "2016"
                           "02" +
                               Brancos("SECRETARIA DE ADMINISTRAÇÃO", 80),
                           // the chamber's organ is the chamber's; organ 03 has a unit without court code
                           "2017"
                           "02" +
                               Brancos("SECRETARIA DE ADMINISTRAÇÃO", 80),
                           "2017"
                           "03" +
                               Brancos("SECRETARIA DE OBRAS", 80)}));
    // Windows-1252 writes Ç as 0xC7 and Ã as 0xC3. The blank after them shows the name was padded
    // after encoding.
    EXPECT_TRUE(bytes("ORGAO.TXT").contains("ADMINISTRA\xc7\xc3O "));  // Windows-1252
    EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::Gerado);
    EXPECT_TRUE(erros().isEmpty());

    // The chamber lists every organ.
    entrada.entidade = "2";
    // Emptying the auxiliary file leaves only current lines. The chamber gets organs 02, 03 and 04
    // of power 0 first, then its own organ 01, and still not organ 09.
    auxiliar("ORGAO.TXT", {});
    EXPECT_EQ(gera("ORGAO", 86), QStringList({"2017"
                                              "02" +
                                                  Brancos("SECRETARIA DE ADMINISTRAÇÃO", 80),
                                              "2017"
                                              "03" +
                                                  Brancos("SECRETARIA DE OBRAS", 80),
                                              "2017"
                                              "04" +
                                                  Brancos("ORGAO SEM UNIDADES", 80),
                                              "2017"
                                              "01" +
                                                  Brancos("CÂMARA DE VEREADORES", 80)}));
}

TEST_F(Cadastros, UnitsOfThePrefectureKeepThoseWithoutCourtCodeAndTheChamberListsItsOwn)
{
    organograma();
    // This earlier line is 4 + 2 + 2 + 80 + 2 + 14 = 104 characters. It stays in the file for all
    // three cases, so every case starts with it.
    auxiliar("UNIORCAM.TXT", {"2016"
                              "02"
                              "01" +
                              Brancos("DEPARTAMENTO DE PESSOAL", 80) +
                              "01"
                              "12345678000190"});
    // Both companies belong to group 5, which the first case selects.
    db.linha("TABEMPREL", {{"GRUPO", 5}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 5}, {"EMPRESA", 2}});
    struct Caso {
        const char* entidade;  // "G5": the group of both
        QStringList linhas;
    };
    // The group and the prefecture expect identical lines. The chamber gets only its own unit,
    // with court code 02 and its own CNPJ.
    const Caso casos[] = {
        // a group holding the prefecture is written as the prefecture
        {"G5",
         {"2016"
          "02"
          "01" +
              Brancos("DEPARTAMENTO DE PESSOAL", 80) +
              "01"
              "12345678000190",
          "2017"
          "02"
          "01" +
              Brancos("DEPARTAMENTO DE PESSOAL", 80) +
              "01"
              "12345678000190",
          "2017"
          "03"
          "01" +
              Brancos("OBRAS E VIAÇÃO", 80) +
              "00"
              "12345678000190"}},
        {"1",
         {"2016"
          "02"
          "01" +
              Brancos("DEPARTAMENTO DE PESSOAL", 80) +
              "01"
              "12345678000190",
          "2017"
          "02"
          "01" +
              Brancos("DEPARTAMENTO DE PESSOAL", 80) +
              "01"
              "12345678000190",
          // a line break in a name becomes a blank: the record stays one line
          "2017"
          "03"
          "01" +
              Brancos("OBRAS E VIAÇÃO", 80) +
              "00"
              "12345678000190"}},
        {"2",
         {"2016"
          "02"
          "01" +
              Brancos("DEPARTAMENTO DE PESSOAL", 80) +
              "01"
              "12345678000190",
          "2017"
          "01"
          "01" +
              Brancos("CÂMARA DE VEREADORES", 80) +
              "02"
              "98765432000110"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidade);
        // The entrada fields carry over between iterations, so each case sets porGrupo again
        // before choosing group or entity.
        entrada.porGrupo = c.entidade[0] == 'G';
        (entrada.porGrupo ? entrada.grupo : entrada.entidade) = QString::fromLatin1(c.entidade).remove('G');
        EXPECT_EQ(gera("UNIORCAM", 104), c.linhas);
    }
}

TEST_F(Cadastros, WithAllocationsRequiredOrgansAndUnitsWithoutAllocationsAreLeftOut)
{
    organograma();
    // This unit under organ 02 has no allocation row. It is the one the allocation rule must drop,
    // while its organ stays.
    unidade(0, "02", "02", "DEPARTAMENTO SEM FICHA", "01");
    // With CAD_RELAC_FICHA set to S, only organs and units named in an allocation of the company
    // are written. Here that is organ 02, unit 01, so organ 03 and unit 02/02 disappear.
    db.linha("TCERS_PARAM", {{"CAD_RELAC_FICHA", "S"}});
    db.linha("DESDIS", {{"FICHA", 10}, {"EMPRESA", 1}, {"PODER", 0}, {"ORGAO", "02"}, {"UNIDADE", "01"}});
    EXPECT_EQ(gera("ORGAO", 86), QStringList({"2017"
                                              "02" +
                                              Brancos("SECRETARIA DE ADMINISTRAÇÃO", 80)}));
    EXPECT_EQ(gera("UNIORCAM", 104), QStringList({"2017"
                                                  "02"
                                                  "01" +
                                                  Brancos("DEPARTAMENTO DE PESSOAL", 80) +
                                                  "01"
                                                  "12345678000190"}));
}

TEST_F(Cadastros, FunctionalProgrammaticCodesAfterThoseOfEarlierYears)
{
    // Function 10 is inserted before 04, yet the expected lines list 04 first. Its CR LF becomes
    // one blank, giving SAÚDE PÚBLICA.
    db.linha("TABFUNCAO", {{"FUNCAO", "10"}, {"NOME", "SAÚDE\r\nPÚBLICA"}});
    db.linha("TABFUNCAO", {{"FUNCAO", "04"}, {"NOME", "ADMINISTRAÇÃO"}});
    db.linha("TABSUBFUNCAO", {{"SUBFUNCAO", "122"}, {"NOME", "ADMINISTRAÇÃO GERAL"}});
    db.linha("TABPROGRAMA", {{"PROGRAMA", "0001"}, {"NOME", "GESTÃO PÚBLICA"}});
    db.linha("TABPROJATIV", {{"PROJATIV", "2001"}, {"NOME", "MANUTENÇÃO DA SECRETARIA"}});
    struct Caso {
        const char* item;
        const char* auxiliar;
        int largura;
        QStringList anteriores, atuais;
    };
    // The widths are code length + 84: FUNCAO 2 + 84 = 86, SUBFUNC 3 + 84 = 87, PROGRAMA 4 + 84 =
    // 88. PROJATIV adds two trailing characters, 5 + 84 + 2 = 91.
    const Caso casos[] = {
        {"FUNCAO",
         "FUNCAO.TXT",
         86,
         {"2016"
          "08" +
          Brancos("ASSISTÊNCIA SOCIAL", 80)},
         {"2017"
          "04" +
              Brancos("ADMINISTRAÇÃO", 80),
          "2017"
          "10" +
              Brancos("SAÚDE PÚBLICA", 80)}},
        {"SUBFUNC",
         "SUBFUNC.TXT",
         87,
         {"2016"
          "244" +
          Brancos("ASSISTÊNCIA COMUNITÁRIA", 80)},
         {"2017"
          "122" +
          Brancos("ADMINISTRAÇÃO GERAL", 80)}},
        {"PROGRAMA",
         "PROGRAMA.TXT",
         88,
         {"2016"
          "0100" +
          Brancos("PROGRAMA ANTIGO", 80)},
         {"2017"
          "0001" +
          Brancos("GESTÃO PÚBLICA", 80)}},
        {"PROJATIV",
         "PROJATIV.TXT",
         91,
         {"2016"
          "01001" +
          Brancos("CONSTRUÇÃO DE ESCOLA", 80) + "01"},
         {"2017"
          "02001" +
          Brancos("MANUTENÇÃO DA SECRETARIA", 80) + "02"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        // Each item overwrites its own auxiliary file before it runs. The expected output is the
        // earlier lines followed by the current ones.
        auxiliar(c.auxiliar, c.anteriores);
        EXPECT_EQ(gera(c.item, c.largura), c.anteriores + c.atuais);
    }
}

TEST_F(Cadastros, ElementsOncePerYearOfOriginAndEverySubdivisionInUse)
{
    // The fields are cut by position from the dotted code. For example, 3.3.90.30.00 gives
    // category 3, group 3, modality 90, element 30 and subdivision 00.
    const auto elemento = [&](const char* catec, const char* nome, const char* valido) {
        const QString c = QString::fromLatin1(catec);
        db.linha("TABCATEC", {{"CATEC", c},
                              {"CATEGORIA", c.mid(0, 1)},
                              {"GRUPO", c.mid(2, 1)},
                              {"MODALIDADE", c.mid(4, 2)},
                              {"ELEMENTO", c.mid(7, 2)},
                              {"DESDOBRO", c.mid(10, 2)},
                              {"NOME", QString::fromUtf8(nome)},
                              {"TIPO_CAT", "A"},
                              {"VALIDO", valido}});
    };
    elemento("3.3.90.30.00", "MATERIAL DE CONSUMO", "S");
    elemento("3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", "S");
    // This element is marked not valid. Expense 3 uses it, yet it never appears in the output.
    elemento("4.4.90.52.00", "EQUIPAMENTOS", "N");
    // The subdivision 01 with sub-subdivision 001.002 adds its own line, 033903001001002, which
    // ends in 00 where the plain element lines end in 05.
    db.linha("DESPES", {{"PKEMP", 1},
                        {"NEMPG", 1},
                        {"CATEC", "3.3.90.30.00"},
                        {"DATAE", QDate(2017, 3, 1)},
                        {"DESDOBRO", "01"},
                        {"SUBDESDOBRO", "001.002"}});
    db.linha("DESPES", {{"PKEMP", 2},
                        {"NEMPG", 2},
                        {"CATEC", "3.3.90.30.00"},
                        {"DATAE", QDate(2017, 1, 2)},
                        {"ANO_RESTO", "2015"}});
    db.linha("DESPES", {{"PKEMP", 3}, {"NEMPG", 3}, {"CATEC", "4.4.90.52.00"}, {"DATAE", QDate(2017, 3, 1)}});
    // The RUBRICA layout is 4 + 15 + 110 + 1 + 2 = 132 characters.
    const QString anterior =
        "2016"
        "031909100000000" +
        Brancos("OBRIGAÇÕES PATRONAIS", 110) +
        "A"
        "05";
    auxiliar("RUBRICA.TXT", {anterior});
    EXPECT_EQ(gera("RUBRICA", 132),
              QStringList({anterior,
                           "2017"
                           "031901100000000" +
                               Brancos("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", 110) +
                               "A"
                               "05",
                           "2015"
                           "033903000000000" +
                               Brancos("MATERIAL DE CONSUMO", 110) +
                               "A"
                               "05",
                           "2017"
                           "033903000000000" +
                               Brancos("MATERIAL DE CONSUMO", 110) +
                               "A"
                               "05",
                           "2017"
                           "033903001001002" +
                               Brancos("MATERIAL DE CONSUMO", 110) +
                               "A"
                               "00"}));
}

TEST_F(Cadastros, ResourcesAsLinksOrAsSources)
{
    // Without DETALHAMENTO, the 160-character field repeats the name, as the first expected line
    // shows.
    db.linha("VINCODIGO", {{"VINGRUPO", "000"}, {"VINCODIGO", "040"}, {"VINCODIGONOME", "SAÚDE - ASPS"}});
    db.linha("VINCODIGO", {{"VINGRUPO", "004"},
                           {"VINCODIGO", "500"},
                           {"VINCODIGONOME", "SUS"},
                           {"DETALHAMENTO", "SUS - ATENÇÃO BÁSICA"}});
    // This code of group 010 has no line in either expected output.
    db.linha("VINCODIGO", {{"VINGRUPO", "010"}, {"VINCODIGO", "001"}, {"VINCODIGONOME", "DEPÓSITOS"}});
    db.linha("FONCODIGO", {{"FONCODIGO", "40"}, {"FONCODIGODESC", "ASPS"}});
    // The layout is 4 + 80 + 160 = 244. The 4-character codes are 0040 and 4500 for these rows.
    EXPECT_EQ(gera("RECURSO", 244),
              QStringList({"0040" + Brancos("SAÚDE - ASPS", 80) + Brancos("SAÚDE - ASPS", 160),
                           "4500" + Brancos("SUS", 80) + Brancos("SUS - ATENÇÃO BÁSICA", 160)}));
    // With SIAPC set to F, the resources come from FONCODIGO instead. Source 40 becomes 0040, with
    // its description in both text fields.
    db.linha("TCERS_PARAM", {{"SIAPC", "F"}});
    EXPECT_EQ(gera("RECURSO", 244), QStringList({"0040" + Brancos("ASPS", 80) + Brancos("ASPS", 160)}));
}

TEST_F(Cadastros, CreditorsWithCpfOrCnpjAndNamesCutToTheirField)
{
    // The name is longer than 60 characters, so only left(60) of it is expected.
    const QString longo = "COMERCIAL DE MATERIAIS DE CONSTRUÇÃO E FERRAGENS PAIM E FILHOS LTDA";
    db.linha("DESFOR", {{"CODIF", 7},
                        {"NOME", longo},
                        {"INSMF", "12.345.678/0001-90"},
                        {"INEST", "096/0012345"},
                        {"INSCIM", "4321"},
                        {"ENDER", "AV. BRASIL, 1000\r\nSALA 2"},
                        {"CEPCI", "SÃO JOÃO DA URTIGA"},
                        {"UF", "RS"},
                        {"CEP", "99855-000"},
                        {"TELEF", "(54) 3333-4444"},
                        {"FAX", ""}});
    db.linha("DESFOR", {{"CODIF", 55}, {"NOME", "JOSÉ DA SILVA"}, {"INSMF", "123.456.789-09"}});
    // Documents, phone and CEP keep only their digits, zero-padded. 096/0012345 becomes
    // 000000960012345, and (54) 3333-4444 becomes 000005433334444. The empty fax becomes 15 zeros.
    // The layout sums to 10 + 60 + 14 + 15 + 15 + 50 + 30 + 2 + 8 + 15 + 15 + 2 = 236.
    EXPECT_EQ(gera("CREDOR", 236),
              QStringList({"0000000007" + longo.left(60) +
                               "12345678000190"
                               "000000960012345"
                               "000000000004321" +
                               Brancos("AV. BRASIL, 1000 SALA 2", 50) + Brancos("SÃO JOÃO DA URTIGA", 30) +
                               "RS"
                               "99855000"
                               "000005433334444"
                               "000000000000000"
                               "01",
                           "0000000055" + Brancos("JOSÉ DA SILVA", 60) + "00012345678909" + QString(15, '0') +
                               QString(15, '0') + QString(50, ' ') + QString(30, ' ') +
                               "  "
                               "00000000" +
                               QString(15, '0') + QString(15, '0') + "01"}));
}

// A line whose name lost its trailing blanks to an editor is read as if they
// were there; one that misses part of its code is logged, not copied.
TEST_F(Cadastros, AnAuxiliaryFileInAnotherLetterCaseIsReadAndItsBadLinesAreLoggedNotCopied)
{
    // Removing the upper-case file leaves funcao.txt as the only candidate. A result therefore
    // proves the name matched in another letter case.
    QFile::remove(anterior.filePath("FUNCAO.TXT"));
    const QString boa =
        "2016"
        "08" +
        Brancos("ASSISTÊNCIA SOCIAL", 80);
    QFile f(anterior.filePath("funcao.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringEncoder enc("windows-1252");
    const QByteArray boaBytes = enc.encode(boa);
    // This file has no header and ends its lines in LF only. Its first line, 201612EDUCAÇÃO, is
    // still copied as a data line, padded to 86.
    f.write(
        "2016"
        "12"
        "EDUCA\xc7\xc3O\n"
        "20161\n" +
        boaBytes + "\nFINALIZADOR0000000003\n");
    f.close();
    EXPECT_EQ(gera("FUNCAO", 86), QStringList({"2016"
                                               "12" +
                                                   Brancos("EDUCAÇÃO", 80),
                                               boa}));
    // The second line, 20161, is 5 characters. It falls short of the 6 that year + code need when
    // the name is blank, so it is logged under ANT_07 and not copied.
    EXPECT_EQ(
        erros(),
        QStringList({"ARQUIVO AUXILIAR funcao.txt | LINHA 2 | ANT_07 | funcao.txt: Linha com 5 "
                     "caracteres, o leiaute tem 86 (no mínimo 6 quando o fim da linha é branco); não foi "
                     "copiada."}));
    // One logged line is enough to mark both the item and the whole run ComErro.
    EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::ComErro);
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::ComErro);
}

TEST_F(Cadastros, AFileOfAnotherLayoutIsReportedInAHundredRowsAndOneForTheRest)
{
    // Expense elements (132 characters) where the functions (86) belong.
    QStringList outras;
    // The 150 lines are 132 characters each. Every one fails the 86-character FUNCAO layout.
    for (int i = 0; i < 150; ++i)
        outras << "2016"
                  "033903000000000" +
                      Brancos("MATERIAL DE CONSUMO", 110) + "A05";
    auxiliar("FUNCAO.TXT", outras);
    EXPECT_EQ(gera("FUNCAO", 86), QStringList());
    const QStringList e = erros();
    // There are 100 rows, one per bad line, plus one ANT_09 row for the other 50. That gives 101.
    ASSERT_EQ(e.size(), 101);
    EXPECT_TRUE(e.first().startsWith("ARQUIVO AUXILIAR FUNCAO.TXT | LINHA 2 | ANT_07 | "));
    EXPECT_EQ(e.last(),
              "ARQUIVO AUXILIAR FUNCAO.TXT | DEMAIS LINHAS | ANT_09 | FUNCAO.TXT: mais 50 problemas "
              "além dos listados; essas linhas não foram copiadas.");
}

TEST_F(Cadastros, AMissingAuxiliaryFileStopsTheRunAfterSayingWhichOne)
{
    // Only RUBRICA.TXT is missing. FUNCAO is written first, the run stops at RUBRICA, and RECURSO
    // never gets a file.
    QFile::remove(anterior.filePath("RUBRICA.TXT"));
    marcaSo({"FUNCAO", "RUBRICA", "RECURSO"});
    // Preparation still reports Pronto. The interruption shows only in the observer's result and
    // messages.
    EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
    EXPECT_TRUE(obs.textosMensagens().contains(
        "Erro: Arquivo RUBRICA.TXT não encontrado no diretório dos Arquivos Auxiliares!"))
        << obs.textosMensagens().join('\n').toStdString();
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::Interrompido);
    EXPECT_EQ(arquivosNaSaida(), QStringList({"FUNCAO.TXT"}));

    // No folder given: nothing is looked for elsewhere.
    entrada.caminhoAnt.clear();
    // A fresh observer keeps the first run's messages from satisfying the check below.
    obs = ObservadorGravador();
    marcaSo({"ORGAO"});
    EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
    EXPECT_TRUE(obs.textosMensagens().contains(
        "Erro: Arquivo ORGAO.TXT não encontrado no diretório dos Arquivos Auxiliares!"));
}

}  // namespace
