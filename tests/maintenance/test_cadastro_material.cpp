// The units-of-measure window offscreen, on a small database with the
// suite's schema and a real foreign key from the products to their unit.

#include "app/gui/aplicacao.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "maintenance/cadastro_material.h"
#include "maintenance/grade_edicao.h"
#include "maintenance/unidades_tce.h"
#include "tests/maintenance/grade_teste.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Defined with the search windows' tests.
void PrintTo(const QString& texto, std::ostream* saida);
// Google Test uses these overloads to print QString and QStringList values in failure messages.
void PrintTo(const QStringList& l, std::ostream* os);

namespace {

// Each test gets a fresh copy of the suite's database and a shown, active TFrmCadastroMaterial
// whose questions are answered from respostas.
class CadastroMaterial : public ::testing::Test {
protected:
    CadastroMaterial()
    {
        // CX is given no SIGLA_TCE, so its null is stored and later sorts as an empty text.
        const char* const unidades[][3] = {{"UN", "UNIDADE", "UN"},  {"KG", "QUILOGRAMA", "KG"},
                                           {"LT", "LITRO", "L"},     {"CX", "CAIXA", nullptr},
                                           {"PCT", "PACOTE", "PAC"}, {"KIT", "KIT", "KIT"}};
        for (const auto& u : unidades)
            db.linha(
                "CADUNIMEDIDA",
                {{"SIGLA", u[0]}, {"DESCRICAO", u[1]}, {"SIGLA_TCE", u[2] ? QVariant(u[2]) : QVariant()}});
        // The one product uses KG, so once the key exists, renaming KG in CADUNIMEDIDA is refused.
        db.linha("CADEST", {{"CADPRO", "1"}, {"DISC1", "ARROZ"}, {"UNID1", "KG"}});
        db.executa(
            "ALTER TABLE CADEST ADD CONSTRAINT FK_CADEST_UNIDADE FOREIGN KEY (UNID1) "
            "REFERENCES CADUNIMEDIDA (SIGLA)");
        // The connection is configured before the window is created, because the window reads the
        // units through dm.
        dm.Conexao.setConfig(db.config());
        // Messages sent through the application are recorded in gravador as well as those the
        // window sends directly.
        app()->setMensageiro(&gravador);
        janela = std::make_unique<TFrmCadastroMaterial>(dm, gravador);
        // Every question's text is recorded, and the answers are taken from respostas in order;
        // the answer is false once respostas is empty.
        janela->setPergunta([this](const QString&, const QString& texto) {
            perguntas << texto;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        });
        janela->show();
        janela->activateWindow();
        // The window must be active, because Digita sends its keys to whatever widget holds the
        // focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    // The application is left holding no pointer to this fixture's recorder once the recorder is
    // destroyed.
    ~CadastroMaterial() override { app()->setMensageiro(nullptr); }

    static AplicacaoRor* app() { return static_cast<AplicacaoRor*>(QCoreApplication::instance()); }

    template <typename T>
    T* filho(const char* nome) const
    {
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }
    void clica(const char* nome) { QTest::mouseClick(filho<QPushButton>(nome), Qt::LeftButton); }
    // Going by the test cases, combo index 1 filters on SIGLA and index 0 on the description; the
    // grid's SIGLA column is returned after Filtrar is clicked.
    QStringList filtra(int combo, const QString& texto)
    {
        filho<QComboBox>("CbFiltro")->setCurrentIndex(combo);
        filho<QLineEdit>("edFiltro")->setText(texto);
        clica("btnFiltrar");
        return Coluna(janela->grade(), "SIGLA");
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : gravador.mensagens)
            t << m.texto;
        return t;
    }
    // Every unit is folded into one string of SIGLA=DESCRICAO=SIGLA_TCE entries, with "-" for a
    // null SIGLA_TCE, so a single comparison covers the whole table.
    QString unidades()
    {
        Consulta q(dm.Conexao);
        q.abre(
            "SELECT LIST(SIGLA || '=' || DESCRICAO || '=' || COALESCE(SIGLA_TCE, '-'), ' ') FROM "
            "(SELECT * FROM CADUNIMEDIDA ORDER BY SIGLA)");
        return q.campo(0).asString();
    }
    // A new row at the end of the grid, typed in.
    void novaLinha(const QString& sigla, const QString& descricao, const QString& tce)
    {
        GradeEdicao& g = janela->grade();
        g.setFocus();
        // The cursor is put on the last row before Insert, so the new row's position is read back
        // from the current index afterwards.
        g.setCurrentIndex(g.model()->index(g.model()->rowCount() - 1, 0));
        QTest::keyClick(&g, Qt::Key_Insert);
        const int linha = g.currentIndex().row();
        Digita(g, linha, 0, sigla);
        Digita(g, linha, 1, descricao);
        // An empty tce is skipped, because Digita with empty text would open the cell and delete
        // its content instead of leaving it untouched.
        if (!tce.isEmpty())
            Digita(g, linha, 2, tce);
    }

    BancoTeste db = BancoTeste::suite();
    Tdm dm;
    MensageiroGravador gravador;
    std::unique_ptr<TFrmCadastroMaterial> janela;
    QStringList perguntas;
    // These are the answers the question handler hands out, front first.
    QList<bool> respostas;
};

TEST_F(CadastroMaterial, FiltersBySiglaOrDescriptionWithTheTextAsAValue)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro de Unidade de Medida"));
    EXPECT_EQ(Coluna(janela->grade(), "SIGLA"), QStringList({"CX", "KG", "KIT", "LT", "PCT", "UN"}));
    struct Caso {
        int combo;
        const char* texto;
        QStringList siglas;
    };
    const Caso casos[] = {
        {1, "K", {"KG", "KIT"}},
        {0, "LITRO", {"LT"}},
        {0, "A", {"CX", "KG", "PCT", "UN"}},
        {0, "", {"CX", "KG", "KIT", "LT", "PCT", "UN"}},
        {1, "x' OR '1'='1", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(filtra(c.combo, QString::fromUtf8(c.texto)), c.siglas);
    }
    // On failure, the recorded message texts are printed, joined by " | ".
    EXPECT_TRUE(gravador.mensagens.isEmpty()) << textos().join(" | ").toStdString();
}

TEST_F(CadastroMaterial, LettersAreTypedInUpperCaseAndNewRowsAreSavedWithGravar)
{
    // The lower-case letters typed into each column come out upper case in the grid.
    novaLinha("ml", "mililitro", "ml");
    EXPECT_EQ(Coluna(janela->grade(), "SIGLA").last(), QStringLiteral("ML"));
    EXPECT_EQ(Coluna(janela->grade(), "DESCRICAO").last(), QStringLiteral("MILILITRO"));
    EXPECT_EQ(Coluna(janela->grade(), "SIGLA_TCE").last(), QStringLiteral("ML"));
    Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "CX"), 2, "cx");
    // Accented letters and other keys pass unchanged.
    Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "PCT"), 1, "pacote ção-1");
    EXPECT_EQ(Coluna(janela->grade(), "DESCRICAO")[Linha(janela->grade(), "SIGLA", "PCT")],
              QStringLiteral("PACOTE çãO-1"));
    // A row added and left empty is not saved.
    QTest::keyClick(&janela->grade(), Qt::Key_Insert);

    clica("btnGravar");
    ASSERT_EQ(textos(), QStringList{"Salvo com sucesso!"});
    EXPECT_EQ(gravador.mensagens[0].titulo, QString());
    EXPECT_EQ(gravador.mensagens[0].icone, Mensageiro::Icone::Informacao);
    // The empty row added by Insert is absent from the table, and the edits to CX and PCT are
    // saved together with ML.
    EXPECT_EQ(unidades(),
              QStringLiteral("CX=CAIXA=CX KG=QUILOGRAMA=KG KIT=KIT=KIT LT=LITRO=L ML=MILILITRO=ML "
                             "PCT=PACOTE çãO-1=PAC UN=UNIDADE=UN"));
    // Loaded again: in SIGLA order, nothing pending.
    EXPECT_EQ(Coluna(janela->grade(), "SIGLA"), QStringList({"CX", "KG", "KIT", "LT", "ML", "PCT", "UN"}));
    // After saving, the grid is reloaded, so no change is left pending.
    EXPECT_EQ(janela->CdsUnidMed().alteracoesPendentes(), 0);
    EXPECT_TRUE(filho<QPushButton>("btnFechar")->isEnabled());
    EXPECT_EQ(filho<QPushButton>("btnFechar")->text(), QStringLiteral("Fechar"));
}

// In each case, one accepted edit and one or more refused ones are saved together; nothing reaches
// the database, and the grid, the pending edits and the row marks all survive for another try.
TEST_F(CadastroMaterial, RowsTheDatabaseRefusesAreNamedAndNoEditIsLost)
{
    struct Caso {
        const char* nome;
        std::function<void()> edita;
        QStringList recusadas;
        const char* traducao;
    };
    const QString antes = unidades();
    const Caso casos[] = {
        {"duplicate key",
         [&] { novaLinha("KG", "QUILO REPETIDO", ""); },
         {"Unid. Medida KG (QUILO REPETIDO)"},
         "Violação de Chave Primária! Registro já Existe..."},
        {"foreign key",
         [&] { Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "KG"), 0, "QUILO"); },
         {"Unid. Medida QUILO (QUILOGRAMA)"},
         "Erro de chave estrangeira:FK_CADEST_UNIDADE"},
        {"code too long and missing description",
         [&] {
             // The eleven-character SIGLA_TCE and the empty description of the new GL row are two
             // refusals, reported together under one general message.
             Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "UN"), 2, "UNIDADE123X");
             novaLinha("GL", "", "");
         },
         {"Unid. Medida UN (UNIDADE)", "Unid. Medida GL ()"},
         "Ocorreram Problemas..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The filter is cleared and earlier messages dropped, so each case starts from all six
        // units and counts only its own two messages.
        filtra(0, QString());
        gravador.mensagens.clear();
        // An edit the database accepts, beside the refused ones.
        Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "CX"), 2, "CX");
        c.edita();
        // The pending count and the grid's three columns are taken before saving, so they can be
        // compared afterwards.
        const int pendentes = janela->CdsUnidMed().alteracoesPendentes();
        const QStringList grade = Coluna(janela->grade(), "SIGLA") + Coluna(janela->grade(), "DESCRICAO") +
                                  Coluna(janela->grade(), "SIGLA_TCE");

        clica("btnGravar");
        // The whole save is rolled back: the accepted CX edit is not written either, and no
        // transaction is left open.
        EXPECT_EQ(unidades(), antes);
        EXPECT_FALSE(dm.Conexao.emTransacao());
        EXPECT_EQ(Coluna(janela->grade(), "SIGLA") + Coluna(janela->grade(), "DESCRICAO") +
                      Coluna(janela->grade(), "SIGLA_TCE"),
                  grade);
        EXPECT_EQ(janela->CdsUnidMed().alteracoesPendentes(), pendentes);
        // The first message carries the translated database error, and the second lists the
        // refused rows.
        ASSERT_EQ(gravador.mensagens.size(), 2) << textos().join(" | ").toStdString();
        EXPECT_TRUE(gravador.mensagens[0].texto.contains(QString::fromUtf8(c.traducao)))
            << gravador.mensagens[0].texto.toStdString();
        EXPECT_EQ(gravador.mensagens[1].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(gravador.mensagens[1].icone, Mensageiro::Icone::Erro);
        QString lista;
        for (const QString& r : c.recusadas)
            lista += QStringLiteral("\r   ") + r;
        EXPECT_EQ(gravador.mensagens[1].texto,
                  QStringLiteral("Erro ao Gravar o Registro!\r\r") +
                      (c.recusadas.size() == 1 ? QStringLiteral("O banco de dados recusou a linha:")
                                               : QStringLiteral("O banco de dados recusou as linhas:")) +
                      lista +
                      QStringLiteral("\r\rNada foi gravado. As alterações continuam na tela: corrija a linha "
                                     "marcada e clique em Gravar novamente."));
        int marcadas = 0;
        for (int i = 0; i < janela->grade().model()->rowCount(); ++i)
            marcadas += janela->CdsUnidMed().erroNaLinha(i).isEmpty() ? 0 : 1;
        // Only the refused rows carry an error mark, and the cursor is left on one of them.
        EXPECT_EQ(marcadas, c.recusadas.size());
        EXPECT_FALSE(janela->CdsUnidMed().erroNaLinha(janela->grade().currentIndex().row()).isEmpty());

        // Leaving the window would drop them; here they are thrown away to try the next case.
        respostas = {true};
        filho<QLineEdit>("edFiltro")->setText("ZZZ");
        clica("btnFiltrar");
        janela->CdsUnidMed().cancelaAtualizacoes();
    }
}

// A description in a UTF8 column holding characters Windows-1252 lacks, as
// a customer's database may have: the window shows it, and saving an edit of
// that row, or typing such characters, keeps every character.
TEST_F(CadastroMaterial, TextsOutsideTheCodePageAreShownAndSavedWhole)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // DESCRICAO becomes a UTF8 column, so it can hold characters outside the database's usual code
    // page.
    db.recriaColuna("CADUNIMEDIDA", "DESCRICAO", "VARCHAR(30) CHARACTER SET UTF8");
    // The window's attachment was made before the column changed: a new one
    // sees the table as it is now.
    dm.Conexao.desconecta();
    db.executa("UPDATE CADUNIMEDIDA SET DESCRICAO = SIGLA");
    // The text is passed as a parameter, so it reaches the column without being written into the
    // SQL.
    db.executa("UPDATE CADUNIMEDIDA SET DESCRICAO = ? WHERE SIGLA = 'CX'", {"CAIXA → 12 ≥ Ω " + emoji});
    // Each value is read back from the database on the window's connection, not from the grid.
    const auto noBanco = [&](const char* sigla, const char* coluna) {
        Consulta q(dm.Conexao);
        q.abre(QStringLiteral("SELECT %1 FROM CADUNIMEDIDA WHERE SIGLA = ?").arg(QLatin1String(coluna)),
               {QString::fromLatin1(sigla)});
        return q.campo(0).asString();
    };
    // Filtering reloads the grid from the new attachment.
    filtra(0, QString());
    const int cx = Linha(janela->grade(), "SIGLA", "CX");
    ASSERT_GE(cx, 0);
    EXPECT_EQ(Coluna(janela->grade(), "DESCRICAO")[cx], "CAIXA → 12 ≥ Ω " + emoji);

    // Only SIGLA_TCE of the CX row is edited; saving writes that row, and its description must
    // come back whole.
    Digita(janela->grade(), cx, 2, "cx");
    // The ASCII letters are raised to upper case, and the non-ASCII symbols are kept as typed.
    Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "LT"), 1, "litro ≤ 5 → ≈");
    clica("btnGravar");
    EXPECT_EQ(textos(), QStringList{"Salvo com sucesso!"});
    EXPECT_EQ(noBanco("CX", "SIGLA_TCE"), QStringLiteral("CX"));
    EXPECT_EQ(noBanco("CX", "DESCRICAO"), "CAIXA → 12 ≥ Ω " + emoji);
    EXPECT_EQ(noBanco("LT", "DESCRICAO"), QStringLiteral("LITRO ≤ 5 → ≈"));
}

TEST_F(CadastroMaterial, FilteringAsksBeforeHidingUnsavedEdits)
{
    // This edits KG's description, giving one pending change to an existing row.
    Digita(janela->grade(), Linha(janela->grade(), "SIGLA", "KG"), 1, "QUILO");
    novaLinha("ML", "MILILITRO", "");
    // Both stay: KG is found by "K", the new row always comes along.
    EXPECT_EQ(filtra(1, "K"), QStringList({"KG", "KIT", "ML"}));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(Coluna(janela->grade(), "DESCRICAO")[0], QStringLiteral("QUILO"));

    // Answering no cancels the "U" filter: the grid keeps its rows, and both pending changes
    // remain.
    respostas = {false};
    EXPECT_EQ(filtra(1, "U"), QStringList({"KG", "KIT", "ML"}));
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(janela->CdsUnidMed().alteracoesPendentes(), 2);
}

TEST_F(CadastroMaterial, ATitleClickSortsByItsColumnAndASecondOneReverses)
{
    QHeaderView* titulos = janela->grade().horizontalHeader();
    // The header's click signal is emitted directly, as a click on the SIGLA_TCE title would.
    titulos->sectionClicked(2);
    // CX's null SIGLA_TCE sorts first in ascending order and last in descending order.
    EXPECT_EQ(Coluna(janela->grade(), "SIGLA_TCE"), QStringList({"", "KG", "KIT", "L", "PAC", "UN"}));
    titulos->sectionClicked(2);
    EXPECT_EQ(Coluna(janela->grade(), "SIGLA_TCE"), QStringList({"UN", "PAC", "L", "KIT", "KG", ""}));
    // A click on a different title sorts ascending by that column.
    titulos->sectionClicked(1);
    EXPECT_EQ(Coluna(janela->grade(), "DESCRICAO"),
              QStringList({"CAIXA", "KIT", "LITRO", "PACOTE", "QUILOGRAMA", "UNIDADE"}));
}

TEST_F(CadastroMaterial, TheCourtsCodesAndTheirLegend)
{
    const QString lista = QStringLiteral(
        "ADES, AMP, ANO, BAND, BAST, BG, BL, BLD, BLI, BLS, BOB, BOMB, BRR, CAP, CARR, CART, CENTO, CH, CJ, "
        "CM, "
        "CMCOL, CN, COL, COM, CRG, CX, DIA, DOSE, DRG, DZ, EMB, ENV, ES, FA, FD, FITA, FL, FLAC, FR, G, GAL, "
        "GFA, H, "
        "HA, JG, KG, KIT, KM, KM2, KMROD, KWH, L, LB, LDIL, LT, M, M2, M3, M3XKM, MB, MD, MES, MIL, MIN, ML, "
        "MOL, "
        "NOV, PAC, PAR, PC, PG, POS, POT, PT, RD, REF, RL, RLT, SC, SCH, SECAO, SEM, SER, SUP, T, TB, TBT, "
        "TIRA, TL, "
        "TM, TST, TX, TXKM, UN, UNMES, VD, VG");
    // The court's codes come sorted alphabetically and joined with a comma and a space.
    EXPECT_EQ(SiglasUnidadeTce().join(QStringLiteral(", ")), lista);

    const QStringList legenda = filho<QPlainTextEdit>("memoLegenda")->toPlainText().split(QLatin1Char('\n'));
    // The legend has three heading lines, one line per court code and the two extra codes.
    ASSERT_EQ(legenda.size(), 3 + SiglasUnidadeTce().size() + 2);
    EXPECT_EQ(legenda.mid(0, 3), QStringList({"Informar a sigla da Unidade de Medidade ",
                                              "conforme padrão disponibilizado pelo TCE.", ""}));
    // Court codes are written with a tab before their meaning, while the two extra codes use
    // spaces.
    for (const char* linha : {"KG\tquilograma", "UN\tunidade", "M3XKM\tcubico.quilometro",
                              "BOT         Botijão", "KCAL       Quilocaloria "})
        EXPECT_TRUE(legenda.contains(QString::fromUtf8(linha))) << linha;
    // Alphabetical, the two extra codes in their places.
    EXPECT_EQ(legenda.indexOf("BOT         Botijão"), legenda.indexOf("BOMB\tbombona") + 1);
    EXPECT_EQ(legenda.indexOf("KCAL       Quilocaloria "), legenda.indexOf("JG\tjogo") + 1);
}

}  // namespace
