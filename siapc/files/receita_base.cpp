/*
 * Shared revenue helpers: the level-prefix rule, reading the chart, ficha lookup, prefix sums and
 * the deduction procedure. LePlano's vector is indexed by PlanoPorDeducao, which keeps pointers
 * into it, so the vector must outlive the index and must not be resized. FichasPorNivel and
 * SomasPorNivel both hold one hash table per level, keyed by ChaveNivel. SomasPorNivel is filled
 * through soma() or le(), then fecha() builds the level totals, and only then does valor() see
 * them. LeDeducoes reads the procedure rows, and NoDoNivel turns one level column of a row into a
 * tree node through PlanoPorDeducao.
 */
#include "siapc/files/receita_base.h"

#include "db/consulta.h"
#include "format/funcoes.h"

#include <QDate>

namespace receita {

// Levels 1 to 4 map to themselves; levels 5 to 10 follow 3n-8, so level 5 gives 7 and level 10
// gives 22.
int PrefixoNivel(int nivel)
{
    if (nivel >= 1 && nivel <= 4)
        return nivel;
    if (nivel >= 5 && nivel <= 10)
        return 3 * nivel - 8;
    return nivel == 11 ? 0 : -1;
}

bool NivelValido(const std::optional<int>& nivel)
{
    return nivel && *nivel >= 1 && *nivel <= kNiveis;
}

QString SemBrancosFinais(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == QLatin1Char(' '))
        --n;
    return n == texto.size() ? texto : texto.left(n);
}

// Any level whose prefix is not positive keys on the whole code. This covers 11, and also -1,
// which callers keep out through NivelValido. For example, code "411120100" at level 5 keys on
// "4111201".
QString ChaveNivel(const QString& codigo, int nivel)
{
    const int l = PrefixoNivel(nivel);
    return SemBrancosFinais(l > 0 ? codigo.left(l) : codigo);
}

Decimal ValorExato(const Campo& valor)
{
    return valor.isNull() ? Decimal{} : valor.asDecimal();
}

QString CampoAbsoluto(const Decimal& valor, int n)
{
    return CampoValor(ValorFixo(2, valor), n);
}

QString CampoMontante(const Decimal& valor)
{
    // Both branches give 13 characters. For example, -1234.50 becomes "-" followed by
    // "000000123450".
    return valor.unscaled >= 0 ? CampoAbsoluto(valor, 13) : QLatin1Char('-') + CampoAbsoluto(valor, 12);
}

// The prefixes are tried in table order on the trimmed code. A code starting "990", or matching no
// prefix, gives "000", the same as "0". For example, "9512" gives "105".
QString CodigoDeducaoTce(const QString& codreRef)
{
    const QString r = codreRef.trimmed();
    if (r == QLatin1String("0"))
        return QStringLiteral("000");
    static const std::array<std::pair<const char*, const char*>, 7> kCodigos{{
        {"91", "101"},
        {"92", "102"},
        {"93", "103"},
        {"95", "105"},
        {"96", "106"},
        {"98", "108"},
        {"991", "109"},
    }};
    for (const auto& [inicio, codigo] : kCodigos)
        if (r.startsWith(QLatin1String(inicio)))
            return QString::fromLatin1(codigo);
    return QStringLiteral("000");
}

namespace {

std::optional<QString> Texto(const Campo& c)
{
    return c.isNull() ? std::nullopt : std::make_optional(c.asString());
}

// The Windows-1252 byte of a character, for ordering as the database does.
int Byte1252(char16_t c)
{
    // ASCII and the range 0xA0 to 0xFF keep their value. The table is indexed by byte minus 0x80,
    // and any other character sorts as '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static const char16_t k80a9f[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (k80a9f[i] == c)
            return 0x80 + i;
    return '?';
}

}  // namespace

// The shorter text is padded with blanks (32), so "AB" and "AB " are equal. For "AB" against
// "ABC", position 2 compares 32 with 67 and gives -1. A tab (9) therefore sorts below a missing
// character.
int ComparaTexto(const QString& a, const QString& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < a.size() ? Byte1252(a[i].unicode()) : ' ';
        const int y = i < b.size() ? Byte1252(b[i].unicode()) : ' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int ComparaTexto(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // Two NULLs are equal; a single NULL sorts below any text.
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    return ComparaTexto(*a, *b);
}

// A NULL level leaves nivel empty, and NivelValido then rejects the row everywhere. Only a VALIDO
// of exactly "S" makes the row valid.
std::vector<Rubrica> LePlano(Conexao& conexao)
{
    Consulta q(conexao, QStringLiteral("cdsRecTab"));
    q.abre(QStringLiteral("SELECT A.CODRE, A.NOMRE, A.TIPO, A.NIVEL, A.VALIDO FROM RECTAB A"));
    std::vector<Rubrica> plano;
    for (; !q.eof(); q.proximo()) {
        Rubrica r;
        r.codre = q.campo(0).asString();
        r.nomre = Texto(q.campo(1));
        r.tipo = Texto(q.campo(2));
        if (!q.campo(3).isNull())
            r.nivel = static_cast<int>(q.campo(3).asInteger());
        r.valido = q.campo(4).asString() == QLatin1String("S");
        plano.push_back(std::move(r));
    }
    return plano;
}

// The key is '9' plus the chart code, so chart code "1112" is found by deduction code "91112" or
// "91112 ". When two rows give one key, QHash::insert keeps the later one.
PlanoPorDeducao::PlanoPorDeducao(const std::vector<Rubrica>& plano)
{
    porCodigo_.reserve(static_cast<qsizetype>(plano.size()));
    for (const Rubrica& r : plano)
        porCodigo_.insert(SemBrancosFinais(QLatin1Char('9') + r.codre), &r);
}

const Rubrica* PlanoPorDeducao::busca(const QString& codigoDeducao) const
{
    return porCodigo_.value(SemBrancosFinais(codigoDeducao), nullptr);
}

QString ExpressaoRecurso(const QString& tipoSiapc, const QString& alias)
{
    // In mode "V", group "001" with code "234" gives "1234".
    if (tipoSiapc == QLatin1String("V"))
        return QStringLiteral("SUBSTRING(%1.VINGRUPO FROM 3 FOR 1) || %1.VINCODIGO").arg(alias);
    return alias + QStringLiteral(".FONCODIGO");
}

// filtroX is appended right after the WHERE condition, so it must be empty or start with AND. Each
// ficha is offered under all 11 level keys, and the contains check keeps only the first one in
// ENTIDADE, FICHA order.
FichasPorNivel::FichasPorNivel(Conexao& conexao, const QString& tipoSiapc, const QString& filtroX)
{
    Consulta q(conexao);
    q.abre(QStringLiteral("SELECT X.CODRE, X.TIPO_TCE, ") + ExpressaoRecurso(tipoSiapc, QStringLiteral("X")) +
           QStringLiteral(" AS RECURSO FROM RECDIS X WHERE X.CODRE IS NOT NULL ") + filtroX +
           QStringLiteral(" ORDER BY X.EMPRESA, X.FICHA"));
    for (; !q.eof(); q.proximo()) {
        const QString codigo = q.campo(0).asString();
        const DadosFicha f{Texto(q.campo(1)), Texto(q.campo(2))};
        for (int n = 1; n <= kNiveis; ++n) {
            QHash<QString, DadosFicha>& h = porNivel_[static_cast<size_t>(n - 1)];
            const QString chave = ChaveNivel(codigo, n);
            if (!h.contains(chave))
                h.insert(chave, f);
        }
    }
}

std::pair<QString, QString> FichasPorNivel::unidadeRecurso(const Rubrica& r) const
{
    const QString nada = QStringLiteral("0000");
    // A synthetic row or an invalid level gets "0000" for both values. A NULL unit or resource on
    // the matched ficha also becomes "0000".
    if (!NivelValido(r.nivel) || !r.analitica())
        return {nada, nada};
    const QHash<QString, DadosFicha>& h = porNivel_[static_cast<size_t>(*r.nivel - 1)];
    const auto f = h.constFind(ChaveNivel(r.codre, *r.nivel));
    if (f == h.constEnd())
        return {nada, nada};
    return {f->uniorcam.value_or(nada), f->recurso.value_or(nada)};
}

// The column must lie in 0 to colunas-1; a code's vector is created zero-filled on first use.
void SomasPorNivel::soma(const QString& codigo, int coluna, const Decimal& valor)
{
    std::vector<Decimal>& v = porCodigo_[codigo];
    if (v.empty())
        v.assign(static_cast<size_t>(colunas_), Decimal{});
    v[static_cast<size_t>(coluna)] += valor;
}

// Each code's amounts are added into its key at every level, so "41112" and "41113" both add into
// level-4 key "4111". Clearing porCodigo_ means a later fecha() adds only the amounts summed since
// this one.
void SomasPorNivel::fecha()
{
    for (auto c = porCodigo_.cbegin(); c != porCodigo_.cend(); ++c) {
        for (int n = 1; n <= kNiveis; ++n) {
            std::vector<Decimal>& v = porNivel_[static_cast<size_t>(n - 1)][ChaveNivel(c.key(), n)];
            if (v.empty())
                v.assign(static_cast<size_t>(colunas_), Decimal{});
            for (size_t i = 0; i < v.size(); ++i)
                v[i] += c.value()[i];
        }
    }
    porCodigo_.clear();
}

// The level is checked, but the column is not.
Decimal SomasPorNivel::valor(const QString& codigo, const std::optional<int>& nivel, int coluna) const
{
    if (!NivelValido(nivel))
        return {};
    const QHash<QString, std::vector<Decimal>>& h = porNivel_[static_cast<size_t>(*nivel - 1)];
    const auto v = h.constFind(ChaveNivel(codigo, *nivel));
    return v == h.constEnd() ? Decimal{} : (*v)[static_cast<size_t>(coluna)];
}

// With three fields the row is read as code, column, value; otherwise as code, value in column 0.
// A row with a NULL code, a NULL column or a column mapped below zero is skipped.
void SomasPorNivel::le(Conexao& conexao, const QString& sql, const std::function<int(int)>& coluna)
{
    Consulta q(conexao);
    q.abre(sql);
    const bool comColuna = q.quantidadeCampos() == 3;
    for (; !q.eof(); q.proximo()) {
        if (q.campo(0).isNull())
            continue;
        int c = 0;
        if (comColuna) {
            if (q.campo(1).isNull())
                continue;
            c = coluna(static_cast<int>(q.campo(1).asInteger()));
            if (c < 0)
                continue;
        }
        soma(SemBrancosFinais(q.campo(0).asString()), c, ValorExato(q.campo(comColuna ? 2 : 1)));
    }
}

// The select list is FICHA, then N1/NOME1 through N11/NOME11, then the 24 monthly forecasts, then
// six trailing fields. The reading loop walks i in exactly this order, so any change to the list
// must be made in both places.
std::vector<LinhaDeducao> LeDeducoes(Conexao& conexao, const QString& dataInicial, const QString& dataFinal,
                                     const QString& tipoSiapc, const QString& filtroRecdis)
{
    static const char* const kMeses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                           "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    QString colunas = QStringLiteral("A.FICHA, ");
    for (int k = 1; k <= kNiveis; ++k)
        colunas += QStringLiteral("A.N%1, A.NOME%1, ").arg(k);
    for (const char* m : kMeses)
        colunas += QStringLiteral("A.PREV_INICIAL_%1, A.PREV_ALT_%1, ").arg(QLatin1String(m));
    Consulta q(conexao);
    q.abre(QStringLiteral("SELECT ") + colunas +
           QStringLiteral("A.CODRE_REF, A.MES, A.ORCADA_INICIAL, A.ORCADA_ATUAL, RECDIS.TIPO_TCE, ") +
           ExpressaoRecurso(tipoSiapc, QStringLiteral("RECDIS")) +
           QStringLiteral(" AS RECURSO FROM RECEITA_NIVEL_DEDUCOES_TCE('") + dataInicial +
           QStringLiteral("', '") + dataFinal +
           QStringLiteral("') A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA WHERE 1 = 1 ") + filtroRecdis);
    std::vector<LinhaDeducao> linhas;
    for (; !q.eof(); q.proximo()) {
        LinhaDeducao l;
        l.numero = static_cast<int>(q.campo(0).asInteger());
        int i = 1;
        for (int k = 0; k < kNiveis; ++k) {
            l.n[static_cast<size_t>(k)] = Texto(q.campo(i++));
            l.nome[static_cast<size_t>(k)] = Texto(q.campo(i++));
        }
        for (size_t m = 0; m < 12; ++m) {
            l.prevInicial[m] = ValorExato(q.campo(i++));
            l.prevAlt[m] = ValorExato(q.campo(i++));
        }
        l.codreRef = Texto(q.campo(i++));
        l.mes = ValorExato(q.campo(i++));
        l.orcadaInicial = ValorExato(q.campo(i++));
        l.orcadaAtual = ValorExato(q.campo(i++));
        l.ficha.uniorcam = Texto(q.campo(i++));
        l.ficha.recurso = Texto(q.campo(i++));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// No node is made when the row has nothing at level k or the chart lacks the code. A synthetic
// node keeps the "0"/"0000" placeholders, so all deductions under it share one line. An analytic
// node takes the row's values, falling back to the same placeholders when they are NULL.
std::optional<NoDeducao> NoDoNivel(const LinhaDeducao& l, int k, const PlanoPorDeducao& plano)
{
    const std::optional<QString>& codigo = l.n[static_cast<size_t>(k)];
    if (!codigo)
        return std::nullopt;
    const Rubrica* r = plano.busca(*codigo);
    if (!r)
        return std::nullopt;
    NoDeducao no{*codigo, QStringLiteral("0"), QStringLiteral("0000"), QStringLiteral("0000"), r};
    if (r->analitica()) {
        no.codreRef = l.codreRef.value_or(QStringLiteral("0"));
        no.uniorcam = l.ficha.uniorcam.value_or(QStringLiteral("0000"));
        no.recurso = l.ficha.recurso.value_or(QStringLiteral("0000"));
    }
    return no;
}

}  // namespace receita
