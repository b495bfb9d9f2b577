// The layouts of the revenue, registry, cash-account, previous-year and
// supplementary SIAPC files: their fields tile the line; every such file the
// demo writes, for the prefecture, a group and the chamber, passes the
// check with no finding; and a few hand-made lines show the fields whose rules
// are subtle (signed amounts, closed lists, copied fields, LEIAME's two widths).

#include "cli/comando_sequencia.h"
#include "cli/comando_siapc.h"
#include "cli/demo_auxiliares.h"
#include "schema/demo/demo.h"
#include "siapc/itens_siapc.h"
#include "verificacao/layout.h"
#include "verificacao/verificacao.h"

#include <QDir>
#include <QFile>
#include <QLatin1StringView>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The items whose layouts these are, in the order of their table.
const char* const kItens[] = {"BAL_REC",  "RECEITA",  "ORGAO",   "UNIORCAM", "FUNCAO",   "SUBFUNC",
                              "PROGRAMA", "PROJATIV", "RUBRICA", "RECURSO",  "CREDOR",   "CTA_DISP",
                              "CTA_OPER", "BREC_ANT", "REC_ANT", "BRUB_ANT", "CADASTRO", "LEIAME"};

const ItemSiapc& Item(const char* nome)
{
    return ItensSiapc()[static_cast<size_t>(IndiceItemSiapc(QString::fromLatin1(nome)))];
}

TEST(LayoutsCadastros, EveryItemHasALayoutWhoseFieldsTileItsLine)
{
    for (const char* item : kItens) {
        SCOPED_TRACE(item);
        ASSERT_GE(IndiceItemSiapc(QString::fromLatin1(item)), 0);
        const LayoutArquivo* l = LayoutSiapc(QString::fromLatin1(item));
        ASSERT_NE(l, nullptr);
        // Each field starts where the one before it ends, and the last ends
        // at the line's end: no column is read twice or left unread.
        int proxima = 1;
        for (const CampoLayout& c : l->campos) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(c.inicio, proxima);
            EXPECT_GT(c.largura, 0);
            proxima = c.inicio + c.largura;
            EXPECT_EQ(CampoPorNome(*l, c.nome), &c) << "a name used twice";
            EXPECT_EQ(c.lista != nullptr, c.conteudo == Conteudo::Lista || c.conteudo == Conteudo::Fixo);
            EXPECT_TRUE(!c.sinalNaFrente || c.conteudo == Conteudo::Valor);
        }
        if (!l->campos.empty()) {
            EXPECT_EQ(proxima, l->tamanho + 1);
        }
    }
    EXPECT_EQ(LayoutSiapc(u"leiame")->tamanhoAlternativo, 100);
}

// --- The demo ------------------------------------------------------------

class LayoutsCadastrosNaDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        CriaDemo({pasta_->path(), 2017, 1, 1});
        auxiliares_ = GravaArquivosAuxiliaresDemo(pasta_->path(), 2017);
        // The journal of December numbered for both entities, so that the
        // journal and the files written with it (CADASTRO, LEIAME) run.
        qputenv("KLAV_DIR", pasta_->path().toUtf8());
        for (const char* entidade : {"1", "2"})
            ASSERT_EQ(ComandoSequencia({"--mes", "12", "--entidade", entidade}), 0);
        qunsetenv("KLAV_DIR");
    }
    static void TearDownTestSuite() { pasta_.reset(); }

    LayoutsCadastrosNaDemo() { qputenv("KLAV_DIR", pasta_->path().toUtf8()); }
    ~LayoutsCadastrosNaDemo() override { qunsetenv("KLAV_DIR"); }

    // The sixth bimester of these items and the journal, for an entity or a
    // group; every file written checked against its layout.
    void verifica(const char* opcao, const char* codigo, bool executivo)
    {
        QStringList itens;
        for (const char* item : kItens)
            if (!Item(item).tem(ComDiario))
                itens << QLatin1StringView(item);
        itens << QStringLiteral("TCE_4111");
        QTemporaryDir saida;
        ::testing::internal::CaptureStdout();
        const int r = ComandoSiapc({"--bimestre", "6", opcao, codigo, "--saida", saida.path(), "--anterior",
                                    auxiliares_, "--arquivos", itens.join(QLatin1Char(','))});
        const std::string impresso = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(r, 0) << impresso;

        for (const char* item : kItens) {
            SCOPED_TRACE(item);
            const QString caminho = QDir(saida.path()).filePath(QLatin1StringView(Item(item).arquivo));
            // A chamber writes neither the revenue files nor the operations file.
            if (!executivo && Item(item).tem(SoExecutivo)) {
                EXPECT_FALSE(QFile::exists(caminho));
                continue;
            }
            ASSERT_TRUE(QFile::exists(caminho));
            ResultadoVerificacao v;
            VerificaArquivo(caminho, *LayoutSiapc(QString::fromLatin1(item)), Sistema::Siapc, v);
            EXPECT_TRUE(v.achados.vazio()) << v.achados.linhas().join(QLatin1Char('\n')).toStdString();
            // Not an empty file passing for a sound one: every file but the
            // operations file has lines.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll().count("\r\n") > 1, std::string_view(item) != "CTA_OPER");
        }
    }

    static inline std::unique_ptr<QTemporaryDir> pasta_;
    static inline QString auxiliares_;
};

// The prefecture, the group of the executive and the chamber, and the chamber
// alone (which writes no revenue file and no operations file).
TEST_F(LayoutsCadastrosNaDemo, ThePrefecturesFilesPassTheCheck)
{
    verifica("--entidade", "1", true);
}

TEST_F(LayoutsCadastrosNaDemo, TheGroupsFilesPassTheCheck)
{
    verifica("--grupo", "2", true);
}

TEST_F(LayoutsCadastrosNaDemo, TheChambersFilesPassTheCheck)
{
    verifica("--entidade", "2", false);
}

// --- Hand-made lines -----------------------------------------------------

QString Texto(const char* t, int n)
{
    return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' '));
}

// A sound detail line of each item; each case changes a few columns of one.
QString LinhaBase(QStringView item)
{
    if (item == u"BAL_REC")
        return "00000000041112501000"  // revenue code
               "0201"                  // budget unit
               "0000001500000"         // initial budget
               "-000000123456"         // realized: -1 234,56
               "0001"                  // resource
               + Texto("IPTU", 170) +  // name
               "A"                     // type
               "09"                    // level
               "000"                   // deduction code
               "0000001500000";        // updated budget
    if (item == u"RECEITA")
        return "90000000000000000000"  // the deduction root
               "0000"                  // budget unit
               "0000000010000"         // January
               "-000000002500"         // February: net reversals
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"
               "0000000000000"  // March to December
               "-00000000000"
               "-00000012345"
               "-00000000000"
               "-00000000000"
               "-00000000000"
               "-00000000000"  // forecasts, always negative for deductions
               "000"           // deduction code
               "0000";         // resource
    if (item == u"CTA_DISP")
        return "11111190100000000000"  // court account
               "0201"                  // budget unit
               "0001"                  // resource
               "00001"                 // bank
               "01234"                 // branch
               "0000000000000123456X"  // account number with its check digit
               "1"                     // account type
               "1";                    // classification
    if (item == u"CREDOR")
        return "0000000042" + Texto("FORNECEDORA DE MATERIAIS LTDA", 60) +
               "12345678000195"
               "000000000000000"
               "000000000001234" +
               Texto("RUA DAS FLORES, 10", 50) + Texto("SÃO JOÃO DO SUL", 30) +
               "RS"
               "95000000"
               "000005133334444"
               "000000000000000"
               "01";
    if (item == u"BREC_ANT")
        return "00000000041112501000"
               "0201"
               "0000001500000"
               "-000000123456"
               "0001" +
               Texto("IPTU", 170) +
               "A"
               "09"
               "000";
    if (item == u"CADASTRO")
        return "0000000001"
               "01112017"
               "31122017"
               "15012018"
               "12345678000195" +
               Texto("MUNICÍPIO DE DEMONSTRAÇÃO", 30) + Texto("JOÃO DA SILVA", 30) + Texto("PREFEITO", 30) +
               Texto("JOÃO DA SILVA", 30) + Texto("PREFEITO", 30) + Texto("", 30) + Texto("", 15) +
               Texto("", 30) + Texto("MARIA SOUZA", 30) + Texto("CONTADORA", 30) + Texto("MARIA SOUZA", 30) +
               Texto("RS-012345/O", 15) + Texto("PEDRO LIMA", 30) + Texto("CONTROLADOR", 30) + Texto("", 30);
    if (item == u"LEIAME")
        return Texto("Balancete conferido pelo controle interno.", 1024);
    return {};
}

struct Caso {
    const char* descricao;
    const char* item;
    int inicio;         // first column changed; 0: the line as it is
    const char* texto;  // what stands there instead
    const char* campo;  // the field the finding names; nullptr: no finding
};

const Caso kCasos[] = {
    {"a negative realized revenue", "BAL_REC", 0, "", nullptr},
    {"a positive amount of 13 digits", "BAL_REC", 38, "0000000123456", nullptr},
    {"a plus sign in front of an amount", "BAL_REC", 38, "+000000123456", "RECEITA_REALIZADA"},
    {"a minus sign inside an amount", "BAL_REC", 25, "00000-1500000", "RECEITA_ORCADA"},
    {"a blank in a revenue code", "BAL_REC", 1, " ", "CODIGO_RECEITA"},
    {"a type that is neither S nor A", "BAL_REC", 225, "X", "TIPO_NIVEL"},
    {"a deduction code outside the court's list", "BAL_REC", 228, "104", "CODIGO_DEDUCAO"},
    {"deduction forecasts written negative, zero included", "RECEITA", 0, "", nullptr},
    {"a forecast of 12 digits", "RECEITA", 193, "000000012345", nullptr},
    {"a month with a letter", "RECEITA", 51, "00000000O0000", "REALIZADA_MAR"},
    {"an account number with its X", "CTA_DISP", 0, "", nullptr},
    {"an account kind outside 1 to 4", "CTA_DISP", 59, "5", "TIPO_CONTA"},
    {"a classification outside 1 to 3", "CTA_DISP", 60, "4", "CLASSIFICACAO"},
    {"a bank with a letter", "CTA_DISP", 29, "0000A", "BANCO"},
    {"a creditor with accents", "CREDOR", 0, "", nullptr},
    {"a creditor kind other than 01", "CREDOR", 235, "02", "TIPO_CREDOR"},
    {"a CPF or CNPJ with its punctuation", "CREDOR", 71, "012345678/0001", "CPF_CNPJ"},
    {"type, level and deduction code copied as they stood", "BREC_ANT", 225, "X?Z99", nullptr},
    {"a copied amount that is not one", "BREC_ANT", 25, "00000015000,0", "RECEITA_ORCADA"},
    {"the responsible persons with accents", "CADASTRO", 0, "", nullptr},
    {"a period ending on 31 February", "CADASTRO", 19, "31022017", "DATA_FINAL"},
    {"a note of 1024 characters", "LEIAME", 0, "", nullptr},
};

// A delivered file of one detail line: header (with the remittance number
// for the files that go with the journal), the line, the trailer.
QString GravaArquivo(const QString& pasta, const char* item, const QString& linha)
{
    const bool comRemessa = Item(item).tem(ComDiario);
    const QString caminho = QDir(pasta).filePath(QLatin1StringView(Item(item).arquivo));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QStringEncoder ansi("windows-1252");
    // CNPJ, 0101 and the year, the end date twice, the entity's name.
    const QString cabecalho = QStringLiteral("12345678000195010120173112201731122017") +
                              Texto("MUNICIPIO DE DEMONSTRACAO", 80) +
                              (comRemessa ? QStringLiteral("000000000007") : QString());
    f.write(ansi.encode(cabecalho + "\r\n" + linha + "\r\nFINALIZADOR0000000001"));
    return caminho;
}

TEST(LayoutsCadastrosLinhas, SubtleFieldsOfHandMadeLines)
{
    QTemporaryDir pasta;
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.item) + ": " + c.descricao);
        QString linha = LinhaBase(QString::fromLatin1(c.item));
        ASSERT_EQ(linha.size(), LayoutSiapc(QString::fromLatin1(c.item))->tamanho);
        if (c.inicio > 0)
            linha.replace(c.inicio - 1, static_cast<qsizetype>(qstrlen(c.texto)), QString::fromUtf8(c.texto));
        ASSERT_EQ(linha.size(), LayoutSiapc(QString::fromLatin1(c.item))->tamanho);

        ResultadoVerificacao r;
        VerificaArquivo(GravaArquivo(pasta.path(), c.item, linha), *LayoutSiapc(QString::fromLatin1(c.item)),
                        Sistema::Siapc, r);
        const QString achados = r.achados.linhas().join(QLatin1Char('\n'));
        if (!c.campo) {
            EXPECT_TRUE(r.achados.vazio()) << achados.toStdString();
            continue;
        }
        // One finding, on the detail line (line 2 of the file), naming the field.
        EXPECT_EQ(r.achados.total(), 1) << achados.toStdString();
        EXPECT_TRUE(achados.contains(QStringLiteral(":2:"))) << achados.toStdString();
        EXPECT_TRUE(achados.contains(QLatin1StringView(c.campo))) << achados.toStdString();
    }
}

// An amount with its sign in front counts with that sign in the file's totals.
TEST(LayoutsCadastrosLinhas, AmountsSignedInFrontAreSummedWithTheirSign)
{
    QTemporaryDir pasta;
    const struct {
        const char* item;
        const char* campo;
        qint64 centavos;
    } casos[] = {
        {"BAL_REC", "RECEITA_REALIZADA", -123456},
        {"BAL_REC", "RECEITA_ORCADA", 1500000},
        {"RECEITA", "REALIZADA_FEV", -2500},
        {"RECEITA", "PREVISAO_BIM_2", -12345},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.campo);
        ResultadoVerificacao r;
        VerificaArquivo(GravaArquivo(pasta.path(), c.item, LinhaBase(QString::fromLatin1(c.item))),
                        *LayoutSiapc(QString::fromLatin1(c.item)), Sistema::Siapc, r);
        const auto t = std::find_if(r.totais.begin(), r.totais.end(), [&](const TotalCampo& x) {
            return x.campo == QLatin1StringView(c.campo);
        });
        ASSERT_NE(t, r.totais.end());
        EXPECT_EQ(t->soma, (Decimal{c.centavos, 2}));
        EXPECT_EQ(t->linhas, 1);
    }
}

// LEIAME's one line is 1024 characters with a note and 100 with "Sem
// Informações"; any other width is a finding.
TEST(LayoutsCadastrosLinhas, LeiameTakesEitherOfItsTwoWidths)
{
    QTemporaryDir pasta;
    const struct {
        int largura;
        bool certo;
    } casos[] = {{1024, true}, {100, true}, {101, false}, {1023, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largura);
        const QString linha = Texto("Sem Informações", c.largura);
        ResultadoVerificacao r;
        VerificaArquivo(GravaArquivo(pasta.path(), "LEIAME", linha), *LayoutSiapc(u"LEIAME"), Sistema::Siapc,
                        r);
        EXPECT_EQ(r.achados.vazio(), c.certo) << r.achados.linhas().join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
