// BRUB_ANT and BVER_ANT: last year's expense balance and trial balance rebuilt
// from the December files the user keeps in the folder of auxiliary files.

#include "db/consulta.h"
#include "siapc/itens_siapc.h"
#include "tests/siapc/livros_teste.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace {

// Classification of a December commitment line (positions 1 to 40): organ 02,
// unit 01, function 04, subfunction 122, programme 0001, project 2001, element
// 3.3.90.30 behind the prefix "0", resource 0040. BRUB_ANT writes it back
// unchanged.
const QString kClasse = QStringLiteral(
    "02"
    "01"
    "04"
    "122"
    "0001"
    "000"
    "02001"
    "033903000000000"
    "0040");
// A second classification that differs from kClasse only in its first two characters ("03" instead
// of "02"), so BRUB_ANT has to write it on a line of its own.
const QString kOutraClasse = "03" + kClasse.mid(2);

// Cents as a 13-digit zero-filled field, e.g. 100000 gives "0000000100000"; rightJustified pads
// but does not cut, so a longer number stays longer.
QString Valor13(qint64 centavos)
{
    return QString::number(centavos).rightJustified(13, QLatin1Char('0'));
}

// A commitment line of EMPENHO (707 characters).
QString Empenho(const QString& chave, const QString& data, const QString& valor, const QString& sinal,
                const QString& classe = kClasse, const QString& historico = {})
{
    // Positions as the reader's messages give them: classification 1 to 40, "0000" 41 to 44, key
    // 45 to 57, date 58 to 65, value 66 to 78, sign 79, then ten zeros and the history;
    // leftJustified fills with blanks up to 707 and does not shorten a longer line.
    return (classe.left(40) + "0000" + chave + data + valor + sinal + QString(10, '0') +
            Brancos(historico, 165))
        .leftJustified(707, QLatin1Char(' '));
}
// The usual form: the amount in cents goes through Valor13, and the sign defaults to "+". The
// string overload above lets a test put a malformed value in the field.
QString Empenho(const QString& chave, const QString& data, qint64 centavos, const QString& sinal = "+",
                const QString& classe = kClasse)
{
    return Empenho(chave, data, Valor13(centavos), sinal, classe);
}

// A liquidation (708) or payment (673) line.
QString Movimento(int largura, const QString& chave, const QString& data, const QString& valor,
                  const QString& sinal)
{
    // Movement layout: key 1 to 13, twenty zeros 14 to 33, date 34 to 41, value 42 to 54, sign 55,
    // then blanks up to the width. This matches the positions the error messages quote for
    // LIQUIDAC and PAGAMENT.
    return (chave + QString(20, '0') + data + valor + sinal).leftJustified(largura, QLatin1Char(' '));
}
// A liquidation differs from a payment only in its width.
QString Liquidac(const QString& chave, const QString& data, qint64 centavos, const QString& sinal = "+")
{
    return Movimento(708, chave, data, Valor13(centavos), sinal);
}
QString Pagament(const QString& chave, const QString& data, qint64 centavos, const QString& sinal = "+")
{
    return Movimento(673, chave, data, Valor13(centavos), sinal);
}

// A BRUB_ANT amount: 11 digits, or "-" and 10.
QString V(qint64 centavos)
{
    // Eleven characters either way. -15000 gives "-0000015000" and 105000 gives "00000105000".
    return centavos < 0 ? "-" + QString::number(-centavos).rightJustified(10, '0')
                        : QString::number(centavos).rightJustified(11, '0');
}

// Six amounts in cents, zero-initialised. Index 0 is January and February, index 5 November and
// December.
struct Bimestres {
    qint64 v[6] = {};
};

// The expected BRUB_ANT line: the 40-character classification, then six commitment, six
// liquidation and six payment bimesters of 11 characters each, 40 + 18 × 11 = 238, the width the
// tests pass to gera.
QString LinhaBrub(const QString& classe, const Bimestres& emp, const Bimestres& liq, const Bimestres& pag)
{
    QString l = classe.left(40);
    // The order is fixed: all commitment bimesters come first, then liquidation, then payment.
    for (const Bimestres* b : {&emp, &liq, &pag})
        for (qint64 x : b->v)
            l += V(x);
    return l;
}

class Anteriores : public LivrosTeste {
protected:
    // bimestre(6) runs before every test body; the last test also sets the dates to November to
    // December.
    Anteriores() { bimestre(6); }

    // A file of last December as the program wrote it: header, lines,
    // trailer, CR LF, Windows-1252.
    void auxiliar(const QString& nome, const QStringList& linhas)
    {
        QString texto =
            "12345678000190010120163112201631122016" + Brancos("PREFEITURA MUNICIPAL DE TESTE", 80) + "\r\n";
        for (const QString& l : linhas)
            texto += l + "\r\n";
        // The trailer carries the detail count in ten digits and has no CR LF after it, as the
        // last line of the file.
        texto += "FINALIZADOR" + QString::number(linhas.size()).rightJustified(10, '0');
        // anterior is the folder of auxiliary files. Truncate lets a test rewrite a file under the
        // same name, as the loops and the transaction test do.
        QFile f(anterior.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder enc("windows-1252");
        f.write(enc.encode(texto));
    }

    // Marks only this item and runs the generation, expecting Pronto. It then finds the item's
    // output file through ItensSiapc and returns its detail lines checked against the given width.
    QStringList gera(const char* item, int largura)
    {
        marcaSo({item});
        EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
        const ItemSiapc& it = ItensSiapc()[static_cast<size_t>(IndiceItemSiapc(QString::fromLatin1(item)))];
        return detalhes(QString::fromLatin1(it.arquivo), largura);
    }

    // Reads the work table that BRUB_ANT fills: each commitment with its second-bimester total as
    // the column's text, e.g. "1050" for 105000 cents. The transaction test uses it to see whether
    // a failed run left the table alone.
    QStringList tabela()
    {
        Consulta q(dm.Conexao);
        q.abre("select EMPENHO, EMPANTBIM2 from TCERS_BRUB_ANT order by EMPENHO");
        QStringList r;
        for (; !q.eof(); q.proximo())
            r << q.campo("EMPENHO").asString() + " " + q.campo("EMPANTBIM2").asString();
        return r;
    }
};

TEST_F(Anteriores, BrubAntSumsLastYearsMovementsPerCommitmentBimesterAndClassification)
{
    // Commitment 1 has 100000 and 5000 in March (bimester 2) and -15000 in May (bimester 3).
    // Commitment 2 has 20000 in December (bimester 6). Key 0002015000009 is of 2015 and is
    // skipped. Commitment 3 has 30000 in February under kOutraClasse, and its history holds the
    // trailer's word.
    auxiliar("EMPENHO.TXT",
             {
                 Empenho("0002016000001", "10032016", 100000),      // March: 2nd bimester
                 Empenho("0002016000001", "20052016", 15000, "-"),  // partial annulment in May
                 Empenho("0002016000001", "25032016", 5000),        // another movement in March
                 Empenho("0002016000002", "01122016", 20000),       // same classification
                 Empenho("0002015000009", "05012016", 99900),       // carried over: left out
                 Empenho("0002016000003", "01022016", "0000000030000", "+", kOutraClasse,
                         "PAGO COM FINALIZADOR DE SALDO"),  // the word is data, not the trailer
             });
    // The 2015 liquidation is dropped like its commitment, even though its date is in 2016.
    auxiliar("LIQUIDAC.TXT", {
                                 Liquidac("0002016000001", "15042016", 50000),
                                 Liquidac("0002015000009", "15042016", 99900),  // its commitment is not here
                                 Liquidac("0002016000002", "10112016", 20000),
                             });
    // Only the month counts: the January 2017 payment falls in bimester 1. Commitment 2's two
    // payments cancel to 0.
    auxiliar("PAGAMENT.TXT", {
                                 Pagament("0002016000001", "05012017", 30000),  // another year: 1st bimester
                                 Pagament("0002016000002", "20122016", 20000),
                                 Pagament("0002016000002", "21122016", 20000, "-"),  // nets to zero
                             });
    // Both commitments under kClasse add into one line: commitment 105000 in bimester 2, -15000 in
    // 3 and 20000 in 6. Liquidation is 50000 in bimester 2 and 20000 in 6, payment 30000 in
    // bimester 1. Commitment 3 gives the second line with 30000 in bimester 1.
    EXPECT_EQ(gera("BRUB_ANT", 238),
              QStringList({LinhaBrub(kClasse, {{0, 105000, -15000, 0, 0, 20000}},
                                     {{0, 50000, 0, 0, 0, 20000}}, {{30000, 0, 0, 0, 0, 0}}),
                           LinhaBrub(kOutraClasse, {{30000}}, {}, {})}));
    EXPECT_EQ(erros(), QStringList());
    EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::Gerado);
    // Commitment 2 has nothing in bimester 2 and commitment 3 only in bimester 1, hence the zeros.
    EXPECT_EQ(tabela(), QStringList({"2016000001 1050", "2016000002 0", "2016000003 0"}));
}

TEST_F(Anteriores, BrubAntLogsEveryFieldItCannotTrustAndLeavesThatAmountOut)
{
    // Each case puts one bad line into a file that also has a sound commitment. It checks the line
    // is logged with the file and line number, its amount left out, and the run ends as ComErro.
    struct Caso {
        const char* arquivo;
        QString linha;
        QString erro;
    };
    const QString c1 = "0002016000001";
    const Caso casos[] = {
        {"EMPENHO.TXT", Empenho(c1, "10032016", "00000001O0000", "+"),
         "LINHA 3 | ANT_10 | EMPENHO.TXT: O valor (posições 66 a 78) não é numérico: \"00000001O0000\""},
        {"EMPENHO.TXT", Empenho(c1, "10032016", Valor13(500), "*"),
         "LINHA 3 | ANT_11 | EMPENHO.TXT: O sinal (posição 79) é \"*\", e não \"+\" nem \"-\""},
        {"EMPENHO.TXT", Empenho(c1, "1003 016", Valor13(500), "+"),
         "LINHA 3 | ANT_12 | EMPENHO.TXT: A data (posições 58 a 65) não é numérica: \"1003 016\""},
        {"EMPENHO.TXT", Empenho(c1, "10132016", Valor13(500), "+"),
         "LINHA 3 | ANT_13 | EMPENHO.TXT: O mês da data (posições 60 a 61) é \"13\", e não de 01 a 12"},
        {"LIQUIDAC.TXT", Movimento(708, c1, "10002016", Valor13(500), "+"),
         "LINHA 2 | ANT_13 | LIQUIDAC.TXT: O mês da data (posições 36 a 37) é \"00\", e não de 01 a 12"},
        {"LIQUIDAC.TXT", Movimento(708, c1, "10032016", "    500,00   ", "+"),
         "LINHA 2 | ANT_10 | LIQUIDAC.TXT: O valor (posições 42 a 54) não é numérico: \"    500,00   \""},
        {"PAGAMENT.TXT", Movimento(673, c1, "10032016", Valor13(500), " "),
         "LINHA 2 | ANT_11 | PAGAMENT.TXT: O sinal (posição 55) é \" \", e não \"+\" nem \"-\""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.erro.toStdString());
        // A fresh observer, so the log and status compared below belong to this case alone.
        obs = ObservadorGravador();
        // All three files are rewritten on each pass, so a bad line of an earlier case cannot
        // remain in a file this case leaves alone.
        auxiliar("EMPENHO.TXT", {Empenho(c1, "10032016", 100000)});
        auxiliar("LIQUIDAC.TXT", {});
        auxiliar("PAGAMENT.TXT", {});
        if (QString::fromLatin1(caso.arquivo) == "EMPENHO.TXT")
            auxiliar("EMPENHO.TXT", {Empenho(c1, "10032016", 100000), caso.linha});
        else
            auxiliar(caso.arquivo, {caso.linha});
        // Only the sound line's 100000 in March (bimester 2) reaches the output.
        EXPECT_EQ(gera("BRUB_ANT", 238), QStringList({LinhaBrub(kClasse, {{0, 100000}}, {}, {})}));
        EXPECT_EQ(erros(), QStringList({"ARQUIVO AUXILIAR " + QString::fromLatin1(caso.arquivo) + " | " +
                                        caso.erro + "; o valor da linha não foi somado."}));
        EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::ComErro);
    }
}

TEST_F(Anteriores, BrubAntLogsATotalTooLargeForItsFieldAndEachMissingFile)
{
    // Two amounts of 9999999999999 cents in January add to 19999999999998, fourteen digits, for an
    // 11-character field.
    auxiliar("EMPENHO.TXT", {Empenho("0002016000001", "10012016", 9999999999999),
                             Empenho("0002016000002", "10012016", 9999999999999)});
    EXPECT_EQ(gera("BRUB_ANT", 238),
              QStringList({LinhaBrub(kClasse, {}, {}, {}).replace(40, 11, "99999999998")}));
    // Missing LIQUIDAC and PAGAMENT are each logged without stopping BRUB_ANT. The overflow is
    // logged under the classification and field name.
    EXPECT_EQ(
        erros(),
        QStringList({"ARQUIVO AUXILIAR LIQUIDAC.TXT | ARQUIVO | ANT_14 | Arquivo LIQUIDAC.TXT não encontrado "
                     "na pasta dos arquivos auxiliares; seus valores não constam do BRUB_ANT.",
                     "ARQUIVO AUXILIAR PAGAMENT.TXT | ARQUIVO | ANT_14 | Arquivo PAGAMENT.TXT não encontrado "
                     "na pasta dos arquivos auxiliares; seus valores não constam do BRUB_ANT.",
                     "BRUB_ANT | " + kClasse +
                         " EMPANTBIM1 | ANT_15 | O total empenhado no 1º bimestre, "
                         "199999999999,98, não cabe no campo de 11 posições do "
                         "BRUB_ANT; foi escrito sem os dígitos à esquerda."}));
}

TEST_F(Anteriores, BrubAntWithoutDecemberFilesWritesNoLineAndSaysWhy)
{
    // With none of the three files there is no line and one log entry per missing file. The item
    // ends SemDados and the run ComErro.
    EXPECT_EQ(gera("BRUB_ANT", 238), QStringList());
    EXPECT_EQ(erros().size(), 3);
    EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::SemDados);
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::ComErro);
}

TEST_F(Anteriores, BrubAntReplacesItsWorkTableInOneTransaction)
{
    // The empty LIQUIDAC and PAGAMENT written here stay in the folder for the later runs of this
    // test.
    auxiliar("EMPENHO.TXT", {Empenho("0002016000001", "10032016", 100000)});
    auxiliar("LIQUIDAC.TXT", {});
    auxiliar("PAGAMENT.TXT", {});
    const QStringList primeira = gera("BRUB_ANT", 238);
    ASSERT_EQ(primeira.size(), 1);
    const QStringList tabelaAntes = tabela();
    EXPECT_EQ(tabelaAntes, QStringList({"2016000001 1000"}));

    // A row the database refuses half-way through: the table keeps the last
    // run's rows.
    db.executa("CREATE EXCEPTION E_TESTE_BRUB 'recusado'");
    // The trigger refuses only the row of key 2016000777; the other commitment's row is offered to
    // the same run.
    db.executa(
        "CREATE TRIGGER T_TESTE_BRUB FOR TCERS_BRUB_ANT BEFORE INSERT AS BEGIN "
        "IF (NEW.EMPENHO = '2016000777') THEN EXCEPTION E_TESTE_BRUB; END");
    // If the run were kept, commitment 1's 200000 would show as 2000 in the table; tabelaAntes
    // still holding 1000 shows nothing of this run remained.
    auxiliar("EMPENHO.TXT",
             {Empenho("0002016000001", "10032016", 200000), Empenho("0002016000777", "10032016", 5000)});
    marcaSo({"BRUB_ANT"});
    EXPECT_ANY_THROW(GeracaoTeste::gera());
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::Interrompido);
    EXPECT_EQ(tabela(), tabelaAntes);

    // The same files again: the same file.
    db.executa("DROP TRIGGER T_TESTE_BRUB");
    // Back to the first contents, so both the file and the table must match the first run exactly.
    auxiliar("EMPENHO.TXT", {Empenho("0002016000001", "10032016", 100000)});
    obs = ObservadorGravador();
    EXPECT_EQ(gera("BRUB_ANT", 238), primeira);
    EXPECT_EQ(tabela(), tabelaAntes);
}

// The municipalities whose old files carry the whole 13-character key read it
// at position 45 (1 in the movements) and the element three characters in.
TEST_F(Anteriores, BrubAntReadsTheLongKeyWhereTheSettingsAskForIt)
{
    // This TCERS_PARAM row is what switches the reader to the 13-character key and the shifted
    // element.
    db.linha("TCERS_PARAM", {{"MUNICIPIO", "TALVIRA"}});
    // The element "339030" is moved from behind one zero to behind three zeros, filling the 15
    // characters from position 22.
    const QString classe = kClasse.left(21) + "000339030000000" + "0040";
    // Under the long key the year is the key's first four characters, so "0002016000002" reads as
    // year 0002 and is skipped.
    auxiliar("EMPENHO.TXT", {Empenho("2016000000001", "10032016", 100000, "+", classe),
                             Empenho("0002016000002", "10032016", 100000, "+", classe)});  // not of 2016
    auxiliar("LIQUIDAC.TXT", {Liquidac("2016000000001", "10042016", 40000)});
    auxiliar("PAGAMENT.TXT", {Pagament("2016000000001", "10062016", 40000)});
    EXPECT_EQ(gera("BRUB_ANT", 238),
              QStringList({LinhaBrub(classe, {{0, 100000}}, {{0, 40000}}, {{0, 0, 40000}})}));
    EXPECT_EQ(erros(), QStringList());
}

// The reader's rule through the expense balance: a liquidation whose invoice
// series (its last field, blank without an invoice) an editor stripped is
// read whole and summed; one cut inside the invoice number is logged and its
// amount left out.
TEST_F(Anteriores, BrubAntSumsAMovementStrippedOfItsTrailingBlanksAndLogsACutOne)
{
    // Field widths add up to 708: 55 characters up to the sign, 165 blanks, 30 zeros, a
    // 400-character history, then "X", twenty zeros, twenty blanks, "0000", "N", nine zeros and
    // the three-blank series.
    const auto liquidacao = [](const QString& data, qint64 centavos) {
        return "0002016000001" + QString(20, '0') + data + Valor13(centavos) + "+" + QString(165, ' ') +
               QString(30, '0') + Brancos("LIQUIDACAO DA NOTA 12", 400) + "X" + QString(20, '0') +
               QString(20, ' ') + "0000" + "N" + QString(9, '0') + "   ";
    };
    const QString inteira = liquidacao("15042016", 50000);
    ASSERT_EQ(inteira.size(), 708);
    auxiliar("EMPENHO.TXT", {Empenho("0002016000001", "10032016", 100000)});
    auxiliar("LIQUIDAC.TXT",
             {inteira, liquidacao("10062016", 20000).left(705), liquidacao("10082016", 7000).left(700)});
    auxiliar("PAGAMENT.TXT", {});
    EXPECT_EQ(gera("BRUB_ANT", 238),
              QStringList({LinhaBrub(kClasse, {{0, 100000}}, {{0, 50000, 20000}}, {})}));
    EXPECT_EQ(erros(),
              QStringList({"ARQUIVO AUXILIAR LIQUIDAC.TXT | LINHA 4 | ANT_07 | LIQUIDAC.TXT: Linha com "
                           "700 caracteres, o leiaute tem 708 (no mínimo 705 quando o fim da linha é "
                           "branco); não foi copiada."}));
}

// A BAL_VER line of last December (261 characters).
QString BalVer(const QString& conta, const QString& titulo)
{
    // The 261 characters are: account 20, unit "0201", six 13-digit fields (positions 25 to 102),
    // title 148 (103 to 250), and "A07 SPF0040" (251 to 261).
    return conta + "0201" + QString(13, '0') + "0000000010000" + "0000000050000" + "0000000020000" +
           "0000000040000" + QString(13, '0') + Brancos(titulo, 148) + "A07 SPF0040";
}

TEST_F(Anteriores, BverAntCopiesLastDecembersTrialBalanceWhateverTheFileNameCase)
{
    const QString a = BalVer("11111190200000000000", "BANCOS CONTA MOVIMENTO");
    const QString b = BalVer("21111010100000000000", "SALDO FINALIZADOR DO EXERCICIO");
    ASSERT_EQ(a.size(), 261);
    // "1.0" at index 40 falls inside the balances, which makes this line fail ANT_16.
    const QString ruim = BalVer("11111190200000000000", "BANCOS").replace(40, 3, "1.0");
    auxiliar("BAL_VER.txt", {a, b.left(200), b, ruim});
    // The copy is 260 characters: the first 250, then 251 to 256 ("A07 SP"), 253 to 255 again ("7
    // S"), and 257 ("F"). The resource link "0040" is not copied.
    const auto esperada = [](const QString& fonte) { return fonte.left(250) + "A07 SP" + "7 S" + "F"; };
    EXPECT_EQ(gera("BVER_ANT", 260), QStringList({esperada(a), esperada(b)}));
    EXPECT_EQ(
        erros(),
        QStringList({"ARQUIVO AUXILIAR BAL_VER.txt | LINHA 3 | ANT_07 | BAL_VER.txt: Linha com 200 "
                     "caracteres, o leiaute tem 261 (no mínimo 255 quando o fim da linha é branco); não "
                     "foi copiada.",
                     "ARQUIVO AUXILIAR BAL_VER.txt | LINHA 5 | ANT_16 | BAL_VER.txt: Os saldos (posições "
                     "25 a 102) têm caracteres que não são dígitos; a linha não foi copiada."}));
}

// Last December's trial balance as people keep it: an account typed with
// dots and blanks is copied as its digits, zero-filled on the left, as every
// account of the file is written; a line an editor stripped of its trailing
// blanks (indicator, resource link, group) is read as if they were there. A
// line missing more than blanks, or whose codes or amounts are not digits,
// is still logged and left out.
TEST_F(Anteriores, BverAntCopiesTypedCodesAndStrippedLinesAndLogsOnlyWhatItCannotRead)
{
    // Six 13-character fields, 78 characters, for positions 25 to 102.
    const QString saldos = QString(13, '0') + "0000000010000" + "0000000050000" + "0000000020000" +
                           "0000000040000" + QString(13, '0');
    const QString titulo = Brancos("FORNECEDORES NACIONAIS", 148);
    // A whole line; fim is 251 to 261: type, level, blank, takes entries,
    // group, indicator, resource link.
    const auto linha = [&](const QString& conta, const QString& unidade, const QString& fim,
                           const QString& valores) {
        // Brancos pads on the right, as the quoted account "2.1.3.1.1.O1.00     " in the log
        // shows.
        return Brancos(conta, 20) + unidade + valores + titulo + Brancos(fim, 11);
    };
    const auto fonte = [&](const QString& conta, const QString& unidade, const QString& fim) {
        return linha(conta, unidade, fim, saldos);
    };
    // The copy: fim is 251 to 256, 253 to 255 and 257.
    const auto copia = [&](const QString& conta, const QString& unidade, const QString& fim) {
        return conta + unidade + saldos + titulo + fim;
    };
    const QString erro = "ARQUIVO AUXILIAR BAL_VER.TXT | LINHA %1 | ANT_%2 | BAL_VER.TXT: %3";
    const QString naoCopiada = "; a linha não foi copiada.";
    struct Caso {
        const char* nome;
        QString fonte;
        QString copia;  // empty: not copied
        QString log;    // "code | text" of the log, empty when none
    };
    // The digits 213110100 are zero-filled to 20 on the left: eleven zeros then the nine digits. A
    // unit " 201" becomes "0201". A stripped tail is restored with blanks, e.g. "S02 N" gives "S02
    // N " plus "2 N" and a blank group.
    const Caso casos[] = {
        {"sound line",
         fonte("00000213110100000000", "0201", "A07 SPF0040"),
         copia("00000213110100000000", "0201", "A07 SP7 SF"),
         {}},
        {"account typed with dots and blanks",
         fonte("2.1.3.1.1.01.00", "0201", "A07 SPF0040"),
         copia("00000000000213110100", "0201", "A07 SP7 SF"),
         {}},
        {"unit typed with a blank for its zero",
         fonte("213110100", " 201", "A07 SPF0040"),
         copia("00000000000213110100", "0201", "A07 SP7 SF"),
         {}},
        {"indicator and link blank: the editor leaves 256 characters",
         fonte("00000213110100000000", "0201", "A07 SP"),
         copia("00000213110100000000", "0201", "A07 SP7 S "),
         {}},
        {"group blank too: the editor leaves 255",
         fonte("00000200000000000000", "0000", "S02 N"),
         copia("00000200000000000000", "0000", "S02 N 2 N "),
         {}},
        {"cut inside the amounts: more than blanks is missing",
         fonte("00000213110100000000", "0201", "A07 SPF0040").left(95),
         {},
         "07 | Linha com 95 caracteres, o leiaute tem 261 (no mínimo 255 quando o fim da linha é branco); "
         "não foi copiada."},
        {"amount with a comma and blanks",
         linha("00000213110100000000", "0201", "A07 SPF0040",
               saldos.left(26) + "      500,00 " + saldos.mid(39)),
         {},
         "16 | Os saldos (posições 25 a 102) têm caracteres que não são dígitos" + naoCopiada},
        {"a letter O where a digit was typed",
         fonte("2.1.3.1.1.O1.00", "0201", "A07 SPF0040"),
         {},
         "16 | A conta (posições 1 a 20) não se lê como código (dígitos, com ou sem pontos e espaços): "
         "\"2.1.3.1.1.O1.00     \"" +
             naoCopiada},
        {"no unit at all",
         fonte("00000213110100000000", "    ", "A07 SPF0040"),
         {},
         "16 | A unidade (posições 21 a 24) não se lê como código (dígitos, com ou sem pontos e espaços): "
         "\"    \"" +
             naoCopiada},
    };
    // The file as an editor left it: trailing blanks stripped from every line.
    QStringList editadas, copias, log;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the cut case is shorter than 261; all the others are whole before stripping.
        ASSERT_EQ(c.fonte.size(), c.log.startsWith("07") ? 95 : 261);
        ASSERT_TRUE(c.copia.isEmpty() || c.copia.size() == 260);
        const int numero = static_cast<int>(editadas.size()) + 2;  // after the header
        QString l = c.fonte;
        // Stripping trailing blanks leaves lines ending in "0040" unchanged. The cut line ends
        // inside the balances and loses nothing either.
        while (l.endsWith(' '))
            l.chop(1);
        editadas << l;
        if (!c.copia.isEmpty())
            copias << c.copia;
        if (!c.log.isEmpty())
            log << erro.arg(numero).arg(c.log.left(2), c.log.mid(5));
    }
    // These sizes confirm the two stripped cases really leave 256 and 255 characters.
    ASSERT_EQ(editadas[3].size(), 256);
    ASSERT_EQ(editadas[4].size(), 255);
    auxiliar("BAL_VER.TXT", editadas);
    EXPECT_EQ(gera("BVER_ANT", 260), copias);
    EXPECT_EQ(erros(), log);
    EXPECT_EQ(obs.status.last().estado, ObservadorGeracao::Estado::ComErro);
}

TEST_F(Anteriores, BverAntWithoutLastDecembersTrialBalanceStopsTheRunSayingSo)
{
    // Unlike BRUB_ANT, which logs a missing file and goes on, a missing BAL_VER.TXT stops the run
    // with a message even though preparation returns Pronto.
    marcaSo({"BVER_ANT"});
    EXPECT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
    EXPECT_TRUE(obs.textosMensagens().contains(
        "Erro: Arquivo BAL_VER.TXT não encontrado no diretório dos Arquivos Auxiliares!"))
        << obs.textosMensagens().join('\n').toStdString();
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::Interrompido);
}

// Files this program wrote for December 2017, read back in 2018.
TEST_F(Anteriores, LastDecembersFilesOfThisProgramGiveBackTheSumsOfTheirDatabase)
{
    // All three commitments are built the same way apart from date and value. The test then
    // expects one BRUB_ANT line, so they share a classification.
    const int p1 = empenho(1, {{"DATAE", QDate(2017, 3, 15)}, {"VADEM", "1500.25"}});
    const int p2 = empenho(2, {{"DATAE", QDate(2017, 5, 10)}, {"VADEM", "300.10"}});
    empenho(3, {{"DATAE", QDate(2017, 12, 1)}, {"VADEM", "99.99"}});
    liquidacao(p1, 1, {{"DATAE", QDate(2017, 4, 2)}, {"VADEM", "1500.25"}});
    liquidacao(p2, 2, {{"DATAE", QDate(2017, 11, 30)}, {"VADEM", "300.10"}});
    pagamento(p1, 1, {{"DTLAN", QDate(2017, 7, 1)}, {"VALOR", "1000.00"}});
    pagamento(p2, 2, {{"DTLAN", QDate(2017, 12, 20)}, {"VALOR", "300.10"}});
    conta("111111902000000", "BANCOS CONTA MOVIMENTO", "A");
    conta("237110100000000", "SUPERAVITS OU DEFICITS DO EXERCICIO", "A");
    lanca(1, {2017, 1, 1}, 1, "111111902000000", "237110100000000", 100000);
    lanca(1, {2017, 11, 10}, 2, "111111902000000", "237110100000000", 25050);
    gravaSaldos();
    marcaSo({"EMPENHO", "LIQUIDAC", "PAGAMENT", "BAL_VER"});
    ASSERT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
    // The files just written for 2017 become last December's auxiliary files.
    for (const char* nome : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_VER.txt"})
        ASSERT_TRUE(QFile::copy(caminho(nome), anterior.filePath(nome))) << nome;
    const QStringList empenhos = detalhes("EMPENHO.txt", 707);
    const QStringList balVer = detalhes("BAL_VER.txt", 261);
    ASSERT_EQ(empenhos.size(), 3);
    ASSERT_FALSE(balVer.isEmpty());

    // The sums per bimester straight from the database.
    const auto somas = [&](const QString& tabela, const char* data, const char* valor) {
        Bimestres b;
        Consulta q(dm.Conexao);
        // (month + 1) / 2 in integer arithmetic gives the bimester, e.g. March (3 + 1) / 2 = 2 and
        // December 13 / 2 = 6. unscaled is the amount in cents.
        q.abre(QStringLiteral("select (extract(month from %1) + 1) / 2 as B, sum(%2) as V from %3 group by 1")
                   .arg(QLatin1String(data), QLatin1String(valor), tabela));
        for (; !q.eof(); q.proximo())
            b.v[q.campo("B").asInteger() - 1] = q.campo("V").asDecimal().unscaled;
        return b;
    };
    const Bimestres emp = somas("DESPES", "DATAE", "VADEM");
    const Bimestres liq = somas("DESSUB", "DATAE", "VADEM");
    const Bimestres pag = somas("RATEIO_PAGAMENTO", "DTLAN", "VALOR");
    const QString e = empenhos.first();
    // The written line's first 21 characters, a zero, the six characters after it, eight zeros,
    // then the 4-character resource from position 37.
    const QString classe = e.left(21) + "0" + e.mid(22, 6) + "00000000" + e.mid(36, 4);

    // The year moves to 2018 and the period to November–December, so the December 2017 files count
    // as last year's.
    db.executa("UPDATE CADCLI SET MEXER = '2018'");
    entrada.dataIni = "01/11/2018";
    entrada.dataFim = "31/12/2018";
    marcaSo({"BRUB_ANT", "BVER_ANT"});
    obs = ObservadorGravador();
    ASSERT_EQ(GeracaoTeste::gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(erros(), QStringList());
    EXPECT_EQ(detalhes("BRUB_ANT.txt", 238), QStringList({LinhaBrub(classe, emp, liq, pag)}));
    QStringList bverAnt;
    for (const QString& l : balVer)
        bverAnt << l.left(256) + l.mid(252, 3) + l.mid(256, 1);
    EXPECT_EQ(detalhes("BVER_ANT.txt", 260), bverAnt);
}

}  // namespace
