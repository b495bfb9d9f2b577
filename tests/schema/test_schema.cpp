// The suite schema as the program's statements need it.

#include "db/conexao.h"
#include "db/consulta.h"
#include "schema/schema_suite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a fresh suite database in a temporary folder, reads its user tables, columns and
// procedures from the system tables, and checks that each name ObjetosExigidos lists is among
// them; all missing names are printed together.
TEST(SchemaSuite, EveryObjectTheStatementsNameExists)
{
    QTemporaryDir dir;
    ConfigConexao c;
    c.banco = dir.filePath(QStringLiteral("KLAV2017.FDB"));
    c.usuario = QStringLiteral("QVRKLAV8");
    CriaBancoSuite(c);

    Conexao cx(c);
    Consulta q(cx);
    QSet<QString> relacoes, colunas, procedimentos;
    // RDB$ names are fixed-width CHAR columns, so TRIM is needed for the set lookups to match
    // exactly.
    q.abre("SELECT TRIM(RDB$RELATION_NAME) AS R FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0");
    for (; !q.eof(); q.proximo())
        relacoes << q.campo("R").asString();
    q.abre(
        "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    for (; !q.eof(); q.proximo())
        colunas << q.campo("C").asString();
    q.abre("SELECT TRIM(RDB$PROCEDURE_NAME) AS P FROM RDB$PROCEDURES");
    for (; !q.eof(); q.proximo())
        procedimentos << q.campo("P").asString();

    const QStringList exigidos = ObjetosExigidos();
    // An empty list would let the check below pass trivially.
    ASSERT_FALSE(exigidos.isEmpty());
    QStringList faltam;
    for (const QString& nome : exigidos) {
        bool existe = false;
        // "PROCEDURE " is ten characters, so mid(10) keeps the procedure's name; a name with a dot
        // is TABLE.COLUMN, any other a table.
        if (nome.startsWith(QLatin1String("PROCEDURE ")))
            existe = procedimentos.contains(nome.mid(10).trimmed());
        else if (nome.contains(QLatin1Char('.')))
            existe = colunas.contains(nome);
        else
            existe = relacoes.contains(nome);
        if (!existe)
            faltam << nome;
    }
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(", ").toStdString();
}

}  // namespace
