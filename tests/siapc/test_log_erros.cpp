// The error log of a run: one row per record, the file state and end message
// it brings, and the XML file written at the start of every run.

#include "tests/siapc/geracao_teste.h"
#include "tests/support/log_erros_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using Estado = ObservadorGeracao::Estado;

class LogDeErros : public GeracaoTeste {
protected:
    // Path of the log file inside the program folder that the fixture provides.
    QString logNoPrograma() const { return programa.filePath("LOG_ERROS_TRCERS.XML"); }
};

TEST(LogDeErrosTabela, KeepsTheFirstErrorPerKindAndIdWhateverTheCase)
{
    ::LogErros log(60, 256);
    log.cria();
    const QString solucaoLonga = QString("ALTERE O DECRETO NO MODULO CONTAS. ").repeated(10);
    struct Chamada {
        const char* codigo;
        QString solucao;
        const char* erro;
        const char* id;
        const char* tipo;
        bool fica;
    };
    // A row is kept only when no earlier row has the same type and id compared without regard to
    // case. DEC_02 and DEC_03 differ from DEC_01 only in case and error text, so they are refused.
    // DEC_04 has another id and is kept. X_02 repeats X_01 with both type and id in another case,
    // so it is refused.
    const Chamada chamadas[] = {
        {"DEC_01", solucaoLonga, "Lei não informada.", "10/2017", "DECRETO", true},
        {"DEC_02", "outra", "Data não informada.", "10/2017", "decreto", false},
        {"DEC_03", "outra", "Valor zerado.", "10/2017", "Decreto", false},
        {"DEC_04", "outra", "Lei não informada.", "11/2017", "DECRETO", true},
        {"RUB_01", "outra", "Sem nome.", "10/2017", "RUBRICA", true},
        {"X_01", "outra", "Primeiro.", "ab", "X", true},
        {"X_02", "outra", "Segundo.", "AB", "x", false},
    };
    QStringList esperados;
    for (const Chamada& c : chamadas) {
        // registra answers whether the row was added, so a refused duplicate can be told apart
        // from a new error.
        EXPECT_EQ(log.registra(c.codigo, c.solucao, c.erro, c.id, c.tipo), c.fica) << c.codigo;
        if (c.fica)
            esperados << c.codigo;
    }
    // Kept rows stay in the order they were registered, each identified by its code.
    EXPECT_EQ(LinhasDoLog(log, {&LinhaLogErros::seq}), esperados);
    ASSERT_FALSE(log.vazio());
    // The kept row holds the first call's values as given: the type in its original case, and the
    // 350-character solution whole, although the saved CORRIGIR column holds only 250.
    EXPECT_EQ(log.linhas()[0].tipo, "DECRETO");
    EXPECT_EQ(log.linhas()[0].id, "10/2017");
    EXPECT_EQ(log.linhas()[0].erro, "Lei não informada.");
    EXPECT_EQ(log.linhas()[0].solucao, solucaoLonga);
    // STATUS and CORRIGIR are columns of the saved file only: the test below
    // reads them there.

    // A new run starts from an empty log.
    log.cria();
    EXPECT_TRUE(log.vazio());
    // cria clears the keys too, so the combination refused above is accepted again.
    EXPECT_TRUE(log.registra("DEC_02", "outra", "Data não informada.", "10/2017", "decreto"));
}

// The log is saved as the data packet the program has always written: the
// seven columns, then a row a record with every column, STATUS "E" and
// CORRIGIR the solution's first 250 characters, the texts cut to their
// columns and escaped as attribute values; an empty log has no row.
TEST(LogDeErrosTabela, SavedAsTheDataPacketItHasAlwaysBeen)
{
    const QByteArray cabecalho =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<DATAPACKET Version=\"2.0\">\n"
        "    <METADATA>\n"
        "        <FIELDS>\n"
        "            <FIELD attrname=\"SEQ\" fieldtype=\"string\" WIDTH=\"10\"/>\n"
        "            <FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"1\"/>\n"
        "            <FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/>\n"
        "            <FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"500\"/>\n"
        "            <FIELD attrname=\"ERRO\" fieldtype=\"string\" WIDTH=\"1024\"/>\n"
        "            <FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>\n"
        "            <FIELD attrname=\"CORRIGIR\" fieldtype=\"string\" WIDTH=\"250\"/>\n"
        "        </FIELDS>\n"
        "        <PARAMS/>\n"
        "    </METADATA>\n";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("LOG_ERROS_TRCERS.XML");
    // Saves to the temporary path and reads the bytes back. An unreadable file yields an empty
    // array, which then fails the comparison.
    const auto salvo = [&](const ::LogErros& log) {
        EXPECT_TRUE(log.salva(arquivo));
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    ::LogErros log(500, 1024);
    log.cria();
    // An empty log still writes the whole metadata header, followed by a self-closing ROWDATA.
    EXPECT_EQ(salvo(log), cabecalho + "    <ROWDATA/>\n</DATAPACKET>\n");

    // Eighteen characters repeated fifteen times: SOLUCAO keeps all 270, while CORRIGIR is cut to
    // the first 250.
    const QString solucaoLonga = QString("ALTERE O DECRETO. ").repeated(15);  // 270 characters
    // Quotes, the ampersand and angle brackets are escaped as entities; the accented letter is
    // written as UTF-8, unescaped.
    log.registra("DEC_01", solucaoLonga, "Lei \"1/2017\" & <outra> já", "10/2017", "DECRETO");
    // Every text is longer than its column. The code is cut to SEQ's 10 characters (LICITACAO_),
    // the type to 60, the id to 500 and the error to 1024. CR, LF and tab in the solution become
    // numeric character references in both SOLUCAO and CORRIGIR.
    log.registra("LICITACAO_0123", "Corrija\r\n\tno cadastro.", QString(1100, 'e'), QString(510, '7'),
                 QString(65, 'T'));
    // Null and empty texts still produce every attribute, each as an empty string.
    log.registra("RUB_01", QString(), "", QString(), "RUBRICA");
    const QByteArray esperado = cabecalho + "    <ROWDATA>\n" +
                                "        <ROW SEQ=\"DEC_01\" STATUS=\"E\" TIPO=\"DECRETO\" ID=\"10/2017\" "
                                "ERRO=\"Lei &quot;1/2017&quot; &amp; &lt;outra&gt; já\" SOLUCAO=\"" +
                                solucaoLonga.toUtf8() + "\" CORRIGIR=\"" + solucaoLonga.left(250).toUtf8() +
                                "\"/>\n" + "        <ROW SEQ=\"LICITACAO_\" STATUS=\"E\" TIPO=\"" +
                                QByteArray(60, 'T') + "\" ID=\"" + QByteArray(500, '7') + "\" ERRO=\"" +
                                QByteArray(1024, 'e') +
                                "\" SOLUCAO=\"Corrija&#13;&#10;&#9;no cadastro.\" "
                                "CORRIGIR=\"Corrija&#13;&#10;&#9;no cadastro.\"/>\n" +
                                "        <ROW SEQ=\"RUB_01\" STATUS=\"E\" TIPO=\"RUBRICA\" ID=\"\" ERRO=\"\" "
                                "SOLUCAO=\"\" CORRIGIR=\"\"/>\n" +
                                "    </ROWDATA>\n</DATAPACKET>\n";
    // Compared as std::string so that gtest prints both documents as text on failure.
    EXPECT_EQ(salvo(log).toStdString(), esperado.toStdString());
}

TEST_F(LogDeErros, FileWithLoggedErrorsIsMarkedAndTheRunSaysSo)
{
    bool registra = true;
    // Replaces the writers with one that writes a single X line and, while registra is true, logs
    // an error only from DECRETO.
    escritoresDeTeste([&](const ItemSiapc& item, EscritaPAD& escrita, Emissor& emissor) {
        emissor.escreve(QStringLiteral("X"));
        if (QLatin1String(item.item) == QLatin1String("DECRETO") && registra)
            escrita.RegistraErro("DEC_01", "Informe a lei.", "Lei não informada.", "10/2017", "DECRETO");
    });
    marcaSo({"LIQUIDAC", "DECRETO"});

    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    // There is one status per marked file. The second is DECRETO's, the only one that logged an
    // error.
    ASSERT_EQ(obs.status.size(), 2);
    EXPECT_EQ(obs.status[0].estado, Estado::Gerado);
    EXPECT_EQ(obs.status[1].estado, Estado::ComErro);
    // Three lines: the header, the X written by the writer, and the trailer.
    EXPECT_EQ(obs.status[1].linhas, 3);
    ASSERT_EQ(obs.mensagens.size(), 1);
    // One warning covers the whole run, not one per error.
    EXPECT_EQ(obs.mensagens[0].icone, Mensageiro::Icone::Aviso);
    EXPECT_EQ(
        obs.textosMensagens(),
        QStringList{"Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"});
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::ComErro);
    // The run's log holds the single registered row.
    EXPECT_EQ(pad.log().linhas().size(), 1u);

    // A clean run after it starts from an empty log and hides the button.
    registra = false;
    // Resets the observer so that the statuses and messages checked below come from the second run
    // only.
    obs = ObservadorGravador();
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    EXPECT_EQ(obs.status[1].estado, Estado::Gerado);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado...: Arquivos Gerados Com Sucesso!"});
    EXPECT_EQ(obs.resultado, ObservadorGeracao::Resultado::Sucesso);
    EXPECT_TRUE(pad.log().linhas().empty());
}

TEST_F(LogDeErros, EmptyLogIsWrittenToTheProgramFolderWhenTheRunStarts)
{
    {
        // Leaves a stale log in the program folder so the test can show that the run replaces it.
        QFile velho(logNoPrograma());
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("log of an earlier run");
    }
    QByteArray duranteARun;
    // Each writer takes a snapshot of the log on disk while the run is under way, then registers
    // an error of its own.
    escritoresDeTeste([&](const ItemSiapc&, EscritaPAD& escrita, Emissor& emissor) {
        QFile f(logNoPrograma());
        if (f.open(QIODevice::ReadOnly))
            duranteARun = f.readAll();
        emissor.escreve(QStringLiteral("X"));
        escrita.RegistraErro("EMP_01", "solução", "erro", "1", "EMPENHO");
    });

    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    QFile f(logNoPrograma());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray depois = f.readAll();
    EXPECT_EQ(depois, duranteARun);  // written once, at the start

    // The file left on disk must parse as XML, start with DATAPACKET, list the columns and contain
    // no ROW, since it was written before any writer registered its error.
    QXmlStreamReader xml(depois);
    QStringList campos;
    int linhasDoLog = 0;
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("DATAPACKET"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("FIELD"))
            campos << xml.attributes().value("attrname").toString();
        if (xml.name() == QStringLiteral("ROW"))
            ++linhasDoLog;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Only the first six column names are checked here.
    EXPECT_EQ(campos.mid(0, 6), (QStringList{"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO"}));
    EXPECT_EQ(linhasDoLog, 0);
}

}  // namespace
