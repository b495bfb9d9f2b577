// Pictures of both windows at the two usual screen widths, before, during and
// after a run, for a person to look at: written only when ROR_CAPTURAS names
// a folder (run under a real X server such as Xvfb).

#include "licitacon/janela/selecao_licit.h"
#include "tests/licitacon_gui/janela_licitacon_teste.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class Capturas : public JanelaLicitaconTeste {};

TEST_F(Capturas, BothWindowsAtTwoWidths)
{
    const QString pasta = qEnvironmentVariable("ROR_CAPTURAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ROR_CAPTURAS not set";
    QDir().mkpath(pasta);
    for (int i = 1; i <= 3; ++i)
        licitacao(i, i != 3);
    for (const int largura : {1024, 1366}) {
        const int altura = largura == 1024 ? 700 : 728;
        const auto grava = [&](QWidget* w, const char* nome) {
            w->grab().save(QStringLiteral("%1/%2_%3.png").arg(pasta, QString::fromLatin1(nome)).arg(largura));
        };
        prepara();
        // The window beside the main window's side bar, which takes about 190 px.
        janela->resize(largura - 190, altura - 120);
        controle<QLabel>("lblNome")->setText(
            QStringLiteral("FUNDO MUNICIPAL DE PREVIDENCIA SOCIAL DOS SERVIDORES PUBLICOS DO MUNICIPIO DE "
                           "VALE VERDE DO SUL"));
        QCoreApplication::processEvents();
        grava(janela.get(), "licitacon_antes");
        int linhas = 0;
        auto* lista = controle<QTreeWidget>("lstStatus");
        const auto conexao =
            QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, janela.get(), [&] {
                if (++linhas == 3)
                    grava(janela.get(), "licitacon_durante");
            });
        gera();
        QObject::disconnect(conexao);
        grava(janela.get(), "licitacon_depois");

        responde = [&](QDialog& d) {
            d.resize(largura - 100, altura - 100);
            d.show();
            QCoreApplication::processEvents();
            grava(&d, "selecao");
            return int(QDialog::Rejected);
        };
        gera();  // the procurements closed are sent now: the release window lists them
        QTest::mouseClick(controle<QPushButton>("btnLiberar"), Qt::LeftButton);
        responde = {};
        fecha();
    }
}

}  // namespace
