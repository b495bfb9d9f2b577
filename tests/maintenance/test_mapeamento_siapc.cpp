// A mapping changed in a relationship window reaches the SIAPC file that
// reads it: the demo municipality, the window, then the headless command.

#include "app/gui/aplicacao.h"
#include "app/inicializacao.h"
#include "cli/comando_siapc.h"
#include "db/tdm.h"
#include "maintenance/relaciona_uni_orcam.h"
#include "schema/demo/demo.h"
#include "tests/maintenance/grade_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// Lines of the prefecture's PAGAMENT.txt for the sixth bimester, by the
// budget unit they are charged to.
std::map<QByteArray, int> PagamentosPorUnidade()
{
    QTemporaryDir saida;
    EXPECT_EQ(ComandoSiapc(
                  {"--bimestre", "6", "--entidade", "1", "--saida", saida.path(), "--arquivos", "PAGAMENT"}),
              0);
    QFile f(saida.filePath("PAGAMENT.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = f.readAll().split('\n');
    std::map<QByteArray, int> porUnidade;
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        // Commitment key 13, order 20, date 8, amount 13, sign 1, blanks 150 and
        // the debit account 20: the unit follows, and again after the credit account.
        const QByteArray& l = linhas[i];
        EXPECT_EQ(l.mid(225, 4), l.mid(249, 4)) << "line " << i;
        ++porUnidade[l.mid(225, 4)];
    }
    return porUnidade;
}

TEST(MapeamentoNoArquivo, AUnitMarkedAsTheChambersLeavesThePrefecturesPayments)
{
    QTemporaryDir pasta;
    CriaDemo({pasta.path(), 2017, 1, 1});
    qputenv("KLAV_DIR", pasta.path().toUtf8());
    MensageiroGravador gravador;
    auto* app = static_cast<AplicacaoRor*>(QCoreApplication::instance());
    app->setMensageiro(&gravador);
    Tdm dm;
    ASSERT_TRUE(IniciaModulos(dm, gravador));

    const std::map<QByteArray, int> antes = PagamentosPorUnidade();
    ASSERT_GT(antes.count("0401"), 0u);

    TFrmRelacionaUniOrcam janela(dm, gravador);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    const auto marca = [&](const char* codigo) {
        const int fazenda = Linha(janela.grade(), "NOME", QStringLiteral("SECRETARIA MUNICIPAL DA FAZENDA"));
        ASSERT_GE(fazenda, 0);
        Digita(janela.grade(), fazenda, janela.modelo().colunaDoCampo("CODTCE"), QString::fromLatin1(codigo));
        QTest::mouseClick(janela.findChild<QAbstractButton*>("btnOK"), Qt::LeftButton);
        ASSERT_EQ(gravador.mensagens.size(), 1);
        EXPECT_EQ(gravador.mensagens.takeFirst().texto, QStringLiteral("Alteração Salva Com Sucesso!"));
    };

    // "02", the chamber's kind: the prefecture no longer reports those payments.
    marca("02");
    std::map<QByteArray, int> esperado = antes;
    esperado.erase("0401");
    EXPECT_EQ(PagamentosPorUnidade(), esperado);

    // Back to "01": every line returns.
    marca("01");
    EXPECT_EQ(PagamentosPorUnidade(), antes);

    app->setMensageiro(nullptr);
    qunsetenv("KLAV_DIR");
}

}  // namespace
