/*
 * Builds the suite's schema from built-in Qt resources. ScriptsSuite loads every .sql file under
 * :/schema/sql sorted by file name, so the names set the run order. CriaBancoSuite creates the
 * database and runs those scripts on a new connection. ObjetosExigidos reads the required object
 * names, one per line, skipping blank lines and lines starting with '#'.
 */
#include "schema/schema_suite.h"

#include "db/conexao.h"
#include "db/script_sql.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

QString leRecurso(const QString& caminho)
{
    QFile f(caminho);
    // A resource not built into the program raises std::runtime_error.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing built-in resource " + caminho.toStdString());
    return QString::fromUtf8(f.readAll());
}

}  // namespace

QStringList ScriptsSuite()
{
    QStringList scripts;
    const QDir dir(QStringLiteral(":/schema/sql"));
    for (const QString& nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << leRecurso(dir.filePath(nome));
    return scripts;
}

void CriaBancoSuite(const ConfigConexao& config)
{
    Conexao::criaBanco(config);
    Conexao cx(config);
    for (const QString& script : ScriptsSuite())
        ExecutaScript(cx, script);
}

QStringList ObjetosExigidos()
{
    QStringList nomes;
    for (const QString& linha :
         leRecurso(QStringLiteral(":/schema/required_objects.txt")).split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')))
            nomes << t;
    }
    return nomes;
}
