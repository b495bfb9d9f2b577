// CONTRATO.txt: one line per contract the court has not yet received.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"

namespace {

// The contract columns added to the shared contract select. %1 is the period end, so
// DT_FINAL_VIGENCIA_PRAZO is the latest amendment end date up to that day, else VIGENF. CODTIP
// '01' gives J, '02' gives F, anything else P. PROCLIC "000123/24" gives process "000123" and year
// "24".
QString sql(const ContextoLicitacon& c)
{
    BlocoContrato b;
    b.colunas =
        QStringLiteral(
            "a.CODIGO, b.audesp_numero as NR_DOCUMENTO_CONTRATADO, "
            "case when b.CODTIP = '01' then 'J' when b.CODTIP = '02' then 'F' else 'P' end as "
            "TP_DOCUMENTO_CONTRATADO, a.VALCON as VL_CONTRATO, a.VIGENI as DT_INICIO_VIGENCIA, "
            "a.VIGENF as DT_FINAL_VIGENCIA, coalesce((select max(x.DATAENCERRAMENTO) from "
            "CONTRATOSADITAMENTO x where x.CONTRATO = a.CODIGO and (x.DTLAN <= '%1')), a.VIGENF) as "
            "DT_FINAL_VIGENCIA_PRAZO, cast(substring(a.OBJETO_COMPLETO from 1 for 500) as varchar(500)) as "
            "DS_OBJETO, a.DTASSI as DT_ASSINATURA, substring(z.PROCLIC from 1 for 6) as NR_PROCESSO, "
            "substring(z.PROCLIC from 8 for 2) as ANO_PROCESSO, case when a.GARANT is not null then 'S' "
            "else 'N' end as BL_GARANTIA, case when a.TIPO_CONTRATO = 'P' then 'S' when a.TIPO_CONTRATO = "
            "'R' then 'N' else 'S' end as BL_GERA_DESPESA")
            .arg(c.sDtFimLC);
    b.juncoes = QStringLiteral("inner join DESFOR b on b.CODIF = a.CODIF");
    b.aliasEntidade = QStringLiteral("a");
    b.processoSemLicitacao = QStringLiteral("z.PROCLIC");
    // Contracts linked to a procurement and contracts without one are taken in one result.
    return SqlContrato(c, b, true) + QStringLiteral(" union ") + SqlContrato(c, b, false) +
           QStringLiteral(" order by 3,2,6,7");
}

}  // namespace

void CONTRATO(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QDate inicio = r.campo("DT_INICIO_VIGENCIA").asDate();
        const QDate fim = r.campo("DT_FINAL_VIGENCIA").asDate();
        // The day count uses VIGENF as first agreed, while the end-date field writes the amended
        // end. The process year is written with "20" in front, so "24" becomes "2024".
        l << Inteiro(e, Texto(r, "NR_LICITACAO"), ChaveContrato(r), "CTR01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Aparado(r, "NR_CONTRATO")
          << Aparado(r, "ANO_CONTRATO") << "C" << Aparado(r, "NR_PROCESSO")
          << "20" + Aparado(r, "ANO_PROCESSO") << Aparado(r, "TP_DOCUMENTO_CONTRATADO")
          << Aparado(r, "NR_DOCUMENTO_CONTRATADO") << Aparado(r, "DT_INICIO_VIGENCIA")
          << Aparado(r, "DT_FINAL_VIGENCIA_PRAZO") << Valor(r, "VL_CONTRATO") << Aparado(r, "DT_ASSINATURA")
          << Aparado(r, "BL_GARANTIA")
          // The term as first agreed; none without an end date.
          << (inicio.isValid() && fim.isValid() ? QString::number(inicio.daysTo(fim)) : QString())
          << RemoveQuebras(Texto(r, "DS_OBJETO")).trimmed() << QString() << "N";
        // BL_GERA_DESPESA goes through <<, so the line ends with a "|".
        l.vazios(3) << Aparado(r, "BL_GERA_DESPESA");
    });
}
