// The preparation of a SIAPC run: input checks, folders, the entity filter and
// the data pre-check.

#include "tests/siapc/geracao_teste.h"

#include <functional>
#include <optional>

namespace {

using Campo = ObservadorGeracao::CampoEntrada;
using Preparo = TdmPAD::Preparo;

class Preparacao : public GeracaoTeste {};

TEST_F(Preparacao, NothingTickedAsksForAFile)
{
    // With every file unticked the run is refused before any file is touched: one message, focus
    // on the item list and no status row.
    entrada.marcados.fill(false);
    EXPECT_EQ(gera(), Preparo::EntradaInvalida);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Atenção: Marque pelo menos um Arquivo para Gerar!"});
    EXPECT_EQ(obs.focos, QList<Campo>{Campo::Itens});
    EXPECT_TRUE(obs.status.isEmpty());
}

TEST_F(Preparacao, InputChecksStopWithTheirMessage)
{
    // Group 77 exists with a description but has no TABEMPREL row, so it holds no entity.
    db.linha("TABEMPGRUPO", {{"GRUPO", 77}, {"DESCRICAO", "VAZIO"}});
    // A path under the output folder that no case creates; both folder cases use it.
    const QString ausente = saida.filePath("nao_existe");
    const QString semPasta = "Diretório não encontrado ou inacessível!";
    struct Caso {
        const char* oQue;
        // Changes one field of a copy of the fixture's input, which is otherwise valid.
        std::function<void(EntradaGeracao&)> muda;
        QString mensagem;  // empty: the preparation is ready
        std::optional<Campo> foco;
    };
    // An entity or group code that is not a number gets the same message and focus as an unknown
    // code, as the cases below show.
    const Caso casos[] = {
        {"no bimester", [](EntradaGeracao& e) { e.bimestre = 0; }, "Informe o Bimestre de Referência !",
         Campo::Bimestre},
        {"no entity", [](EntradaGeracao& e) { e.entidade = " "; }, "Informe a Entidade Contábil!",
         Campo::Entidade},
        {"unknown entity", [](EntradaGeracao& e) { e.entidade = "99"; }, "Informe a Entidade Contábil!",
         Campo::Entidade},
        {"entity code that is not a number", [](EntradaGeracao& e) { e.entidade = "1' OR '1'='1"; },
         "Informe a Entidade Contábil!", Campo::Entidade},
        {"no group",
         [](EntradaGeracao& e) {
             e.porGrupo = true;
             e.grupo = "";
         },
         "Informe o Grupo de Entidade Contábil!", Campo::Grupo},
        {"group without entities",
         [](EntradaGeracao& e) {
             e.porGrupo = true;
             e.grupo = "77";
         },
         "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !", Campo::Grupo},
        {"group code that is not a number",
         [](EntradaGeracao& e) {
             // Not a number: answered like group 77, which has no entities.
             e.porGrupo = true;
             e.grupo = "1 OR 1=1";
         },
         "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !", Campo::Grupo},
        {"period of another year",
         [](EntradaGeracao& e) {
             // A period lying wholly in 2019 is refused, since the exercise is 2017.
             e.dataIni = "01/01/2019";
             e.dataFim = "28/02/2019";
         },
         "O período informado não pertence ao exercício de 2017!", Campo::Periodo},
        {"period ending before it starts",
         [](EntradaGeracao& e) {
             // Both dates are in 2017, but the start falls after the end.
             e.dataIni = "01/04/2017";
             e.dataFim = "28/02/2017";
         },
         "A data inicial é posterior à data final!", Campo::Periodo},
        {"missing output folder", [&](EntradaGeracao& e) { e.caminho = ausente; }, semPasta, Campo::Caminho},
        {"missing December folder with BRUB_ANT ticked",
         [&](EntradaGeracao& e) {
             // The December folder only matters when a ticked file reads it, as BRUB_ANT does; the
             // last case leaves it missing with nothing ticked that reads it, and the preparation
             // is ready.
             e.caminhoAnt = ausente;
             e.marca(u"BRUB_ANT");
         },
         semPasta, Campo::CaminhoAnt},
        {"missing December folder that no ticked file reads",
         [&](EntradaGeracao& e) { e.caminhoAnt = ausente; }, "", std::nullopt},
    };
    // Kept unchanged so that every case starts from the same valid input and no change carries
    // over to the next case.
    const EntradaGeracao base = entrada;
    for (const Caso& c : casos) {
        EntradaGeracao e = base;
        c.muda(e);
        // A fresh observer per case, so the message and focus lists hold only that case's output.
        ObservadorGravador o;
        const Preparo r = pad.TEM_ERRO(e, o);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(r, Preparo::Pronto) << c.oQue;
            EXPECT_TRUE(o.mensagens.isEmpty()) << c.oQue;
            continue;
        }
        // Every refusal prefixes its text with "Atenção: " and focuses exactly one field.
        EXPECT_EQ(r, Preparo::EntradaInvalida) << c.oQue;
        EXPECT_EQ(o.textosMensagens(), QStringList{"Atenção: " + c.mensagem}) << c.oQue;
        EXPECT_EQ(o.focos, QList<Campo>{*c.foco}) << c.oQue;
    }
}

TEST_F(Preparacao, TypedOutputFolderEndsWithOneSeparator)
{
    const QString pasta = saida.path();
    // The folder as typed, bare, ending in "/" or "\\", or with trailing spaces, must become the
    // folder plus one "/", both in the context and in the observer's Caminho field.
    for (const QString& digitado : {pasta, pasta + "/", pasta + "\\", pasta + "   "}) {
        ObservadorGravador o;
        entrada.caminho = digitado;
        ASSERT_EQ(pad.TEM_ERRO(entrada, o), Preparo::Pronto) << digitado.toStdString();
        EXPECT_EQ(pad.contexto().CaminhoTXT, pasta + "/") << digitado.toStdString();
        EXPECT_EQ(o.caminhos.value(Campo::Caminho), pasta + "/");
    }
    // The full run sets the December folder the same way, from the fixture's anterior folder.
    pad.GERA_PAD(obs);
    EXPECT_EQ(pad.contexto().CaminhoTXTAnt, anterior.path() + "/");
}

TEST_F(Preparacao, EntityFilterAndHeaderDataForEntityAndGroups)
{
    // Entities 2 to 4 join the fixture's entity 1, the prefecture with CNPJ 12345678000190.
    db.linha(
        "TABEMPRESA",
        {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"CGC", "98.765.432/0001-10"}, {"TIPO", 2}, {"CODAUDESP", 2}});
    db.linha(
        "TABEMPRESA",
        {{"EMPRESA", 3}, {"NOME", "FUNDO"}, {"CGC", "11.222.333/0001-44"}, {"TIPO", 3}, {"CODAUDESP", 3}});
    db.linha("TABEMPRESA", {{"EMPRESA", 4},
                            {"NOME", "AUTARQUIA"},
                            {"CGC", "55.666.777/0001-88"},
                            {"TIPO", 3},
                            {"CODAUDESP", 4}});
    // Group 7 holds only the fund (3); group 8 holds all four entities.
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 3}});
    for (const int e : {1, 2, 3, 4})
        db.linha("TABEMPREL", {{"GRUPO", 8}, {"EMPRESA", e}});

    struct Caso {
        bool porGrupo;
        const char* codigo;
        const char* filtro;
        const char* cnpj;
        const char* nome;
        int tipo;
    };
    // The CNPJ loses its punctuation, e.g. 98.765.432/0001-10 becomes 98765432000110; a single
    // entity's code is trimmed and compared quoted, while a group ORs each member's code unquoted.
    // Group 7 gets type 0 although its only entity is of type 3.
    const Caso casos[] = {
        {false, "1", " AND TABEMPRESA.EMPRESA = '1' ", "12345678000190", "PREFEITURA MUNICIPAL DE TESTE", 1},
        {false, " 2 ", " AND TABEMPRESA.EMPRESA = '2' ", "98765432000110", "CAMARA", 2},
        // A group without a prefecture takes its header from another entity.
        {true, "7", " AND (TABEMPRESA.EMPRESA=3)", "11222333000144", "FUNDO", 0},
        {true, "8",
         " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=3 OR "
         "TABEMPRESA.EMPRESA=4)",
         "12345678000190", "PREFEITURA MUNICIPAL DE TESTE", 1},
    };
    for (const Caso& c : casos) {
        entrada.porGrupo = c.porGrupo;
        // Each case fills only one of the two codes.
        entrada.entidade = c.porGrupo ? "" : c.codigo;
        entrada.grupo = c.porGrupo ? c.codigo : "";
        ASSERT_EQ(gera(), Preparo::Pronto) << c.codigo;
        EXPECT_EQ(pad.contexto().FILTRO_EMPRESA, c.filtro);
        EXPECT_EQ(pad.contexto().CNPJ, c.cnpj);
        EXPECT_EQ(pad.contexto().NOMEENTIDADE, c.nome);
        EXPECT_EQ(pad.contexto().TIPO_ENTIDADE, c.tipo) << c.codigo;
    }
}

TEST_F(Preparacao, PreCheckBlocksTheRunOnTwoInvoicesAndListsTheFirstLiquidationOnly)
{
    // One ficha of entity 1 and one supplier serve every commitment below.
    db.linha("DESDIS",
             {{"FICHA", 10}, {"EMPRESA", 1}, {"EXTRA", "N"}, {"VINGRUPO", "501"}, {"VINCODIGO", "040"}});
    db.linha("VINCODIGO", {{"VINGRUPO", "501"}, {"VINCODIGO", "040"}});
    db.linha("DESFOR", {{"CODIF", 55}});
    struct Liquidacao {
        int pkemp, nempg;
        const char* reforco;
        int notas;
    };
    // A reinforcement is not looked at, nor a liquidation with one invoice.
    const Liquidacao liquidacoes[] = {{1, 10, "N", 2}, {2, 20, "N", 3}, {3, 5, "S", 2}, {4, 30, "N", 1}};
    for (const Liquidacao& l : liquidacoes) {
        db.linha("DESPES", {{"PKEMP", l.pkemp},
                            {"NEMPG", l.nempg},
                            {"FICHA", 10},
                            {"CODIF", 55},
                            {"DATAE", QDate(2017, 3, 10)},
                            {"VADEM", "100.00"},
                            {"REFORCO", l.reforco}});
        db.linha("DESSUB",
                 {{"PKEMP", l.pkemp}, {"NUMSUB", 1}, {"DATAE", QDate(2017, 3, 20)}, {"VADEM", "100.00"}});
        // Invoice numbers are 100 * pkemp + n, e.g. 201, 202 and 203 for pkemp 2, so no two
        // repeat.
        for (int n = 1; n <= l.notas; ++n)
            db.linha("NOTA",
                     {{"PKEMP", l.pkemp}, {"NUMSUB", 1}, {"NOTA", QString::number(100 * l.pkemp + n)}});
    }

    // One invoice and a reversal: two movements of the liquidation, one invoice.
    db.linha("DESPES", {{"PKEMP", 5},
                        {"NEMPG", 1},
                        {"FICHA", 10},
                        {"CODIF", 55},
                        {"DATAE", QDate(2017, 3, 10)},
                        {"VADEM", "100.00"}});
    db.linha("DESSUB", {{"PKEMP", 5}, {"NUMSUB", 1}, {"DATAE", QDate(2017, 3, 20)}, {"VADEM", "100.00"}});
    // A reversal of 40.00 of the same liquidation, which must not count as a second invoice.
    db.linha("DESSUB_ANULACAO", {{"PKEMP", 5}, {"NUMSUB", 1}, {"DATAE", QDate(2017, 3, 25)}, {"VALOR", "40.00"}});
    db.linha("NOTA", {{"PKEMP", 5}, {"NUMSUB", 1}, {"NOTA", "501"}});

    // The error page keeps its text: each attempt adds its two lines.
    EXPECT_EQ(gera(), Preparo::ErrosNosDados);
    // The second run adds its two lines after the first run's lines instead of clearing the page.
    EXPECT_EQ(gera(), Preparo::ErrosNosDados);
    const QString linha = "ERRO: Empenho/Liquidação: 10/1 com mais de uma nota informada.";
    EXPECT_EQ(obs.linhasErros, (QStringList{linha, "", linha, ""}));
    EXPECT_TRUE(obs.mensagens.isEmpty());
    EXPECT_TRUE(obs.status.isEmpty());
    // A blocked run writes no file and reports no status or message.
    EXPECT_TRUE(arquivosNaSaida().isEmpty());
}

}  // namespace
