// EVENTO_CON.txt: the events of the contracts not yet sent; amendment and
// apostille events only with their term.

#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"
#include "licitacon/files/eventos_con_sql.h"
#include "licitacon/files/eventos_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

QString sql(const ContextoLicitacon& c)
{
    const QString evento = CodigoSql(QStringLiteral("a.TIPO_EVENTO"));
    // Inner joins on contract, term and launch date: a block that uses one keeps only events that
    // have that kind of term.
    const QString aditamento = QStringLiteral(
        "inner join CONTRATOSADITAMENTO cad on cad.CONTRATO = a.CONTRATO and cad.TERMO = a.TERMO and "
        "cad.DTLAN = "
        "a.DTLAN ");
    const QString apostila = QStringLiteral(
        "inner join CONTRATOSAPOSTILAMENTO cap on cap.CONTRATO = a.CONTRATO and cap.TERMO = a.TERMO and "
        "cap.DTLAN = a.DTLAN ");
    // Shared by all blocks: events up to the end date whose document code is neither CTR nor ODC.
    const QString comum = QStringLiteral(" and a.DT_EVENTO <= '") + c.sDtFimLC + QStringLiteral("' and ") +
                          CodigoSql(QStringLiteral("a.TIPO_DOCUMENTO")) +
                          QStringLiteral(" NOT IN ('CTR', 'ODC')");
    const QString termo = QStringLiteral(" and ") + evento + QStringLiteral(" IN ('APO', 'TAD')");
    const QString outro = QStringLiteral(" and ") + evento + QStringLiteral(" NOT IN ('APO', 'TAD')");
    // Every block gets the same columns; only NR_REGISTRO differs. It is the term without '/', so
    // term 45/1 gives 451, or it is empty.
    const auto colunas = [&](const QString& registro) {
        return QStringLiteral("a.DT_EVENTO, ") + evento +
               QStringLiteral(
                   " as CD_TIPO_EVENTO, substring(e.CODIGO from 1 for 4) as NR_CONTRATO, e.ANO as "
                   "ANO_CONTRATO, "
                   "a.SQ_EVENTO, cast(") +
               registro + QStringLiteral(" as varchar(20)) as NR_REGISTRO, b.TITULO, ") +
               NomeDocumentoContratoSql() +
               QStringLiteral(" as NOME_ARQUIVO_DOCUMENTO, 'M' as TP_VEICULO_PUBLICACAO, ") +
               ModalidadeSql(QStringLiteral("z.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE");
    };
    QStringList blocos;
    // Five join and condition pairs, each written as a linked and an unlinked block, make ten
    // blocks. APO and TAD events come only through a term join, carrying the term number. Other
    // events come through each join and through no join at all. Since their NR_REGISTRO is always
    // empty, the union merges the copies into one row.
    const struct {
        QString juncao, condicao, registro;
    } pares[] = {
        {aditamento, outro, QStringLiteral("''")},
        {apostila, outro, QStringLiteral("''")},
        {aditamento, termo, QStringLiteral("REPLACE(cad.TERMO,'/','')")},
        {apostila, termo, QStringLiteral("REPLACE(cap.TERMO,'/','')")},
        {QString(), outro, QStringLiteral("''")},
    };
    // For each pair the linked block comes first, then the unlinked one. The block order does not
    // matter once ORDER BY sorts the union.
    for (const auto& p : pares)
        for (const bool ligado : {true, false})
            blocos << BlocoEventoContrato(c, ligado, colunas(p.registro), p.juncao, comum + p.condicao);
    return blocos.join(QStringLiteral(" union ")) + QStringLiteral(" ORDER BY 11,2,1,5,4");
}

}  // namespace

void EVENTO_CON(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // The key for this file's own errors is the contract number and year plus the document
        // title.
        const QString chave = "CONTRATO: " + Texto(r, "NR_CONTRATO") + "/" + Texto(r, "ANO_CONTRATO") +
                              ", TIPO DE DOCUMENTO: " + Texto(r, "TITULO");
        // Both checks only log; the line is written either way.
        if (Aparado(r, "SQ_EVENTO").isEmpty())
            e.RegistraErroLC(
                "ECO07", chave, "Sequência do Evento não informado.",
                "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A SEQUÊNCIA DO EVENTO NÃO PODE ESTAR "
                "VAZIO.");
        if (Aparado(r, "DT_EVENTO").isEmpty())
            e.RegistraErroLC("ECO09", chave, "Data do Evento não informada.",
                             "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A DATA DO EVENTO NÃO PODE ESTAR "
                             "VAZIA.");
        // The literal C and the two empty fields are written the same way in every line.
        l << Inteiro(e, Texto(r, "NR_LICITACAO"), ChaveContrato(r), "ECO01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Texto(r, "NR_CONTRATO")
          << Texto(r, "ANO_CONTRATO") << "C" << Texto(r, "SQ_EVENTO") << Texto(r, "CD_TIPO_EVENTO")
          << Texto(r, "DT_EVENTO") << Texto(r, "TP_VEICULO_PUBLICACAO") << QString()
          << Texto(r, "NR_REGISTRO") << QString();
    });
}
