// Creditors whose texts sit in columns of other character sets than the
// database's: each character Windows-1252 lacks is one "?" and every line
// keeps its width.

#include "tests/siapc/geracao_teste.h"

#include <QStringDecoder>

namespace {

class Caracteres : public GeracaoTeste {
protected:
    Caracteres()
    {
        // As a customer's database may declare them: the name in UTF8 (pasted
        // from anywhere), the address in raw bytes the suite wrote in its
        // set, the city in a blank-padded CHAR of the database's set, the
        // state in a CHAR of UTF8, whose buffer holds four bytes a character.
        db.recriaColuna("DESFOR", "NOME", "VARCHAR(100) CHARACTER SET UTF8");
        db.recriaColuna("DESFOR", "ENDER", "VARCHAR(100) CHARACTER SET NONE");
        db.recriaColuna("DESFOR", "CEPCI", "CHAR(30)");
        db.recriaColuna("DESFOR", "UF", "CHAR(2) CHARACTER SET UTF8");
        marcaSo({"CREDOR"});
    }
};

TEST_F(Caracteres, EachCharacterOutsideTheCodePageIsOneQuestionMarkInALineOfItsWidth)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 57 characters, then one outside the basic plane at 58 and what the
    // field of 60 still holds after it.
    const QString longo = QStringLiteral("CONSTRUTORA ALFA ≥ BETA → GAMA Ω LTDA ME ≈ EPP SERVIÇOS G") +
                          emoji + QStringLiteral("XYZ");
    db.linha("DESFOR", {{"CODIF", 7},
                        {"NOME", longo},
                        {"INSMF", "12.345.678/0001-90"},
                        {"ENDER", "RUA SÃO JOÃO, 10 – SALA 2"},
                        {"CEPCI", "SÃO JOÃO DA URTIGA"},
                        {"UF", "RS"},
                        {"CEP", "99855-000"}});
    db.linha("DESFOR", {{"CODIF", 8}, {"NOME", emoji + QStringLiteral(" ÁGUA € ") + emoji}, {"UF", "SC"}});
    ASSERT_EQ(gera(), TdmPAD::Preparo::Pronto);
    for (const auto& s : obs.status)
        EXPECT_EQ(s.estado, ObservadorGeracao::Estado::Gerado) << s.arquivo.toStdString();

    // Header, two lines and the trailer, each line as many bytes as its
    // layout's characters.
    const QList<QByteArray> linhas = bytes("CREDOR.TXT").split('\n');
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].size(), 118 + 1);
    EXPECT_EQ(linhas[3], "FINALIZADOR0000000002");
    const QStringList esperadas = {
        "0000000007"
        "CONSTRUTORA ALFA ? BETA ? GAMA ? LTDA ME ? EPP SERVIÇOS G?XY"
        "12345678000190" +
            QString(15, '0') + QString(15, '0') + Brancos("RUA SÃO JOÃO, 10 – SALA 2", 50) +
            Brancos("SÃO JOÃO DA URTIGA", 30) +
            "RS"
            "99855000" +
            QString(15, '0') + QString(15, '0') + "01",
        "0000000008" + Brancos("? ÁGUA € ?", 60) + QString(14, '0') + QString(15, '0') + QString(15, '0') +
            QString(50, ' ') + QString(30, ' ') + "SC" + QString(8, '0') + QString(15, '0') +
            QString(15, '0') + "01",
    };
    QStringDecoder win1252("windows-1252");
    for (int i = 0; i < 2; ++i) {
        const QByteArray l = linhas[i + 1].chopped(1);  // without its CR
        EXPECT_EQ(l.size(), 236) << l.toStdString();
        EXPECT_EQ(win1252.decode(l), esperadas[i]);
    }
}

}  // namespace
