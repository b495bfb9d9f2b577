// UNIORCAM.TXT: the budget units of earlier years (from the auxiliary
// file), then the units of the database, 104 characters a line.
//
//   pos  width  field
//     1      4  year
//     5      2  organ code              zero-filled
//     7      2  unit code               zero-filled
//     9     80  name                    blank-filled
//    89      2  court code (CODTCE)     zero-filled
//    91     14  CNPJ of the entity      zero-filled

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"

void UNIORCAM(const ContextoSiapc& c, EscritaPAD& e)
{
    // The chamber (type 2) lists its own units, court code "02"; a prefecture
    // (type 1) every other one, those without a court code included: the
    // commitments file refers to them all the same.
    const EntidadeCadastro entidade = LeEntidadeCadastro(c, e, true);
    QString sql = QStringLiteral(
        " SELECT DISTINCT A.ORGAO, A.UNIDADE, A.CODTCE, A.NOME  FROM TABUNIDADE A  WHERE A.PODER < 90 ");
    if (entidade.tipo == QLatin1String("1"))
        sql += QStringLiteral(" AND COALESCE(CODTCE, '') <> '02' ");
    else if (entidade.tipo == QLatin1String("2"))
        sql += QStringLiteral(" AND CODTCE = '02' ");
    if (c.parametros.RelacionaFicha == QLatin1String("S"))
        sql += QStringLiteral(
            " AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND "
            "B.UNIDADE = A.UNIDADE) ");
    sql += QStringLiteral(" ORDER BY A.PODER, A.ORGAO");

    const QString ano = CampoNumerico(c.ANO, 4);
    const QString cnpj = CampoNumerico(entidade.cgc, 14);
    // Ends with the CNPJ, never blank: a line of an earlier year is whole.
    EscreveCadastroComAnteriores(c, e, {104, 104}, sql, [&](const Consulta& r, LinhaPAD& l) {
        l << ano << CampoNumerico(r.campo("ORGAO").asString(), 2)
          << CampoNumerico(r.campo("UNIDADE").asString(), 2) << TextoCadastro(r.campo("NOME").asString(), 80)
          << CampoNumerico(r.campo("CODTCE").asString(), 2) << cnpj;
    });
}
