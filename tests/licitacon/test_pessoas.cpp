// The person and committee files: PESSOAS, MEMBROCONS, COMISSAO, MEMCOMISSAO.

#include "licitacon/files/campos_lc.h"
#include "tests/licitacon/licitacon_teste.h"

#include <QDir>

namespace {

using Estado = ObservadorGeracao::Estado;

// The act text is split into number and year. "123/2017" gives 123 and 2017, and "/2017" gives an
// empty number. "S/N" keeps the whole text as the year, and "12345", having no slash, gives an
// empty number and its last four characters, 2345.
TEST(AtoDesignacao, NumberAndYearOfShortActsTooe)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"123/2017", "123", "2017"},
        {"1/2018", "1", "2018"},
        {"/2017", "", "2017"},
        {"S/N", "", "S/N"},
        {"", "", ""},
        {"12345", "", "2345"},
    };
    for (const auto& [ato, numero, ano] : casos) {
        EXPECT_EQ(NumeroAtoDesignacao(QString::fromLatin1(ato)), QString::fromLatin1(numero)) << ato;
        EXPECT_EQ(AnoAtoDesignacao(QString::fromLatin1(ato)), QString::fromLatin1(ano)) << ato;
    }
}

// Fixture for people and committees. It seeds one municipality and three suppliers, procurement 5
// with bidder 10 in session 1, and a contract naming foreign supplier 20 and José's document. It
// also adds four committees, three tied to procurement 5 and one to procurement 8 of entity 2.
class Pessoas : public LicitaconTeste {
protected:
    Pessoas()
    {
        db.linha("TABMUNICIPIO",
                 {{"CODIGO", 4314902}, {"UF", "RS"}, {"NOMECIDADE", "PORTO ALEGRE"}, {"COCEP", "90000"}});
        // The expected line writes the CEP "90.000-100" as 90000100 and INEST "12.345-6" as its
        // digits zero-padded to 30. The number 100 comes out padded to 00100, and municipality
        // 4314902 is found for this supplier.
        db.linha("DESFOR", {{"CODIF", 10},
                            {"NOME", "ACME LTDA"},
                            {"NOMEFOR", "ACME LTDA"},
                            {"CODTIP", "01"},
                            {"AUDESP_NUMERO", "12345678000199"},
                            {"INSMF", "12345678000199"},
                            {"INEST", "12.345-6"},
                            {"UF", "RS"},
                            {"CEPCI", "Porto Alegre"},
                            {"ENDER", "RUA A, 100"},
                            {"COMPL", "SALA 2"},
                            {"BAIRRO", "CENTRO"},
                            {"CEP", "90.000-100"},
                            {"TELEF", "(51) 3333"},
                            {"EMAIL", "acme@x.com"}});
        // "Cidade X" matches no TABMUNICIPIO row, so the IBGE code stays empty and PES14 is
        // logged.
        db.linha("DESFOR", {{"CODIF", 12},
                            {"NOME", "JOSÉ DA SILVA"},
                            {"NOMEFOR", "JOSÉ DA SILVA"},
                            {"CODTIP", "02"},
                            {"AUDESP_NUMERO", "123.456.789-09"},
                            {"INSMF", "123.456.789-09"},
                            {"UF", "RS"},
                            {"CEPCI", "Cidade X"},
                            {"ENDER", "RUA SEM NUMERO"}});
        // A foreign supplier without CODTIP is written as type E with AUDESP_NUMERO as its
        // document and logged with PES03.
        db.linha("DESFOR", {{"CODIF", 20},
                            {"NOME", "FOREIGN INC"},
                            {"NOMEFOR", "FOREIGN INC"},
                            {"ESTRANGEIRO", "S"},
                            {"AUDESP_NUMERO", "X-99"}});
        licitacao(5);
        // The bidder of the latest session.
        db.linha("CADLIC_SESSAO", {{"NUMLIC", 5}, {"SESSAO", 1}});
        db.linha("PROLICS", {{"NUMLIC", 5}, {"SESSAO", 1}, {"CODIF", 10}});
        // A foreign contractor, and José in charge of the contract.
        contrato("0001/17", 5, {{"CODIF", 20}, {"RESPON_DOC", "123.456.789-09"}});

        // Committee 1 with its act, 2 without an act and of act "S/N", 3 whose
        // file type tries to leave the folder, 4 of another entity.
        comissao(1, QDate(2017, 1, 10), "P", "123/2017", QByteArray("%PDF-ATO"), "pdf", QDate(2017, 1, 10));
        comissao(2, QDate(2017, 2, 1), "E", "S/N", QVariant(), "pdf", QVariant());
        // The backslashes and dots of this file type become underscores, so the act is written as
        // "Comissao_3_7-2017.PDF___ev" inside the output folder.
        comissao(3, QDate(2017, 3, 1), "P", "7/2017", QByteArray("ato3"), "PDF\\..\\ev", QDate(2017, 3, 1));
        comissao(4, QDate(2017, 3, 1), "P", "9/2017", QByteArray("ato4"), "pdf", QDate(2017, 3, 1));
        // Committees 1–3 belong to procurement 5. Committee 4 belongs only to entity 2's
        // procurement 8, so no committee or member line comes from it.
        for (int k : {1, 2, 3})
            db.linha("LICITCOMISS", {{"NUMLIC", 5}, {"CODCOMISS", k}});
        licitacao(8, {{"EMPRESA", 2}});
        db.linha("LICITCOMISS", {{"NUMLIC", 8}, {"CODCOMISS", 4}});
        membro(1, "123.456.789-09", "Suplente", "Servidor Efetivo");
        membro(1, "999.999.999-99", "Presidente", "Outra");
        membro(2, "123.456.789-09", "Pregoeiro", "Cargo Comissão");
        membro(4, "123.456.789-09", "Membro", "Outra");
    }
    void comissao(int codigo, const QDate& data, const char* tipo, const char* portaria, const QVariant& ato,
                  const char* tipoArquivo, const QVariant& inicio)
    {
        db.linha("COMISSAO", {{"CODCOMISS", codigo},
                              {"DATA", data},
                              {"TIPO", tipo},
                              {"PORTARIA", portaria},
                              {"DT_INI_PI", inicio},
                              {"DT_FIM_PI", QDate(2017, 12, 31)},
                              {"ARQDIGITAL", ato},
                              {"TPARQDIGITAL", tipoArquivo}});
    }
    void membro(int comissao, const char* cpf, const char* cargo, const char* tipoCargo)
    {
        db.linha("MEMBROS",
                 {{"CODCOMISS", comissao}, {"CPF", cpf}, {"CARGO", cargo}, {"CARGOTP", tipoCargo}});
    }
};

// Each person appears once even when named in several places. The order is J, E, F, and the
// members' file, holding only its header, ends as SemDados.
TEST_F(Pessoas, PersonLinesEachOnce)
{
    so({"PESSOAS", "MEMBROCONS"});
    gera();
    EXPECT_EQ(detalhes("PESSOAS.txt"),
              (QStringList{
                  "J|12345678000199|J|ACME LTDA||000000000000000000000000123456|||||acme@x.com||RS|4314902|"
                  "RUA A, 100|00100|SALA 2|CENTRO|90000100|(51) 3333",
                  "E|X-99||FOREIGN INC||000000000000000000000000000000||||||||||00000|||00000000|",
                  "F|123.456.789-09|F|JOSÉ DA SILVA||000000000000000000000000000000|||||||RS||RUA SEM NUMERO|"
                  "00000|||00000000|",
              }));
    EXPECT_EQ(errosLog(),
              (QStringList{
                  "PES03 PESSOAS FORNECEDOR: 20, NOME: FOREIGN INC: Tipo de Pessoa não Informado. "
                  "[Valores Válidos: C(Consórcio), F(Física), J(Jurídica), S(Sociedade de "
                  "Propósito Específico)].",
                  "PES14 PESSOAS FORNECEDOR: 12, NOME: JOSÉ DA SILVA: Código do IBGE do Município "
                  "não informado ou não encontrado.",
              }));
    // The members' file holds its header alone.
    EXPECT_EQ(linhas("MEMBROCONS.txt").size(), 1);
    EXPECT_TRUE(linhas("MEMBROCONS.txt").value(0).endsWith("|1"));
    EXPECT_EQ(obs.status[1].estado, Estado::SemDados);
}

// In file names the act's "/" becomes "-" ("123/2017" gives "123-2017", "S/N" gives "S-N").
// Committee 2 has no act content, so its line still names a file but none is written, and COM00 is
// logged. Its missing start date leaves an empty field.
TEST_F(Pessoas, CommitteeLinesAndActs)
{
    so({"COMISSAO"});
    gera();
    EXPECT_EQ(detalhes("COMISSAO.txt"),
              (QStringList{
                  "1|2017|P|10/01/2017|10/01/2017|31/12/2017|Comissao_1_123-2017.pdf",
                  "2|2017|E|01/02/2017||31/12/2017|Comissao_2_S-N.pdf",
                  "3|2017|P|01/03/2017|01/03/2017|31/12/2017|Comissao_3_7-2017.PDF___ev",
              }));
    EXPECT_EQ(errosLog(), QStringList{"COM00 COMISSAO COMISSÃO: 2: Comissão sem Documento informado."});
    EXPECT_EQ(arquivosNaSaida(),
              (QStringList{"COMISSAO.txt", "Comissao_1_123-2017.pdf", "Comissao_3_7-2017.PDF___ev"}));
    EXPECT_EQ(bytes("Comissao_1_123-2017.pdf"), "%PDF-ATO");
    EXPECT_EQ(bytes("Comissao_3_7-2017.PDF___ev"), "ato3");
}

// CPFs are written as digits only, and the act splits as in AtoDesignacao: "123/2017" gives
// 123|2017, while "S/N" gives an empty number and "S/N", which logs MCS10. The cargo types map as
// shown: "Servidor Efetivo" to E, "Outra" to O, "Cargo Comissão" to C.
TEST_F(Pessoas, MemberLines)
{
    so({"MEMCOMISSAO"});
    gera();
    EXPECT_EQ(detalhes("MEMCOMISSAO.txt"),
              (QStringList{
                  "1|2017|P|F|12345678909|Suplente|E|M|10/01/2017|123|2017||||",
                  "1|2017|P|P|99999999999|Presidente|O|P|10/01/2017|123|2017||||",
                  "2|2017|E|F|12345678909|Pregoeiro|C|G|01/02/2017||S/N||||",
              }));
    EXPECT_EQ(errosLog(),
              QStringList{"MCS10 MEMCOMISSAO COMISSÃO: 2, FUNÇÃO: Pregoeiro, CARGO:, NOME:JOSÉ DA "
                          "SILVA: Nr. do Ato de Designação do membro da comissão nâo informado."});
}

}  // namespace
