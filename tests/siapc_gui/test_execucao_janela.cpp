// Runs started from the SIAPC window: the status list, cancelling, the error
// page, errors that leave the run, opening a file, the error report.

#include "base/erro.h"
#include "app/gui/principal.h"
#include "siapc/escrita_pad.h"
#include "tests/siapc_gui/janela_teste.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace {

using Estado = ObservadorGeracao::Estado;
constexpr const char *kEmpenho = "EMPENHO", *kLiquidac = "LIQUIDAC", *kPagament = "PAGAMENT",
                     *kDecreto = "DECRETO";

// Receives the files the window hands to the desktop.
class Desktop : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void abre(const QUrl& url) { urls << url; }
    QList<QUrl> urls;
};

class ExecucaoJanela : public JanelaSiapcTeste {
protected:
    ExecucaoJanela()
    {
        // Writers of a few lines each: EMPENHO three, LIQUIDAC none, PAGAMENT
        // one, DECRETO two and an error in the log.
        escritor(kEmpenho, 3);
        escritor(kLiquidac, 0);
        escritor(kPagament, 1);
        escritor(kDecreto, 2, [](EscritaPAD& e) {
            e.RegistraErro(QStringLiteral("DEC_04"), QStringLiteral("Corrija o decreto."),
                           QStringLiteral("Decreto sem data"), QStringLiteral("12/2016"),
                           QStringLiteral("DECRETO"));
        });
    }

    void escritor(const char* item, int linhas, std::function<void(EscritaPAD&)> antes = {})
    {
        pad.DefineEscritor(QString::fromLatin1(item), [linhas, antes](const ContextoSiapc&, EscritaPAD& e) {
            e.escreveCom([&](Emissor& emissor) {
                if (antes)
                    antes(e);
                for (int i = 0; i < linhas; ++i)
                    emissor.escreve(QStringLiteral("LINHA"));
            });
        });
    }

    // The window ready to run the 1st bimester for entity 1 with items ticked.
    void prepara(std::initializer_list<const char*> itens)
    {
        if (!janela)
            abre();
        controle<QComboBox>("CboMesSIAPC")->setCurrentIndex(0);
        controle<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
        controle<QLineEdit>("edCaminho")->setText(saida.path());
        controle<QLineEdit>("edCaminhoAnt")->setText(anterior.path());
        auto* lista = controle<QListWidget>("ckItens");
        for (int i = 0; i < lista->count(); ++i) {
            const bool marcado = std::any_of(itens.begin(), itens.end(), [&](const char* n) {
                return lista->item(i)->text() == QLatin1String(n);
            });
            lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        }
    }

    void gera() { QTest::mouseClick(controle<QPushButton>("btnGeraArq"), Qt::LeftButton); }

    struct Linha {
        QString arquivo;
        int estado;
        QString linhas, caminho;
        friend bool operator==(const Linha&, const Linha&) = default;
        friend void PrintTo(const Linha& l, std::ostream* os)
        {
            *os << l.arquivo.toStdString() << " estado " << l.estado << " linhas \"" << l.linhas.toStdString()
                << "\" " << l.caminho.toStdString();
        }
    };
    std::vector<Linha> status() const
    {
        std::vector<Linha> r;
        const auto* lista = controle<QTreeWidget>("lstStatus");
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lista->topLevelItem(i);
            r.push_back({it->text(0), it->data(0, TfrmGeraArquivoTXT::kPapelEstado).toInt(), it->text(1),
                         it->text(4)});
        }
        return r;
    }
    QString naSaida(const char* arquivo) const
    {
        return QDir(saida.path()).filePath(QString::fromLatin1(arquivo));
    }
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto& m : gravador.mensagens)
            r << m.titulo + QStringLiteral(": ") + m.texto;
        return r;
    }
    void esperaOcioso() const
    {
        EXPECT_TRUE(controle<QPushButton>("btnGeraArq")->isEnabled());
        EXPECT_FALSE(janela->executando());
        EXPECT_EQ(controle<QProgressBar>("GTodos")->value(), 0);
        EXPECT_EQ(controle<QLabel>("lblStatus")->text(), QString());
        EXPECT_TRUE(controle<QLineEdit>("edEmpresa")->isEnabled());
    }

    QTemporaryDir saida, anterior;
};

TEST_F(ExecucaoJanela, ARunFillsTheStatusListAndEndsWithItsMessage)
{
    prepara({kEmpenho, kLiquidac, kDecreto});
    gera();

    const std::vector<Linha> esperado = {
        {"EMPENHO.txt", int(Estado::Gerado), "5", naSaida("EMPENHO.txt")},
        {"LIQUIDAC.txt", int(Estado::SemDados), "", ""},
        {"DECRETO.txt", int(Estado::ComErro), "4", naSaida("DECRETO.txt")},
    };
    EXPECT_EQ(status(), esperado);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    EXPECT_TRUE(controle<QPushButton>("btnVisualizar")->isVisible());
    EXPECT_TRUE(controle<QPushButton>("btnVisualizar")->isEnabled());
    esperaOcioso();
    // The folder the run wrote has been checked; its page is there to open.
    EXPECT_TRUE(controle<QTabWidget>("paginas")->isTabVisible(TfrmGeraArquivoTXT::kPaginaVerificacao));
    EXPECT_TRUE(controle<QLabel>("lblResumoVerificacao")
                    ->text()
                    .startsWith(QStringLiteral("3 arquivo(s) verificado(s)")))
        << controle<QLabel>("lblResumoVerificacao")->text().toStdString();

    // The printed log opens in the report preview.
    QTest::mouseClick(controle<QPushButton>("btnVisualizar"), Qt::LeftButton);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("QPrintPreviewDialog")});

    // A second run without errors hides the button again and starts a new list.
    prepara({kPagament});
    gera();
    EXPECT_EQ(status(),
              (std::vector<Linha>{{"PAGAMENT.txt", int(Estado::Gerado), "3", naSaida("PAGAMENT.txt")}}));
    EXPECT_EQ(mensagens().last(), QStringLiteral("Resultado...: Arquivos Gerados Com Sucesso!"));
    EXPECT_FALSE(controle<QPushButton>("btnVisualizar")->isVisible());
}

TEST_F(ExecucaoJanela, CancelStopsBeforeTheNextFile)
{
    prepara({kEmpenho, kLiquidac, kPagament});
    auto* lista = controle<QTreeWidget>("lstStatus");
    QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, janela.get(),
                     [this] { QTest::mouseClick(controle<QPushButton>("BitParar"), Qt::LeftButton); });
    gera();

    EXPECT_EQ(status(),
              (std::vector<Linha>{{"EMPENHO.txt", int(Estado::Gerado), "5", naSaida("EMPENHO.txt")}}));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Gerando Arquivo: Operação Cancelada pelo Usuário!")});
    EXPECT_FALSE(QFile::exists(naSaida("LIQUIDAC.txt")));
    EXPECT_FALSE(QFile::exists(naSaida("PAGAMENT.txt")));
    esperaOcioso();
}

TEST_F(ExecucaoJanela, AChildAskedToCloseDuringARunClosesWhenTheRunStops)
{
    TFrmPrincipalRS principal(dm, gravador);
    principal.defineJanelaSiapc([this] { return nova(); });
    principal.show();
    QTest::mouseClick(principal.findChild<QPushButton*>(QStringLiteral("btnSiapc")), Qt::LeftButton);
    QMdiArea* area = principal.areaFilhas();
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* siapc = qobject_cast<TfrmGeraArquivoTXT*>(area->subWindowList()[0]->widget());
    ASSERT_NE(siapc, nullptr);
    janela.reset(siapc);  // for controle(); the frame owns it, released below
    prepara({kEmpenho, kLiquidac});

    QStringList filhasDuranteExecucao;
    QObject::connect(controle<QTreeWidget>("lstStatus")->model(), &QAbstractItemModel::rowsInserted, siapc,
                     [&] {
                         QTest::mouseClick(principal.findChild<QPushButton*>(QStringLiteral("btnLicitacon")),
                                           Qt::LeftButton);
                         for (const QMdiSubWindow* sub : area->subWindowList())
                             filhasDuranteExecucao << sub->widget()->objectName();
                     });
    gera();
    (void)janela.release();

    // The run's window stayed while its run was on, and the run stopped.
    EXPECT_EQ(filhasDuranteExecucao, QStringList{QStringLiteral("frmGeraArquivoTXT")});
    EXPECT_EQ(gravador.mensagens.last().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
    QTRY_VERIFY(area->subWindowList().isEmpty() || !area->subWindowList()[0]->isVisible());
}

TEST_F(ExecucaoJanela, ThePreCheckShowsTheErrorPageAndWritesNothing)
{
    db.linha("DESDIS",
             {{"FICHA", 10}, {"EMPRESA", 1}, {"EXTRA", "N"}, {"VINGRUPO", "501"}, {"VINCODIGO", "040"}});
    db.linha("VINCODIGO", {{"VINGRUPO", "501"}, {"VINCODIGO", "040"}});
    db.linha("DESFOR", {{"CODIF", 55}});
    db.linha("DESPES", {{"PKEMP", 1},
                        {"NEMPG", 10},
                        {"FICHA", 10},
                        {"CODIF", 55},
                        {"DATAE", QDate(2016, 1, 10)},
                        {"VADEM", "100.00"},
                        {"REFORCO", "N"}});
    db.linha("DESSUB", {{"PKEMP", 1}, {"NUMSUB", 1}, {"DATAE", QDate(2016, 1, 20)}, {"VADEM", "100.00"}});
    for (const char* nota : {"1001", "1002"})
        db.linha("NOTA", {{"PKEMP", 1}, {"NUMSUB", 1}, {"NOTA", nota}});

    prepara({kEmpenho});
    gera();
    auto* paginas = controle<QTabWidget>("paginas");
    EXPECT_TRUE(paginas->isTabVisible(2));
    EXPECT_EQ(paginas->currentIndex(), 2);
    EXPECT_EQ(controle<QPlainTextEdit>("memoErros")->toPlainText(),
              QStringLiteral("ERRO: Empenho/Liquidação: 10/1 com mais de uma nota informada.\n"));
    EXPECT_TRUE(status().empty());
    EXPECT_FALSE(QFile::exists(naSaida("EMPENHO.txt")));
}

TEST_F(ExecucaoJanela, AnInputErrorIsToldAndShowsWhereToFixIt)
{
    prepara({});
    gera();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Marque pelo menos um Arquivo para Gerar!")});
    EXPECT_EQ(controle<QTabWidget>("paginas")->currentIndex(), 1);
}

TEST_F(ExecucaoJanela, AFileErrorReachesTheHandlerAfterTheWindowIsReset)
{
    pad.DefineEscritor(u"EMPENHO", [](const ContextoSiapc&, EscritaPAD&) {
        throw ErroArquivo(QStringLiteral("Disco cheio ao gravar EMPENHO.txt"));
    });
    prepara({kEmpenho});
    gera();
    ASSERT_FALSE(gravador.mensagens.isEmpty());
    EXPECT_TRUE(mensagens().join(u'\n').contains(QStringLiteral("Disco cheio ao gravar EMPENHO.txt")))
        << mensagens().join(u'\n').toStdString();
    esperaOcioso();
}

TEST_F(ExecucaoJanela, ADoubleClickOpensTheFileWithTheConfiguredProgram)
{
    // Blanks and an apostrophe in the path: it must arrive as one argument.
    const QString pasta = saida.filePath(QStringLiteral("saída de 'teste'"));
    QDir().mkpath(pasta);
    const QString marca = programa.filePath(QStringLiteral("aberto.txt"));
    const QString editor = programa.filePath(QStringLiteral("editor.sh"));
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"\n")
                     .arg(marca)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    prepara({kEmpenho});
    controle<QLineEdit>("edCaminho")->setText(pasta);
    gera();
    auto* lista = controle<QTreeWidget>("lstStatus");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    const QString arquivo = lista->topLevelItem(0)->text(4);
    ASSERT_EQ(arquivo, pasta + QStringLiteral("/EMPENHO.txt"));
    const QPoint centro = lista->visualItemRect(lista->topLevelItem(0)).center();

    Desktop desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "abre");
    const auto duploClique = [&] {
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
    };
    duploClique();
    EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(arquivo)});

    configuraKlav(QStringLiteral("BLOCO_NOTAS"), editor);
    duploClique();
    QTRY_VERIFY(QFile::exists(marca));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QFile lido(marca);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(lido.readAll()), arquivo);
    EXPECT_EQ(desktop.urls.size(), 1);
}

}  // namespace

#include "test_execucao_janela.moc"
