// The frame every LICITACON file shares: header with the line count, the
// "|"-joined line, field sanitising, layout version, status rows, error log,
// the preparation's refusals.

#include "licitacon/contexto_licitacon.h"
#include "licitacon/regras_licitacon.h"
#include "tests/licitacon/licitacon_teste.h"

#include <QFileInfo>

namespace {

using Estado = ObservadorGeracao::Estado;
using Resultado = ObservadorGeracao::Resultado;

// The fourth header field is the generation date, which is today, so the expected header has to be
// built at run time in dd/MM/yyyy form.
const QString kHoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
// Expected header for entity 1 over 2017: CNPJ, period start, period end, generation date and
// entity name, each closed by "|". Each test appends the line count, for example "1" for a file
// holding only its header.
const QString kCabecalho = QStringLiteral("12345678000190|01/01/2017|31/12/2017|") + kHoje +
                           QStringLiteral("|PREFEITURA MUNICIPAL DE TESTE|");

// CampoLC swaps each "|", "\r" and "\n" for one blank, character for character, so the length is
// kept. A "\r\n" pair therefore becomes two blanks, and an empty text stays empty.
TEST(CampoLC, PipeAndLineBreaksBecomeBlanks)
{
    // Each pair is the raw text and the field expected from it. The last case shows that
    // consecutive pipes are not merged.
    const std::pair<QString, QString> casos[] = {
        {"", ""},
        {"OBJETO SIMPLES", "OBJETO SIMPLES"},
        {"A|B", "A B"},
        {"LINHA 1\r\nLINHA 2", "LINHA 1  LINHA 2"},
        {"\nINÍCIO|FIM\r", " INÍCIO FIM "},
        {"||", "  "},
    };
    // The raw text is streamed on failure so the failing case can be told apart.
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(CampoLC(texto), esperado) << texto.toStdString();
}

// Trace: each `<<` field is sanitised and closed by "|", giving "1|", "|" for the null string,
// "CNV|" and "OBRA   REFORMA  ESCOLA|". vazios(2) adds "||", and ultimo adds "N " with no closing
// pipe.
TEST(LinhaLC, FieldsEachClosedByPipeUnlessLast)
{
    LinhaLC l;
    l << QStringLiteral("1") << QString() << "CNV" << QStringLiteral("OBRA | REFORMA\r\nESCOLA");
    l.vazios(2).ultimo(QStringLiteral("N\n"));
    EXPECT_EQ(l.texto(), "1||CNV|OBRA   REFORMA  ESCOLA|||N ");
    // limpa empties the line, so the next field starts a new text, "X|", with nothing of the
    // earlier fields left.
    l.limpa();
    l << QStringLiteral("X");
    EXPECT_EQ(l.texto(), "X|");
}

TEST(LayoutLC, HeaderClosesOnTheLastDayOfTheMonth)
{
    // hoje is passed in explicitly, so the generation field is fixed at 05/01/2018 whatever day
    // the test runs.
    const QDate hoje(2018, 1, 5);
    // The 13-digit CNPJ is zero-filled on the left to 14 digits. The period runs from 01/01 to the
    // last day of the end date's month: February 2017 gives 28. The "|" in the name becomes a
    // blank.
    EXPECT_EQ(MontaCabecalhoLC("1234567000190", "2017", "15/02/2017", "2017", hoje, "CÂMARA|MUNICIPAL"),
              "01234567000190|01/01/2017|28/02/2017|05/01/2018|CÂMARA MUNICIPAL|");
    // An empty CNPJ gives fourteen zeros and an empty name gives an empty field. February 2016 is
    // a leap month, so the period ends on the 29th.
    EXPECT_EQ(MontaCabecalhoLC("", "2016", "10/02/2016", "2016", hoje, ""),
              "00000000000000|01/01/2016|29/02/2016|05/01/2018||");
}

// TIPO_JULGAMENTO is checked against a table of modality code, works flag "S"/"N" and judging
// text. For CHP only "tecnica e preco" changes the code. "EST" and an empty modality give an empty
// result.
TEST(TipoJulgamento, ByModalityWorksFlagAndText)
{
    struct Caso {
        const char *mod, *obra, *texto, *esperado;
    };
    const Caso casos[] = {
        {"CPC", "S", "menor preco", "NSA.OUS"},
        {"CPP", "N", "", "NSA.COM"},
        {"LEI", "N", "maior lance", "MLO.ALB"},
        {"PRD", "N", "menor preco", "NSA.OUS"},
        {"PRI", "S", "", "NSA.OSE"},
        {"CNS", "N", "", "MTC.OUS"},
        {"CNS", "S", "", "MTC.OSE"},
        {"CHP", "S", "tecnica e preco", "TPR.CSE"},
        {"CHP", "N", "qualquer", "MPR.CSE"},
        {"CNC", "N", "maior desconto", "MDE.CSE"},
        {"CNC", "S", "melhor tecnica", "MTC.OSE"},
        {"CNV", "N", "menor preco global", "MPR.CSE"},
        {"TMP", "S", "tecnica e preco", "TPR.OSE"},
        {"PRE", "N", "maior desconto", "MDE.CSE"},
        {"PRP", "N", "melhor tecnica", "MPR.CSE"},
        {"RDC", "N", "melhor tecnica", "MTC.OUS"},
        {"RDC", "S", "melhor tecnica", "MTC.OSE"},
        {"RDC", "S", "tecnica e preco", "TPR.OSE"},
        {"RDC", "N", "maior desconto", "MDE.CSE"},
        {"EST", "N", "menor preco", ""},
        {"", "N", "menor preco", ""},
    };
    // Each case's inputs are streamed on failure, because many rows share the same modality.
    for (const Caso& c : casos)
        EXPECT_EQ(TIPO_JULGAMENTO(c.mod, c.obra, c.texto), QString::fromLatin1(c.esperado))
            << c.mod << " " << c.obra << " " << c.texto;
}

// A bare fixture: the database, the folders and the helpers gera, obs, lc, bytes and linhas come
// from LicitaconTeste.
class QuadroLC : public LicitaconTeste {};

// Writers that emit nothing still produce every file. Each file holds only its header, with count
// 1 for the header itself, ended by CRLF. The run reports 22 status rows, from PESSOAS to
// ALTERACAO, and ends as NadaExportado.
TEST_F(QuadroLC, FileWithoutRowsIsItsHeaderEndingInOne)
{
    escritoresDeTeste();
    gera();

    // The comparison is byte for byte, so the line ending must be exactly CRLF.
    EXPECT_EQ(bytes("PESSOAS.txt"), (kCabecalho + "1\r\n").toUtf8());
    ASSERT_EQ(obs.status.size(), 22);
    EXPECT_EQ(obs.status[0].arquivo, "PESSOAS.txt");
    EXPECT_EQ(obs.status[0].estado, Estado::SemDados);
    EXPECT_EQ(obs.status[21].arquivo, "ALTERACAO.txt");
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado: Nenhum Arquivo para Ser Exportado!"});
    EXPECT_EQ(lc.resultado(), Resultado::NadaExportado);
    EXPECT_EQ(arquivosNaSaida().size(), 22);
}

// The count in the header includes the header itself: three detail lines plus the header gives 4.
TEST_F(QuadroLC, HeaderCountsItselfAndTheDetailLines)
{
    escritoresDeTeste([](const ItemLicitacon& item, EscritaLC&, Emissor& em) {
        if (QLatin1String(item.item) == QLatin1String("LICITACAO"))
            for (int i = 0; i < 3; ++i)
                em.escreve(QStringLiteral("L%1|").arg(i));
    });
    gera();

    EXPECT_EQ(linhas("LICITACAO.txt"), (QStringList{kCabecalho + "4", "L0|", "L1|", "L2|"}));
    // In the run order, LICITACAO is the fifth file, index 4.
    const ObservadorGravador::Status& s = obs.status[4];
    EXPECT_EQ(s.arquivo, "LICITACAO.txt");
    EXPECT_EQ(s.estado, Estado::Gerado);
    EXPECT_EQ(s.linhas, 4);
    EXPECT_EQ(QFileInfo(s.caminho), QFileInfo(caminho("LICITACAO.txt")));
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado...: Arquivos Gerados Com Sucesso!"});
}

// A file can be Gerado without the run counting as exported: writing only DOTACAO_CON still leaves
// the result NadaExportado.
TEST_F(QuadroLC, AllocationsAloneDoNotMakeTheRunExported)
{
    escritoresDeTeste([](const ItemLicitacon& item, EscritaLC&, Emissor& em) {
        if (QLatin1String(item.item) == QLatin1String("DOTACAO_CON"))
            em.escreve(QStringLiteral("X"));
    });
    gera();
    EXPECT_EQ(lc.resultado(), Resultado::NadaExportado);
    EXPECT_EQ(obs.status[15].estado, Estado::Gerado);
}

// Only the first error for a given key in a file reaches the log. The key is compared without
// regard to case, so the second LCE05 call is dropped even though its code differs. The fourth
// argument does not appear in the log text.
TEST_F(QuadroLC, FirstCheckPerFileAndKeyIsLogged)
{
    escritoresDeTeste([](const ItemLicitacon& item, EscritaLC& e, Emissor& em) {
        if (QLatin1String(item.item) != QLatin1String("LICITANTE"))
            return;
        em.escreve(QStringLiteral("linha"));
        e.RegistraErroLC("LCE04", "FORNECEDOR: 7, NOME: ACME", "Tipo não informado.", "INFORME");
        e.RegistraErroLC("LCE05", "fornecedor: 7, nome: acme", "Número não informado.", "INFORME");
        e.RegistraErroLC("LCE05", "FORNECEDOR: 8, NOME: OUTRO", "Número não informado.", "INFORME");
    });
    gera();

    EXPECT_EQ(errosLog(), (QStringList{"LCE04 LICITANTE FORNECEDOR: 7, NOME: ACME: Tipo não informado.",
                                       "LCE05 LICITANTE FORNECEDOR: 8, NOME: OUTRO: Número não informado."}));
    // Index 5 is LICITANTE.txt, which becomes ComErro; the run's result and final message follow
    // from it.
    EXPECT_EQ(obs.status[5].estado, Estado::ComErro);
    EXPECT_EQ(lc.resultado(), Resultado::ComErro);
    EXPECT_EQ(
        obs.textosMensagens(),
        QStringList{"Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"});
    EXPECT_TRUE(QFileInfo::exists(programa.filePath("LOG_ERROS_TRCERS.XML")));
}

TEST_F(QuadroLC, GroupHeadedByItsEntityOfTypeOneAndShortCnpjZeroFilled)
{
    // The formatted CGC strips to 13 digits, and the header then zero-fills them to 14.
    db.executa("UPDATE TABEMPRESA SET CGC = '1.234.567/0001-90' WHERE EMPRESA = 1");
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", 2}});
    escritoresDeTeste();
    // In group mode, group 7 holds entities 1 and 2. The header is that of entity 1, the group's
    // entity of type one.
    entrada.porGrupo = true;
    entrada.grupo = QStringLiteral("7");
    entrada.dataFim = QStringLiteral("15/02/2017");
    gera();

    EXPECT_EQ(linhas("PESSOAS.txt"), QStringList{"01234567000190|01/01/2017|28/02/2017|" + kHoje +
                                                 "|PREFEITURA MUNICIPAL DE TESTE|1"});
    // The company filter ORs every member of the group.
    EXPECT_EQ(lc.contexto().FILTRO_EMPRESA, " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)");
    EXPECT_EQ(lc.contexto().Layout, "1.3");
    // The end date is kept for queries as dd.MM.yyyy.
    EXPECT_EQ(lc.contexto().sDtFimLC, "15.02.2017");
    // ACHA_GRUPO prefixes each column with the given qualifier and returns an empty string for a
    // group with no members.
    EXPECT_EQ(lc.ACHA_GRUPO("", "7"), "(EMPRESA=1 OR EMPRESA=2)");
    EXPECT_EQ(lc.ACHA_GRUPO("TABEMPRESA.", "99"), "");
}

// Each case breaks one field of an otherwise valid input. Preparation must focus exactly that
// field, show one message, end Interrompido and write no file.
TEST_F(QuadroLC, RefusedInputsTouchNoFile)
{
    escritoresDeTeste();
    using C = ObservadorGeracao::CampoEntrada;
    struct Caso {
        std::function<void(EntradaLicitacon&)> muda;
        C campo;
        QString mensagem;
    };
    const Caso casos[] = {
        {[](EntradaLicitacon& e) { e.entidade.clear(); }, C::Entidade,
         "Atenção: Informe a Entidade Contábil!"},
        {[](EntradaLicitacon& e) { e.entidade = "9"; }, C::Entidade, "Atenção: Informe a Entidade Contábil!"},
        {[](EntradaLicitacon& e) { e.porGrupo = true; }, C::Grupo,
         "Atenção: Informe o Grupo de Entidade Contábil!"},
        {[](EntradaLicitacon& e) { e.porGrupo = true, e.grupo = "5"; }, C::Grupo,
         "Atenção: Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"},
        {[](EntradaLicitacon& e) { e.caminho += "/falta"; }, C::Caminho,
         "Atenção: Diretório não encontrado ou inacessível!"},
        {[](EntradaLicitacon& e) { e.dataFim = "31/02/2017"; }, C::Periodo,
         "Atenção: Data ou Número Inválido."},
    };
    for (const Caso& c : casos) {
        // Each case mutates a copy, so the changes of earlier cases do not pile up in the shared
        // input.
        EntradaLicitacon e = entrada;
        c.muda(e);
        // The observer is reset so that focos and the messages hold only this case's.
        obs = ObservadorGravador();
        lc.GERA_LICITACON(e, obs);
        EXPECT_EQ(obs.focos, QList<C>{c.campo}) << c.mensagem.toStdString();
        EXPECT_EQ(obs.textosMensagens(), QStringList{c.mensagem});
        EXPECT_EQ(lc.resultado(), Resultado::Interrompido);
        EXPECT_TRUE(arquivosNaSaida().isEmpty());
    }
}

TEST_F(QuadroLC, CancelStopsAfterTheCurrentFile)
{
    escritoresDeTeste();
    // Cancelling is requested the moment LICITANTE's status row is added.
    obs.aoAdicionarStatus = [this](const QString& a) {
        if (a == QLatin1String("LICITANTE.txt"))
            lc.pedeParada();
    };
    // LICITANTE, the sixth file, is still finished and written; no later file is started, so the
    // output folder holds exactly six files.
    gera();
    EXPECT_EQ(obs.arquivos().last(), "LICITANTE.txt");
    EXPECT_EQ(obs.status.last().estado, Estado::SemDados);
    EXPECT_EQ(arquivosNaSaida().size(), 6);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Gerando Arquivo: Operação Cancelada pelo Usuário!"});
    EXPECT_EQ(lc.resultado(), Resultado::Interrompido);
}

}  // namespace
