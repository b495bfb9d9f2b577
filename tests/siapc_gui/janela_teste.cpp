#include "tests/siapc_gui/janela_teste.h"

#include "app/arquivo_ini.h"
#include "app/gui/aplicacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QTest>

namespace {

AplicacaoRor* app()
{
    return static_cast<AplicacaoRor*>(QCoreApplication::instance());
}

}  // namespace

JanelaSiapcTeste::JanelaSiapcTeste()
{
    qputenv("KLAV_DIR", programa.path().toUtf8());
    ArquivoIni klav(programa.filePath(QStringLiteral("KLAV.INI")));
    klav.grava(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("2016"));
    klav.grava(QStringLiteral("KLAV"), QStringLiteral("Caminho_Base_Dados"),
               programa.path() + QLatin1Char('/'));
    klav.salva();
    QDir(programa.path()).mkpath(QStringLiteral("ARQ2016"));

    db.linha("CADCLI", {{"MEXER", "2016"},
                        {"CLNT1", "MUNICIPIO DE VALE VERDE"},
                        {"CGC", "12.345.678/0001-90"},
                        {"ENDERE", "PRACA CENTRAL, 100"},
                        {"CID", "VALE VERDE"},
                        {"EST", "RS"}});
    db.linha("TABEMPRESA", {{"EMPRESA", 1},
                            {"NOME", "PREFEITURA MUNICIPAL DE VALE VERDE"},
                            {"CGC", "12.345.678/0001-90"},
                            {"TIPO", 1},
                            {"CODAUDESP", 1}});
    db.linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA DE VEREADORES"}, {"CODAUDESP", 2}});
    db.linha("TABEMPGRUPO", {{"GRUPO", 10}, {"DESCRICAO", "CONSOLIDADO"}});
    db.linha("TABEMPGRUPO", {{"GRUPO", 20}, {"DESCRICAO", "SO A CAMARA"}});
    db.linha("TABEMPREL", {{"GRUPO", 10}, {"EMPRESA", 1}});
    db.linha("TABEMPREL", {{"GRUPO", 10}, {"EMPRESA", 2}});
    db.linha("TABEMPREL", {{"GRUPO", 20}, {"EMPRESA", 2}});
    dm.Conexao.setConfig(db.config());
    dm.DataModuleCreate();
    app()->setMensageiro(&gravador);
}

JanelaSiapcTeste::~JanelaSiapcTeste()
{
    janela.reset();
    app()->setMensageiro(nullptr);
    qunsetenv("KLAV_DIR");
}

TfrmGeraArquivoTXT* JanelaSiapcTeste::nova()
{
    auto* j = new TfrmGeraArquivoTXT(pad, gravador);
    j->setAbreDialogo([this](QDialog& d) {
        dialogos << QString::fromLatin1(d.metaObject()->className());
        return responde ? responde(d) : int(QDialog::Rejected);
    });
    j->resize(1100, 700);
    return j;
}

TfrmGeraArquivoTXT& JanelaSiapcTeste::abre()
{
    if (janela)
        fecha();
    janela.reset(nova());
    janela->show();
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    return *janela;
}

void JanelaSiapcTeste::fecha()
{
    janela->close();
    janela.reset();
}

void JanelaSiapcTeste::saiDe(QWidget* campo)
{
    // A search window shown by an answer may have taken the activation.
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    campo->setFocus();
    controle<QComboBox>("CboMesSIAPC")->setFocus();
    QCoreApplication::processEvents();
}

QString JanelaSiapcTeste::dataDe(const char* campo) const
{
    const QDateEdit* d = controle<QDateEdit>(campo);
    return d->date() == d->minimumDate() ? QString() : d->date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString JanelaSiapcTeste::pastaDados() const
{
    return programa.path() + QStringLiteral("/ARQ2016/");
}

void JanelaSiapcTeste::configuraKlav(const QString& chave, const QString& valor)
{
    ArquivoIni klav(programa.filePath(QStringLiteral("KLAV.INI")));
    klav.grava(QStringLiteral("TCERS"), chave, valor);
    klav.salva();
}
