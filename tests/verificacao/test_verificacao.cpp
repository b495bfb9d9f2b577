// The checker itself, on small files against layouts made up here: each kind
// of finding shown by a file broken in one place, sound files that give no
// finding and their totals, the per-kind limit, the line reader and the CSV.

#include "verificacao/layout.h"
#include "verificacao/verificacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

// Lets googletest print QString values in failure messages as quoted text. It sits in the global
// namespace so that argument-dependent lookup finds it.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Prints a QStringList one quoted item per line, so differing finding lists are readable in
// failures.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{\n";
    for (const QString& s : l)
        *os << "  \"" << s.toStdString() << "\"\n";
    *os << "}";
}

namespace {

// clang-format off
// Fixed width, 35 columns: columns 28 to 32 are not listed (free text).
constexpr CampoLayout kCamposFixos[] = {
    {"CODIGO", 1, 5, Conteudo::Digitos},
    {"VALOR", 6, 8, Conteudo::Valor},
    {"SINAL", 14, 1, Conteudo::Sinal},
    {"DATA", 15, 8, Conteudo::Data, nullptr, true},
    {"TIPO", 23, 2, Conteudo::Lista, "A|BC"},
    {"FIXO", 25, 3, Conteudo::Fixo, "XYZ"},
    {"FILLER", 33, 3, Conteudo::Brancos},
};
// Column map of the 35-column line: CODIGO 1–5, VALOR 6–13, SINAL 14, DATA 15–22, TIPO 23–24, FIXO
// 25–27, unlisted 28–32, FILLER 33–35.
const LayoutArquivo kFixo{"TESTE", "TESTE.txt", 35, kCamposFixos};
// The same frame as the files sent with the journal (a 130-column header).
const LayoutArquivo kFixoComRemessa{"LEIAME", "LEIAME.txt", 35, kCamposFixos};

// Delimited, five fields, each followed by "|".
constexpr CampoLayout kCamposDelimitados[] = {
    {"NR", 1, 0, Conteudo::Digitos},
    {"DATA", 2, 0, Conteudo::Data, nullptr, true},
    {"VL", 3, 0, Conteudo::Valor},
    {"TP", 4, 0, Conteudo::Lista, "S|N"},
    {"NOME", 5, 10, Conteudo::Livre},
};
// For a delimited layout, the width slot holds the field count, 5. The 10 given to NOME is its
// maximum length.
const LayoutArquivo kDelimitado{"TESTE_LC", "TESTE_LC.txt", 5, kCamposDelimitados};
// Two fields, the last one without "|" after it.
constexpr CampoLayout kCamposSemFim[] = {
    {"NR", 1, 0, Conteudo::Digitos},
    {"VL", 2, 0, Conteudo::Valor},
};
// The trailing false is the layout whose last field has no "|" after it. "1|2,00" is sound there,
// and "1|2,00|" counts as 3 fields.
const LayoutArquivo kSemFim{"TESTE_SF", "TESTE_SF.txt", 2, kCamposSemFim, false};

const QByteArray kNome = QByteArray("PREFEITURA TESTE").leftJustified(80, ' ');
// 14 + 4 + 4 + 8 + 8 + 80 = 118 columns, the width the "cabecalho largura" case expects.
const QByteArray kCabecalho = "12345678000199" "0101" "2026" "31122026" "31122026" + kNome;
// 5 + 8 + 1 + 8 + 2 + 3 + 5 + 3 = 35 columns. VALOR "00012345" is 12345 cents, and "livre" fills
// the unlisted columns 28–32.
const QByteArray kLinha = "00001" "00012345" "+" "31122026" "A " "XYZ" "livre" "   ";
// Five of the six header fields; delimitado() appends the sixth, the line count, with no "|" after
// it.
const QByteArray kCabecalhoLC = "12345678000199|01/01/2026|31/12/2026|02/01/2027|PREFEITURA TESTE|";
const QByteArray kLinhaLC = "1|31/12/2026|-12,34|S|Fulano|";
// clang-format on

// kLinha with bytes from column `coluna` (from 1) replaced.
QByteArray troca(int coluna, const QByteArray& bytes)
{
    // Copies kLinha first, because QByteArray::replace changes the array in place. For example,
    // troca(5, "X") makes CODIGO "0000X".
    return QByteArray(kLinha).replace(coluna - 1, bytes.size(), bytes);
}

QByteArray finalizador(qsizetype n)
{
    // Forms a trailer such as "FINALIZADOR0000000002" for n = 2: 11 letters and 10 zero-padded
    // digits.
    return "FINALIZADOR" + QByteArray::number(n).rightJustified(10, '0');
}

// A fixed-width file: header, the detail lines, the trailer counting them.
QByteArray fixo(const QList<QByteArray>& detalhes, const QByteArray& cabecalho = kCabecalho)
{
    QByteArray f = cabecalho + "\r\n";
    for (const QByteArray& d : detalhes)
        f += d + "\r\n";
    // The trailer counts only the detail lines and gets no line break after it.
    return f + finalizador(detalhes.size());
}

// A delimited file: the header counting every line, then the detail lines.
QByteArray delimitado(const QList<QByteArray>& detalhes)
{
    // The count includes the header itself: one detail line gives "…|PREFEITURA TESTE|2".
    QByteArray f = kCabecalhoLC + QByteArray::number(detalhes.size() + 1) + "\r\n";
    for (const QByteArray& d : detalhes)
        f += d + "\r\n";
    return f;
}

class Verificacao : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT lets a failed open still return the path. WriteOnly truncates any
    // earlier file of the same name.
    QString grava(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = QDir(pasta_.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    // Every file is written as T.txt, which is why each expected finding starts with "T.txt".
    ResultadoVerificacao verifica(const QByteArray& conteudo, const LayoutArquivo& layout, Sistema sistema)
    {
        ResultadoVerificacao r;
        VerificaArquivo(grava(QStringLiteral("T.txt"), conteudo), layout, sistema, r);
        return r;
    }

    QTemporaryDir pasta_;
};

// The layout is held by reference, and every case refers to one of the file-level layouts above.
struct Caso {
    const char* nome;
    const LayoutArquivo& layout;
    Sistema sistema;
    QByteArray conteudo;
    QStringList esperado;
    Nivel nivel = Nivel::Erro;  // of every finding expected
};

TEST_F(Verificacao, EachKindOfFindingInABrokenFile)
{
    const Sistema S = Sistema::Siapc;
    // In the delimited cases, "1|31/12/2026|-12,34|S|" has only 4 fields. In "cnpj LC", dropping
    // the first byte leaves 13 digits. In "data do cabecalho LC", offset 26 is past 14 + 1 + 10 +
    // 1 bytes, i.e. the second date, which is header field 3. In "numero de linhas LC", the count
    // digit sits right after kCabecalhoLC.
    const Sistema L = Sistema::Licitacon;
    // clang-format off
    const Caso casos[] = {
        // Fixed width: the detail lines.
        {"largura", kFixo, S, fixo({kLinha, kLinha.left(34)}), {"T.txt:3: linha com 34 caracteres (esperados 35)"}},
        {"digitos", kFixo, S, fixo({troca(5, "X")}), {"T.txt:2: campo CODIGO não numérico: \"0000X\""}},
        {"valor", kFixo, S, fixo({troca(6, " ")}),
         {"T.txt:2: campo VALOR não é um valor em centavos: \" 0012345\""}},
        {"sinal", kFixo, S, fixo({troca(14, " ")}), {"T.txt:2: campo SINAL não é \"+\" nem \"-\": \" \""}},
        {"data", kFixo, S, fixo({troca(15, "29022026")}),
         {"T.txt:2: campo DATA não é uma data válida (DDMMAAAA): \"29022026\""}},
        {"data parcial", kFixo, S, fixo({troca(15, "0000 000")}),
         {"T.txt:2: campo DATA não é uma data válida (DDMMAAAA): \"0000 000\""}},
        {"lista", kFixo, S, fixo({troca(23, "B ")}), {"T.txt:2: campo TIPO fora da lista (A|BC): \"B \""}},
        {"fixo", kFixo, S, fixo({troca(25, "XY ")}), {"T.txt:2: campo FIXO diferente de \"XYZ\": \"XY \""}},
        {"brancos", kFixo, S, fixo({troca(35, "0")}), {"T.txt:2: campo FILLER não está em branco: \"  0\""}},
        {"codificacao", kFixo, S, fixo({troca(30, "\x81")}),
         {"T.txt:2: byte 0x81 fora do Windows-1252 na coluna 30"}},
        // A TAB the text cleaning keeps in a text field: sound data gives it.
        {"controle", kFixo, S, fixo({troca(29, "\t")}), {"T.txt:2: caractere de controle 0x09 na coluna 29"},
         Nivel::Aviso},
        {"CR sozinho", kFixo, S, fixo({troca(28, "\r")}), {"T.txt:2: CR sem LF na coluna 28"}},
        {"LF sozinho", kFixo, S, kCabecalho + "\r\n" + kLinha + "\n" + finalizador(1),
         {"T.txt:2: linha terminada em LF sem CR"}},
        // Fixed width: the header.
        {"cabecalho largura", kFixo, S, fixo({kLinha}, kCabecalho.left(117)),
         {"T.txt:1: cabeçalho com 117 caracteres (esperados 118)"}},
        {"cabecalho com remessa", kFixoComRemessa, S, fixo({kLinha}),
         {"T.txt:1: cabeçalho com 118 caracteres (esperados 130)"}},
        {"remessa", kFixoComRemessa, S, fixo({kLinha}, kCabecalho + "00000000001A"),
         {"T.txt:1: número da remessa do cabeçalho não numérico: \"00000000001A\""}},
        {"cnpj", kFixo, S, fixo({kLinha}, QByteArray(kCabecalho).replace(0, 1, "X")),
         {"T.txt:1: CNPJ do cabeçalho não numérico: \"X2345678000199\""}},
        {"0101", kFixo, S, fixo({kLinha}, QByteArray(kCabecalho).replace(14, 4, "0102")),
         {"T.txt:1: cabeçalho sem \"0101\" nas colunas 15 a 18: \"0102\""}},
        {"ano", kFixo, S, fixo({kLinha}, QByteArray(kCabecalho).replace(18, 4, "20 6")),
         {"T.txt:1: ano do cabeçalho não numérico: \"20 6\""}},
        {"data do cabecalho", kFixo, S, fixo({kLinha}, QByteArray(kCabecalho).replace(30, 8, "31042026")),
         {"T.txt:1: data do cabeçalho inválida nas colunas 31 a 38: \"31042026\""}},
        // Fixed width: the trailer.
        {"contagem", kFixo, S, kCabecalho + "\r\n" + kLinha + "\r\n" + finalizador(2),
         {"T.txt:3: contagem do finalizador (2) diferente das linhas de detalhe (1)"}},
        {"finalizador curto", kFixo, S, kCabecalho + "\r\n" + kLinha + "\r\nFINALIZADOR000000001",
         {"T.txt:3: finalizador fora da forma \"FINALIZADOR\" e 10 dígitos: \"FINALIZADOR000000001\""}},
        {"sem finalizador", kFixo, S, kCabecalho + "\r\n" + kLinha + "\r\n",
         {"T.txt: sem finalizador (a última linha deve ser \"FINALIZADOR\" e 10 dígitos)"}},
        {"quebra depois do finalizador", kFixo, S, fixo({kLinha}) + "\r\n",
         {"T.txt:3: quebra de linha depois do finalizador"}},
        {"finalizador no meio", kFixo, S,
         kCabecalho + "\r\n" + kLinha + "\r\n" + finalizador(1) + "\r\n" + kLinha + "\r\n" + finalizador(2),
         {"T.txt:3: finalizador antes do fim do arquivo"}},
        {"ultima linha sem quebra", kFixo, S, kCabecalho + "\r\n" + kLinha,
         {"T.txt:2: última linha sem CR LF",
          "T.txt: sem finalizador (a última linha deve ser \"FINALIZADOR\" e 10 dígitos)"}},
        {"vazio", kFixo, S, "", {"T.txt: arquivo vazio, sem cabeçalho"}},
        // Delimited: the detail lines.
        {"campos", kDelimitado, L, delimitado({kLinhaLC, "1|31/12/2026|-12,34|S|"}),
         {"T.txt:3: linha com 4 campos (esperados 5)"}},
        {"barra no fim", kDelimitado, L, delimitado({"1|31/12/2026|-12,34|S|Fulano"}),
         {"T.txt:2: linha sem \"|\" depois do último campo"}},
        {"barra a mais", kSemFim, L, delimitado({"1|2,00", "1|2,00|"}), {"T.txt:3: linha com 3 campos (esperados 2)"}},
        {"tamanho", kDelimitado, L, delimitado({"1|31/12/2026|-12,34|S|Fulano Sica|"}),
         {"T.txt:2: campo NOME com 11 caracteres (máximo 10)"}},
        {"digitos LC", kDelimitado, L, delimitado({"|31/12/2026|-12,34|S|Fulano|"}),
         {"T.txt:2: campo NR não numérico: \"\""}},
        {"valor LC", kDelimitado, L, delimitado({"1|31/12/2026|-12.34|S|Fulano|", "1|31/12/2026|12,3|S|Fulano|"}),
         {"T.txt:2: campo VL não é um valor (-999,99): \"-12.34\"",
          "T.txt:3: campo VL não é um valor (-999,99): \"12,3\""}},
        {"data LC", kDelimitado, L, delimitado({"1|31-12-2026|-12,34|S|Fulano|", "1|31/06/2026|-12,34|S|Fulano|"}),
         {"T.txt:2: campo DATA não é uma data válida (DD/MM/AAAA): \"31-12-2026\"",
          "T.txt:3: campo DATA não é uma data válida (DD/MM/AAAA): \"31/06/2026\""}},
        {"lista LC", kDelimitado, L, delimitado({"1|31/12/2026|-12,34|s|Fulano|"}),
         {"T.txt:2: campo TP fora da lista (S|N): \"s\""}},
        {"codificacao LC", kDelimitado, L, delimitado({"1|31/12/2026|-12,34|S|Ful\x9Dno|"}),
         {"T.txt:2: byte 0x9D fora do Windows-1252 na coluna 26"}},
        {"ultima linha sem quebra LC", kDelimitado, L, delimitado({kLinhaLC}).chopped(2),
         {"T.txt:2: última linha sem CR LF"}},
        // Delimited: the header.
        {"contagem LC", kDelimitado, L, kCabecalhoLC + "3\r\n" + kLinhaLC + "\r\n",
         {"T.txt:1: número de linhas do cabeçalho (3) diferente das linhas do arquivo (2)"}},
        {"cabecalho campos LC", kDelimitado, L, "12345678000199|01/01/2026|31/12/2026|PREFEITURA TESTE|2\r\n" +
                                                    kLinhaLC + "\r\n",
         {"T.txt:1: cabeçalho com 5 campos (esperados 6: CNPJ, três datas, nome da entidade e número de linhas)"}},
        {"cnpj LC", kDelimitado, L, QByteArray(delimitado({kLinhaLC})).remove(0, 1),
         {"T.txt:1: CNPJ do cabeçalho não tem 14 dígitos: \"2345678000199\""}},
        {"data do cabecalho LC", kDelimitado, L, QByteArray(delimitado({kLinhaLC})).replace(26, 10, "31/13/2026"),
         {"T.txt:1: campo 3 do cabeçalho não é uma data válida (DD/MM/AAAA): \"31/13/2026\""}},
        {"numero de linhas LC", kDelimitado, L, QByteArray(delimitado({kLinhaLC})).replace(kCabecalhoLC.size(), 1, "x"),
         {"T.txt:1: número de linhas do cabeçalho não numérico: \"x\""}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // Each case is checked on its listed lines, its total and its split by level.
        const ResultadoVerificacao r = verifica(c.conteudo, c.layout, c.sistema);
        EXPECT_EQ(r.achados.linhas(), c.esperado) << c.nome;
        EXPECT_EQ(r.achados.total(), c.esperado.size()) << c.nome;
        // Errors and warnings apart: only errors make a delivery unsound.
        const bool aviso = c.nivel == Nivel::Aviso;
        // A delivery counts as having errors only through Erro findings; a warning-only case must
        // leave temErros false.
        EXPECT_EQ(r.achados.temErros(), !aviso) << c.nome;
        EXPECT_EQ(r.achados.total(Nivel::Aviso), aviso ? c.esperado.size() : 0) << c.nome;
        EXPECT_EQ(r.achados.linhas(Nivel::Erro), aviso ? QStringList() : c.esperado) << c.nome;
    }
    // A control character where the layout wants digits: the field's own check
    // makes it an error.
    const ResultadoVerificacao r = verifica(fixo({troca(3, "\t")}), kFixo, S);
    EXPECT_EQ(r.achados.linhas(Nivel::Aviso), QStringList("T.txt:2: caractere de controle 0x09 na coluna 3"));
    EXPECT_EQ(r.achados.linhas(Nivel::Erro), QStringList("T.txt:2: campo CODIGO não numérico: \"00?01\""));
}

TEST_F(Verificacao, SoundFilesGiveNoFindingAndTheirTotals)
{
    // Blank and zero dates where they may be empty; a negative amount by its sign field.
    const QByteArray fixoSao = fixo({kLinha, troca(6, "00000100-        BCXYZ"), troca(15, "00000000")});
    ResultadoVerificacao r = verifica(fixoSao, kFixo, Sistema::Siapc);
    EXPECT_EQ(r.achados.linhas(), QStringList());
    ASSERT_EQ(r.totais.size(), 1u);
    EXPECT_EQ(r.totais[0].arquivo, "T.txt");
    // The entity is the header's CNPJ, a space and the name without its padding.
    EXPECT_EQ(r.totais[0].entidade, "12345678000199 PREFEITURA TESTE");
    EXPECT_EQ(r.totais[0].campo, "VALOR");
    EXPECT_EQ(r.totais[0].linhas, 3);
    EXPECT_EQ(r.totais[0].soma, (Decimal{12345 - 100 + 12345, 2}));

    // A numeric 12-digit number after the 118 columns makes the 130-column header sound.
    r = verifica(fixo({kLinha}, kCabecalho + "000000000042"), kFixoComRemessa, Sistema::Siapc);
    EXPECT_EQ(r.achados.linhas(), QStringList());

    // A header and trailer only: no finding, a zero total.
    r = verifica(fixo({}), kFixo, Sistema::Siapc);
    EXPECT_EQ(r.achados.linhas(), QStringList());
    ASSERT_EQ(r.totais.size(), 1u);
    EXPECT_EQ(r.totais[0].linhas, 0);
    EXPECT_EQ(r.totais[0].soma, (Decimal{0, 2}));

    // "22||100,00|N||" has an empty DATA, which this field allows, and an empty NOME. 0xE7 and
    // 0xE3 are valid Windows-1252 letters. The sum is -1234 + 10000 + 5 = 8771 cents.
    r = verifica(delimitado({kLinhaLC, "22||100,00|N||", "3|01/01/2026|0,05|N|A\xE7\xE3o|"}), kDelimitado,
                 Sistema::Licitacon);
    EXPECT_EQ(r.achados.linhas(), QStringList());
    ASSERT_EQ(r.totais.size(), 1u);
    EXPECT_EQ(r.totais[0].entidade, "12345678000199 PREFEITURA TESTE");
    EXPECT_EQ(r.totais[0].campo, "VL");
    EXPECT_EQ(r.totais[0].linhas, 3);
    EXPECT_EQ(r.totais[0].soma, (Decimal{-1234 + 10000 + 5, 2}));

    // A layout of lines that vary in width: the fields a line reaches are checked.
    const LayoutArquivo variavel{"VARIAVEL", "VARIAVEL.txt", 0, std::span(kCamposFixos).first(1)};
    r = verifica(fixo({kLinha, "00002", "12345678"}), variavel, Sistema::Siapc);
    EXPECT_EQ(r.achados.linhas(), QStringList());
    r = verifica(fixo({"0000X"}), variavel, Sistema::Siapc);
    EXPECT_EQ(r.achados.linhas(), QStringList("T.txt:2: campo CODIGO não numérico: \"0000X\""));

    // Without a closing "|", the amounts 2,00 and -0,50 sum to 150 cents.
    r = verifica(delimitado({"1|2,00", "2|-0,50"}), kSemFim, Sistema::Licitacon);
    EXPECT_EQ(r.achados.linhas(), QStringList());
    EXPECT_EQ(r.totais.at(0).soma, (Decimal{150, 2}));
}

TEST_F(Verificacao, OnlyTheFirstFindingsOfAKindAreListed)
{
    ResultadoVerificacao r;
    r.achados = Achados(2);
    const QByteArray curta = kLinha.left(30);
    VerificaArquivo(grava(QStringLiteral("T.txt"), fixo({curta, troca(5, "X"), curta, curta, curta})), kFixo,
                    Sistema::Siapc, r);
    EXPECT_EQ(r.achados.linhas(), (QStringList{
                                      "T.txt:2: linha com 30 caracteres (esperados 35)",
                                      "T.txt:3: campo CODIGO não numérico: \"0000X\"",
                                      "T.txt:4: linha com 30 caracteres (esperados 35)",
                                      "… e mais 2 achados do tipo largura",
                                  }));
    EXPECT_EQ(r.achados.total(), 5);
    EXPECT_EQ(r.achados.total("largura"), 4);
    // listaria turns false once a kind has used up its listed slots; other kinds are unaffected.
    EXPECT_FALSE(r.achados.listaria("largura"));
    EXPECT_TRUE(r.achados.listaria("digitos"));

    Achados a(1);
    a.registra("x", "A.txt", 0, "um");
    a.registra("x", "A.txt", 7, "dois");
    EXPECT_EQ(a.linhas(), (QStringList{"A.txt: um", "… e mais 1 achado do tipo x"}));

    // Each level lists its own findings and the counts of its own kinds.
    Achados b(1);
    b.registra("controle", "A.txt", 2, "tab");
    b.registra("largura", "A.txt", 3, "curta");
    b.registra("controle", "A.txt", 4, "tab");
    b.registra("chave_liquidac", "B.txt", 5, "empenho");
    EXPECT_EQ(b.linhas(Nivel::Erro), QStringList("A.txt:3: curta"));
    EXPECT_EQ(b.linhas(Nivel::Aviso),
              (QStringList{"A.txt:2: tab", "B.txt:5: empenho", "… e mais 1 achado do tipo controle"}));
    EXPECT_EQ(b.total(Nivel::Erro), 1);
    EXPECT_EQ(b.total(Nivel::Aviso), 3);
    EXPECT_EQ(b.total(), 4);
}

TEST_F(Verificacao, TheReaderCutsLinesAcrossItsBlocks)
{
    // Past the reader's block size, with every kind of line end and a last line without one.
    QByteArray conteudo;
    // 120000 lines of 51 or 52 bytes make a file of several megabytes, so lines must cross the
    // reader's block boundaries.
    const int n = 120000;
    for (int i = 1; i <= n; ++i)
        conteudo += QByteArray::number(i).rightJustified(50, 'x') + (i % 3 == 0 ? "\n" : "\r\n");
    // A lone CR inside a line does not end it, and the file's last line has no line end.
    conteudo += "ultima\rlinha";
    LeitorLinhas leitor(grava(QStringLiteral("L.txt"), conteudo));
    ASSERT_TRUE(leitor.abriu());
    QByteArray linha;
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(leitor.proxima(linha));
        ASSERT_EQ(linha, QByteArray::number(i).rightJustified(50, 'x'));
        ASSERT_EQ(leitor.numero(), i);
        // crlf() is true only for CR LF endings. Every third line ends in LF alone.
        ASSERT_EQ(leitor.crlf(), i % 3 != 0);
        ASSERT_FALSE(leitor.semFim());
    }
    ASSERT_TRUE(leitor.proxima(linha));
    EXPECT_EQ(linha, "ultima\rlinha");
    EXPECT_TRUE(leitor.semFim());
    EXPECT_FALSE(leitor.crlf());
    // After the last line, proxima returns false and numero() stays at the last line's number, n +
    // 1.
    EXPECT_FALSE(leitor.proxima(linha));
    EXPECT_EQ(leitor.numero(), n + 1);
    EXPECT_TRUE(leitor.erro().isEmpty());

    // A missing file leaves the reader closed with an error message, and proxima returns false at
    // once.
    LeitorLinhas semArquivo(QDir(pasta_.path()).filePath(QStringLiteral("nao_existe.txt")));
    EXPECT_FALSE(semArquivo.abriu());
    EXPECT_FALSE(semArquivo.erro().isEmpty());
    EXPECT_FALSE(semArquivo.proxima(linha));
}

TEST_F(Verificacao, AFolderWithoutAnyFileOfTheSystemIsAFinding)
{
    // OUTRO.txt is no file of either system. The finding names the folder by its absolute path
    // with native separators, and no file is listed as checked.
    grava(QStringLiteral("OUTRO.txt"), "x\r\n");
    for (const Sistema s : {Sistema::Siapc, Sistema::Licitacon}) {
        const ResultadoVerificacao r = VerificaPasta(pasta_.path(), s);
        EXPECT_EQ(r.achados.linhas(),
                  QStringList(QDir::toNativeSeparators(QDir(pasta_.path()).absolutePath()) +
                              (s == Sistema::Siapc ? QStringLiteral(": nenhum arquivo SIAPC na pasta")
                                                   : QStringLiteral(": nenhum arquivo LICITACON na pasta"))));
        EXPECT_TRUE(r.arquivos.isEmpty());
    }
}

// Whether a file has a layout yet or not, each present file is either checked
// or said not to be, in the order of the item table.
TEST_F(Verificacao, AFolderIsCheckedInItemOrder)
{
    // The files are written with LIQUIDAC first, yet the steps follow the item table with EMPENHO
    // first. empenho.TXT never shows up as a step.
    grava(QStringLiteral("LIQUIDAC.txt"), fixo({}));
    grava(QStringLiteral("EMPENHO.txt"), fixo({}));
    grava(QStringLiteral("empenho.TXT"), fixo({}));  // not the item's file name
    std::vector<std::tuple<QString, int, int>> passos;
    // The last argument is called with the file being checked, the files done so far and the
    // total. A final step "cruzamento dos arquivos" comes with feitos equal to total.
    const ResultadoVerificacao r = VerificaPasta(
        pasta_.path(), Sistema::Siapc, {},
        [&](const QString& arquivo, int feitos, int total) { passos.emplace_back(arquivo, feitos, total); });
    EXPECT_EQ(passos, (std::vector<std::tuple<QString, int, int>>{
                          {"EMPENHO.txt", 0, 2}, {"LIQUIDAC.txt", 1, 2}, {"cruzamento dos arquivos", 2, 2}}));
    // Files without a layout appear only in observacoes, named before the first ':'. The two lists
    // are merged and sorted, so the check does not depend on which kind each file is.
    QStringList vistos = r.arquivos;
    for (const QString& o : r.observacoes)
        if (o.endsWith(QStringLiteral(": sem leiaute para conferir; o arquivo não foi verificado")))
            vistos << o.section(QLatin1Char(':'), 0, 0);
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, (QStringList{"EMPENHO.txt", "LIQUIDAC.txt"}));
}

TEST_F(Verificacao, TotalsAsCsv)
{
    ResultadoVerificacao r;
    // The brace order is file, entity, field, sum, then line count.
    r.totais.push_back({"EMPENHO.txt", "12345678000199 PREFEITURA; CENTRO", "VALOR", Decimal{-123456, 2}, 3});
    r.totais.push_back({"LIQUIDAC.txt", "12345678000199 ÁGUA \"BOA\"", "VALOR", Decimal{5, 2}, 1});
    // The CSV starts with a UTF-8 byte order mark and uses ";" with CR LF line ends. A value
    // holding ";" or '"' is quoted, with inner quotes doubled. Sums are written as
    // ValorVerificacao prints them, e.g. -123456 cents as -1234,56.
    EXPECT_EQ(TotaisCsv(r),
              QStringLiteral("\uFEFFarquivo;entidade;campo;linhas;soma\r\n"
                             "EMPENHO.txt;\"12345678000199 PREFEITURA; CENTRO\";VALOR;3;-1234,56\r\n"
                             "LIQUIDAC.txt;\"12345678000199 ÁGUA \"\"BOA\"\"\";VALOR;1;0,05\r\n")
                  .toUtf8());
}

}  // namespace
