// DOTACAO_LIC.txt: the budget allocations each procurement's items use.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/regras_licitacon.h"

namespace {

// One block of the union; status is how the judgment status row is joined.
QString bloco(const ContextoLicitacon& c, const QString& status, const QString& condicao)
{
    // Gives one row per distinct procurement and allocation. The item's status is looked up in the
    // procurement's last session only. status adds a match on the item's lot or on the item
    // itself, or nothing for a status of the whole procurement. Requiring fi.CATEGORIA drops items
    // with no ficha even though DESDIS is left joined. Both resource codes are selected, and
    // DOTACAO_LIC picks one by the SIAPC setting.
    return QStringLiteral(
               "select distinct l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, l.PROCLIC, "
               "fi.PROJATIV as CD_PROJETO_ATIVIDADE, fi.FONCODIGO as CD_RECURSO_ORCAMENTARIO, "
               "substring(fi.VINGRUPO from 3 for 1)||fi.VINCODIGO as CD_RECURSO_ORCAMENTARIO_V, "
               "(fi.CATEGORIA||fi.GRUPO||fi.MODALIDADE||i.ELEMENTO) as CD_NATUREZA_DESPESA, ") +
           ModalidadeSql(QStringLiteral("l.ESPECIETCE")) +
           QStringLiteral(
               " as CD_TIPO_MODALIDADE "
               "from CADPROLIC I "
               "inner join CADLIC l on l.NUMLIC = i.NUMLIC "
               "inner join CADLICITACAO z on z.NUMLIC = l.NUMLIC "
               "inner join CADLIC_SESSAO ss on ss.NUMLIC = i.NUMLIC and ss.SESSAO = (select "
               "max(s2.SESSAO) from CADLIC_SESSAO s2 where s2.NUMLIC = i.NUMLIC) "
               "inner join CADPRO_STATUS s on s.NUMLIC = ss.NUMLIC and s.SESSAO = ss.SESSAO") +
           status +
           QStringLiteral(
               " inner join CADEST p on p.CADPRO = i.CADPRO "
               "left join CADLOTELIC lo on lo.NUMLIC = i.NUMLIC and lo.LOTELIC = i.LOTELIC "
               "left join CADPROLIC_DETALHE lid on lid.NUMLIC = i.NUMLIC and lid.ITEM_CADPROLIC = i.ITEM "
               "left join VCADORC cf on cf.ID_CADORC = lid.ID_CADORC and cf.ITEM = lid.ITEMORC and "
               "(cast(cf.VLRUNI as numeric(18,5)) > 0) and cf.codif = cf.ganhou "
               "left join DESFOR f on f.CODIF = cf.CODIF "
               "left join CADORC sol on sol.ID_CADORC = lid.ID_CADORC "
               "left join DESDIS fi on fi.FICHA = i.FICHA "
               "where fi.CATEGORIA is not null and (l.DTREAL <= '") +
           c.sDtFimLC + QStringLiteral("')") +
           SelecaoLicitacao(c, QStringLiteral("l"), QStringLiteral("z"), QStringLiteral("DTREAL")) + condicao;
}

QString sql(const ContextoLicitacon& c)
{
    // sDtFimLC is read as dd.mm.yyyy: mid(3, 2) gives mm and mid(6, 4) gives yyyy for the month
    // rule below. The '%GLOBAL%' pattern survives arg, which replaces only numbered markers.
    const QString fim = c.sDtFimLC;
    // Global judgment with the status for the whole procurement: finished
    // ones only when judged by the end date, in its month, or while one of
    // their contracts still runs.
    const QString global =
        QStringLiteral(
            " and (coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1) and "
            "(coalesce(s.LOTELIC, '') = '') and ((l.COMP <> '3' and l.DATAE <= '%1') or "
            "(extract(month from l.DATAE) =  '%2' and extract(year from l.DATAE) = '%3') or "
            "(l.COMP = '3' and exists (select con.CODIGO from CONTRATOS con "
            "left join CONTRATOSADITAMENTO cad on cad.CONTRATO = con.CODIGO "
            "left join CONTRATOSAPOSTILAMENTO cap on cap.CONTRATO = con.CODIGO "
            "where con.NUMLIC = z.NLICITACAO and (con.VIGENF >= '%1' or con.VIGENF is null or "
            "cad.DATAENCERRAMENTO >= '%1' or cap.DATAENCERRAMENTO >= '%1'))))")
            .arg(fim, fim.mid(3, 2), fim.mid(6, 4));
    // Three blocks with exclusive status conditions. The first takes global procurements whose
    // status has neither item nor lot, under the date rule above. The second takes global ones
    // with a lot status, matched on the item's lot. The third takes the rest, judged by item and
    // matched on the item. The union merges identical rows.
    return bloco(c, QString(), global) + QStringLiteral(" union ") +
           bloco(
               c, QStringLiteral(" and s.LOTELIC = i.LOTELIC"),
               QStringLiteral(" and (coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1) "
                              "and (coalesce(s.LOTELIC, '') <> '')")) +
           QStringLiteral(" union ") +
           bloco(c, QStringLiteral(" and s.ITEM = i.ITEM"),
                 QStringLiteral(" and (coalesce(l.DISCR7, '') not like '%GLOBAL%')")) +
           QStringLiteral(" order by 7,2,1");
}

}  // namespace

// The SIAPC setting is read once, and its query is closed before the main statement runs.
void DOTACAO_LIC(const ContextoLicitacon& c, EscritaLC& e)
{
    // The resource code as the SIAPC setting says: by source ("F") or by link group and code.
    Consulta param(e.conexao(), QStringLiteral("cdsParam"));
    param.abre(QStringLiteral("select * from TCERS_PARAM"));
    // An empty TCERS_PARAM, or any value other than F, picks the link group variant.
    const bool porFonte = !param.eof() && param.campo("SIAPC").asString().trimmed() == QLatin1String("F");
    param.fecha();

    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // Errors are keyed by the procurement's process text and point to the items' ficha
        // classification.
        const QString chave = "LICITAÇÃO: " + Texto(r, "PROCLIC");
        const QString solucao = QStringLiteral(
            "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > 04.04.14.ITENS > "
            "BOTÃO: "
            "CLASSIF. FICHAS > BOTÃO: INSERIR > TECLE (F3) PARA CLASSIFICAR.");
        // Each missing code is logged, and the line is still written with that field empty.
        if (Aparado(r, "CD_PROJETO_ATIVIDADE").isEmpty())
            e.RegistraErroLC("LDT04", chave, "Projeto Atividade não informado.", solucao);
        if (Aparado(r, "CD_RECURSO_ORCAMENTARIO").isEmpty())
            e.RegistraErroLC("LDT05", chave, "Recurso Orçamentário não informado.", solucao);
        if (Aparado(r, "CD_NATUREZA_DESPESA").isEmpty())
            e.RegistraErroLC("LDT06", chave, "Natureza da Despesa não informado.", solucao);

        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE")
          << Texto(r, "CD_PROJETO_ATIVIDADE")
          << Texto(r, porFonte ? "CD_RECURSO_ORCAMENTARIO" : "CD_RECURSO_ORCAMENTARIO_V");
        // Non-digits are dropped before the six-character cut: 3.3.90.30.00 gives 339030.
        l.ultimo(SoNumeros(Texto(r, "CD_NATUREZA_DESPESA")).left(6));
    });
}
