/*
 * Rebuilds the revenue balance (BalRec) and revenue (Receita) detail lines from SQL text. Each
 * statement unites the revenue chart RECTAB, codes not starting with 9, with a deduction root row
 * and eleven level branches read from the procedure RECEITA_NIVEL_DEDUCOES_TCE. A chart row's
 * values are subqueries matched by code prefix at its level. BalRec writes one line per row that
 * Escrita accepts. Receita first runs twelve month statements and six bimester statements into
 * lookups keyed by code, budget unit, resource and reference, then walks the main statement and
 * fills each line's amounts from them.
 */
#include "tests/siapc/receita_oraculo.h"

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"

#include <QHash>
#include <array>

namespace oraculo {

namespace {

// Suffixes for the REALIZADA_, PREV_INICIAL_ and PREV_ALT_ column names; index 0 is January.
const char* const kMesesSufixo[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                      "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// The PREREC forecast column of each month; index 0 is January.
const char* const kPrerec[12] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                 "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

int Prefixo(int n)
{
    // Significant length of a code at level n: one character per level up to 4, then three more
    // per level, so level 5 gives 7 and level 10 gives 22; Casa matches level 11 on the whole
    // code.
    return n <= 4 ? n : 3 * n - 8;
}

// The level's match of alias.CODRE against the chart row A.
QString Casa(int n, const QString& alias)
{
    if (n == 11)
        return alias + QStringLiteral(".CODRE = A.CODRE");
    // For n = 6 and alias X this gives SUBSTRING(X.CODRE FROM 1 FOR 10) = SUBSTRING(A.CODRE FROM 1
    // FOR 10).
    return QStringLiteral("SUBSTRING(%1.CODRE FROM 1 FOR %2) = SUBSTRING(A.CODRE FROM 1 FOR %2)")
        .arg(alias)
        .arg(Prefixo(n));
}

QString Data(int dia, int mes, const QString& ano)
{
    // Day, month and year joined by dots, with day and month in two digits: Data(1, 3, "2017")
    // gives 01.03.2017.
    return QStringLiteral("%1.%2.%3")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano);
}

QString FimMes(int mes, const QString& ano)
{
    // February's 0 entry is never read; its last day comes from UltimoDiaMes for the year.
    static const int dias[12] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Data(mes == 2 ? UltimoDiaMes(2, ano.toInt()) : dias[mes - 1], mes, ano);
}

// Block 1 and block 2, with the first ficha of the chosen entities.
QString Bloco(const ContextoSiapc& c, const QString& valor, const QString& fim)
{
    // Each level's WHEN takes the value from the first RECDIS row of the chosen entities, ordered
    // by entity and ficha, whose code matches at that level; a synthetic row or no match gives
    // '0000'. fim carries the alias, and for Bloco2 also a trailing ", " that callers rely on.
    QString s = QStringLiteral("CASE ");
    for (int n = 1; n <= 11; ++n)
        s += QStringLiteral(
                 " WHEN (A.NIVEL =  %1) AND (A.TIPO = 'A')  THEN COALESCE((SELECT FIRST 1 %2 FROM "
                 "RECDIS X WHERE %3 %4 ORDER BY X.EMPRESA, X.FICHA), '0000')")
                 .arg(n)
                 .arg(valor, Casa(n, QStringLiteral("X")), c.FiltroPara(QStringLiteral("X")));
    return s + QStringLiteral(" ELSE '0000'   END AS ") + fim;
}

QString Bloco1(const ContextoSiapc& c)
{
    return Bloco(c, QStringLiteral("X.TIPO_TCE"), QStringLiteral("UNIORCAM"));
}

QString Bloco2(const ContextoSiapc& c)
{
    // With TipoSIAPC "V" the resource is the third character of the link group followed by the
    // link code, so group 501 and code 040 give 1040; otherwise it is the source code.
    const QString v = c.parametros.TipoSIAPC == QLatin1String("V")
                          ? QStringLiteral("SUBSTRING(X.VINGRUPO FROM 3 FOR 1) || X.VINCODIGO")
                          : QStringLiteral("X.FONCODIGO");
    return Bloco(c, v, QStringLiteral("RECURSO_VINCULADO, "));
}

QString Bloco3(const ContextoSiapc& c)
{
    return c.parametros.TipoSIAPC == QLatin1String("V")
               ? QStringLiteral(
                     "CASE WHEN (RECTAB.TIPO = 'A') THEN COALESCE(SUBSTRING(RECDIS.VINGRUPO FROM 3 FOR "
                     "1) || RECDIS.VINCODIGO, '0000') ELSE '0000' END, ")
               : QStringLiteral(
                     "CASE WHEN (RECTAB.TIPO = 'A') THEN COALESCE(RECDIS.FONCODIGO, '0000') ELSE '0000' "
                     "END, ");
}

// ini and fim go in as text literals, so they must be in the form Data makes.
QString Procedimento(const QString& ini, const QString& fim)
{
    return QStringLiteral(" FROM RECEITA_NIVEL_DEDUCOES_TCE('") + ini + QStringLiteral("', '") + fim +
           QStringLiteral("') A ");
}

// The deduction root and the eleven level branches of an auxiliary
// statement with the value expression `valor` and an extra condition.
QString Deducoes(const ContextoSiapc& c, const QString& ini, const QString& fim, const QString& valor,
                 const QString& extra)
{
    // The root row '90000.00.00.00.00.00.00' aggregates every deduction row that has a first
    // level, with reference '0' and both units '0000'. Each level k branch takes the procedure's
    // code N k, joins the chart row whose code with '9' in front equals it, and groups by the four
    // key columns.
    QString s = QStringLiteral(" UNION SELECT '90000.00.00.00.00.00.00', '0', '0000', '0000', ") + valor +
                Procedimento(ini, fim) +
                QStringLiteral("INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA WHERE A.N1 IS NOT NULL ") + extra;
    for (int k = 1; k <= 11; ++k)
        s += QStringLiteral(
                 " UNION SELECT A.N%1 AS CODRE, CASE WHEN (RECTAB.TIPO = 'A') THEN COALESCE(A.CODRE_REF, "
                 "'0') ELSE '0' END AS CODRE_REF, CASE WHEN (RECTAB.TIPO = 'A') THEN "
                 "COALESCE(RECDIS.TIPO_TCE, '0000') ELSE '0000' END AS UNIORCAM, ")
                 .arg(k) +
             Bloco3(c) + valor + Procedimento(ini, fim) +
             QStringLiteral(
                 "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA INNER JOIN RECTAB ON '9' || RECTAB.CODRE "
                 "= A.N%1 WHERE A.N%1 IS NOT NULL ")
                 .arg(k) +
             extra + QStringLiteral(" GROUP BY 1,2,3,4");
    return s;
}

QString CodigoDeducao(const QString& ref)
{
    const QString r = ref.trimmed();
    // Reference '0' means no deduction; otherwise the first listed prefix the reference starts
    // with picks the code, so "9512" gives "105" and an unlisted prefix gives "000".
    if (r == "0")
        return "000";
    for (const auto& [p, cod] :
         {std::pair{"991", "109"}, std::pair{"91", "101"}, std::pair{"92", "102"}, std::pair{"93", "103"},
          std::pair{"95", "105"}, std::pair{"96", "106"}, std::pair{"98", "108"}})
        if (r.startsWith(QLatin1String(p)))
            return QString::fromLatin1(cod);
    return "000";
}

QString Montante(const Decimal& v, bool nulo = false)
{
    // A non-negative amount fills 13 positions, while a negative one is a minus followed by 12
    // positions; nulo writes a zero amount.
    if (nulo || v.unscaled >= 0)
        return CampoValor(ValorFixo(2, nulo ? Decimal{} : v), 13);
    return "-" + CampoValor(ValorFixo(2, v), 12);
}

bool Escrita(const QString& tipo, const QString& recurso)
{
    const QString t = tipo.trimmed();
    // Synthetic rows are always written; analytic rows only when their resource is not '0000'.
    return t == "S" || (t == "A" && recurso != "0000");
}

QString Chave(const Consulta& q, const char* codre, const char* uni, const char* rec, const char* ref)
{
    // The four trimmed fields are joined with character 0x1f so that neighbouring fields cannot
    // run together into the same key.
    return q.campo(codre).asString().trimmed() + QChar(0x1f) + q.campo(uni).asString().trimmed() +
           QChar(0x1f) + q.campo(rec).asString().trimmed() + QChar(0x1f) + q.campo(ref).asString().trimmed();
}

}  // namespace

QString SqlBalRec(const ContextoSiapc& c)
{
    const QString& fim = c.sDtFim;
    QString orcada = QStringLiteral("CASE ");
    QString realizada = QStringLiteral("CASE ");
    QString atualizada = QStringLiteral("CASE ");
    // At each level the budgeted value sums RECORC over codes that match at that level, the
    // realised value sums RECEIT up to the period end through the ficha's RECDIS, and the updated
    // value adds RECALP alterations up to the period end to the budgeted value.
    for (int n = 1; n <= 11; ++n) {
        const QString termo = QStringLiteral("COALESCE((SELECT SUM(X.TOTOR) FROM RECORC X WHERE ") +
                              Casa(n, "X") + c.FiltroPara("X") + QStringLiteral("), 0.00)");
        orcada += QStringLiteral(" WHEN A.NIVEL =  %1  THEN ").arg(n) + termo;
        realizada += QStringLiteral(
                         " WHEN A.NIVEL =  %1  THEN COALESCE((SELECT SUM(X.VAREC) FROM RECEIT X INNER "
                         "JOIN RECDIS Y ON Y.FICHA = X.FICHA WHERE (X.DTREC <= '")
                         .arg(n) +
                     fim + "') AND " + Casa(n, "Y") + c.FiltroPara("Y") + "), 0.00)";
        atualizada +=
            QStringLiteral(" WHEN A.NIVEL =  %1  THEN ").arg(n) + termo +
            " + COALESCE((SELECT SUM(Y.VALOR) FROM RECALP Y INNER JOIN RECDIS Z ON Z.FICHA = Y.FICHA "
            "WHERE (Y.DTLAN <= '" +
            fim + "') AND " + Casa(n, "Z") + c.FiltroPara("Z") + "), 0.00)";
    }
    const QString proc =
        QStringLiteral(" FROM RECEITA_NIVEL_DEDUCOES_TCE('01.01.") + c.ANO + "','" + fim + "') A ";
    const QString somas = QStringLiteral(
        "COALESCE(SUM(A.ORCADA_INICIAL), 0.00), COALESCE(SUM(A.MES), 0.00), COALESCE(SUM(A.ORCADA_ATUAL), "
        "0.00)");
    // Columns: code, name, type, level, reference, unit, resource, budgeted, realised, updated.
    // Only the budgeted CASE has an ELSE, so a level outside 1 to 11 leaves realised and updated
    // null, and BalRec writes those as zero.
    QString s = "SELECT A.CODRE, A.NOMRE, A.TIPO, A.NIVEL, '0' AS CODRE_REF, " + Bloco1(c) + ", " +
                Bloco2(c) + orcada + " ELSE 0.00 END AS ORCADA, " + realizada + " END AS REALIZADA, " +
                atualizada + " END AS ATUALIZADA FROM RECTAB A WHERE NOT (A.CODRE LIKE '9%')";
    // Deduction rows take their three values from the procedure's summed columns; the level
    // branches keep only chart rows marked VALIDO 'S'.
    s += " UNION SELECT '90000.00.00.00.00.00.00', '(R) DEDUCOES DA RECEITA', 'S', 1, '0', '0000', '0000', " +
         somas + proc + "INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA WHERE A.N1 IS NOT NULL " +
         c.FiltroPara("RECDIS") + " GROUP BY 1,2,3,4,5,6,7";
    for (int k = 1; k <= 11; ++k)
        s += QStringLiteral(
                 " UNION SELECT A.N%1, A.NOME%1, RECTAB.TIPO, CAST(COALESCE(RECTAB.NIVEL,0)+1 AS INTEGER), "
                 "CASE WHEN (RECTAB.TIPO = 'A') THEN COALESCE(A.CODRE_REF, '0') ELSE '0' END, CASE WHEN "
                 "(RECTAB.TIPO = 'A') THEN COALESCE(RECDIS.TIPO_TCE, '0000') ELSE '0000' END, ")
                 .arg(k) +
             Bloco3(c) + somas + proc +
             QStringLiteral(
                 "INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA INNER JOIN RECTAB ON '9'||RECTAB.CODRE = "
                 "A.N%1 WHERE A.N%1 IS NOT NULL AND RECTAB.VALIDO = 'S' ")
                 .arg(k) +
             c.FiltroPara("RECDIS") + " GROUP BY 1,2,3,4,5,6,7";
    // Sorted by code, then by name.
    return s + " ORDER BY 1,2";
}

QString SqlReceitaPrincipal(const ContextoSiapc& c)
{
    // The main statement always spans the whole year; the per-period values come from the
    // auxiliary statements.
    const QString proc = Procedimento("01.01." + c.ANO, "31.12." + c.ANO);
    // Bloco2 comes before Bloco1 here, so column 5 is the resource and column 6 the budget unit,
    // the reverse of SqlBalRec; the level branches put Bloco3 and then the unit in the same order.
    QString s = "SELECT   A.CODRE, A.NOMRE, A.TIPO, A.NIVEL, '0' AS CODRE_REF, " + Bloco2(c) + Bloco1(c) +
                " FROM RECTAB A WHERE NOT (A.CODRE LIKE '9%')";
    s += " UNION SELECT '90000.00.00.00.00.00.00', '(R) DEDUCOES DA RECEITA', 'S', 1, '0', '0000', '0000'" +
         proc + "INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA WHERE A.N1 IS NOT NULL";
    for (int k = 1; k <= 11; ++k)
        s += QStringLiteral(
                 " UNION SELECT A.N%1, RECTAB.NOMRE, RECTAB.TIPO, CAST(COALESCE(RECTAB.NIVEL,0)+1 AS "
                 "INTEGER), CASE WHEN (RECTAB.TIPO = 'A') THEN COALESCE(A.CODRE_REF, '0') ELSE '0' END, ")
                 .arg(k) +
             Bloco3(c) +
             "CASE WHEN (RECTAB.TIPO = 'A') THEN COALESCE(RECDIS.TIPO_TCE, '0000') ELSE '0000' END" + proc +
             QStringLiteral(
                 "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA INNER JOIN RECTAB ON '9' || RECTAB.CODRE = "
                 "A.N%1 WHERE A.N%1 IS NOT NULL")
                 .arg(k);
    return s;
}

QString SqlReceitaMes(const ContextoSiapc& c, int mes)
{
    // For month 2 of 2017 the window is 01.02.2017 to 28.02.2017.
    const QString ini = Data(1, mes, c.ANO), fim = FimMes(mes, c.ANO);
    const QString campo = QStringLiteral("REALIZADA_") + QLatin1String(kMesesSufixo[mes - 1]);
    QString valor = QStringLiteral("CASE ");
    for (int n = 1; n <= 11; ++n)
        valor += QStringLiteral(
                     " WHEN A.NIVEL =  %1  THEN COALESCE((SELECT SUM(X.VAREC) FROM RECEIT X INNER JOIN "
                     "RECDIS Y ON Y.FICHA = X.FICHA WHERE (X.DTREC >= '")
                     .arg(n) +
                 ini + "' AND X.DTREC <= '" + fim + "') AND " + Casa(n, "Y") + c.FiltroPara("Y") + "), 0.00)";
    // Columns are code, reference, unit, resource and value in every branch; Receita reads the
    // value as column 4 and the key by the names the first select gives.
    return "SELECT   A.CODRE, '0' AS CODRE_REF, " + Bloco1(c) + ", " + Bloco2(c) + valor + " END AS " +
           campo + " FROM RECTAB A WHERE NOT (A.CODRE LIKE '9%')" +
           Deducoes(c, ini, fim, "COALESCE(SUM(A.MES), 0.00) AS " + campo, {});
}

QString SqlReceitaBimestre(const ContextoSiapc& c, int b)
{
    // Bimester b covers months 2b−1 and 2b: b = 3 takes PREREC columns VMAIO and VJUNHO and names
    // the column PREV_BIM_3.
    const int m1 = 2 * b - 1, m2 = 2 * b;
    const QString ini = Data(1, m1, c.ANO), fim = FimMes(m2, c.ANO);
    const QString campo = QStringLiteral("PREV_BIM_%1").arg(b);
    QString valor = QStringLiteral("CASE ");
    // A chart row's forecast is its PREREC values for the two months plus the RECALP alterations
    // whose month is one of them.
    for (int n = 1; n <= 11; ++n)
        valor +=
            QStringLiteral(
                " WHEN A.NIVEL =  %1  THEN COALESCE((SELECT COALESCE(SUM(X.%2), 0.00) + "
                "COALESCE(SUM(X.%3), 0.00) FROM PREREC X WHERE ")
                .arg(n)
                .arg(QLatin1String(kPrerec[m1 - 1]), QLatin1String(kPrerec[m2 - 1])) +
            Casa(n, "X") +
            "), 0.00) + COALESCE((SELECT SUM(X.VALOR) FROM RECALP X INNER JOIN RECDIS Y ON Y.FICHA = X.FICHA "
            "WHERE " +
            Casa(n, "Y") +
            QStringLiteral(" AND EXTRACT(MONTH FROM X.DTLAN) IN (%1,%2)), 0.00)").arg(m1).arg(m2);
    const QString a = QLatin1String(kMesesSufixo[m1 - 1]), z = QLatin1String(kMesesSufixo[m2 - 1]);
    const QString deducao = "(COALESCE(SUM(A.PREV_INICIAL_" + a + "), 0.00) + COALESCE(SUM(A.PREV_INICIAL_" +
                            z + "), 0.00) + COALESCE(SUM(A.PREV_ALT_" + a +
                            "), 0.00) + COALESCE(SUM(A.PREV_ALT_" + z + "), 0.00)) AS " + campo;
    // Deductions use the procedure's initial and altered forecasts of both months, and leave out
    // codes beginning with 99.
    return "SELECT   A.CODRE, '0' AS CODRE_REF, " + Bloco1(c) + ", " + Bloco2(c) + valor + " END AS " +
           campo + " FROM RECTAB A WHERE NOT (A.CODRE LIKE '9%')" +
           Deducoes(c, ini, fim, deducao, "AND NOT (A.N1 LIKE '99%')");
}

QStringList BalRec(Conexao& conexao, const ContextoSiapc& c)
{
    // With no valid chart row, the file gets no detail lines at all.
    Consulta valido(conexao);
    valido.abre("SELECT CODRE FROM RECTAB WHERE VALIDO = 'S'");
    if (valido.eof())
        return {};
    Consulta q(conexao);
    q.abre(SqlBalRec(c));
    QStringList linhas;
    for (; !q.eof(); q.proximo()) {
        const QString recurso = q.campo(6).asString();
        if (!Escrita(q.campo(2).asString(), recurso))
            continue;
        // Layout: code 20, unit 4, budgeted 13, realised 13, resource 4, name 170, type 1, level
        // 2, deduction code 3, updated 13.
        linhas << CampoNumerico(q.campo(0).asString().trimmed(), 20) +
                      CampoNumerico(q.campo(5).asString().trimmed(), 4) + Montante(q.campo(7).asDecimal()) +
                      Montante(q.campo(8).asDecimal(), q.campo(8).isNull()) +
                      CampoNumerico(recurso.trimmed(), 4) + CompletaDireita(170, q.campo(1).asString()) +
                      CompletaDireita(1, q.campo(2).asString()) + ZerosEsquerda(q.campo(3).asString(), 2) +
                      CodigoDeducao(q.campo(4).asString()) +
                      Montante(q.campo(9).asDecimal(), q.campo(9).isNull());
    }
    return linhas;
}

QStringList Receita(Conexao& conexao, const ContextoSiapc& c)
{
    // The eighteen auxiliary result sets, each a lookup by code, budget unit,
    // resource and reference code (the first row of a key wins).
    std::array<QHash<QString, Decimal>, 18> aux;
    // Indexes 0 to 11 hold January to December and indexes 12 to 17 hold bimesters 1 to 6.
    for (int i = 0; i < 18; ++i) {
        Consulta q(conexao);
        q.abre(i < 12 ? SqlReceitaMes(c, i + 1) : SqlReceitaBimestre(c, i - 11));
        for (; !q.eof(); q.proximo()) {
            const QString k = Chave(q, "CODRE", "UNIORCAM", "RECURSO_VINCULADO", "CODRE_REF");
            if (!aux[static_cast<size_t>(i)].contains(k))
                aux[static_cast<size_t>(i)].insert(k, q.campo(4).asDecimal());
        }
    }
    // The end months for which each pair of months from March on is taken.
    static const QList<QList<int>> kFimQueAbre{
        {4, 6, 8, 10, 12}, {6, 8, 10, 12}, {8, 10, 12}, {10, 12}, {12}};
    Consulta q(conexao);
    q.abre(SqlReceitaPrincipal(c));
    QStringList linhas;
    for (; !q.eof(); q.proximo()) {
        const QString codre = q.campo(0).asString();
        const QString recurso = q.campo(5).asString();
        if (!Escrita(q.campo(2).asString(), recurso))
            continue;
        const QString k = Chave(q, "CODRE", "UNIORCAM", "RECURSO_VINCULADO", "CODRE_REF");
        QString l = CampoNumerico(codre.trimmed(), 20) + CampoNumerico(q.campo(6).asString().trimmed(), 4);
        for (int m = 0; m < 12; ++m) {
            const int par = m / 2;  // 0: Jan/Feb, 1: Mar/Apr, ...
            // Jan/Feb is always filled; a later pair is filled only when the end month is listed
            // for it: with Mes_Fim 6 Mar/Apr and May/Jun get amounts, while with Mes_Fim 5 only
            // Jan/Feb does.
            const bool toma = par == 0 || kFimQueAbre[par - 1].contains(c.Mes_Fim);
            // A key missing from the month's lookup gives a zero Decimal; months not taken get
            // c.zeros over 13 positions.
            l += toma ? Montante(aux[static_cast<size_t>(m)].value(k)) : CampoNumerico(c.zeros, 13);
        }
        for (int b = 0; b < 6; ++b) {
            const Decimal v = aux[static_cast<size_t>(12 + b)].value(k);
            // Deduction codes, which start with 9, get a minus and 11 positions and others 12, so
            // every bimester field is 12 long.
            l += codre.startsWith('9') ? "-" + CampoValor(ValorFixo(2, v), 11)
                                       : CampoValor(ValorFixo(2, v), 12);
        }
        // Each line ends with the deduction code and the resource.
        l += CodigoDeducao(q.campo(4).asString()) + CampoNumerico(recurso.trimmed(), 4);
        linhas << l;
    }
    return linhas;
}

}  // namespace oraculo
