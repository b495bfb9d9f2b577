// RD_EXTRA.txt: the year-end extra-budgetary receipts and disbursements, one
// line per December balance (other than zero) of an extra-budgetary account,
// entity and budget unit: the amount without sign, "R" for a positive
// balance and "D" for a negative one.

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

namespace {

QString SqlRdExtra(const QString& filtroB)
{
    return QStringLiteral(
               "SELECT CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END AS UNIORCAM, "
               "CASE WHEN A.SALDO_FINAL > 0.00 THEN 'R' ELSE 'D' END AS IDENT, '07' AS TIPO, A.BALCO, "
               "A.SALDO_FINAL "
               "FROM CONPLA_TCE_MES A "
               "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
               "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
               "INNER JOIN EXTRA D ON D.BALCO = A.BALCO "
               "WHERE A.MES = 12 AND SALDO_FINAL <> 0.00") +
           filtroB;
}

}  // namespace

void RD_EXTRA(const ContextoSiapc& c, EscritaPAD& e)
{
    e.escreve(SqlRdExtra(c.FiltroPara(QStringLiteral("B"))), [](const Consulta& r, LinhaPAD& l) {
        l << CampoNumerico(r.campo("BALCO").asString(), 20)
          << CampoNumerico(r.campo("UNIORCAM").asString(), 4)
          << CampoValor(ValorFixo(2, r.campo("SALDO_FINAL").asDecimal()), 13) << r.campo("IDENT").asString()
          << CampoNumerico(r.campo("TIPO").asString(), 2);
    });
}
