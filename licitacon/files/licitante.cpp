// LICITANTE.txt: the bidders of each procurement (none for dispensations,
// unenforceabilities and price-registration adhesions).

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Queries the bidders of each procurement and writes one line per distinct bidder row. sql starts
// from the procurement items and keeps only their latest session. It takes bidders from PROLICS
// and falls back to the winning quote supplier in VCADORC when PROLICS has none. Species 10, 11
// and 13 are excluded. select distinct merges the item-level duplicates, because no item column is
// selected. LICITANTE reports missing document data and, for CNV, a missing condition. It then
// appends nine fields, and a tenth for some modalities.
QString sql(const ContextoLicitacon& c)
{
    // Any IDENTIFIC not matched, including null, falls into the else branch and becomes 'CEP'.
    // Habilitation status 'A' is written as 'H', and other statuses pass through unchanged. The
    // micro/EPP benefit is S only for an EPP, ME or MEI company that uses the preference.
    return QStringLiteral("select distinct ") + TipoDocumentoSql(QStringLiteral("c")) +
           QStringLiteral(
               " as TP_DOCUMENTO_LICITANTE, c.INSMF as NR_DOCUMENTO_LICITANTE, "
               "b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, b.PROCLIC, c.CODIF, c.NOME, ") +
           ModalidadeSql(QStringLiteral("b.ESPECIETCE")) +
           QStringLiteral(
               " as CD_TIPO_MODALIDADE, "
               "case upper(a.IDENTIFIC) when 'CONVIDADO E PARTICIPANTE' then 'CEP' "
               "when 'CONVIDADE E NÃO PARTICIPANTE' then 'CNP' "
               "when 'NÃO CONVIDADO E PARTICIPANTE' then 'NCP' else 'CEP' end as TP_CONDICAO, "
               "case when a.STATUS = 'A' then 'H' else a.STATUS end as TP_RESULTADO_HABILITACAO, "
               "case when a.TIPO_EMPRESA in ('EPP','ME','MEI') and a.USA_PREFERENCIA = 'S' then 'S' "
               "else 'N' end as BL_BENEFICIO_MICRO_EPP, ") +
           NivelJulgamentoSql(QStringLiteral("b")) +
           QStringLiteral(
               " as TP_NIVEL_JUGALMENTO "
               "from CADPROLIC I "
               "inner join CADPROLIC_DETALHE IDX on IDX.NUMLIC = I.NUMLIC and IDX.ITEM_CADPROLIC = I.ITEM "
               "left join CADPRO E on E.NUMLIC = IDX.NUMLIC and E.NUMORC = IDX.NUMORC and "
               "E.ITEMORCPED = IDX.ITEM and E.CADPRO = IDX.CADPRO "
               "inner join CADLIC b on b.NUMLIC = I.NUMLIC "
               "inner join CADLICITACAO Z on Z.NUMLIC = b.NUMLIC "
               "inner join CADLIC_SESSAO SS on SS.NUMLIC = I.NUMLIC and SS.SESSAO = (select max(S2.SESSAO) "
               "from CADLIC_SESSAO S2 where S2.NUMLIC = I.NUMLIC) "
               "inner join CADPRO_STATUS S on S.NUMLIC = SS.NUMLIC and S.SESSAO = SS.SESSAO "
               "inner join CADEST P on P.CADPRO = I.CADPRO "
               "left join CADLOTELIC LO on LO.NUMLIC = I.NUMLIC and LO.LOTELIC = I.LOTELIC "
               "left join CADPROLIC_DETALHE LID on LID.NUMLIC = I.NUMLIC and LID.ITEM_CADPROLIC = I.ITEM "
               "left join VCADORC CF on CF.ID_CADORC = LID.ID_CADORC and CF.ITEM = LID.ITEMORC and "
               "(cast(CF.VLRUNI as numeric(18,5)) > 0) and cf.codif = cf.ganhou "
               "left join PROLICS a on a.NUMLIC = I.NUMLIC "
               "left join DESFOR c on c.CODIF = coalesce(a.CODIF, CF.CODIF) "
               "where b.ESPECIETCE not in (10,11,13)") +
           SelecaoLicitacao(c, QStringLiteral("b"), QStringLiteral("Z"), QStringLiteral("DTREAL")) +
           QStringLiteral(" order by 8,4,3");
}

// The same remedy text is given for the missing document type (LCE04) and the missing document
// number (LCE05).
const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");

}  // namespace

void LICITANTE(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString fornecedor = "FORNECEDOR: " + Texto(r, "CODIF") + ", NOME: " + Texto(r, "NOME");
        const QString m = Aparado(r, "CD_TIPO_MODALIDADE");
        if (Aparado(r, "TP_DOCUMENTO_LICITANTE").isEmpty())
            e.RegistraErroLC(
                "LCE04", fornecedor,
                "Tipo de Documento do Licitante não Informado. [Valores Válidos: E(Estrangeiro), "
                "F(CPF), J(CNPJ), P(Identificador Provisório)].",
                kSolucaoFornecedor);
        if (Aparado(r, "NR_DOCUMENTO_LICITANTE").isEmpty())
            e.RegistraErroLC("LCE05", fornecedor, "Número de Documento do Licitante não Informado.",
                             kSolucaoFornecedor);
        // m is the trimmed modality, so a code stored with spaces around it still matches CNV.
        if (m == QLatin1String("CNV") && Aparado(r, "TP_CONDICAO").isEmpty())
            e.RegistraErroLC(
                "LCE08",
                "LICITAÇÃO: " + Texto(r, "PROCLIC") + ", PROPONENTE: " + Texto(r, "CODIF") +
                    ", NOME: " + Texto(r, "NOME"),
                "Tipo de Condição do licitante não Informado.",
                "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > "
                "04.04.15.PROPONENTE / CREDENCIAMENTO > ABA: 2.DADOS ADICIONAIS, INFORME O CAMPO "
                "IDENTIFICAÇÃO PROPONENTE / FORNECEDOR (CONVITE).");

        // Fields 6 and 7 are always empty. Field 9 carries the habilitation result only when the
        // procurement is judged globally.
        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE")
          << Texto(r, "TP_DOCUMENTO_LICITANTE") << LimpaTexto(Texto(r, "NR_DOCUMENTO_LICITANTE")) << QString()
          << QString() << Texto(r, "TP_CONDICAO")
          << (Aparado(r, "TP_NIVEL_JUGALMENTO") == QLatin1String("G") ? Texto(r, "TP_RESULTADO_HABILITACAO")
                                                                      : QString());
        // The micro/EPP benefit flag is appended as the last field only for these modalities; for
        // the others nothing more is added after field 9.
        if (UmDe(m, {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"}))
            l.ultimo(Texto(r, "BL_BENEFICIO_MICRO_EPP"));
    });
}
