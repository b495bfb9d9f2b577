// RECURSO.txt: the resources of the database, 244 characters a line; with
// TipoSIAPC "V" the links (group below 10) coded as the commitments file
// codes them, otherwise the sources, their description written twice.
//
//   pos  width  field
//     1      4  resource code                  zero-filled
//     5     80  name                           blank-filled
//    85    160  detail (or the name again)     blank-filled

#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"
#include "siapc/files/codigos_siapc.h"

void RECURSO(const ContextoSiapc& c, EscritaPAD& e)
{
    const ParametrosSiapc& p = c.parametros;
    if (p.TipoSIAPC == QLatin1String("V")) {
        e.escreve(
            QStringLiteral(" SELECT A.VINGRUPO, A.VINCODIGO, A.VINCODIGONOME, "
                           "COALESCE(A.DETALHAMENTO, A.VINCODIGONOME) AS DETALHAMENTO  FROM VINCODIGO A "
                           "  WHERE A.VINGRUPO < 10 ORDER BY A.VINGRUPO, A.VINCODIGO"),
            [&](const Consulta& r, LinhaPAD& l) {
                l << CodigoRecurso(p, r.campo("VINGRUPO").asString(), r.campo("VINCODIGO").asString(), {})
                  << TextoCadastro(r.campo("VINCODIGONOME").asString(), 80)
                  << TextoCadastro(r.campo("DETALHAMENTO").asString(), 160);
            });
        return;
    }
    e.escreve(QStringLiteral("SELECT A.FONCODIGO, A.FONCODIGODESC FROM FONCODIGO A  ORDER BY A.FONCODIGO"),
              [&](const Consulta& r, LinhaPAD& l) {
                  const QString descricao = r.campo("FONCODIGODESC").asString();
                  l << CodigoRecurso(p, {}, {}, r.campo("FONCODIGO").asString())
                    << TextoCadastro(descricao, 80) << TextoCadastro(descricao, 160);
              });
}
