// The frame every PAD file shares: header, detail lines, trailer, status row,
// encoding.

#include "tests/siapc/geracao_teste.h"

#include <QFileInfo>

namespace {

using Estado = ObservadorGeracao::Estado;

// Every test gets ficha 10 of entity 1, not extra-budgetary, and supplier 55, which the
// commitments from compromissos use.
class QuadroPad : public GeracaoTeste {
protected:
    QuadroPad()
    {
        db.linha("DESDIS", {{"FICHA", 10}, {"EMPRESA", 1}, {"EXTRA", "N"}});
        db.linha("DESFOR", {{"CODIF", 55}, {"NOME", "FORNECEDOR"}});
    }
    // Adds commitments 1 to quantos, each of 10.00 on 15 March 2017.
    void compromissos(int quantos)
    {
        for (int n = 1; n <= quantos; ++n)
            db.linha("DESPES", {{"PKEMP", n},
                                {"NEMPG", n},
                                {"FICHA", 10},
                                {"CODIF", 55},
                                {"DATAE", QDate(2017, 3, 15)},
                                {"VADEM", "10.00"}});
    }
    void nomeDaEntidade(const QString& nome)
    {
        // Renames entity 1, whose name closes the header.
        db.executa(QStringLiteral("UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = 1"), {nome});
    }
};

TEST_F(QuadroPad, FileWithoutRowsHasHeaderAndTrailerOnly)
{
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);

    // 14 + 8 + 8 + 8 + 80 = 118 characters, with the name padded to 80.
    const QByteArray cabecalho =
        "12345678000190"  // CNPJ
        "01012017"        // 1 January of the year
        "30042017"        // end of the period
        "30042017"        // generation date: the end of the period again
        + Brancos("PREFEITURA MUNICIPAL DE TESTE", 80).toLatin1();
    // An empty file still has the header, one CRLF and a trailer counting zero, with no break
    // after the trailer; its status is SemDados, and the result message says nothing was exported.
    EXPECT_EQ(bytes("EMPENHO.txt"), cabecalho + "\r\nFINALIZADOR0000000000");
    ASSERT_EQ(obs.status.size(), 1);
    EXPECT_EQ(obs.status[0].arquivo, "EMPENHO.txt");
    EXPECT_EQ(obs.status[0].estado, Estado::SemDados);
    EXPECT_EQ(obs.status[0].linhas, 0);
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado: Nenhum Arquivo para Ser Exportado!"});
}

TEST_F(QuadroPad, ThreeRowsMakeFiveLinesAndCountThree)
{
    compromissos(3);
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);

    const QStringList l = linhas("EMPENHO.txt");
    ASSERT_EQ(l.size(), 5);
    // Header, three detail lines and trailer; the status counts all five lines, while the trailer
    // counts only the three details.
    EXPECT_EQ(l[4], "FINALIZADOR0000000003");  // last line, no line break after it
    ASSERT_EQ(obs.status.size(), 1);
    const ObservadorGravador::Status& s = obs.status[0];
    EXPECT_EQ(s.estado, Estado::Gerado);
    EXPECT_EQ(s.linhas, 5);
    EXPECT_TRUE(s.tamanho.endsWith(" Kb")) << s.tamanho.toStdString();
    EXPECT_EQ(QFileInfo(s.caminho), QFileInfo(caminho("EMPENHO.txt")));
    EXPECT_EQ(obs.textosMensagens(), QStringList{"Resultado...: Arquivos Gerados Com Sucesso!"});
    EXPECT_FALSE(obs.statusForaDeOrdem);
}

TEST_F(QuadroPad, HeaderCarriesEntityNameAndPeriod)
{
    // A 90-character name is cut to its first 80.
    const QString nome90 = QString("ENTIDADE COM NOME LONGO ").repeated(4).left(90);
    struct Caso {
        QString nome;
        int bimestre;
        QString esperado;
    };
    // "CAMARA MUN" is 10 characters, so 70 spaces fill the name field; bimester 6 ends on 31
    // December.
    const Caso casos[] = {
        {nome90, 2,
         "12345678000190"
         "01012017"
         "30042017"
         "30042017" +
             nome90.left(80)},
        {"CAMARA MUN", 2,
         "12345678000190"
         "01012017"
         "30042017"
         "30042017"
         "CAMARA MUN" +
             QString(70, ' ')},
        {"CAMARA MUN", 6,
         "12345678000190"
         "01012017"
         "31122017"
         "31122017"
         "CAMARA MUN" +
             QString(70, ' ')},
    };
    for (const Caso& c : casos) {
        nomeDaEntidade(c.nome);
        bimestre(c.bimestre);
        ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
        EXPECT_EQ(linhas("EMPENHO.txt").value(0), c.esperado) << c.nome.toStdString() << " " << c.bimestre;
    }
}

TEST_F(QuadroPad, FileIsWindows1252WithCrLf)
{
    // One byte per character in the header; what the code page lacks becomes
    // "?". The name in a UTF8 column, as a customer's database may keep it: a
    // column of the database's own set could not hold those letters.
    db.recriaColuna("TABEMPRESA", "NOME", "VARCHAR(100) CHARACTER SET UTF8");
    // Â, Ã and Ó exist in the code page and take one byte each; Ł and Ź do not and become "?".
    nomeDaEntidade(QString::fromUtf8("CÂMARA DE SÃO JOÃO E ŁÓDŹ"));
    compromissos(2);
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);

    const QByteArray b = bytes("EMPENHO.txt");
    const qsizetype fimCabecalho = b.indexOf("\r\n");
    // 118 bytes for 118 characters: no character took more than one byte.
    ASSERT_EQ(fimCabecalho, 118);
    // The name begins at byte 38, after the CNPJ and the three dates, and is 25 characters long.
    EXPECT_EQ(b.mid(38, 25), QByteArray("C\xC2MARA DE S\xC3O JO\xC3O E ?\xD3"
                                        "D?"));
    // Four lines give three breaks, each a CRLF.
    EXPECT_EQ(b.count('\n'), 3);
    EXPECT_EQ(b.count("\r\n"), 3);
    EXPECT_TRUE(b.endsWith("FINALIZADOR0000000002"));
}

}  // namespace
