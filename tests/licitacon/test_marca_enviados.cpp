// Marking as sent, after a delivery: procurements and contracts closed by the
// end date, of the run's entities, in one transaction.

#include "tests/licitacon/licitacon_teste.h"

namespace {

using Resultado = ObservadorGeracao::Resultado;

// Fixture for marking procurements and contracts as sent after a run. Procurements 1–5 and
// contracts 0001/17–0003/17 each get an event before or after 31/12/2017, an open state, another
// entity, or an earlier mark, so each test can check which rows gain the 31/12/2017 mark.
class MarcaEnviados : public LicitaconTeste {
protected:
    MarcaEnviados()
    {
        escritoresDeTeste();
        licitacao(1);  // closed in June
        evento("L", 1, "ENC", QDate(2017, 6, 10));
        licitacao(2);  // closed after the end date
        evento("L", 2, "ENC", QDate(2018, 1, 10));
        licitacao(3);                    // still open
        licitacao(4, {{"EMPRESA", 2}});  // another entity
        evento("L", 4, "ANO", QDate(2017, 6, 10));
        // Procurement 5 already carries a mark dated 30/06/2017, which every expected state keeps
        // unchanged.
        licitacao(5, {}, {{"ENVIOU_TCE", "S"}, {"DTENVIO_TCE", QDate(2017, 6, 30)}});  // sent before
        evento("L", 5, "REO", QDate(2017, 6, 10));
        contrato("0001/17", 1);  // concluded
        evento("C", "0001/17", "CON", QDate(2017, 11, 30));
        contrato("0002/17", 1);  // rescinded after the end date
        evento("C", "0002/17", "RES", QDate(2018, 2, 1));
        contrato("0003/17", 4, {{"EMPRESA", 2}});
        evento("C", "0003/17", "CON", QDate(2017, 11, 30));
    }
    // Procurement rows print CADLIC and ENVIOU_TCE with no separator, so "1:SS 31/12/2017" is both
    // set to S plus the send date. Unmarked rows print as "<key>: ".
    QString marcas()
    {
        Consulta q(dm.Conexao);
        QStringList r;
        q.abre("select NLICITACAO, CADLIC, ENVIOU_TCE, DTENVIO_TCE from CADLICITACAO order by 1");
        for (; !q.eof(); q.proximo())
            r << q.campo(0).asString() + ":" + q.campo(1).asString() + q.campo(2).asString() + " " +
                     q.campo(3).asString();
        q.abre("select CODIGO, ENVIOU_TCE, DTENVIO_TCE from CONTRATOS order by 1");
        for (; !q.eof(); q.proximo())
            r << q.campo(0).asString() + ":" + q.campo(1).asString() + " " + q.campo(2).asString();
        return r.join(", ");
    }
    // The state when nothing was marked: only procurement 5 keeps its earlier mark.
    const QString kNadaMarcado = "1: , 2: , 3: , 4: , 5:S 30/06/2017, 0001/17: , 0002/17: , 0003/17: ";
};

// Only procurement 1 (closed in June) and contract 0001/17 (concluded 30/11/2017) gain the mark.
// The others closed after the end date, are still open, or belong to entity 2. The run's result is
// still NadaExportado.
TEST_F(MarcaEnviados, DeliveryMarksWhatClosedByTheEndDate)
{
    gera();
    EXPECT_EQ(marcas(),
              "1:SS 31/12/2017, 2: , 3: , 4: , 5:S 30/06/2017, 0001/17:S 31/12/2017, 0002/17: , 0003/17: ");
    EXPECT_EQ(lc.resultado(), Resultado::NadaExportado);
}

// With group 3 covering entities 1 and 2, procurement 4 and contract 0003/17 of entity 2 are
// marked as well.
TEST_F(MarcaEnviados, GroupMarksEveryMember)
{
    db.linha("TABEMPREL", {{"GRUPO", 3}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 3}, {"EMPRESA", 2}});
    entrada.porGrupo = true;
    entrada.grupo = "3";
    gera();
    EXPECT_EQ(marcas(),
              "1:SS 31/12/2017, 2: , 3: , 4:SS 31/12/2017, 5:S 30/06/2017, 0001/17:S 31/12/2017, 0002/17: , "
              "0003/17:S 31/12/2017");
}

TEST_F(MarcaEnviados, PartialRunMarksNothing)
{
    // Limiting the run to two files leaves every row unmarked, and only those two files are
    // written.
    so({"LICITACAO", "CONTRATO"});
    gera();
    EXPECT_EQ(marcas(), kNadaMarcado);
    EXPECT_EQ(obs.arquivos(), (QStringList{"LICITACAO.txt", "CONTRATO.txt"}));
}

TEST_F(MarcaEnviados, CancelledRunMarksNothing)
{
    // Asking to stop when ALTERACAO.txt starts interrupts the run before any marking.
    obs.aoAdicionarStatus = [this](const QString& a) {
        if (a == QLatin1String("ALTERACAO.txt"))
            lc.pedeParada();
    };
    gera();
    EXPECT_EQ(marcas(), kNadaMarcado);
    EXPECT_EQ(lc.resultado(), Resultado::Interrompido);
}

TEST_F(MarcaEnviados, FailureOfTheSecondUpdateUndoesTheFirst)
{
    // The trigger makes every CONTRATOS update fail. The expected unmarked procurement 1 shows
    // that the procurement update was rolled back along with it, and no transaction stays open.
    db.executa("CREATE EXCEPTION E_CONTRATO_TRAVADO 'contrato travado'");
    db.executa(
        "CREATE TRIGGER T_CONTRATO_TRAVADO FOR CONTRATOS BEFORE UPDATE AS BEGIN "
        "EXCEPTION E_CONTRATO_TRAVADO; END");
    gera();
    EXPECT_EQ(marcas(), kNadaMarcado);
    EXPECT_TRUE(lc.falhouMarcacao());
    EXPECT_EQ(lc.resultado(), Resultado::Interrompido);
    EXPECT_EQ(obs.textosMensagens(),
              (QStringList{"Atenção: Erro ao atualizar licitaçõe/Contratos enviados ao TCE!",
                           "Gerando Arquivo: Operação Cancelada pelo Usuário!"}));
    EXPECT_FALSE(dm.Conexao.emTransacao());

    // The connection is usable and a later delivery marks as usual.
    db.executa("DROP TRIGGER T_CONTRATO_TRAVADO");
    // The observer is reset so the second run's messages and statuses are checked on their own.
    obs = ObservadorGravador();
    gera();
    EXPECT_FALSE(lc.falhouMarcacao());
    EXPECT_EQ(marcas(),
              "1:SS 31/12/2017, 2: , 3: , 4: , 5:S 30/06/2017, 0001/17:S 31/12/2017, 0002/17: , 0003/17: ");
}

}  // namespace
