/*
 * Builds the SQL text of the lot, item and proposal statements. bloco writes one select for a
 * judgment level, and UniaoLotes unites the global, by-lot and by-item selects. A caller's
 * BlocoLote supplies the columns through a callback that takes the level, plus extra joins, a
 * condition and the date column of the selection rule; the level helpers give that callback its
 * expressions. Homologado, NumeroLote and ConfereVencedor work on fetched rows: they divide shared
 * results, turn lot numbers into integers and log missing winner data through EscritaLC.
 */
#include "licitacon/files/lotes_sql.h"

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/regras_licitacon.h"

namespace {

// The level filters exclude one another. By item needs DISCR7 without 'GLOBAL', while the other
// two need 'GLOBAL' and no status item, and they split on whether the status has a lot. The global
// block joins every item of the procurement to its one status row.
QString bloco(const ContextoLicitacon& c, const BlocoLote& b, NivelLote n)
{
    QString status, nivel;
    switch (n) {
        case NivelLote::Global:
            nivel = QStringLiteral(
                " and (coalesce(L.DISCR7, '') like '%GLOBAL%') and (coalesce(S.ITEM, -1) = -1)"
                " and (coalesce(S.LOTELIC, '') = '')");
            break;
        case NivelLote::PorLote:
            status = QStringLiteral(" and S.LOTELIC = I.LOTELIC");
            nivel = QStringLiteral(
                " and (coalesce(L.DISCR7, '') like '%GLOBAL%') and (coalesce(S.ITEM, -1) = -1)"
                " and (coalesce(S.LOTELIC, '') <> '')");
            break;
        case NivelLote::PorItem:
            status = QStringLiteral(" and S.ITEM = I.ITEM");
            nivel = QStringLiteral(" and (coalesce(L.DISCR7, '') not like '%GLOBAL%')");
            break;
    }
    // SS is the procurement's highest session, so statuses of earlier sessions are ignored. With
    // unidadeObrigatoria, items whose P.UNID1 has no CADUNIMEDIDA row drop out. The caller's
    // condition follows the level filter, so it must start with " and ".
    return QStringLiteral("select distinct ") + b.colunas(n) +
           QStringLiteral(
               " from CADPROLIC I "
               "inner join CADLIC L on L.NUMLIC = I.NUMLIC "
               "inner join CADLICITACAO Z on Z.NUMLIC = L.NUMLIC "
               "inner join CADLIC_SESSAO SS on SS.NUMLIC = I.NUMLIC and SS.SESSAO = (select "
               "max(S2.SESSAO) from CADLIC_SESSAO S2 where S2.NUMLIC = I.NUMLIC) "
               "inner join CADPRO_STATUS S on S.NUMLIC = SS.NUMLIC and S.SESSAO = SS.SESSAO") +
           status +
           QStringLiteral(
               " inner join CADEST P on P.CADPRO = I.CADPRO "
               "left join CADLOTELIC LO on LO.NUMLIC = I.NUMLIC and LO.LOTELIC = I.LOTELIC ") +
           (b.unidadeObrigatoria ? QStringLiteral("inner") : QStringLiteral("left")) +
           QStringLiteral(" join CADUNIMEDIDA U on U.SIGLA = P.UNID1 ") + b.juncoes +
           QStringLiteral(" where 1 = 1") +
           SelecaoLicitacao(c, QStringLiteral("L"), QStringLiteral("Z"), b.colunaData) + nivel + b.condicao;
}

}  // namespace

// A plain union also removes rows repeated across blocks. Rows of different blocks stay apart when
// the columns include NivelSql.
QString UniaoLotes(const ContextoLicitacon& c, const BlocoLote& b)
{
    return bloco(c, b, NivelLote::Global) + QStringLiteral(" union ") + bloco(c, b, NivelLote::PorLote) +
           QStringLiteral(" union ") + bloco(c, b, NivelLote::PorItem);
}

QString NivelSql(NivelLote n)
{
    switch (n) {
        case NivelLote::Global:
            return QStringLiteral("cast('G' as varchar(1))");
        case NivelLote::PorLote:
            return QStringLiteral("cast('L' as varchar(1))");
        case NivelLote::PorItem:
            break;
    }
    return QStringLiteral("cast('I' as varchar(1))");
}

// Global takes the item's lot, or '1' when it has none. By item takes the status item's ITEMP,
// falling back to the item's own number.
QString NrLoteSql(NivelLote n)
{
    switch (n) {
        case NivelLote::Global:
            return QStringLiteral("cast(coalesce(I.LOTELIC, '1') as varchar(10))");
        case NivelLote::PorLote:
            return QStringLiteral("cast(I.LOTELIC as varchar(10))");
        case NivelLote::PorItem:
            break;
    }
    return QStringLiteral("cast(coalesce(S.ITEMP, I.ITEM) as varchar(10))");
}

QString NrItemSql(NivelLote n)
{
    return n == NivelLote::PorItem ? QStringLiteral("cast(I.ITEM as varchar(10))") : NrLoteSql(n);
}

QString DsItemSql(NivelLote n)
{
    return n == NivelLote::PorItem ? QStringLiteral("cast(substring(P.DISC1 from 1 for 500) as varchar(500))")
                                   : QStringLiteral("cast('LOTE' as varchar(500))");
}

QString UnidadeSql(NivelLote n)
{
    return n == NivelLote::PorItem ? QStringLiteral("cast(U.SIGLA_TCE as varchar(10))")
                                   : QStringLiteral("cast('UN' as varchar(10))");
}

// Lots are typed 'E'. An item is 'S' when TIPOPRO is 'S'; any other value gives 'M'.
QString OrcamentoSql(NivelLote n)
{
    return n == NivelLote::PorItem
               ? QStringLiteral("cast(case when P.TIPOPRO = 'S' then 'S' else 'M' end as varchar(1))")
               : QStringLiteral("cast('E' as varchar(1))");
}

// Quantities and prices are brought to one type for the union at six
// decimals, finer than any the files write: a value of NUMERIC(18,6) or a
// binary float keeps its digits up to the final rounding to cents.
QString QuantidadeSql(NivelLote n)
{
    // A lot counts as one unit, so its unit price equals its total: a VATOMED1 of 500.00 with
    // quantity 1 gives 500.00 both ways.
    return n == NivelLote::PorItem ? QStringLiteral("cast(I.QUAN1 as numeric(18,6))")
                                   : QStringLiteral("cast(1 as numeric(18,6))");
}

QString UnitarioEstimadoSql(NivelLote n)
{
    return n == NivelLote::PorItem ? QStringLiteral("cast(I.VAMED1 as numeric(18,6))")
                                   : QStringLiteral("cast(I.VATOMED1 as numeric(18,6))");
}

// The level is unused because the status row already fixes the scope. The subquery gives null when
// no final row has SUBEM = 1.
QString HomologadoSql(NivelLote)
{
    return QStringLiteral(
        "(select sum(cast(CFIM.VATOF as numeric(18,6))) from CADPRO_FINAL CFIM where CFIM.NUMLIC = S.NUMLIC "
        "and CFIM.ULT_SESSAO = S.SESSAO and CFIM.ITEMP = S.ITEMP and CFIM.SUBEM = 1)");
}

// Take a 3-item lot whose result is 300.00. Each item row repeats 300.00, so the line sums 900.00,
// and PARTES 3 brings it back to 300.00.
QString PartesSql(NivelLote n)
{
    switch (n) {
        case NivelLote::Global:
            return QStringLiteral("(select count(X.NUMLIC) from CADPROLIC X where X.NUMLIC = S.NUMLIC)");
        case NivelLote::PorLote:
            return QStringLiteral(
                "(select count(X.LOTELIC) from CADPROLIC X where X.NUMLIC = S.NUMLIC and X.LOTELIC = "
                "S.LOTELIC)");
        case NivelLote::PorItem:
            break;
    }
    return QStringLiteral("cast(1 as bigint)");
}

// A null PARTES counts as 1, and the divisor is parts times por. A summed 900.00 with PARTES 3 and
// por 4 gives 900.00 / 12 = 75.00, rounded to two places in one step.
std::optional<Decimal> Homologado(const Consulta& r, const char* coluna, const Decimal& por)
{
    // Every row of a line shares the same number of parts: the items of its
    // procurement or of its lot.
    const Campo partes = r.campo("PARTES");
    const Decimal n = partes.isNull() ? Decimal{1, 0} : partes.asDecimal();
    return Decimal::quotient(r.campo(coluna).asDecimal(), n * por, 2);
}

// ACEITO is checked first, with null taken as 'S', so a 'D' or 'F' there wins over COMP. COMP '7',
// '6' and '5' then give 'R', 'F' and 'D', and any other value gives 'A'.
QString ResultadoLoteSql()
{
    return QStringLiteral(
        "cast(case when coalesce(S.ACEITO, 'S') = 'D' then 'D' when coalesce(S.ACEITO, 'S') = 'F' then 'F' "
        "when L.COMP = '7' then 'R' when L.COMP = '6' then 'F' when L.COMP = '5' then 'D' else 'A' end "
        "as varchar(1))");
}

// Ties on the same event date go to the highest SQ_EVENTO. The end date is inserted into the text
// as a quoted literal.
QString FaseSql(const ContextoLicitacon& c)
{
    return QStringLiteral(
               "cast(coalesce((select first(1) x.TIPO_FASE from TCERS_EVENTO x where x.NUMLIC = Z.NLICITACAO "
               "and x.TIPO = 'L' and x.DT_EVENTO <= '%1' order by x.DT_EVENTO desc, x.SQ_EVENTO desc), "
               "'INT') "
               "as varchar(10))")
        .arg(c.sDtFimLC);
}

// Coalesce tries the three lookups in order. The last one reads only quotation lines of the item
// that have a positive unit price and whose supplier equals GANHOU.
QString VencedorSql()
{
    const QString ativo =
        QStringLiteral("from PROLICS x where x.NUMLIC = I.NUMLIC and (x.STATUS = 'A' or x.STATUS is null)");
    return QStringLiteral("coalesce((select min(x.CODIF) ") + ativo +
           QStringLiteral(
               " and exists (select cpf.CODIF from CADPRO_FINAL cpf where cpf.NUMLIC = x.NUMLIC and "
               "cpf.ULT_SESSAO = x.SESSAO and cpf.CODIF = x.CODIF and cpf.ITEMP = S.ITEMP and cpf.SUBEM = "
               "1)), "
               "(select min(x.CODIF) ") +
           ativo +
           QStringLiteral(
               "), (select min(cf.CODIF) from CADPROLIC_DETALHE lid inner join VCADORC cf on cf.ID_CADORC = "
               "lid.ID_CADORC and cf.ITEM = lid.ITEMORC where lid.NUMLIC = I.NUMLIC and lid.ITEM_CADPROLIC = "
               "I.ITEM and cast(cf.VLRUNI as numeric(18,5)) > 0 and cf.CODIF = cf.GANHOU))");
}

// The text is trimmed and parsed as a 64-bit integer, so " 007 " is written as "7". An empty or
// non-numeric text such as "2A" is logged and returned trimmed.
QString NumeroLote(EscritaLC& e, const QString& texto, const QString& chave, const char* codigo)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return QString::number(n);
    e.RegistraErroLC(
        QString::fromLatin1(codigo), chave,
        QStringLiteral("Número do Lote ou do Item não é um número inteiro: \"") + t + QStringLiteral("\"."),
        QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > "
                       "04.04.14.ITENS O LOTE DO ITEM COMO UM NÚMERO."));
    return t;
}

LinhaVencedor ConfereVencedor(EscritaLC& e, const Consulta& r, const CodigosVencedor& codigos)
{
    static const QString kSolucaoFornecedor = QStringLiteral(
        "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE "
        "FORNECEDORES.");
    const QString licitacao = "LICITAÇÃO: " + Texto(r, "PROCLIC");
    const QString licitante = licitacao + ", LICITANTE: " + Texto(r, "CODIF") + ", NOME: " + Texto(r, "NOME");
    // These three checks only log; the row is still returned and written.
    if (Aparado(r, "NR_LOTE").isEmpty())
        e.RegistraErroLC(codigos.lote, licitacao, "Número do Lote da Licitação não informado.",
                         "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DO LOTE DA LICITAÇÃO "
                         "NÃO PODE ESTAR VAZIO.");
    if (Aparado(r, "TP_DOCUMENTO").isEmpty())
        e.RegistraErroLC(codigos.tipoDocumento, licitante,
                         "Tipo de Documento do Licitante Vencedor não Informado. [Valores Válidos: "
                         "E(Estrangeiro), F(CPF), J(CNPJ), P(Identificador Provisório)].",
                         kSolucaoFornecedor);
    if (Aparado(r, "NR_DOCUMENTO").isEmpty())
        e.RegistraErroLC(codigos.numeroDocumento, licitante,
                         "Número de Documento do Licitante Vencedor não Informado.", kSolucaoFornecedor);

    const QString mod = RemoveEspacos(Texto(r, "CD_TIPO_MODALIDADE"));
    const bool direta = Em(mod, "PRD,PRI,RPO");
    // For homologado the trimmed phase must be exactly 'ADH', while vencedor compares it with
    // spaces removed. An 'ADH' row in CPC is therefore vencedor but not homologado.
    return {licitacao, direta, Aparado(r, "FASE") == QLatin1String("ADH") && !Em(mod, "CPC,RPO,PRD,PRI,MAI"),
            Em(RemoveEspacos(Texto(r, "FASE")), "ADH") && !direta};
}
