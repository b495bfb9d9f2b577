// CTA_DISP.txt: the entity's cash accounts, one line per bank account of the
// account register with its court account, budget unit, resource, bank,
// branch, account number, kind and the entity's classification. Accounts of
// judicial deposits (court account 11351...) and accounts without a monthly
// balance of their entity up to the period's end are left out.

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

namespace {

QString SqlCtaDisp(const QString& campoConta, const QString& filtroEmpresa, int mesFim)
{
    // The entity filter in its WHERE form, for this statement only.
    QString onde = filtroEmpresa;
    onde.replace(QLatin1String("TABEMPRESA"), QLatin1String("b"));
    const qsizetype e = onde.indexOf(QLatin1String("AND"));
    if (e < 0)
        onde = QStringLiteral(" WHERE 1 = 1 ");  // no filter: every entity
    else
        onde.replace(e, 3, QStringLiteral("WHERE"));
    QString conta = campoConta.trimmed();
    if (!conta.endsWith(QLatin1Char(',')))
        conta += QLatin1Char(',');
    return QStringLiteral("select distinct   c.BALCO_TCE, a.BANCO, a.AGENCIA, ") + conta +
           QStringLiteral(
               " a.ORGAO_TCE, a.UNIDADE_TCE, c.VINGRUPO, c.VINCODIGO, c.FONCODIGO as FONTE, "
               "b.TIPO_TCE4 as UNIORCAM, "
               "CASE SUBSTRING(a.BALCO FROM 1 FOR 4) WHEN '3111' THEN 1 WHEN '3112' THEN 2 WHEN '3114' THEN "
               "3 "
               "ELSE 4 END AS TIPO, "
               "CASE b.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 8 THEN 3 ELSE 1 END AS CLASSIF "
               "from DESCON a inner join DESCON_DETALHE c on c.CONTA = a.CONTA  "
               "inner join TABEMPRESA b on b.EMPRESA = a.EMPRESA ") +
           onde +
           QStringLiteral(
               " and exists ( select 1 from CONPLA_TCE_MES z inner join CONPLA_TCE x on x.BALCO = z.BALCO "
               "where z.BALCO = c.BALCO_TCE and (z.MES > 0) and z.UG = a.EMPRESA and (z.MES <= ") +
           QString::number(mesFim) +
           QStringLiteral(") )  and c.BALCO_TCE not like '11351%' order by c.BALCO_TCE");
}

}  // namespace

void CTA_DISP(const ContextoSiapc& c, EscritaPAD& e)
{
    const bool porVinculo = c.parametros.TipoSIAPC == QLatin1String("V");
    e.escreve(SqlCtaDisp(c.parametros.CampoContaDisp, c.FILTRO_EMPRESA, c.Mes_Fim),
              [porVinculo](const Consulta& r, LinhaPAD& l) {
                  const QString recurso =
                      porVinculo ? r.campo("VINGRUPO").asString().mid(2, 1) + r.campo("VINCODIGO").asString()
                                 : r.campo("FONTE").asString();
                  l << CampoNumerico(r.campo("BALCO_TCE").asString(), 20)
                    << CampoNumerico(r.campo("UNIORCAM").asString(), 4) << CampoNumerico(recurso, 4)
                    << CampoNumerico(r.campo("BANCO").asString(), 5)
                    << CampoNumerico(r.campo("AGENCIA").asString(), 5)
                    << CampoNumericoX(r.campo("CONTA").asString(), 20)
                    << CampoNumerico(r.campo("TIPO").asString(), 1)
                    << CampoNumerico(r.campo("CLASSIF").asString(), 1);
              });
}
