// The journal (TCE_4111) against its first form (tests/siapc/diario_oraculo):
// the same bytes, entity and group runs, on data that reaches every rule of
// the statement and on accounts whose debit lines outgrow memory.

#include "tests/siapc/diario_oraculo.h"
#include "tests/siapc/geracao_teste.h"

#include <QDate>
#include <QFile>

namespace {

class DiarioOraculo : public GeracaoTeste {
protected:
    DiarioOraculo()
    {
        db.executa("DELETE FROM TCERS_PARAM");
        db.linha("TCERS_PARAM", {{"GEN_TCERS_ARQCOMPL", 6}});
        db.executa("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101'");
        // The chamber has no budget unit: its analytic lines carry none.
        db.linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA"}, {"TIPO", 2}, {"CODAUDESP", 2}});
        db.linha("TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "FUNDO"}, {"TIPO", 3}, {"TIPO_TCE4", "0303"}});
        for (int e : {1, 2})
            db.linha("TABEMPREL", {{"GRUPO", 7}, {"EMPRESA", e}});
        db.linha("CONPLA_TCE", {{"BALCO", "1111101000000"}, {"TITCO", "CAIXA"}, {"TIPO", "A"}});
        db.linha("CONPLA_TCE", {{"BALCO", "1111102000000"}, {"TITCO", "BANCOS"}, {"TIPO", "A"}});
        db.linha("CONPLA_TCE", {{"BALCO", "2111101000000"}, {"TITCO", "FORNECEDORES"}, {"TIPO", "S"}});
        db.linha("CONPLA_TCE", {{"BALCO", "621100000"}, {"TITCO", "RECEITA"}, {"TIPO", "A"}});
        marcaSo({"TCE_4111"});
        bimestre(6);
    }

    void lancamento(int ug, int seq, const char* balco, const QVariant& evento, const QVariant& ndoc,
                    const QVariant& anoDoc, const QVariant& debito, const QVariant& credito,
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

    // Entries of every kind the statement tells apart, in each entity.
    void lancamentosVariados()
    {
        const QVariant nulo;
        for (int ug : {1, 2, 3}) {
            // Debit and credit of one group; the credit account is synthetic.
            lancamento(ug, 1, "1111101000000", "1.R.001", "55", 2017, "100.00", "0", "PAGAMENTO\r\nDE TESTE");
            lancamento(ug, 1, "2111101000000", "1.R.001", "55", 2017, "0", "100.00", "PAGAMENTO\r\nDE TESTE");
            // A document numbered within its year; a debit and its reversal
            // leave no debit line, the credit stays.
            lancamento(ug, 2, "1111101000000", "2.R.005", "123", 2016, "40.00", "0", "RECEITA");
            lancamento(ug, 2, "1111101000000", "2.R.005", "123", 2016, "-40.00", "0", "RECEITA");
            lancamento(ug, 2, "2111101000000", "2.R.005", "123", 2016, "0", "25.50", "RECEITA");
            // One line carrying both sides of one account, negative credit.
            lancamento(ug, 3, "1111102000000", "3.R.040", "7", nulo, "10.00", "-3.00", nulo);
            lancamento(ug, 3, "1111102000000", "3.R.004", "7", nulo, "0", "12.00", nulo);
            // Histories that differ within the group: the smallest is taken.
            lancamento(ug, 4, "1111101000000", "3.R.013", "8", nulo, "5.00", "0", "ZEBRA");
            lancamento(ug, 4, "2111101000000", "3.R.013", "8", nulo, "0", "5.00", "ABELHA");
            lancamento(ug, 4, "2111101000000", "3.R.013", "8", nulo, nulo, nulo, nulo);
            // A year-numbered event without its year or document; no amounts.
            lancamento(ug, 5, "1111102000000", "2.R.001", nulo, nulo, "1.00", nulo, QString(170, u'H'));
            lancamento(ug, 5, "1111101000000", "2.R.001", "9", nulo, nulo, "1.00", "");
            lancamento(ug, 6, "1111102000000", "4.R.27", "10", nulo, nulo, nulo, "SEM VALOR");
            // Two dates and two documents within one group.
            lancamento(ug, 7, "621100000", "9.X", "11", nulo, "0", "7.00", "DATAS", QDate(2017, 4, 11));
            lancamento(ug, 7, "621100000", "9.X", "12", nulo, "0", "8.00", "DATAS", QDate(2017, 4, 12));
            lancamento(ug, 7, "1111101000000", "9.X", "11", nulo, "15.00", "0", "DATAS", QDate(2017, 4, 11));
            // Left out: after the period, account off the chart.
            lancamento(ug, 9, "1111101000000", "1.R.001", "1", 2017, "3.00", "0", "DEPOIS",
                       QDate(2018, 1, 2));
            lancamento(ug, 10, "9999999", "1.R.001", "1", 2017, "4.00", "0", "FORA DO PLANO");
        }
        // Numbers out of entry order, in a late month.
        lancamento(1, 30, "1111101000000", "3.R.040", "31", nulo, "9.00", "0", "NOVEMBRO",
                   QDate(2017, 11, 3));
        lancamento(1, 30, "2111101000000", "3.R.040", "31", nulo, "0", "9.00", "NOVEMBRO",
                   QDate(2017, 11, 3));
        lancamento(1, 20, "1111101000000", "3.R.040", "32", nulo, "6.00", "0", "OUTUBRO", QDate(2017, 10, 3));
        lancamento(1, 20, "2111101000000", "3.R.040", "32", nulo, "0", "6.00", "OUTUBRO", QDate(2017, 10, 3));
    }

    // Writes the file with the writer and then with the first form, the
    // remittance number the same for both; answers both files' bytes.
    std::pair<QByteArray, QByteArray> ambos()
    {
        const auto uma = [&] {
            QFile::remove(caminho("TCE_4111.txt"));
            db.executa("UPDATE TCERS_PARAM SET GEN_TCERS_ARQCOMPL = 6");
            EXPECT_EQ(gera(), TdmPAD::Preparo::Pronto);
            EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado...: Arquivos Gerados Com Sucesso!"});
            obs = ObservadorGravador();
            return bytes("TCE_4111.txt");
        };
        const QByteArray novo = uma();
        pad.DefineEscritor(u"TCE_4111", [](const ContextoSiapc& c, EscritaPAD& e) {
            e.escreveCom([&](Emissor& emissor) {
                for (const QString& linha : oraculo::Diario(e.conexao(), c))
                    emissor.escreve(linha);
            });
        });
        const QByteArray antigo = uma();
        pad.DefineEscritor(u"TCE_4111", ItensSiapc()[IndiceItemSiapc(u"TCE_4111")].escritor);
        return {novo, antigo};
    }

    void modo(bool grupo)
    {
        entrada.porGrupo = grupo;
        entrada.entidade = grupo ? "" : "1";
        entrada.grupo = grupo ? "7" : "";
    }
};

TEST_F(DiarioOraculo, TheSameBytesForEveryKindOfEntryInEntityAndGroupRuns)
{
    lancamentosVariados();
    for (const bool grupo : {false, true}) {
        modo(grupo);
        for (const int b : {2, 5, 6}) {
            bimestre(b);
            const auto [novo, antigo] = ambos();
            EXPECT_EQ(novo, antigo) << (grupo ? "group" : "entity") << " bimester " << b;
            EXPECT_GT(novo.count("\r\n"), 10) << (grupo ? "group" : "entity") << " bimester " << b;
        }
    }
}

TEST_F(DiarioOraculo, AccountsWhoseDebitLinesOutgrowMemory)
{
    // Groups moving amounts between two accounts both ways, with more than a
    // megabyte of debit lines on some (held in memory the first, then on scratch), in two entities.
    db.executa(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 20000) DO BEGIN "
        "INSERT INTO CONDIA_TCE (UG, SEQUENCIA, BALCO, DATAE, EVENTO, NDOC, DEBIT, CREDI, SEQ_SAGRES, "
        "DISCRI) "
        "VALUES (1 + MOD(:i, 2), :i, IIF(MOD(:i, 3) = 0, '1111101000000', '1111102000000'), "
        "DATEADD(MOD(:i, 300) DAY TO DATE '2017-01-01'), '3.R.040', :i, :i / 100.00, 0, :i, "
        "'HISTORICO ' || :i || ' ÇÃO'); "
        "INSERT INTO CONDIA_TCE (UG, SEQUENCIA, BALCO, DATAE, EVENTO, NDOC, DEBIT, CREDI, SEQ_SAGRES, "
        "DISCRI) "
        "VALUES (1 + MOD(:i, 2), :i, IIF(MOD(:i, 3) = 0, '1111102000000', '1111101000000'), "
        "DATEADD(MOD(:i, 300) DAY TO DATE '2017-01-01'), '3.R.040', :i, 0, :i / 100.00, :i, "
        "'HISTORICO ' || :i || ' ÇÃO'); "
        "i = i + 1; END END");
    for (const bool grupo : {false, true}) {
        modo(grupo);
        const auto [novo, antigo] = ambos();
        EXPECT_EQ(novo, antigo) << (grupo ? "group" : "entity");
        EXPECT_EQ(novo.count("\r\n"), grupo ? 40001 : 20001) << (grupo ? "group" : "entity");
    }
}

}  // namespace
