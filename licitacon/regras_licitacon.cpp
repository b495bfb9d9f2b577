/*
 * Builds SQL fragments as plain strings by pasting aliases and run values into fixed text, and
 * maps a modality code, works flag and judgment text to a "JJJ.OOO" code. ModalidadeSql turns a
 * 1-based number into an entry of kModalidades. TIPO_JULGAMENTO picks a phrase list by modality
 * and lets primeiroEncontrado return the code of the first phrase found. The constant table is the
 * only state, and no function depends on another being called first.
 */
#include "licitacon/regras_licitacon.h"

#include "licitacon/contexto_licitacon.h"

#include <array>

namespace {

// Position i holds the code for number i + 1: 1 gives "CHP", 8 gives "PRE", 20 gives "ESE".
// Inserting or reordering entries shifts every number after that point.
constexpr std::array<const char*, 20> kModalidades{"CHP", "CNC", "CNS", "CNV", "CPC", "LEI", "MAI",
                                                   "PRE", "PRP", "PRD", "PRI", "RDC", "RPO", "RIN",
                                                   "TMP", "CPP", "LEE", "RDE", "EST", "ESE"};

// The judgment-type code of the first phrase of the list found in the text
// (phrase, code pairs), or padrao.
QString primeiroEncontrado(const QString& texto,
                           std::initializer_list<std::pair<const char*, const char*>> lista,
                           const char* padrao)
{
    // Phrases are tried in list order and the first match wins; the match is case-sensitive. For
    // example, text holding both "melhor tecnica" and "menor preco" gives "MTC" for CHP.
    for (const auto& [frase, codigo] : lista)
        if (texto.contains(QLatin1StringView(frase)))
            return QLatin1StringView(codigo);
    return QLatin1StringView(padrao);
}

}  // namespace

QString ModalidadeSql(const QString& coluna)
{
    // The column text is pasted in as given, e.g. "case X when 1 then 'CHP' when 2 then 'CNC' ...
    // else '' end".
    QString s = QStringLiteral("case ") + coluna;
    for (size_t i = 0; i < kModalidades.size(); ++i)
        s += QStringLiteral(" when %1 then '%2'").arg(i + 1).arg(QLatin1StringView(kModalidades[i]));
    return s + QStringLiteral(" else '' end");
}

QString NivelJulgamentoSql(const QString& a)
{
    // arg fills every %1, while the LIKE wildcards in '%GLOBAL%' stay because no digit follows
    // them. The COALESCE is '' only when no item of the procurement lacks a lot, so "L" means
    // global and every item is in a lot.
    return QStringLiteral(
               "case when (%1.DISCR7 like '%GLOBAL%') and (COALESCE((SELECT FIRST 1 I.NUMLIC FROM CADPROLIC "
               "I "
               "WHERE I.NUMLIC = %1.NUMLIC AND (I.LOTELIC IS NULL)), '') = '') then 'L' "
               "when (%1.DISCR7 like '%GLOBAL%') then 'G' else 'I' end")
        .arg(a);
}

QString CaracteristicaObjetoSql(const QString& a)
{
    // These are the same tests as the judgment level, so level "L" gives "LT", "G" gives "LU" and
    // "I" gives "LT".
    return QStringLiteral(
               "case when (%1.DISCR7 like '%GLOBAL%') and (COALESCE((SELECT FIRST 1 I.NUMLIC FROM CADPROLIC "
               "I "
               "WHERE I.NUMLIC = %1.NUMLIC AND (I.LOTELIC IS NULL)), '') = '') then 'LT' "
               "when (%1.DISCR7 like '%GLOBAL%') then 'LU' else 'LT' end")
        .arg(a);
}

QString TipoDocumentoSql(const QString& y)
{
    // A null ESTRANGEIRO counts as 'N'. A foreign supplier is "E" whatever its CODTIP, and a
    // domestic one with a CODTIP other than '01' or '02' is "P".
    return QStringLiteral(
               "case when coalesce(%1.ESTRANGEIRO, 'N') <> 'S' and %1.CODTIP = '01' then 'J' "
               "when coalesce(%1.ESTRANGEIRO, 'N') <> 'S' and %1.CODTIP = '02' then 'F' "
               "when coalesce(%1.ESTRANGEIRO, 'N') = 'S' then 'E' else 'P' end")
        .arg(y);
}

QString SelecaoLicitacao(const ContextoLicitacon& c, const QString& a, const QString& z,
                         const QString& colunaData)
{
    // %1 to %5 are a, z, the date column, sDtFimLC and AnoInicialLC, and both dates are compared
    // as quoted literals. A null ENVIOU_TCE counts as not sent. The entity filter from FiltroPara
    // is appended after the closing clause.
    return QStringLiteral(
               " and (%1.%3 <= '%4') and extract(year from %1.DATAE) >= '%5'"
               " and exists (select x.NUMLIC from TCERS_EVENTO x where x.TIPO = 'L' and x.NUMLIC = "
               "%2.NLICITACAO and (x.TIPO_DOCUMENTO is not null and x.TIPO_DOCUMENTO <> ''))"
               " and (%2.ENVIOU_TCE is null or %2.ENVIOU_TCE <> 'S')")
               .arg(a, z, colunaData, c.sDtFimLC, c.AnoInicialLC) +
           c.FiltroPara(a);
}

QString SelecaoContrato(const ContextoLicitacon& c, const QString& a)
{
    // No entity filter is appended here, unlike SelecaoLicitacao.
    return QStringLiteral(
               " and (%1.VIGENI <= '%2')"
               " and exists (select x.CONTRATO from TCERS_EVENTO x where x.TIPO = 'C' and x.CONTRATO = "
               "%1.CODIGO and (x.TIPO_DOCUMENTO is not null and x.TIPO_DOCUMENTO <> ''))"
               " and (%1.ENVIOU_TCE is null or %1.ENVIOU_TCE <> 'S')")
        .arg(a, c.sDtFimLC);
}

QString TIPO_JULGAMENTO(const QString& m, const QString& obra, const QString& j)
{
    // Only an exact "S" marks works, so "s" or empty give the service object.
    const bool ehObra = obra == QLatin1String("S");
    const QString objeto = ehObra ? QStringLiteral(".OSE") : QStringLiteral(".CSE");
    const auto is = [&](std::initializer_list<const char*> l) {
        for (const char* x : l)
            if (m == QLatin1StringView(x))
                return true;
        return false;
    };
    // These three codes are fixed, whatever the works flag or judgment text.
    if (is({"CPC"}))
        return QStringLiteral("NSA.OUS");
    if (is({"CPP"}))
        return QStringLiteral("NSA.COM");
    if (is({"LEI"}))
        return QStringLiteral("MLO.ALB");
    if (is({"MAI", "PRD", "PRI", "RPO"}))
        return ehObra ? QStringLiteral("NSA.OSE") : QStringLiteral("NSA.OUS");
    if (is({"CNS"}))
        return ehObra ? QStringLiteral("MTC.OSE") : QStringLiteral("MTC.OUS");
    // CHP always ends in ".CSE", even for works.
    if (is({"CHP"}))
        return primeiroEncontrado(
                   j, {{"melhor tecnica", "MTC"}, {"menor preco", "MPR"}, {"tecnica e preco", "TPR"}},
                   "MPR") +
               QStringLiteral(".CSE");
    if (is({"CNC"}))
        return primeiroEncontrado(j,
                                  {{"maior desconto", "MDE"},
                                   {"melhor tecnica", "MTC"},
                                   {"menor preco", "MPR"},
                                   {"tecnica e preco", "TPR"}},
                                  "MPR") +
               objeto;
    if (is({"CNV", "RIN", "TMP"}))
        return primeiroEncontrado(
                   j, {{"melhor tecnica", "MTC"}, {"menor preco", "MPR"}, {"tecnica e preco", "TPR"}},
                   "MPR") +
               objeto;
    if (is({"PRE", "PRP"}))
        return primeiroEncontrado(j, {{"maior desconto", "MDE"}, {"menor preco", "MPR"}}, "MPR") + objeto;
    // For RDC, "maior desconto" is checked before anything else. "melhor tecnica" gives OSE or OUS
    // instead of the usual object. For example, obra "N" with "melhor tecnica" gives "MTC.OUS",
    // and with "menor preco" gives "MPR.CSE".
    if (is({"RDC"})) {
        if (j.contains(QLatin1String("maior desconto")))
            return QStringLiteral("MDE") + objeto;
        if (j.contains(QLatin1String("melhor tecnica")))
            return ehObra ? QStringLiteral("MTC.OSE") : QStringLiteral("MTC.OUS");
        return primeiroEncontrado(j, {{"menor preco", "MPR"}, {"tecnica e preco", "TPR"}}, "MPR") + objeto;
    }
    // Any other code, including an empty one, gives an empty result.
    return {};
}
