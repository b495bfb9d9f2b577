// The generation driver: which writers run, the checks that stop a run before
// any file, the remittance number, the court-code update and cancellation.

#include "tests/siapc/geracao_teste.h"

#include "base/parada.h"
#include "db/comando.h"
#include "db/conexao.h"
#include "db/sinais.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <set>

namespace {

using Preparo = TdmPAD::Preparo;

class Geracao : public GeracaoTeste {
protected:
    void parametros(const QVariant& remessa)
    {
        db.executa("DELETE FROM TCERS_PARAM");
        db.linha("TCERS_PARAM", {{"GEN_TCERS_ARQCOMPL", remessa}});
    }
    void esvaziaSaida()
    {
        for (const QString& f : arquivosNaSaida())
            QFile::remove(caminho(f));
    }
    void escreve(const QString& arquivo, const QByteArray& conteudo)
    {
        QFile f(caminho(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // EMPRESA TRAVA TRAVADIARIO CODAUDESP of every entity.
    QStringList entidades()
    {
        Consulta q(dm.Conexao);
        q.abre("SELECT EMPRESA, TRAVA, TRAVADIARIO, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA");
        QStringList r;
        for (; !q.eof(); q.proximo())
            r << QStringList{q.campo("EMPRESA").asString(), q.campo("TRAVA").asString(),
                             q.campo("TRAVADIARIO").asString(), q.campo("CODAUDESP").asString()}
                     .join(' ');
        return r;
    }
};

TEST_F(Geracao, ChecklistRunsOnlyTheItemsThatApply)
{
    db.linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"TIPO", 2}, {"CODAUDESP", 2}});
    escritoresDeTeste();
    marcaTodos();
    struct Caso {
        const char* entidade;
        int bimestre;
        std::set<QString> semArquivo;
    };
    const Caso casos[] = {
        {"1", 6, {}},
        // a chamber has no revenue, operations nor previous revenue
        {"2", 6, {"BAL_REC", "RECEITA", "CTA_OPER", "BREC_ANT", "REC_ANT"}},
        // closing balance and extra-budgetary only in the 6th bimester
        {"1", 5, {"BVER_ENC", "RD_EXTRA"}},
        {"2", 1, {"BAL_REC", "RECEITA", "BVER_ENC", "RD_EXTRA", "CTA_OPER", "BREC_ANT", "REC_ANT"}},
    };
    for (const Caso& c : casos) {
        entrada.entidade = c.entidade;
        bimestre(c.bimestre);
        obs = ObservadorGravador();
        ASSERT_EQ(gera(), Preparo::Pronto);
        QStringList esperados;
        // Every item of the table, CADASTRO and LEIAME after the journal.
        for (const ItemSiapc& item : ItensSiapc())
            if (!c.semArquivo.count(QString::fromLatin1(item.item)))
                esperados << QString::fromLatin1(item.arquivo);
        EXPECT_EQ(obs.arquivos(), esperados) << "entity " << c.entidade << ", bimester " << c.bimestre;
    }
}

TEST_F(Geracao, MissingForecastsStopBeforeAnyFile)
{
    parametros(6);
    marcaSo({"EMPENHO", "TCE_4111"});
    db.linha("RECDIS", {{"FICHA", 5}, {"EMPRESA", 1}, {"CODRE", "1112"}});  // no forecast at all
    db.linha("RECDIS", {{"FICHA", 6}, {"EMPRESA", 1}, {"CODRE", "1113"}});  // monthly forecast
    db.linha("PREREC", {{"CODRE", "1113"}});
    db.linha("RECDIS", {{"FICHA", 8}, {"EMPRESA", 1}, {"CODRE", "1114"}});  // forecast alteration
    db.linha("RECALP", {{"FICHA", 8}, {"VALOR", "10.00"}});
    db.linha("RECDIS", {{"FICHA", 7001}, {"EMPRESA", 1}, {"CODRE", "1115"}});  // not a revenue ficha
    db.linha("RECDIS", {{"FICHA", 9}, {"EMPRESA", 2}, {"CODRE", "1116"}});     // another entity

    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(
        obs.textosMensagens(),
        QStringList{"Atenção: As seguintes Fichas da Receita: 5 estão sem Previsão ou Alteração de Previsão "
                    "Orçamentária. Favor informar a Alteração de Previsão Orçamentária no módulo Contas!"});
    EXPECT_TRUE(obs.status.isEmpty());
    EXPECT_TRUE(arquivosNaSaida().isEmpty());
    EXPECT_EQ(param("GEN_TCERS_ARQCOMPL"), "6");
    EXPECT_FALSE(obs.executando);
}

TEST_F(Geracao, PendingAccountingSequenceStopsTheJournalRun)
{
    const QString aviso =
        "Atenção: É necessário efetuar o acerto do sequencial contábil!!!\rNo menu RELACIONAMENTO, "
        "clique no Botão \"Acerto Seq.Contábil\"!";
    marcaSo({"EMPENHO", "TCE_4111"});
    struct Caso {
        const char* oQue;
        int ug;
        QDate data;
        QVariant seqSagres;
        bool para;
    };
    const Caso casos[] = {
        {"entry of the period without a court number", 1, QDate(2017, 4, 10), QVariant(), true},
        {"entry after the period", 1, QDate(2017, 5, 2), QVariant(), false},
        {"entry of another entity", 2, QDate(2017, 4, 10), QVariant(), false},
        {"entry already numbered", 1, QDate(2017, 4, 10), 15, false},
    };
    for (const Caso& c : casos) {
        parametros(6);
        esvaziaSaida();
        db.executa("DELETE FROM CONDIA_TCE");
        db.linha("CONDIA_TCE",
                 {{"UG", c.ug}, {"SEQUENCIA", 1}, {"DATAE", c.data}, {"SEQ_SAGRES", c.seqSagres}});
        obs = ObservadorGravador();
        ASSERT_EQ(gera(), Preparo::Pronto);
        if (c.para) {
            EXPECT_EQ(obs.textosMensagens(), QStringList{aviso}) << c.oQue;
            EXPECT_TRUE(arquivosNaSaida().isEmpty()) << c.oQue;
            EXPECT_EQ(param("GEN_TCERS_ARQCOMPL"), "6") << c.oQue;
        } else {
            EXPECT_FALSE(obs.textosMensagens().contains(aviso)) << c.oQue;
            EXPECT_EQ(arquivosNaSaida(),
                      (QStringList{"CADASTRO.txt", "EMPENHO.txt", "LEIAME.txt", "TCE_4111.txt"}))
                << c.oQue;
            EXPECT_EQ(param("GEN_TCERS_ARQCOMPL"), "7") << c.oQue;
        }
    }
}

TEST_F(Geracao, OnlyTheJournalTakesARemittanceNumber)
{
    QString vista;  // the number the journal writer sees
    pad.DefineEscritor(u"TCE_4111", [&](const ContextoSiapc& c, EscritaPAD&) { vista = c.CODIGO_REMESSA; });
    struct Caso {
        const char* item;
        QVariant antes;
        const char* vista;
        const char* depois;
    };
    const Caso casos[] = {
        {"TCE_4111", 6, "7", "7"},
        {"TCE_4111", QVariant(), "1", "1"},
        {"EMPENHO", 6, "", "6"},
    };
    for (const Caso& c : casos) {
        parametros(c.antes);
        marcaSo({c.item});
        vista.clear();
        ASSERT_EQ(gera(), Preparo::Pronto);
        EXPECT_EQ(vista, c.vista) << c.item;
        EXPECT_EQ(param("GEN_TCERS_ARQCOMPL"), c.depois) << c.item;
    }
}

class CodigosTribunal : public Geracao {
protected:
    CodigosTribunal()
    {
        db.executa(
            "UPDATE TABEMPRESA SET CODAUDESP = NULL, TRAVA = '2017-03-15', TRAVADIARIO = '2017-03-31'");
        db.linha("TABEMPRESA", {{"EMPRESA", 2},
                                {"NOME", "CAMARA"},
                                {"TIPO", 2},
                                {"CODAUDESP", 2},
                                {"TRAVA", QDate(2017, 2, 28)}});
        // Merged into another entity: its locks are not the run's business.
        db.linha("TABEMPRESA", {{"EMPRESA", 3},
                                {"NOME", "FUNDO EXTINTO"},
                                {"TIPO", 3},
                                {"INCORPORADO", "S"},
                                {"CODAUDESP", 3},
                                {"TRAVA", QDate(2017, 1, 31)},
                                {"TRAVADIARIO", QDate(2017, 1, 31)}});
    }
};

TEST_F(CodigosTribunal, UpdateRunsWithTheLocksReleasedAndRestoresThem)
{
    // As the suite does: a locked entity's rows cannot change.
    db.executa("CREATE EXCEPTION E_TRAVADA 'Entidade travada'");
    db.executa(
        "CREATE TRIGGER TABEMPRESA_TRAVADA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
        "IF (NEW.CODAUDESP IS DISTINCT FROM OLD.CODAUDESP AND "
        "(OLD.TRAVA IS NOT NULL OR OLD.TRAVADIARIO IS NOT NULL)) THEN EXCEPTION E_TRAVADA; END");
    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(entidades(),
              (QStringList{"1 15/03/2017 31/03/2017 1", "2 28/02/2017  2", "3 31/01/2017 31/01/2017 3"}));
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado: Nenhum Arquivo para Ser Exportado!"});
}

TEST_F(CodigosTribunal, FailedUpdateStillRestoresTheLocksAndTheRunGoesOn)
{
    db.executa(
        "ALTER TABLE TABEMPRESA ADD CONSTRAINT CK_CODAUDESP CHECK (CODAUDESP IS NULL OR CODAUDESP < 100)");
    db.linha("TABEMPRESA", {{"EMPRESA", 100}, {"NOME", "CONSORCIO"}, {"TIPO", 3}});
    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(entidades(), (QStringList{"1 15/03/2017 31/03/2017 ", "2 28/02/2017  2",
                                        "3 31/01/2017 31/01/2017 3", "100   "}));
    EXPECT_EQ(arquivosNaSaida(), QStringList{"EMPENHO.txt"});
}

TEST_F(CodigosTribunal, AnEntityHeldByAnotherUserStopsTheRunAndNobodySeesTheLocksCleared)
{
    // Another user edits the prefecture's row, which lacks its code, and does not commit.
    Conexao outro(db.config());
    outro.iniciaTransacao();
    Comando(outro).executa("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1");
    pad.setEsperaTrava(1);

    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(obs.textosMensagens(),
              QStringList{"Atenção: A Entidade 1 está em uso por outro usuário. Os códigos do Tribunal não "
                          "foram atualizados; tente novamente em alguns instantes."});
    EXPECT_TRUE(arquivosNaSaida().isEmpty());
    EXPECT_EQ(pad.resultado(), ObservadorGeracao::Resultado::Interrompido);
    outro.desfaz();
    // Nothing the run did before it gave up was committed: locks and codes as they were.
    EXPECT_EQ(entidades(),
              (QStringList{"1 15/03/2017 31/03/2017 ", "2 28/02/2017  2", "3 31/01/2017 31/01/2017 3"}));
}

TEST_F(Geracao, CancelledRunKeepsTheFinishedFilesAndTouchesNoLaterOne)
{
    escritoresDeTeste();
    marcaSo({"EMPENHO", "LIQUIDAC", "PAGAMENT", "BAL_DESP", "BAL_VER", "DECRETO"});
    escreve("BAL_VER.txt", "ANTIGO");
    escreve("DECRETO.txt", "ANTIGO");
    obs.cancelaDurante(pad, "BAL_DESP.txt");

    ASSERT_EQ(gera(), Preparo::Pronto);
    // The stop is seen when the file being written is finished.
    const QStringList escritos{"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_DESP.txt"};
    EXPECT_EQ(obs.arquivos(), escritos);
    for (const QString& f : escritos)
        EXPECT_EQ(linhas(f).value(2), "FINALIZADOR0000000001") << f.toStdString();
    EXPECT_EQ(bytes("BAL_VER.txt"), "ANTIGO");
    EXPECT_EQ(bytes("DECRETO.txt"), "ANTIGO");
    EXPECT_EQ(arquivosNaSaida().size(), 6);  // no temporary file left behind
    ASSERT_EQ(obs.mensagens.size(), 1);
    EXPECT_EQ(obs.mensagens[0].icone, Mensageiro::Icone::Erro);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Gerando Arquivo: Operação Cancelada pelo Usuário!"});
    EXPECT_FALSE(obs.executando);

    // The next run starts with the stop request cleared.
    obs = ObservadorGravador();
    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(obs.arquivos().size(), 6);
    EXPECT_EQ(bytes("DECRETO.txt").right(21), "FINALIZADOR0000000001");
}

TEST_F(Geracao, CancelPressedBeforeTheFirstFile)
{
    escritoresDeTeste();
    obs.aoProcessarEventos = [this] { pad.pedeParada(); };
    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Atenção: Operação Cancelada!!"});
    EXPECT_TRUE(obs.status.isEmpty());
    EXPECT_TRUE(arquivosNaSaida().isEmpty());
}

TEST_F(Geracao, ASecondRunIntoTheSameFolderIsRefused)
{
    escritoresDeTeste();
    const std::unique_ptr<QLockFile> outra = TravaPastaSaida(saida.path() + "/");  // a run under way
    ASSERT_NE(outra, nullptr);
    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Atenção: " + MensagemPastaEmUso()});
    EXPECT_EQ(obs.focos, QList<ObservadorGeracao::CampoEntrada>{ObservadorGeracao::CampoEntrada::Caminho});
    EXPECT_EQ(pad.resultado(), ObservadorGeracao::Resultado::Interrompido);
    EXPECT_EQ(arquivosNaSaida().size(), 1);  // the other run's claim only

    outra->unlock();
    obs = ObservadorGravador();
    ASSERT_EQ(gera(), Preparo::Pronto);
    EXPECT_EQ(arquivosNaSaida(), QStringList{"EMPENHO.txt"});  // the claim goes with the run
}

TEST_F(Geracao, ASignalStopsTheRunAfterTheCurrentFile)
{
    escritoresDeTeste();
    marcaSo({"EMPENHO", "LIQUIDAC", "PAGAMENT"});
    dm.Conexao.anexo();  // the client installs its own handlers when it attaches
    DesviaSinaisParaParada();
    pad.DefineEscritor(u"LIQUIDAC", [](const ContextoSiapc&, EscritaPAD& e) {
        e.escreveCom([](Emissor& emissor) {
            std::raise(SIGTERM);  // as "kill" or a scheduler stopping the job would
            emissor.escreve(QStringLiteral("X"));
        });
    });
    ASSERT_EQ(gera(), Preparo::Pronto);
    PedidoDeParadaExterno() = false;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);

    EXPECT_EQ(obs.arquivos(), (QStringList{"EMPENHO.txt", "LIQUIDAC.txt"}));
    EXPECT_EQ(bytes("LIQUIDAC.txt").right(21), "FINALIZADOR0000000001");
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Gerando Arquivo: Operação Cancelada pelo Usuário!"});
    EXPECT_EQ(pad.resultado(), ObservadorGeracao::Resultado::Interrompido);
    EXPECT_EQ(arquivosNaSaida(), (QStringList{"EMPENHO.txt", "LIQUIDAC.txt"}));
}

}  // namespace
