#include "format/funcoes.h"

#include <algorithm>
#include <span>

namespace {

struct Grupo {
    int primeira;  // 1-based position where the zeros must start
    char nivel;
};

// True when positions from..to (1-based) exist and are all "0": a short code
// never matches a group that runs past its end.
bool zerosAte(const QString& code, int from, int to)
{
    if (code.size() < to)
        return false;
    return std::all_of(code.cbegin() + from - 1, code.cbegin() + to, [](QChar c) { return c == u'0'; });
}

QString nivel(const QString& code, int length, std::span<const Grupo> grupos, char otherwise)
{
    for (const Grupo& g : grupos)
        if (zerosAte(code, g.primeira, length))
            return QString(QChar(g.nivel));
    return QString(QChar(otherwise));
}

// Digits only and exactly the given length; the check digits are the last two.
bool checkDigits(const QString& number, qsizetype length, auto weightOf)
{
    if (number.size() != length ||
        !std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    for (qsizetype body = length - 2; body < length; ++body) {
        int sum = 0;
        for (qsizetype i = 0; i < body; ++i)
            sum += (number[i].unicode() - u'0') * weightOf(body, i);
        const int dv = 11 - sum % 11;  // 10 and 11 count as 0
        if (number[body].unicode() - u'0' != (dv >= 10 ? 0 : dv))
            return false;
    }
    return true;
}

// Every character up to the blank (code 32) counts as space here, control
// characters included, unlike QString::trimmed().
QString trimControl(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

// The terms as they are matched: every one but the last trimmed, upper case,
// the first a prefix, the others anywhere in the column.
QStringList termos(const QString& texto)
{
    QStringList t = texto.split(u';');
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QString termo = (i + 1 < t.size() ? trimControl(t[i]) : t[i]).toUpper();
        t[i] = i == 0 ? termo + u'%' : u'%' + termo + u'%';
    }
    return t;
}

}  // namespace

QString NivelRubrica(const QString& code)
{
    static constexpr Grupo grupos[] = {{2, '1'}, {3, '2'}, {4, '3'},  {5, '4'},
                                       {7, '5'}, {9, '6'}, {11, '7'}, {13, '8'}};
    return nivel(code, 14, grupos, '0');
}

QString NivelConta(const QString& code)
{
    static constexpr Grupo grupos[] = {{2, '1'}, {3, '2'}, {4, '3'},  {5, '4'},
                                       {6, '5'}, {8, '6'}, {10, '7'}, {12, '8'}};
    return nivel(code, 13, grupos, '9');
}

bool ValidaCPF(const QString& cpf)
{
    // Weights 10..2 for the first check digit, 11..2 for the second.
    return checkDigits(cpf, 11, [](qsizetype body, qsizetype i) { return int(body + 1 - i); });
}

bool ValidaCNPJ(const QString& cnpj)
{
    // Weights 2..9 repeating from the right.
    return checkDigits(cnpj, 14, [](qsizetype body, qsizetype i) { return int((body - 1 - i) % 8 + 2); });
}

FiltroSql FiltroPalavras(const QString& coluna, const QString& texto)
{
    FiltroSql filtro;
    filtro.parametros = termos(texto);
    const QString condicao = QStringLiteral(" (Upper(") + coluna + QStringLiteral(") like ?)");
    QStringList partes;
    partes.fill(condicao, filtro.parametros.size());
    filtro.condicao = partes.join(QStringLiteral(" AND "));
    return filtro;
}

QString FiltroPalavrasLiteral(const QString& coluna, const QString& texto)
{
    QStringList partes = termos(texto);
    for (QString& termo : partes) {
        termo.replace(u'\'', QStringLiteral("''"));
        termo =
            QStringLiteral(" (Upper(") + coluna + QStringLiteral(") like '") + termo + QStringLiteral("')");
    }
    return partes.join(QStringLiteral(" AND "));
}
