// The LICITACON layouts and the procurement cross check: small broken
// folders for the cross check and for the choice of layout version, then
// every file of demo deliveries against its layout and the others.

#include "cli/comando_licitacon.h"
#include "licitacon/itens_licitacon.h"
#include "schema/demo/demo.h"
#include "verificacao/cruzamentos.h"
#include "verificacao/layout.h"
#include "verificacao/verificacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

const char* const kCabecalho = "12345678000190|01/01/2017|31/12/2017|02/01/2018|PREFEITURA MUNICIPAL|";

// A detail line of item's layout: the given fields from the first on, the
// others empty, closed as the layout closes it.
QByteArray Linha(const char* item, std::initializer_list<const char*> campos)
{
    const LayoutArquivo* layout = LayoutLicitacon(QString::fromLatin1(item));
    QByteArrayList l;
    for (const char* c : campos)
        l << c;
    while (l.size() < layout->tamanho)
        l << QByteArray();
    return l.join('|') + (layout->separadorNoFim ? "|" : "");
}

// item -> detail lines; the file gets the header with its line count.
using Pasta = std::map<const char*, std::vector<QByteArray>>;

void Escreve(const QTemporaryDir& dir, const Pasta& pasta)
{
    for (const auto& [item, linhas] : pasta) {
        QFile f(dir.filePath(QString::fromLatin1(item) + QStringLiteral(".txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kCabecalho + QByteArray::number(linhas.size() + 1) + "\r\n");
        for (const QByteArray& l : linhas)
            f.write(l + "\r\n");
    }
}

struct CasoCruzamento {
    const char* nome;
    Pasta pasta;
    QStringList achados;
    QStringList observacoes;
};

TEST(CruzamentoLicitacon, EveryLineNamesAProcurementOfLicitacao)
{
    const QByteArray licitacao = Linha("LICITACAO", {"10", "2017", "PRE"});
    const std::vector<CasoCruzamento> casos = {
        {"procurement present in every file",
         {{"LICITACAO", {licitacao}},
          {"LOTE", {Linha("LOTE", {"10", "2017", "PRE", "1"})}},
          {"EVENTO_LIC", {Linha("EVENTO_LIC", {"10", "2017", "PRE", "1"})}},
          {"CONTRATO", {Linha("CONTRATO", {"10", "2017", "PRE", "0001", "2017", "C"})}}},
         {},
         {}},
        {"procurement missing, another modality, another year",
         {{"LICITACAO", {licitacao}},
          {"LOTE",
           {Linha("LOTE", {"10", "2017", "PRE", "1"}), Linha("LOTE", {"11", "2017", "PRE", "1"}),
            Linha("LOTE", {"10", "2017", "CNV", "1"})}},
          {"ITEM_PROP", {Linha("ITEM_PROP", {"10", "2016", "PRE"})}}},
         {"LOTE.txt:3: licitação 11/2017 PRE não está em LICITACAO.txt",
          "LOTE.txt:4: licitação 10/2017 CNV não está em LICITACAO.txt",
          "ITEM_PROP.txt:2: licitação 10/2016 PRE não está em LICITACAO.txt"},
         {}},
        {"files that name no procurement are not read",
         {{"LICITACAO", {licitacao}},
          {"PESSOAS", {Linha("PESSOAS", {"J", "99", "J", "FORNECEDOR"})}},
          {"COMISSAO", {Linha("COMISSAO", {"7", "2017", "P"})}},
          {"MEMCOMISSAO", {Linha("MEMCOMISSAO", {"7", "2017", "P"})}}},
         {},
         {}},
        {"a contract without procurement names none",
         {{"LICITACAO", {licitacao}},
          {"CONTRATO", {Linha("CONTRATO", {"", "", "", "0002", "2017", "C"})}},
          {"ITEM_CON", {Linha("ITEM_CON", {"", "20", "", "0002", "2017", "C"})}}},
         {},
         {}},
        {"a contract of a procurement sent before is counted, not found",
         {{"LICITACAO", {licitacao}},
          {"CONTRATO",
           {Linha("CONTRATO", {"5", "2016", "CNV", "0003", "2017", "C"}),
            Linha("CONTRATO", {"10", "2017", "PRE", "0004", "2017", "C"})}},
          {"ALTERACAO",
           {Linha("ALTERACAO", {"5", "2016", "CNV", "0003", "2017", "C"}),
            Linha("ALTERACAO", {"6", "2016", "CNV", "0005", "2017", "C"})}}},
         {},
         {"CONTRATO.txt: 1 linha(s) citam licitações que não estão em LICITACAO.txt; não conferidas, pois "
          "a licitação de um contrato pode ter sido enviada em remessa anterior.",
          "ALTERACAO.txt: 2 linha(s) citam licitações que não estão em LICITACAO.txt; não conferidas, pois "
          "a licitação de um contrato pode ter sido enviada em remessa anterior."}},
        {"LICITACAO.txt missing",
         {{"LOTE", {Linha("LOTE", {"11", "2017", "PRE", "1"})}}},
         {},
         {"LICITACAO.txt não está na pasta: as licitações citadas pelos demais arquivos não foram "
          "conferidas."}},
        {"LICITACAO.txt without procurements",
         {{"LICITACAO", {}}, {"DOTACAO_LIC", {Linha("DOTACAO_LIC", {"10", "2017", "PRE"})}}},
         {"DOTACAO_LIC.txt:2: licitação 10/2017 PRE não está em LICITACAO.txt"},
         {}},
    };
    for (const CasoCruzamento& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        Escreve(dir, caso.pasta);
        ResultadoVerificacao r;
        CruzaLicitacon(dir.path(), r);
        EXPECT_EQ(r.achados.linhas().join('\n').toStdString(), caso.achados.join('\n').toStdString());
        EXPECT_EQ(r.achados.total(), caso.achados.size());
        EXPECT_EQ(r.achados.total(Nivel::Aviso), caso.achados.size());  // a reference across files
        EXPECT_EQ(r.observacoes.join('\n').toStdString(), caso.observacoes.join('\n').toStdString());
    }
}

// The check knows a delivery's files from its own layout tables: in both
// versions they name the files the run writes, with the same names and in
// the order the run writes them.
TEST(LayoutsLicitacon, OneLayoutPerItemInItemOrderNamingTheProcurement)
{
    const auto itens = ItensLicitacon();
    for (const char* versao : {"1.3", "1.4"}) {
        const auto layouts = LayoutsLicitacon(QString::fromLatin1(versao));
        ASSERT_EQ(layouts.size(), itens.size()) << versao;
        for (size_t i = 0; i < itens.size(); ++i) {
            EXPECT_STREQ(layouts[i].item, itens[i].item) << versao;
            EXPECT_STREQ(layouts[i].arquivo, itens[i].arquivo) << versao;
        }
    }
    const auto layouts = LayoutsLicitacon();
    ASSERT_EQ(layouts.size(), itens.size());
    for (size_t i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(itens[i].item);
        EXPECT_STREQ(layouts[i].item, itens[i].item);
        int anterior = 0;
        for (const CampoLayout& c : layouts[i].campos) {
            EXPECT_GT(c.inicio, anterior) << c.nome;
            EXPECT_LE(c.inicio, layouts[i].tamanho) << c.nome;
            anterior = c.inicio;
        }
    }
    // The procurement's three fields open every line that names one.
    for (const char* item :
         {"LICITACAO", "LICITANTE", "DOTACAO_LIC", "EVENTO_LIC", "DOCUMENTO_LIC", "LOTE", "ITEM", "PROPOSTA",
          "LOTE_PROP", "ITEM_PROP", "CONTRATO", "DOTACAO_CON", "EVENTO_CON", "DOCUMENTO_CON",
          "RESPONSAVEL_CON", "LOTE_CON", "ITEM_CON", "ALTERACAO"}) {
        const LayoutArquivo* l = LayoutLicitacon(QString::fromLatin1(item));
        ASSERT_NE(l, nullptr) << item;
        int n = 1;
        for (const char* campo : {"NR_LICITACAO", "ANO_LICITACAO", "CD_TIPO_MODALIDADE"}) {
            const CampoLayout* c = CampoPorNome(*l, campo);
            ASSERT_NE(c, nullptr) << item << " " << campo;
            EXPECT_EQ(c->inicio, n++) << item << " " << campo;
        }
    }
}

// 1.3 lines are those of 1.4 without the fields 1.4 added at their end.
TEST(LayoutsLicitacon, Version13IsVersion14WithoutTheFieldsAddedAtTheEnd)
{
    EXPECT_EQ(LayoutLicitacon(u"LICITACAO", u"1.3")->tamanho, 55);
    EXPECT_EQ(LayoutLicitacon(u"LICITACAO", u"1.4"), LayoutLicitacon(u"LICITACAO"));
    EXPECT_FALSE(LayoutLicitacon(u"ALTERACAO", u"1.3")->separadorNoFim);
    EXPECT_TRUE(LayoutLicitacon(u"ALTERACAO", u"1.4")->separadorNoFim);
}

// A folder is read with the layout version of its header's end date: 1.3
// lines (LICITACAO with 55 fields) before December 2017, 1.4 (57) since. A
// header whose end date is no date is reported, and its lines are read as
// the current version lays them out.
TEST(LayoutsLicitacon, FolderCheckedWithTheVersionOfItsEndDate)
{
    const struct {
        const char* fim;
        int campos;
        QStringList achados;
    } casos[] = {
        {"30/11/2017", 55, {}},
        {"31/12/2017", 57, {}},
        {"31/12/2017", 55, {"LICITACAO.txt:2: linha com 55 campos (esperados 57)"}},
        {"30/11/2017", 57, {"LICITACAO.txt:2: linha com 57 campos (esperados 55)"}},
        {"31/13/2017",
         57,
         {"LICITACAO.txt:1: campo 3 do cabeçalho não é uma data válida (DD/MM/AAAA): \"31/13/2017\""}},
        {"novembro",
         55,
         {"LICITACAO.txt:1: campo 3 do cabeçalho não é uma data válida (DD/MM/AAAA): \"novembro\"",
          "LICITACAO.txt:2: linha com 55 campos (esperados 57)"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.fim) + " " + std::to_string(caso.campos));
        QTemporaryDir dir;
        QFile f(dir.filePath("LICITACAO.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("12345678000190|01/01/2017|") + caso.fim + "|02/01/2018|PREFEITURA|2\r\n" +
                QByteArray("10|2017|PRE").leftJustified(9 + caso.campos, '|') + "\r\n");
        f.close();
        const ResultadoVerificacao r = VerificaPasta(dir.path(), Sistema::Licitacon);
        QStringList achados;
        for (const QString& l : r.achados.linhas())
            if (l.contains(QLatin1String(" campos ")) ||
                l.contains(QStringLiteral("do cabeçalho não é uma data")))
                achados << l;
        EXPECT_EQ(achados.join('\n').toStdString(), caso.achados.join('\n').toStdString());
    }
}

// The header's end date, its third field.
QString FimDoCabecalho(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine().split('|').value(2));
}

// Every file a demo delivery writes fits its layout, and every procurement
// its lines name is in its LICITACAO.txt: one entity and a group of them in
// layout 1.4, one entity in layout 1.3 (a delivery ending in November 2017).
TEST(LicitaconNaDemo, EveryFileFitsItsLayoutAndNamesProcurementsOfTheDelivery)
{
    QTemporaryDir demo;
    CriaDemo({demo.path(), 2017, 1, 1});
    qputenv("KLAV_DIR", demo.path().toUtf8());
    QStringList todos;
    for (const ItemLicitacon& item : ItensLicitacon())
        todos << QString::fromLatin1(item.item);

    const struct {
        const char* fim;
        QStringList quem;
        const char* versao;
    } remessas[] = {
        {"31/12/2017", {"--entidade", "1"}, "1.4"},
        {"31/12/2017", {"--grupo", "2"}, "1.4"},
        {"30/11/2017", {"--entidade", "1"}, "1.3"},
    };
    for (const auto& remessa : remessas) {
        SCOPED_TRACE(remessa.fim + (' ' + remessa.quem.join(' ').toStdString()));
        QTemporaryDir saida;
        // All files by name: nothing is marked as sent, so every run sees
        // the same procurements.
        testing::internal::CaptureStdout();
        const int status =
            ComandoLicitacon(QStringList{"--fim", QString::fromLatin1(remessa.fim)} + remessa.quem +
                             QStringList{"--saida", saida.path(), "--arquivos", todos.join(',')});
        const std::string texto = testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0) << texto;

        const QString versao = VersaoLayoutLicitacon(FimDoCabecalho(saida.filePath("LICITACAO.txt")));
        EXPECT_EQ(versao, QLatin1StringView(remessa.versao));
        ResultadoVerificacao r;
        for (const ItemLicitacon& item : ItensLicitacon()) {
            const QString caminho = saida.filePath(QString::fromLatin1(item.arquivo));
            ASSERT_TRUE(QFile::exists(caminho)) << item.arquivo;
            const LayoutArquivo* layout = LayoutLicitacon(QString::fromLatin1(item.item), versao);
            ASSERT_NE(layout, nullptr) << item.item;
            VerificaArquivo(caminho, *layout, Sistema::Licitacon, r);
        }
        CruzaLicitacon(saida.path(), r);
        EXPECT_TRUE(r.achados.vazio()) << r.achados.linhas().join('\n').toStdString();
        // The demo's contract of a procurement sent in an earlier delivery
        // (and one of the year before) is said, not found; nothing else is.
        const QString contratoAnterior = QStringLiteral(
            "CONTRATO.txt: 2 linha(s) citam licitações que não estão em LICITACAO.txt; não conferidas, pois "
            "a licitação de um contrato pode ter sido enviada em remessa anterior.");
        EXPECT_TRUE(r.observacoes.contains(contratoAnterior)) << r.observacoes.join('\n').toStdString();
        for (const QString& o : r.observacoes) {
            const LayoutArquivo* layout = LayoutLicitacon(o.section(QLatin1Char('.'), 0, 0));
            EXPECT_TRUE(layout && CampoPorNome(*layout, "NR_CONTRATO")) << o.toStdString();
        }
    }
    qunsetenv("KLAV_DIR");
}

}  // namespace
