// CREDOR.TXT: every creditor of the database, 236 characters a line.
//
//   pos  width  field
//     1     10  creditor code                       zero-filled
//    11     60  name                                blank-filled, cut
//    71     14  CPF or CNPJ (INSMF), digits         zero-filled
//    85     15  state registration (INEST)          zero-filled
//   100     15  municipal registration (INSCIM)     zero-filled
//   115     50  address                             blank-filled
//   165     30  city (CEPCI)                        blank-filled
//   195      2  state                               blank-filled
//   197      8  postal code                         zero-filled
//   205     15  telephone                           zero-filled
//   220     15  fax                                 zero-filled
//   235      2  "01"

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/files/cadastro.h"

void CREDOR(const ContextoSiapc&, EscritaPAD& e)
{
    e.escreve(
        QStringLiteral("SELECT DISTINCT   A.CODIF, A.NOME, INSMF, INEST, INSCIM,   ENDER, CEPCI, UF, CEP, "
                       "TELEF, FAX FROM DESFOR A ORDER BY 1"),
        [](const Consulta& r, LinhaPAD& l) {
            l << CampoNumerico(r.campo("CODIF").asString(), 10)
              << TextoCadastro(r.campo("NOME").asString(), 60)
              << CampoNumerico(r.campo("INSMF").asString(), 14)
              << CampoNumerico(r.campo("INEST").asString(), 15)
              << CampoNumerico(r.campo("INSCIM").asString(), 15)
              << TextoCadastro(r.campo("ENDER").asString(), 50)
              << TextoCadastro(r.campo("CEPCI").asString(), 30) << TextoCadastro(r.campo("UF").asString(), 2)
              << CampoNumerico(r.campo("CEP").asString(), 8) << CampoNumerico(r.campo("TELEF").asString(), 15)
              << CampoNumerico(r.campo("FAX").asString(), 15) << QLatin1StringView("01");
        });
}
