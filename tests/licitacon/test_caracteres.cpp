// Procurement and contract texts in columns of other character sets than the
// database's: what Windows-1252 lacks is written as "?" and the delivery is
// written whole.

#include "tests/licitacon/licitacon_teste.h"
#include "verificacao/verificacao.h"

namespace {

using Estado = ObservadorGeracao::Estado;

class CaracteresLC : public LicitaconTeste {
protected:
    CaracteresLC()
    {
        // As a customer's database may declare them: objects pasted from a
        // word processor in UTF8 blobs, the legal ground in raw bytes the
        // suite wrote in its set, the committee's kind in a CHAR of UTF8
        // (four bytes a character in its buffer).
        db.recriaColuna("CADLIC", "DISCR", "BLOB SUB_TYPE TEXT CHARACTER SET UTF8");
        db.recriaColuna("CADLIC", "ARTIGO_INCISO", "VARCHAR(100) CHARACTER SET NONE");
        db.recriaColuna("COMISSAO", "TIPO", "CHAR(1) CHARACTER SET UTF8");
        db.recriaColuna("CONTRATOS", "OBJETO_COMPLETO", "BLOB SUB_TYPE TEXT CHARACTER SET UTF8");
    }
};

TEST_F(CaracteresLC, TextsOutsideTheCodePageAreWrittenAsQuestionMarksAndTheRunGoesOn)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    licitacao(2, {{"ESPECIETCE", 10},
                  {"OBRA", "S"},
                  {"VALOR", "100"},
                  {"DISCR", "ÁREA ≥ 100 m² → ESCOLA Ω ≈ " + emoji + " FIM"},
                  {"ARTIGO_INCISO", "A24II(Art. 24, inc. II, da Lei n\u00BA 8.666/93)"}});
    db.linha("COMISSAO", {{"CODCOMISS", 3}, {"DATA", QDate(2017, 1, 2)}, {"TIPO", "P"}});
    db.linha("LICITCOMISS", {{"NUMLIC", 2}, {"CODCOMISS", 3}});
    db.linha("DESFOR",
             {{"CODIF", 10}, {"NOME", "ACME LTDA"}, {"CODTIP", "01"}, {"AUDESP_NUMERO", "12345678000199"}});
    contrato("0001/17", 2, {{"CODIF", 10}, {"OBJETO_COMPLETO", "LIMPEZA → " + emoji + emoji + " ≤ 5 ÁREAS"}});
    so({"LICITACAO", "CONTRATO"});
    gera();

    ASSERT_EQ(obs.status.size(), 2);
    for (const auto& s : obs.status)
        EXPECT_EQ(s.estado, Estado::Gerado) << s.arquivo.toStdString();
    EXPECT_EQ(detalhes("LICITACAO.txt"), QStringList{"2|2017|PRD|3|2017|P|000002|17|OSE|INT|NSA|I||LT|"
                                                     "N||||"
                                                     "||||||||||"
                                                     "N||||"
                                                     "ÁREA ? 100 m² ? ESCOLA ? ? ? FIM|"
                                                     "A24II||||"
                                                     "||||"
                                                     "100,00|"
                                                     "||N|"
                                                     "10/03/2017|||S|"
                                                     "||||"
                                                     "|N|"
                                                     "||"});
    const QStringList contratos = detalhes("CONTRATO.txt");
    ASSERT_EQ(contratos.size(), 1);
    EXPECT_TRUE(contratos[0].contains("|LIMPEZA ? ?? ? 5 ÁREAS|")) << contratos[0].toStdString();

    // The checker reads the files as the court does and finds nothing wrong.
    EXPECT_EQ(VerificaPasta(saida.path(), Sistema::Licitacon).achados.linhas(), QStringList());
}

}  // namespace
