// ORGAO.TXT: the organs of earlier years (from the auxiliary file), then
// the organs of the database, 86 characters a line.
//
//   pos  width  field
//     1      4  year
//     5      2  organ code              zero-filled
//     7     80  name, trimmed           blank-filled

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"

void ORGAO(const ContextoSiapc& c, EscritaPAD& e)
{
    // A prefecture (type 1) leaves out the organs made only of the chamber's
    // units (court code "02"); a unit without a court code is its own.
    const EntidadeCadastro entidade = LeEntidadeCadastro(c, e, false);
    QString sql = QStringLiteral(" SELECT DISTINCT A.ORGAO, A.NOME FROM TABORGAO A WHERE A.PODER < 90 ");
    if (entidade.tipo == QLatin1String("1"))
        sql += QStringLiteral(
            " AND EXISTS (SELECT ORGAO FROM TABUNIDADE WHERE TABUNIDADE.ORGAO = A.ORGAO AND "
            "COALESCE(TABUNIDADE.CODTCE, '') <> '02') ");
    if (c.parametros.RelacionaFicha == QLatin1String("S"))
        sql += QStringLiteral(
            " AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO) ");
    sql += QStringLiteral(" ORDER BY A.PODER, A.ORGAO");

    const QString ano = CampoNumerico(c.ANO, 4);
    // A line of an earlier year holds at least the year and the code; its
    // name may have lost its trailing blanks.
    EscreveCadastroComAnteriores(c, e, {86, 6}, sql, [&](const Consulta& r, LinhaPAD& l) {
        l << ano << CampoNumerico(r.campo("ORGAO").asString(), 2)
          << TextoCadastro(r.campo("NOME").asString().trimmed(), 80);
    });
}
