// The window that lists what was sent and releases it: its statements, the
// search, the two kinds of release and the number completion.

#include "db/comando.h"
#include "db/consulta.h"
#include "licitacon/janela/selecao_licit.h"
#include "tests/licitacon_gui/janela_licitacon_teste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class SelecaoLicit : public JanelaLicitaconTeste {
protected:
    SelecaoLicit()
    {
        licitacao(1);
        licitacao(2);
        licitacao(3, false);
        db.insere(QStringLiteral("CADLIC"), {{"NUMLIC", 4}, {"EMPRESA", 2}, {"PROCLIC", "000004/17"}});
        db.insere(QStringLiteral("CADLICITACAO"), {{"NLICITACAO", 4}, {"NUMLIC", 4}, {"EMPRESA", 2}});
        executa(
            "update CADLICITACAO set ENVIOU_TCE = 'S', DTENVIO_TCE = '2017-06-30' where NLICITACAO in (1, 2, "
            "4)");
        executa("update CADLIC set ENVIOTCE = 'S', DTENVIO_TCE = '2017-06-30' where NUMLIC in (1, 2, 4)");
        db.insere(QStringLiteral("CONTRATOS"), {{"CODIGO", "0001/17"},
                                                {"EMPRESA", 1},
                                                {"OBJETO", "LIMPEZA"},
                                                {"VALCON", 1500.5},
                                                {"ENVIOU_TCE", "S"},
                                                {"DTENVIO_TCE", QDate(2017, 6, 30)}});
        db.insere(QStringLiteral("CONTRATOS"), {{"CODIGO", "0002/17"},
                                                {"EMPRESA", 1},
                                                {"OBJETO", "OBRAS"},
                                                {"ENVIOU_TCE", "S"},
                                                {"DTENVIO_TCE", QDate(2017, 7, 30)}});
        db.insere(QStringLiteral("CONTRATOS"), {{"CODIGO", "0003/17"}, {"EMPRESA", 2}, {"ENVIOU_TCE", "S"}});
        selecao._empresa = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");
        dm.AnoExercicio = QStringLiteral("2017");
        selecao.FormShow();
    }
    void executa(const char* sql)
    {
        Comando c(dm.Conexao);
        c.executa(QString::fromLatin1(sql));
    }
    QStringList lista(const char* grade, int coluna) const
    {
        QStringList r;
        const auto* g = selecao.findChild<QTableWidget*>(QString::fromLatin1(grade));
        for (int i = 0; i < g->rowCount(); ++i)
            if (!g->isRowHidden(i))
                r << (coluna == 0 ? g->item(i, 0)->data(Qt::UserRole + 1).toString()
                                  : g->item(i, coluna)->text());
        return r;
    }
    QString marcas()
    {
        QStringList r;
        Consulta q(dm.Conexao);
        q.abre(
            QStringLiteral("select a.NLICITACAO, a.ENVIOU_TCE, a.CADLIC, l.ENVIOTCE from CADLICITACAO a join "
                           "CADLIC l on l.NUMLIC = a.NUMLIC order by 1"));
        for (; !q.eof(); q.proximo())
            r << q.campo(0).asString() + ":" + q.campo(1).asString() + q.campo(2).asString() + "/" +
                     q.campo(3).asString();
        return r.join(' ');
    }

    TFrmSelecaoLicit selecao{dm, gravador};
};

TEST_F(SelecaoLicit, TheStatementsEndWithTheEntityFilterOnTheirTable)
{
    // The two leading spaces before AND come from the space that opens the _empresa fragment,
    // which each statement appends after its own sent-rows condition.
    EXPECT_TRUE(selecao.sqlLicitacoes().endsWith(
        QStringLiteral("WHERE (A.ENVIOU_TCE = 'S')  AND A.EMPRESA = '1' ORDER BY 4 DESC, 5 DESC")));
    EXPECT_TRUE(selecao.sqlContratos().endsWith(
        QStringLiteral("where (ENVIOU_TCE = 'S')  AND CONTRATOS.EMPRESA = '1'  order by 1")));
}

TEST_F(SelecaoLicit, ListsWhatTheEntitySentLatestFirst)
{
    // Process 000004/17 is missing because it belongs to entity 2, and 000003/17 because it was
    // never marked as sent.
    EXPECT_EQ(lista("gridLic", 3), (QStringList{"000002/17", "000001/17"}));
    // Contract 0003/17 is left out because it belongs to entity 2.
    EXPECT_EQ(lista("gridContratos", 2), (QStringList{"0001/17", "0002/17"}));
    // The amount is shown with a decimal comma and two places, for example 1500.5 becomes 1500,50;
    // a contract with no VALCON shows an empty cell.
    EXPECT_EQ(lista("gridContratos", 4), (QStringList{"1500,50", ""}));
    EXPECT_EQ(selecao.findChild<QLabel*>(QStringLiteral("contadorLic"))->text(),
              QStringLiteral(" Registro 1 de 2"));
}

// A contract amount finer than cents is shown rounded once from the stored
// value: 10,0050 is 10,01 (through a double it came out 10,00).
TEST_F(SelecaoLicit, AmountsAreRoundedFromTheStoredValue)
{
    // The wider scale lets the column hold a value finer than cents, which the default setup
    // cannot store.
    executa("ALTER TABLE CONTRATOS ALTER VALCON TYPE NUMERIC(18,4)");
    executa("UPDATE CONTRATOS SET VALCON = 10.0050 WHERE CODIGO = '0002/17'");
    // FormShow is called again so the grids are read once more from the changed table.
    selecao.FormShow();
    EXPECT_EQ(lista("gridContratos", 4), (QStringList{"1500,50", "10,01"}));
}

TEST_F(SelecaoLicit, TheSearchFiltersWhatWasRead)
{
    selecao.findChild<QLineEdit*>(QStringLiteral("edtlicitacao"))->setText(QStringLiteral("000001/17"));
    selecao.PesquisarLicitacao();
    EXPECT_EQ(lista("gridLic", 3), QStringList{"000001/17"});
    selecao.findChild<QLineEdit*>(QStringLiteral("edtlicitacao"))->clear();
    // The quote and the OR clause are taken as part of the searched text, so no row matches
    // instead of every row.
    selecao.findChild<QLineEdit*>(QStringLiteral("edDesc"))->setText(QStringLiteral("material 2' or 1=1"));
    selecao.PesquisarLicitacao();
    EXPECT_TRUE(lista("gridLic", 3).isEmpty());
    selecao.findChild<QLineEdit*>(QStringLiteral("edDesc"))->setText(QStringLiteral("material 2"));
    selecao.PesquisarLicitacao();
    EXPECT_EQ(lista("gridLic", 3), QStringList{"000002/17"});
    EXPECT_EQ(selecao.findChild<QLabel*>(QStringLiteral("contadorLic"))->text(),
              QStringLiteral(" Registro 1 de 1"));

    // The partial, lower-case "obr" still finds the contract whose object is OBRAS.
    selecao.findChild<QLineEdit*>(QStringLiteral("MaskEdit9"))->setText(QStringLiteral("obr"));
    selecao.PesquisarContrato();
    EXPECT_EQ(lista("gridContratos", 2), QStringList{"0002/17"});
}

TEST_F(SelecaoLicit, AStatusClickMarksARowToBeSentAgainOnce)
{
    // Grid row 1 is 000001/17 because the grid lists the latest process first.
    selecao.liberaParaReenvio(1);  // 000001/17
    EXPECT_EQ(lista("gridLic", 0), (QStringList{"S", "X"}));
    // Both tables of process 1 now carry X, and processes 2 and 4 are untouched.
    EXPECT_EQ(marcas(), QStringLiteral("1:XS/X 2:S/S 3:/ 4:S/S"));
    selecao.liberaParaReenvio(1);  // already "X": nothing changes
    EXPECT_EQ(marcas(), QStringLiteral("1:XS/X 2:S/S 3:/ 4:S/S"));
    // A repeated click on a row already marked X shows no message either.
    EXPECT_TRUE(gravador.mensagens.isEmpty());
}

TEST_F(SelecaoLicit, UnlockReleasesTheChosenRowsTogether)
{
    auto* grade = selecao.findChild<QTableWidget*>(QStringLiteral("gridLic"));
    grade->selectAll();
    selecao.DesbloquearLicitacao();
    // Only the selected rows of entity 1 change; process 4 of entity 2 keeps S/S.
    EXPECT_EQ(marcas(), QStringLiteral("1:S/ 2:S/ 3:/ 4:S/S"));
    // The released rows leave the grid, and the counter drops to 0 of 0.
    EXPECT_EQ(grade->rowCount(), 0);
    EXPECT_EQ(selecao.findChild<QLabel*>(QStringLiteral("contadorLic"))->text(),
              QStringLiteral(" Registro 0 de 0"));

    auto* contratos = selecao.findChild<QTableWidget*>(QStringLiteral("gridContratos"));
    // Grid row 1 is contract 0002/17, since contracts are listed in code order.
    contratos->selectRow(1);
    selecao.DesbloquearContrato();
    EXPECT_EQ(lista("gridContratos", 2), QStringList{"0001/17"});
    // Each null column reads as "-" through coalesce, so "--" means both the sent flag and the
    // send date were cleared.
    EXPECT_EQ(
        valor(QStringLiteral("select coalesce(ENVIOU_TCE, '-') || coalesce(DTENVIO_TCE, '-') from CONTRATOS "
                             "where CODIGO = '0002/17'")),
        QStringLiteral("--"));
}

TEST_F(SelecaoLicit, UnlockRefusesARowNotSent)
{
    // Grid row 0 is 000002/17, the later process.
    selecao.liberaParaReenvio(0);  // 000002/17 becomes "X"
    auto* grade = selecao.findChild<QTableWidget*>(QStringLiteral("gridLic"));
    grade->selectAll();
    selecao.DesbloquearLicitacao();
    EXPECT_EQ(selecao.MsgErro(), QStringLiteral("Licitação não Enviada ao TCE!!!"));
    // A single row in the selection that is not sent makes the whole release refuse, and process 1
    // keeps S/S.
    EXPECT_EQ(marcas(), QStringLiteral("1:S/S 2:XS/X 3:/ 4:S/S"));
}

TEST(CompletaNumero, ProcessAndContractNumbers)
{
    // Each case gives the typed text, the number of digits to pad to and the expected completed
    // number.
    const struct {
        const char* texto;
        int digitos;
        const char* esperado;
    } casos[] = {
        {"12/", 6, "000012/17"},
        {"12/16", 6, "000012/16"},
        {"000123/15", 6, "000123/15"},
        {"/", 6, "/"},
        {"", 6, ""},
        {"7/", 4, "0007/17"},
        {"12/9", 4, "0012/09"},
    };
    // Some traced cases: "12/" with 6 digits pads the number to 000012 and takes the year 17 from
    // the end of 2017. "12/9" with 4 digits gives 0012/09. "/" and "" come back unchanged.
    for (const auto& c : casos)
        EXPECT_EQ(
            TFrmSelecaoLicit::CompletaNumero(QString::fromLatin1(c.texto), c.digitos, QStringLiteral("2017")),
            QString::fromLatin1(c.esperado))
            << c.texto;
}

}  // namespace
