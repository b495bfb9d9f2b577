// Text in columns of any character set: read whole, written back whole, and
// never a reason for the engine to refuse a read.

#include "db/comando.h"
#include "db/conexao.h"
#include "db/conjunto_cache.h"
#include "db/consulta.h"
#include "tests/support/banco_teste.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// A database whose default set is WIN1252, as the suite's, with columns of
// the three kinds a customer's database holds: UTF8 (text pasted from a word
// processor), WIN1252 and NONE (raw bytes, which the suite writes in its set).
const QString kDdl = QStringLiteral(
    "CREATE TABLE TEXTOS (ID INTEGER NOT NULL PRIMARY KEY,\n"
    "  VU VARCHAR(12) CHARACTER SET UTF8, VW VARCHAR(12), VN VARCHAR(12) CHARACTER SET NONE,\n"
    "  CU CHAR(6) CHARACTER SET UTF8, CW CHAR(6) CHARACTER SET WIN1252, CN CHAR(6) CHARACTER SET NONE,\n"
    "  BU BLOB SUB_TYPE TEXT CHARACTER SET UTF8, BW BLOB SUB_TYPE TEXT, BN BLOB SUB_TYPE TEXT CHARACTER SET "
    "NONE);\n");

const QString kLatim = QStringLiteral("ação €");                 // all in Windows-1252 (€ is 0x80 there)
const QString kFora = QStringLiteral("a→b≥Ω≈");                  // none of the symbols is
const QString kPlano = QString::fromUtf8("x\xF0\x9F\x98\x80y");  // an emoji: two UTF-16 units

QByteArray win1252(const QString& s)
{
    QStringEncoder e("windows-1252");
    return e.encode(s);
}

struct Caso {
    const char* coluna;
    QString escrito;
    QString lido;  // the same for each suite set below
};

// What a column gives back of what was written in it: every character in a
// UTF8 column, CHAR padding to the declared characters (an emoji is one), and
// "?" for what the suite's set cannot hold in a column of raw bytes.
const Caso kCasos[] = {
    {"VU", kLatim, kLatim},
    {"VU", kFora, kFora},
    {"VU", kPlano, kPlano},
    {"VW", kLatim, kLatim},
    {"VN", kLatim, kLatim},
    {"VN", QStringLiteral("a→b"), QStringLiteral("a?b")},
    {"CU", QStringLiteral("ação"), QStringLiteral("ação  ")},
    {"CU", QStringLiteral("→≥Ω"), QStringLiteral("→≥Ω   ")},
    {"CU", kPlano, kPlano + QStringLiteral("   ")},
    {"CU", QStringLiteral("abcdef"), QStringLiteral("abcdef")},
    {"CW", QStringLiteral("ação"), QStringLiteral("ação  ")},
    {"CN", QStringLiteral("ação"), QStringLiteral("ação  ")},
    {"BU", kFora + kPlano + QStringLiteral("\r\nç"), kFora + kPlano + QStringLiteral("\r\nç")},
    {"BW", kLatim + QStringLiteral("\r\n"), kLatim + QStringLiteral("\r\n")},
    {"BN", kLatim, kLatim},
};

ConfigConexao comCharset(ConfigConexao c, const char* charset)
{
    c.charset = QString::fromLatin1(charset);
    return c;
}

TEST(Caracteres, EveryColumnGivesBackItsTextWhateverItsSet)
{
    BancoTeste db(kDdl);
    db.executa("INSERT INTO TEXTOS (ID) VALUES (1)");
    // The suite's standard set (the attachment is UTF8) and NONE (the
    // attachment is NONE too, nothing converted): what one writes, the other
    // reads the same.
    Conexao win1252Anexo(comCharset(db.config(), "WIN1252"));
    Conexao noneAnexo(comCharset(db.config(), "NONE"));
    for (Conexao* escreve : {&win1252Anexo, &noneAnexo}) {
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(escreve->config().charset.toStdString() + " " + c.coluna + ": " +
                         c.escrito.toStdString());
            Comando(*escreve).executa(
                QStringLiteral("UPDATE TEXTOS SET %1 = ? WHERE ID = 1").arg(QLatin1String(c.coluna)),
                {c.escrito});
            for (Conexao* le : {&win1252Anexo, &noneAnexo}) {
                Consulta q(*le);
                q.abre(QStringLiteral("SELECT %1 AS X FROM TEXTOS").arg(QLatin1String(c.coluna)));
                EXPECT_EQ(q.campo("X").asString(), c.lido) << le->config().charset.toStdString();
                EXPECT_EQ(q.campo("X").valor().toString(), c.lido) << le->config().charset.toStdString();
                // Raw bytes are stored as the suite writes them, whatever the attachment.
                if (c.coluna[1] == 'N') {
                    EXPECT_EQ(q.campo("X").asBytes(), win1252(c.lido));
                }
            }
        }
    }
}

TEST(Caracteres, ATextOutsideTheDefaultSetPassesThroughExpressionsAndLiterals)
{
    BancoTeste db(kDdl);
    Conexao cx(db.config());
    db.linha("TEXTOS", {{"ID", 1}, {"VU", kFora}, {"VW", kLatim}, {"BU", kFora + kPlano}});
    Consulta q(cx);
    // The LICITACON statements cut text blobs this way; the cast takes the
    // attachment's set, which holds every character.
    q.abre(
        "SELECT CAST(SUBSTRING(BU FROM 1 FOR 500) AS VARCHAR(500)) AS B, VU || VW AS J, "
        "CASE VW WHEN 'ação €' THEN 'S' ELSE 'N' END AS L, UPPER(VU) AS U FROM TEXTOS");
    EXPECT_EQ(q.campo("B").asString(), kFora + kPlano);
    EXPECT_EQ(q.campo("J").asString(), kFora + kLatim);
    EXPECT_EQ(q.campo("L").asString(), QStringLiteral("S"));
    EXPECT_EQ(q.campo("U").asString(), QStringLiteral("A→B≥Ω≈"));
    q.abre("SELECT COUNT(*) AS N FROM TEXTOS WHERE VU = ? AND VW = 'ação €'", {kFora});
    EXPECT_EQ(q.campo("N").asInteger(), 1);
}

// A row holding characters Windows-1252 lacks, edited in a cached dataset and
// written back: the other columns change, its text stays as it was, and the
// condition on every original value still finds the row.
TEST(Caracteres, EditingARowWithSuchTextKeepsIt)
{
    BancoTeste db(kDdl);
    Conexao cx(db.config());
    db.linha("TEXTOS", {{"ID", 1}, {"VU", kFora}, {"CU", kPlano}, {"VW", "velho"}, {"BU", kPlano}});
    for (const ModoAtualizacao modo : {ModoAtualizacao::TodosValores, ModoAtualizacao::SoChave}) {
        ConjuntoCache cds(&cx, "cdsTextos");
        cds.setModoAtualizacao(modo);
        QStringList erros;
        cds.setAoErroReconciliacao([&](const QString& e) { erros << e; });
        cds.abre("SELECT ID, VU, CU, VW FROM TEXTOS");
        EXPECT_EQ(cds.definicao(cds.indice(u"CU")).tamanho, 6);  // characters, not bytes
        EXPECT_EQ(cds.definicao(cds.indice(u"VU")).tamanho, 12);
        EXPECT_EQ(cds.texto(u"CU"), kPlano + QStringLiteral("   "));
        cds.edita();
        cds.setValor(u"VW", kLatim);
        cds.grava();
        EXPECT_EQ(cds.aplicaAtualizacoes(-1), 0) << erros.join('\n').toStdString();

        // The text itself edited: a new character outside the code page.
        cds.edita();
        cds.setValor(u"VU", kFora + kPlano);
        cds.grava();
        EXPECT_EQ(cds.aplicaAtualizacoes(-1), 0) << erros.join('\n').toStdString();

        Consulta q(cx);
        q.abre("SELECT VU, CU, VW, BU FROM TEXTOS");
        EXPECT_EQ(q.campo("VU").asString(), kFora + kPlano);
        EXPECT_EQ(q.campo("CU").asString(), kPlano + QStringLiteral("   "));
        EXPECT_EQ(q.campo("VW").asString(), kLatim);
        EXPECT_EQ(q.campo("BU").asString(), kPlano);
        Comando(cx).executa("UPDATE TEXTOS SET VU = ?, VW = 'velho'", {kFora});
    }
}

}  // namespace
