// RUBRICA.txt: the expense elements of earlier years (from the auxiliary
// file RUBRICA.TXT), then every valid element of the database once per year
// of origin of the commitments that use it (with the current year when none
// does), and every subdivision a commitment uses; 132 characters a line.
//
//   pos  width  field
//     1      4  year of origin, or the current year    zero-filled
//     5     15  RubZeros + element code                as in the commitments file
//    20    110  name                                   blank-filled
//   130      1  kind (TIPO_CAT)                        blank-filled
//   131      2  level of the element code              zero-filled

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"
#include "siapc/files/codigos_siapc.h"

void RUBRICA(const ContextoSiapc& c, EscritaPAD& e)
{
    const QString ano = QStringLiteral("COALESCE(B.ANO_RESTO, SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO ");
    const QString origem =
        QStringLiteral("FROM TABCATEC A LEFT JOIN DESPES B ON B.CATEC = A.CATEC WHERE A.VALIDO = 'S' ");
    // The year breaks ties of one code, so that the order does not depend on the plan.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO||'000000' "
            "AS CATEC, A.NOME, A.TIPO_CAT, ") +
        ano + origem +
        QStringLiteral(
            "UNION SELECT DISTINCT A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||"
            "COALESCE(B.DESDOBRO, A.DESDOBRO)||COALESCE(REPLACE(B.SUBDESDOBRO,'.',''), '000000') AS CATEC, "
            "A.NOME, A.TIPO_CAT, ") +
        ano + origem + QStringLiteral("ORDER BY 1, 4");

    const QString anoAtual = CampoNumerico(c.ANO, 4);
    // Ends with the level, never blank: a line of an earlier year is whole.
    EscreveCadastroComAnteriores(c, e, {132, 132}, sql, [&](const Consulta& r, LinhaPAD& l) {
        const QString anoOrigem = r.campo("ANO").asString().trimmed();
        const QString catec = r.campo("CATEC").asString();
        l << (anoOrigem.isEmpty() ? anoAtual : CampoNumerico(anoOrigem, 4))
          << CodigoRubrica(c.parametros, catec) << TextoCadastro(r.campo("NOME").asString(), 110)
          << CompletaDireita(1, r.campo("TIPO_CAT").asString()) << CampoNumerico(NivelRubrica(catec), 2);
    });
}
