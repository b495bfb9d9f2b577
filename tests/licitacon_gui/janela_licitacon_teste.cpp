/*
 * Test fixture behind the LICITACON window tests. The constructor points KLAV_DIR at a temporary
 * program folder and writes KLAV.INI there with year 2017 and the base path, then creates the
 * ARQ2017 data folder. It seeds the database with the client, two entities and group 10, connects
 * the data module and routes application messages into the recorder. Windows come from nova, whose
 * dialog hook records each modal dialog and answers it through responde, so no run ever blocks.
 * licitacao adds procurements with their events, and linhasDe reads output files back as
 * windows-1252 text split on CRLF.
 */
#include "tests/licitacon_gui/janela_licitacon_teste.h"

#include "app/arquivo_ini.h"
#include "app/gui/aplicacao.h"
#include "db/consulta.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>

namespace {

AplicacaoRor* app()
{
    // The application object is taken as AplicacaoRor so the fixture can install and remove its
    // message recorder.
    return static_cast<AplicacaoRor*>(QCoreApplication::instance());
}

}  // namespace

JanelaLicitaconTeste::JanelaLicitaconTeste()
{
    // The variable is set before KLAV.INI is written and before the data module is created, so
    // both resolve the program folder to this temporary one.
    qputenv("KLAV_DIR", programa.path().toUtf8());
    ArquivoIni klav(programa.filePath(QStringLiteral("KLAV.INI")));
    klav.grava(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("2017"));
    klav.grava(QStringLiteral("KLAV"), QStringLiteral("Caminho_Base_Dados"),
               programa.path() + QLatin1Char('/'));
    klav.salva();
    // The year's data folder must exist under the program folder for the run to locate its
    // parameter file.
    QDir(programa.path()).mkpath(QStringLiteral("ARQ2017"));

    db.linha("CADCLI", {{"MEXER", "2017"}, {"CLNT1", "MUNICIPIO DE VALE VERDE"}});
    db.linha("TABEMPRESA", {{"EMPRESA", 1},
                            {"NOME", "PREFEITURA MUNICIPAL DE VALE VERDE"},
                            {"CGC", "12.345.678/0001-90"},
                            {"TIPO", 1}});
    db.linha("TABEMPRESA",
             {{"EMPRESA", 2}, {"NOME", "CAMARA DE VEREADORES"}, {"CGC", "98.765.432/0001-10"}, {"TIPO", 2}});
    db.linha("TABEMPGRUPO", {{"GRUPO", 10}, {"DESCRICAO", "CONSOLIDADO"}});
    db.linha("TABEMPREL", {{"GRUPO", 10}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 10}, {"EMPRESA", 2}});
    // The connection must be configured before DataModuleCreate opens it.
    dm.Conexao.setConfig(db.config());
    dm.DataModuleCreate();
    // Messages go to the recorder instead of on-screen boxes, so tests can read them through
    // mensagens.
    app()->setMensageiro(&gravador);
}

JanelaLicitaconTeste::~JanelaLicitaconTeste()
{
    // The window is destroyed first, while the messenger still points at the recorder.
    janela.reset();
    app()->setMensageiro(nullptr);
    qunsetenv("KLAV_DIR");
}

TfrmGeraArquivoTXTLicitaCon* JanelaLicitaconTeste::nova()
{
    auto* j = new TfrmGeraArquivoTXTLicitaCon(lc, gravador);
    // Every modal dialog is recorded by class name and answered by responde. When responde is
    // unset, the dialog is rejected at once so the test never waits.
    j->setAbreDialogo([this](QDialog& d) {
        dialogos << QString::fromLatin1(d.metaObject()->className());
        return responde ? responde(d) : int(QDialog::Rejected);
    });
    j->resize(1100, 700);
    return j;
}

TfrmGeraArquivoTXTLicitaCon& JanelaLicitaconTeste::abre()
{
    // Reopening closes the current window the way a user would, so its settings are saved before
    // the new one reads them.
    if (janela)
        fecha();
    janela.reset(nova());
    janela->show();
    janela->activateWindow();
    // Clicks and keys sent to a window that is not yet active can be lost, so the test waits until
    // it is active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    return *janela;
}

void JanelaLicitaconTeste::fecha()
{
    janela->close();
    janela.reset();
}

void JanelaLicitaconTeste::licitacao(int numlic, bool encerrada)
{
    // PROCLIC is the number zero-filled to six digits plus "/17": 1 becomes "000001/17". COMP is
    // "3" when the procurement is closed and "1" otherwise.
    db.insere(QStringLiteral("CADLIC"),
              {{"NUMLIC", numlic},
               {"EMPRESA", 1},
               {"NUMPRO", numlic},
               {"ANO", 2017},
               {"PROCLIC", QStringLiteral("%1/17").arg(numlic, 6, 10, QLatin1Char('0'))},
               {"MODLIC", "PE01"},
               {"COMP", encerrada ? "3" : "1"},
               {"DISCR", QStringLiteral("AQUISICAO DE MATERIAL %1").arg(numlic)},
               {"ESPECIETCE", 4},
               {"DATAE", QDate(2017, 3, 1)},
               {"DTREAL", QDate(2017, 3, 10)}});
    db.insere(QStringLiteral("CADLICITACAO"), {{"NLICITACAO", numlic}, {"NUMLIC", numlic}, {"EMPRESA", 1}});
    // Each event takes proximoEvento_ as both code and sequence, then increments it, so events
    // stay unique across every procurement in one test.
    const auto evento = [&](const char* tipo, const QDate& data) {
        db.insere(QStringLiteral("TCERS_EVENTO"), {{"CODEVENTO", proximoEvento_},
                                                   {"TIPO", "L"},
                                                   {"NUMLIC", numlic},
                                                   {"TIPO_EVENTO", tipo},
                                                   {"DT_EVENTO", data},
                                                   {"SQ_EVENTO", proximoEvento_},
                                                   {"TIPO_DOCUMENTO", "EDL - EDITAL"}});
        ++proximoEvento_;
    };
    // Every procurement opens on 1 March. Only closed ones get an ENC event, dated 10 June, within
    // the period that prepara sets.
    evento("ABE", QDate(2017, 3, 1));
    if (encerrada)
        evento("ENC", QDate(2017, 6, 10));
}

void JanelaLicitaconTeste::prepara()
{
    if (!janela)
        abre();
    // The period end of 31/12/2017 becomes the send date that the marking tests expect.
    controle<QDateEdit>("editfim")->setDate(QDate(2017, 12, 31));
    controle<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
    controle<QLineEdit>("edCaminho")->setText(saida.path());
}

void JanelaLicitaconTeste::gera()
{
    // The run happens inside this click, so the files, status rows and messages are ready as soon
    // as it returns.
    QTest::mouseClick(controle<QPushButton>("btnGeraArq"), Qt::LeftButton);
}

QStringList JanelaLicitaconTeste::mensagens() const
{
    QStringList r;
    for (const auto& m : gravador.mensagens)
        r << m.titulo + QStringLiteral(": ") + m.texto;
    return r;
}

QString JanelaLicitaconTeste::valor(const QString& sql)
{
    Consulta q(dm.Conexao);
    q.abre(sql);
    // Returns the first column of the first row as text, or an empty string when the query yields
    // no row.
    return q.eof() ? QString() : q.campo(0).asString();
}

QStringList JanelaLicitaconTeste::linhasDe(const QString& arquivo) const
{
    QFile f(saida.filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Output files are read as windows-1252, so accented text compares as written.
    QStringDecoder decoder("windows-1252");
    QStringList l = QString(decoder.decode(f.readAll())).split(QStringLiteral("\r\n"));
    // The final CRLF leaves an empty last element, which is dropped. A missing file gives an empty
    // list.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}
