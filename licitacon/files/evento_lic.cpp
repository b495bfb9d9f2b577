// EVENTO_LIC.txt: the events recorded for each procurement, one line per
// distinct document title, publication medium and appeal of the event.

#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/eventos_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

QString sql(const ContextoLicitacon& c)
{
    return QStringLiteral("select distinct c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, ") +
           ModalidadeSql(QStringLiteral("c.ESPECIETCE")) +
           QStringLiteral(" as CD_TIPO_MODALIDADE, a.DT_EVENTO, ") +
           CodigoSql(QStringLiteral("a.TIPO_FASE")) + QStringLiteral(" as CD_TIPO_FASE, ") +
           CodigoSql(QStringLiteral("a.TIPO_EVENTO")) + QStringLiteral(" as CD_TIPO_EVENTO, ") +
           TipoDocumentoSql(QStringLiteral("d")) +
           QStringLiteral(
               " as TP_DOCUMENTO_AUTOR, d.AUDESP_NUMERO as NR_DOCUMENTO_AUTOR, a.SQ_EVENTO, c.PROCLIC, "
               "b.TITULO, d.CODIF, d.NOME, ") +
           VeiculoSql(QStringLiteral("b.VEICPUB")) +
           QStringLiteral(
               " as TP_VEICULO_PUBLICACAO, case when r.RESULTADO = 'Desprovido' then 'I' else 'D' end as "
               "TP_RESULTADO, r.DT_RECURSO as DT_JULGAMENTO "
               "from TCERS_EVENTO a "
               "left join TCERS_DOCUMENTO b on b.CODEVENTO = a.CODEVENTO "
               "inner join CADLICITACAO z on z.NLICITACAO = a.NUMLIC "
               "inner join CADLIC c on c.NUMLIC = z.NUMLIC "
               "left join RECURSO_INTERPOSICAO_LIC r on r.NUMLIC = b.NUMLIC and r.SESSAO = b.SESSAO and "
               "r.COD_RECURSO = b.COD_RECURSO "
               "left join DESFOR d on d.CODIF = r.CODIF "
               "where a.TIPO = 'L' and ") +
           CodigoSql(QStringLiteral("a.TIPO_EVENTO")) + QStringLiteral(" <> ''") +
           SelecaoLicitacao(c, QStringLiteral("c"), QStringLiteral("z"), QStringLiteral("DATAE")) +
           // Sequence and date keep one procurement's events in their order.
           QStringLiteral(" order by 3,2,1,9,4");
}

}  // namespace

// Writes one line per row, in the statement's order; no checks are made here.
void EVENTO_LIC(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // Field 9 is always empty. The medium code is trimmed, and the other fields are written as
        // read.
        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE")
          << Texto(r, "SQ_EVENTO") << Texto(r, "CD_TIPO_FASE") << Texto(r, "CD_TIPO_EVENTO")
          << Texto(r, "DT_EVENTO") << Aparado(r, "TP_VEICULO_PUBLICACAO") << QString()
          << Texto(r, "TP_DOCUMENTO_AUTOR") << Texto(r, "NR_DOCUMENTO_AUTOR") << Texto(r, "DT_JULGAMENTO");
        l.ultimo(Texto(r, "TP_RESULTADO"));
        // Layout 14 lines carry two more empty fields after the result.
        if (c.layout14())
            l.vazios(2);
    });
}
