// RESPONSAVEL_CON.txt: the person in charge of each contract.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"

namespace {

QString sql(const ContextoLicitacon& c)
{
    const QString colunas = QStringLiteral(
        "a.VIGENI as DT_INICIO_RESP, %1 as DT_FINAL_RESP, case when b.CODTIP = '01' then 'J' when b.CODTIP = "
        "'02' then 'F' else 'P' end as TP_DOCUMENTO_RESPONSAVEL, b.AUDESP_NUMERO as "
        "NR_DOCUMENTO_RESPONSAVEL, "
        "b.CODIF, b.NOME");
    BlocoContrato b;
    b.juncoes = QStringLiteral("inner join DESFOR b on b.AUDESP_NUMERO = a.RESPON_DOC");
    b.aliasEntidade = QStringLiteral("z");
    b.processoSemLicitacao = QStringLiteral("a.PROCLIC");
    // Linked: every amendment's end date counts, whenever registered.
    b.colunas = colunas.arg(QStringLiteral(
        "coalesce((select max(x.DATAENCERRAMENTO) from CONTRATOSADITAMENTO x where x.CONTRATO = a.CODIGO), "
        "a.VIGENF)"));
    QString s = SqlContrato(c, b, true) + QStringLiteral(" union ");
    b.colunas = colunas.arg(QStringLiteral("a.VIGENF"));
    return s + SqlContrato(c, b, false) + QStringLiteral(" order by 3,2,6,5,4");
}

}  // namespace

void RESPONSAVEL_CON(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString pessoa = "FORNECEDOR: " + Texto(r, "CODIF") + ", NOME: " + Texto(r, "NOME");
        const QString solucaoPessoa = QStringLiteral(
            "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE "
            "FORNECEDORES.");
        if (Aparado(r, "TP_DOCUMENTO_RESPONSAVEL").isEmpty())
            e.RegistraErroLC(
                "RCO07", pessoa,
                "Tipo de Documento do Responsável do Contrato não Informado. [Valores Válidos: F(CPF).",
                solucaoPessoa);
        if (Aparado(r, "NR_DOCUMENTO_RESPONSAVEL").isEmpty())
            e.RegistraErroLC("RCO08", pessoa, "Número de Documento do Responsável do Contrato não Informado.",
                             solucaoPessoa);
        if (Aparado(r, "DT_INICIO_RESP").isEmpty())
            e.RegistraErroLC(
                "RCO10", ChaveContrato(r), "Data de Inicio da Responsabilidade não Informada.",
                "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS, INFORME O "
                "CAMPO: VIGÊNCIA DE");

        l << Inteiro(e, Texto(r, "NR_LICITACAO"), ChaveContrato(r), "CTR01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Aparado(r, "NR_CONTRATO")
          << Aparado(r, "ANO_CONTRATO") << "C" << Texto(r, "TP_DOCUMENTO_RESPONSAVEL")
          << SoNumeros(Aparado(r, "NR_DOCUMENTO_RESPONSAVEL")) << "F" << Aparado(r, "DT_INICIO_RESP");
        l.ultimo(Aparado(r, "DT_FINAL_RESP"));
        if (c.layout14())
            l.vazios(3);
    });
}
