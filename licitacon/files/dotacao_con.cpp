// DOTACAO_CON.txt: the budget allocations of each contract that generates
// expense.

#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"

namespace {

QString sql(const ContextoLicitacon& c)
{
    BlocoContrato b;
    // The resource code is the third character of VINGRUPO followed by VINCODIGO: VINGRUPO 01500
    // and VINCODIGO 001 give 5001.
    b.colunas = QStringLiteral(
        "c.PROJATIV as CD_PROJETO_ATIVIDADE, SUBSTRING(c.VINGRUPO FROM 3 FOR 1)||c.VINCODIGO "
        "as CD_RECURSO_ORCAMENTARIO, c.CATEGORIA||c.GRUPO||c.MODALIDADE||c.ELEMENTO as "
        "CD_NATUREZA_DESPESA");
    // These are left joins, so a contract with no allocation row or no matching ficha still gives
    // a row with null codes, which DTC07 to DTC09 then report.
    b.juncoes = QStringLiteral(
        "left join CONTRATOS_DOTACAO b on b.CONTRATO = a.CODIGO "
        "left join DESDIS c on c.FICHA = b.FICHA");
    b.condicao = QStringLiteral(" and a.TIPO_CONTRATO = 'P'");
    b.aliasEntidade = QStringLiteral("a");
    // The unlinked block takes number and year from the contract's own process text.
    b.processoSemLicitacao = QStringLiteral("a.PROCLIC");
    // Positions follow BlocoContrato's leading columns: modality, year, ORDEM_LIC (the number
    // zero-filled), contract year, then contract number.
    return SqlContrato(c, b, true) + QStringLiteral(" union ") + SqlContrato(c, b, false) +
           QStringLiteral(" order by 3,2,6,5,4");
}

}  // namespace

void DOTACAO_CON(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString chave = ChaveContrato(r);
        const QString solucao = QStringLiteral(
            "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > ABA: DOTAÇÕES.");
        // Each missing code is logged under the contract's key, but the line is still written.
        if (Aparado(r, "CD_PROJETO_ATIVIDADE").isEmpty())
            e.RegistraErroLC(
                "DTC07", chave,
                "Código do Projeto/Atividade não informado ou Contrato não possui ficha relacionada.",
                solucao);
        if (Aparado(r, "CD_RECURSO_ORCAMENTARIO").isEmpty())
            e.RegistraErroLC(
                "DTC08", chave,
                "Código do Recurso Orçamentário não informado ou Contrato não possui ficha relacionada.",
                solucao);
        if (Aparado(r, "CD_NATUREZA_DESPESA").isEmpty())
            e.RegistraErroLC(
                "DTC09", chave,
                "Código da natureza da despesa não informado ou Contrato não possui ficha relacionada.",
                solucao);

        l << Inteiro(e, Texto(r, "NR_LICITACAO"), chave, "CTR01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Aparado(r, "NR_CONTRATO")
          << Aparado(r, "ANO_CONTRATO") << "C" << Aparado(r, "CD_PROJETO_ATIVIDADE")
          << Aparado(r, "CD_RECURSO_ORCAMENTARIO");
        // Only the first six characters of the expense nature are kept: 3390300 becomes 339030.
        l.ultimo(Aparado(r, "CD_NATUREZA_DESPESA").left(6));
    });
}
