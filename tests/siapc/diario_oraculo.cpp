/*
 * Builds the journal detail lines the first way, as SQL text run through Consulta. SqlDiario
 * unites a debit-side and a credit-side select over CONDIA_TCE, each grouped, and keeps only
 * groups whose rounded sum is positive. SqlHistoricoDiario takes the smallest DISCRI for each
 * entity and SAGRES sequence. Diario reads all histories into a hash first, then walks the journal
 * rows, pairs each with its history and builds the fixed-width line, handing each line to a
 * callback; the list overload collects them.
 */
#include "tests/siapc/diario_oraculo.h"

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"

#include <QHash>

namespace oraculo {

namespace {

struct TipoDocumento {
    const char* tipo;
    std::initializer_list<const char*> eventos;
};

// Order matters: the CASE built from this table takes the first matching WHEN, and the first entry
// also picks the rows whose NDOC gets the document year prefixed.
const TipoDocumento kTiposDocumento[] = {
    {"1", {"2.R.001", "2.R.002", "2.R.005", "2.R.007", "2.R.009", "2.R.055.1", "2.R.055.2"}},
    {"2",
     {"3.R.040", "3.R.041", "3.R.044", "3.R.046", "3.R.047", "3.R.048", "3.R.049", "3.R.510", "3.R.0511",
      "3.R.052", "3.R.055", "4.R.27"}},
    {"3",
     {"3.R.004", "3.R.009", "3.R.013", "3.R.014", "3.R.016", "3.R.018", "3.R.020", "3.R.020.1", "3.R.021",
      "3.R.022", "3.R.023", "3.R.025", "3.R.030", "3.R.054"}},
};

QString ListaEventos(const TipoDocumento& t)
{
    QStringList l;
    for (const char* ev : t.eventos)
        l << QStringLiteral("'%1'").arg(QLatin1StringView(ev));
    // For type "1" this gives a.EVENTO in ('2.R.001', '2.R.002', ...), each event quoted.
    return QStringLiteral("a.EVENTO in (") + l.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlTipoDoc()
{
    QString s = QStringLiteral("case");
    for (const TipoDocumento& t : kTiposDocumento)
        s += QStringLiteral(" when ") + ListaEventos(t) +
             QStringLiteral(" then '%1'").arg(QLatin1StringView(t.tipo));
    // A row whose event is in no list gets type '0'.
    return s + QStringLiteral(" else '0' end");
}

// juncao goes between the TABEMPRESA join and the WHERE, so it must end with a space; only entries
// with a SAGRES sequence dated up to the period end are taken, filtered on alias b.
QString EntradasDoPeriodo(const ContextoSiapc& c, const QString& juncao = {})
{
    return QStringLiteral("from CONDIA_TCE a inner join TABEMPRESA b on b.EMPRESA = a.UG ") + juncao +
           QStringLiteral("where a.SEQ_SAGRES is not null and (a.DATAE <= '") + c.sDtFim +
           QStringLiteral("') ") + c.FiltroPara(QStringLiteral("b"));
}

// Column 8 is the summed value, so the GROUP BY lists every other column; the HAVING drops groups
// whose sum rounds to zero or less, so a side with no amount yields no row.
QString SqlLado(const ContextoSiapc& c, const char* lado, const char* coluna)
{
    return QStringLiteral(
               "select a.BALCO, '%1' as D_C, a.SEQ_SAGRES, a.DATAE, "
               "case when c.TIPO = 'A' then b.TIPO_TCE4 else '0000' end as UNIORCAM, "
               "case when ")
               .arg(QLatin1StringView(lado)) +
           ListaEventos(kTiposDocumento[0]) +
           QStringLiteral(" then a.ANO_DOC || a.NDOC else a.NDOC end as NDOC, ") + SqlTipoDoc() +
           QStringLiteral(" as TIPO_DOC, sum(a.%1) as VALOR, a.UG ").arg(QLatin1StringView(coluna)) +
           EntradasDoPeriodo(c, QStringLiteral("inner join CONPLA_TCE c on c.BALCO = a.BALCO ")) +
           QStringLiteral(" group by 1,2,3,4,5,6,7,9 having cast(sum(a.%1) as numeric(14,2)) > 0 ")
               .arg(QLatin1StringView(coluna));
}

// Histories are cut to this width when stored and padded to it in each line.
constexpr int kLargura = 150;

}  // namespace

QString SqlDiario(const ContextoSiapc& c)
{
    // Sorting by account and then side across the union puts 'C' rows before 'D' rows of the same
    // account.
    return SqlLado(c, "D", "DEBIT") + QStringLiteral(" union ") + SqlLado(c, "C", "CREDI") +
           QStringLiteral(" order by 1,2,3,4,5,6,7,9");
}

QString SqlHistoricoDiario(const ContextoSiapc& c)
{
    return QStringLiteral("select a.UG, a.SEQ_SAGRES, min(a.DISCRI) as DISCRI ") + EntradasDoPeriodo(c) +
           QStringLiteral(" group by a.UG, a.SEQ_SAGRES");
}

void Diario(Conexao& conexao, const ContextoSiapc& c, const std::function<void(const QString&)>& linha)
{
    // Keyed by entity and SAGRES sequence; line breaks are removed before the text is cut to
    // kLargura.
    QHash<QPair<qint64, qint64>, QString> historico;
    {
        Consulta q(conexao);
        q.abre(SqlHistoricoDiario(c));
        for (; !q.eof(); q.proximo())
            historico.insert({q.campo("UG").asInteger(), q.campo("SEQ_SAGRES").asInteger()},
                             RemoveQuebras(q.campo("DISCRI").asString()).left(kLargura));
    }
    Consulta r(conexao);
    r.abre(SqlDiario(c));
    const QString zeros12(12, QLatin1Char('0'));
    for (; !r.eof(); r.proximo()) {
        const QString seq = r.campo("SEQ_SAGRES").asString();
        // Field widths in order: account 20, budget unit 4, four zeros, sequence 12, zeros 12,
        // document 13, date 8, value 17, side 1, zeros 12, history 150, type 1; a row with no
        // history gets blanks there.
        linha(CampoNumerico(r.campo("BALCO").asString(), 20) +
              CampoNumerico(r.campo("UNIORCAM").asString(), 4) + QStringLiteral("0000") +
              CampoNumerico(seq, 12) + zeros12 + CampoNumerico(r.campo("NDOC").asString(), 13) +
              CampoNumerico(DataDDMMAAAA(r.campo("DATAE").asDate()), 8) +
              CampoValor(ValorFixo(2, r.campo("VALOR").asDecimal()), 17) +
              CompletaDireita(1, r.campo("D_C").asString()) + zeros12 +
              CompletaDireita(kLargura, historico.value({r.campo("UG").asInteger(), seq.toLongLong()})) +
              CompletaDireita(1, r.campo("TIPO_DOC").asString()));
    }
}

QStringList Diario(Conexao& conexao, const ContextoSiapc& c)
{
    QStringList linhas;
    Diario(conexao, c, [&](const QString& l) { linhas << l; });
    return linhas;
}

}  // namespace oraculo
