// EMPENHO.txt: one line per commitment movement up to the end of the period.

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"
#include "siapc/files/campos_execucao.h"
#include "siapc/files/chave_empenho.h"
#include "siapc/files/codigos_siapc.h"
#include "siapc/files/empenho.h"

namespace {

const QString kBrancos165 = QString(165, QLatin1Char(' '));
const QString kBrancos20 = QString(20, QLatin1Char(' '));

}  // namespace

bool IndiceNumeroEmpenho(Conexao& conexao)
{
    Consulta q(conexao);
    q.abre(QStringLiteral(
        "SELECT FIRST 1 I.RDB$INDEX_NAME FROM RDB$INDICES I "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = 'DESPES' AND S.RDB$FIELD_NAME = 'NEMPG' AND S.RDB$FIELD_POSITION = 0 "
        "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND I.RDB$EXPRESSION_BLR IS NULL"));
    return !q.eof();
}

QString SqlEmpenho(const QString& filtro, const QString& sDtFim, bool indiceNumero)
{
    return QStringLiteral(
               "SELECT DISTINCT B.EMPRESA, "
               "COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO) AS ORGAO, "
               "COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE) AS UNIDADE, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS FUNCAO, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS SUBFUNCAO, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS PROGRAMA, "
               "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS PROJATIV, "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO) || "
               "COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO) || "
               "COALESCE(REPLACE(A.SUBDESDOBRO,'.',''), '000000') AS RUBRICA_DESPESA, "
               "A.VINGRUPO, A.VINCODIGO, COALESCE(A.FRC, B.FONCODIGO) AS FONTE, "
               "A.NEMPG, A.DATAE, A.VADEM, A.CODIF, "
               "COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO, "
               // The description is that of the first stored movement of the
               // commitment on the allocation (the lookup visits movements in
               // storage order, by whatever index). With an index on the number,
               // comparing the allocation as an expression keeps the engine to
               // it: with the allocation's index as well it gathered every
               // movement of the allocation for each row. Without one, the
               // allocation's index is the only way in and is left to the engine.
               // Nothing else here may change: the engine's sorts put the
               // movements of one number in the order of their whole sorted
               // records (every column the joined tables bring), so another join
               // or column would reorder the lines.
               "(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = A.NEMPG AND ") +
           (indiceNumero ? QStringLiteral("H.FICHA + 0 = A.FICHA") : QStringLiteral("H.FICHA = A.FICHA")) +
           QStringLiteral(
               ") AS PRODU, "
               "REPLACE(A.PROCLIC,'/','') AS PROCLIC, "
               "COALESCE(A.ANO_RESTO, SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, "
               "COALESCE(A.CPECULIAR, '000') AS CARACTERISTICA_PECULIAR "
               "FROM DESPES A "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
               "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
               "LEFT JOIN CADLIC E ON E.NUMLIC = A.NUMLIC "
               "WHERE (A.VADEM <> 0.00) AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) AND "
               "((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))") +
           filtro + QStringLiteral("AND (A.DATAE <= '") + sDtFim + QStringLiteral("') ORDER BY A.NEMPG");
}

void LinhaEmpenho(const ParametrosSiapc& p, const Consulta& r, LinhaPAD& l)
{
    const Decimal valor = r.campo("VADEM").asDecimal();
    const QString descricao = DescricaoExecucao(r.campo("PRODU").asString());
    const QString proclic = r.campo("PROCLIC").asString();
    const QString anoProcesso = proclic.trimmed().isEmpty()
                                    ? QStringLiteral("0000")
                                    : CompletaDireita(4, QStringLiteral("20") + proclic.mid(6, 2));

    l << CampoNumerico(r.campo("ORGAO").asString(), 2) << CampoNumerico(r.campo("UNIDADE").asString(), 2)
      << CampoNumerico(r.campo("FUNCAO").asString(), 2) << CampoNumerico(r.campo("SUBFUNCAO").asString(), 3)
      << CampoNumerico(r.campo("PROGRAMA").asString(), 4) << QLatin1StringView("000")
      << CampoNumerico(r.campo("PROJATIV").asString(), 5)
      << CodigoRubrica(p, r.campo("RUBRICA_DESPESA").asString())
      << CodigoRecurso(p, r.campo("VINGRUPO").asString(), r.campo("VINCODIGO").asString(),
                       r.campo("FONTE").asString())
      << QLatin1StringView("0000")
      << ChaveEmpenho(p.Municipio, r.campo("ANO").asString(), r.campo("EMPRESA").asString(),
                      r.campo("NEMPG").asString())
      << CampoNumerico(DataDDMMAAAA(r.campo("DATAE").asDate()), 8) << CampoValor(ValorFixo(2, valor), 13)
      << SinalValor(valor) << CampoNumerico(r.campo("CODIF").asString(), 10) << kBrancos165
      << CampoNumerico(r.campo("CARACTERISTICA_PECULIAR").asString(), 3) << QLatin1StringView("  ")
      << CompletaDireita(1, r.campo("REGISTRO_PRECO").asString()) << kBrancos20 << CampoNumerico(proclic, 20)
      << anoProcesso << CompletaDireita(400, descricao) << QLatin1StringView("NSA");
}

void EMPENHO(const ContextoSiapc& c, EscritaPAD& e)
{
    const ParametrosSiapc& p = c.parametros;
    e.escreve(SqlEmpenho(c.FiltroPara(QStringLiteral("B")), c.sDtFim, IndiceNumeroEmpenho(e.conexao())),
              [&p](const Consulta& r, LinhaPAD& l) { LinhaEmpenho(p, r, l); });
}
