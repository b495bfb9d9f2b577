/*
 * Splits a script into statements character by character, copying comments and quoted texts whole
 * so a terminator inside them never ends a statement. fechaComando trims the text gathered so far
 * and drops empty pieces. When that text is a SET TERM line, it swaps the terminator instead of
 * keeping the line. ExecutaScript runs the pieces in order through one Comando.
 */
#include "db/script_sql.h"

#include "db/comando.h"

#include <QRegularExpression>

QStringList DivideScript(const QString& script)
{
    // Anchored, so the regex matches only when the whole trimmed statement is a SET TERM line.
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto fechaComando = [&] {
        const QString t = atual.trimmed();
        atual.clear();
        if (t.isEmpty())
            return;
        const auto m = setTerm.match(t);
        if (m.hasMatch()) {
            // "SET TERM ^ ;" ends with the old terminator, which is not part of the new one.
            terminador = m.captured(1);
            return;
        }
        comandos << t;
    };
    while (i < n) {
        const QChar c = script[i];
        // The comment's text is dropped, and the newline that ends it is still copied on the next
        // pass.
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            atual += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            // A block comment with no closing mark runs to the end of the script.
            const qsizetype fim = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            atual += script.mid(i, ate - i);
            i = ate;
            continue;
        }
        // A doubled quote character is an escaped quote and does not close the text, e.g. 'it''s'
        // is kept whole. An unclosed quote takes the rest of the script.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            atual += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // The terminator is tested only here, outside comments and quotes, and may be longer than
        // one character after SET TERM.
        if (QStringView(script).mid(i).startsWith(terminador)) {
            i += terminador.size();
            fechaComando();
            continue;
        }
        atual += c;
        ++i;
    }
    // A last statement with no terminator is still returned.
    fechaComando();
    return comandos;
}

void ExecutaScript(Conexao& conexao, const QString& script)
{
    Comando cmd(conexao);
    for (const QString& sql : DivideScript(script))
        cmd.executa(sql);
}
