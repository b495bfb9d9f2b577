// PAGAMENT.txt: one line per payment apportionment (a payment order split by
// bank account) up to the end of the period.

#include "siapc/files/pagament.h"

#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"
#include "siapc/files/campos_execucao.h"
#include "siapc/files/chave_empenho.h"

namespace {

const QString kBrancos120 = QString(120, QLatin1Char(' '));
const QString kBrancos30 = QString(30, QLatin1Char(' '));

}  // namespace

QString SqlPagament(const QString& filtroC, const QString& sDtFim, bool entidadeTipo1)
{
    // The commitment number comes from the commitment itself, so the key is
    // the one the commitments file wrote. A unit without a TABUNIDADE row has
    // no court code and is not "02": its payments stay.
    const QString semUnidade02 =
        entidadeTipo1 ? QStringLiteral(" AND (T.CODTCE IS NULL OR T.CODTCE <> '02')") : QString();
    return QStringLiteral(
               "SELECT C.EMPRESA, B.NEMPG, A.ORDPGSEQ, COALESCE(E.NUMLIQ, 1) AS NUMLIQ, B.DATAE, A.DTLAN, "
               "A.VALOR, B.PRODU, C.ORGAO || C.UNIDADE AS CODLO, D.BALCO_TCE AS CREDITO, T.CODTCE, "
               "COALESCE(B.ANO_RESTO, SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO, "
               "CASE WHEN SUBSTRING(COALESCE(B.BALCO_CREDITO, '0') FROM 1 FOR 1) = '2' "
               "THEN B.BALCO_CREDITO ELSE '213110100' END AS DEBITO "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN DESCON D ON D.CONTA = A.CONTA "
               "LEFT JOIN DESSUB E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = COALESCE(B.CODLO_ANT, C.CODLO) "
               "WHERE (A.DTLAN <= '") +
           sDtFim +
           QStringLiteral(
               "') AND ((C.EXTRA = 'N') "
               "OR ((C.EXTRA = 'S') AND (C.BALCO LIKE '3211%' OR C.BALCO LIKE '3212%')))"
               " AND (B.REFORCO <> 'S' OR B.REFORCO IS NULL) "
               " AND (B.VADEM <> 0.00) ") +
           filtroC + semUnidade02 + QStringLiteral(" ORDER BY 1,2,4");
}

void PAGAMENT(const ContextoSiapc& c, EscritaPAD& e)
{
    const QString& municipio = c.parametros.Municipio;
    // The run already knows the entity's type (or whether the group holds an
    // entity of type 1); the code typed in the window never reaches SQL here.
    const QString sql = SqlPagament(c.FiltroPara(QStringLiteral("C")), c.sDtFim, c.TIPO_ENTIDADE == 1);
    e.escreve(sql, [&](const Consulta& r, LinhaPAD& l) {
        const Decimal valor = r.campo("VALOR").asDecimal();
        const QString unidade = CampoNumerico(r.campo("CODLO").asString(), 4);
        l << ChaveEmpenho(municipio, r.campo("ANO").asString(), r.campo("EMPRESA").asString(),
                          r.campo("NEMPG").asString())
          << CampoNumerico(r.campo("ORDPGSEQ").asString(), 20)
          << CompletaDireita(8, DataDDMMAAAA(r.campo("DTLAN").asDate()))
          << CampoValor(ValorFixo(2, valor), 13) << SinalValor(valor) << kBrancos120 << kBrancos30
          << CampoNumerico(r.campo("DEBITO").asString(), 20) << unidade
          << CampoNumerico(r.campo("CREDITO").asString(), 20) << unidade
          << CompletaDireita(400, DescricaoExecucao(r.campo("PRODU").asString()))
          << CampoNumerico(r.campo("NUMLIQ").asString(), 20);
    });
}
