// COMISSAO.txt and MEMCOMISSAO.txt: the committees of the procurements sent
// and their members; each committee's appointment act is copied into the
// output folder.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/documentos_lc.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/regras_licitacon.h"

#include <algorithm>

namespace {

// A procurement (y, with its court-side record z) has an event carrying a
// document type, was not yet sent and is of the run's entities.
QString licitacaoEnviavel(const ContextoLicitacon& c)
{
    // Starts with " and" to extend an enclosing WHERE. The enclosing query must give CADLIC the
    // alias y and CADLICITACAO the alias z.
    return QStringLiteral(
               " and exists (select x.NUMLIC from TCERS_EVENTO x where x.TIPO = 'L' and x.NUMLIC = "
               "z.NLICITACAO and (x.TIPO_DOCUMENTO is not null and x.TIPO_DOCUMENTO <> ''))"
               " and (z.ENVIOU_TCE is null or z.ENVIOU_TCE <> 'S')") +
           c.FiltroPara(QStringLiteral("y"));
}

QString sqlComissao(const ContextoLicitacon& c)
{
    // One row per committee: its procurements only select it (a condition
    // rather than a join, so no DISTINCT has to compare the act's blob).
    return QStringLiteral(
               "select e.CODCOMISS as NR_COMISSAO, e.DATA as DT_DESIGNACAO, extract(year from e.DATA) as "
               "ANO_COMISSAO, e.TIPO as TP_COMISSAO, e.TPARQDIGITAL, e.DT_INI_PI as DT_INICIO_VIGENCIA, "
               "e.DT_FIM_PI as DT_FINAL_VIGENCIA, e.ARQDIGITAL, "
               "cast(REPLACE(REPLACE('Comissao_'||e.CODCOMISS||'_'||e.PORTARIA, '/', '-'), '.', '')||'.'||"
               "e.TPARQDIGITAL as varchar(200)) as NOME_ARQUIVO_DOCUMENTO "
               "from COMISSAO e where e.DATA <= '") +
           c.sDtFimLC +
           QStringLiteral(
               "' and exists (select d.CODCOMISS from LICITCOMISS d "
               "inner join CADLIC y on y.NUMLIC = d.NUMLIC "
               "inner join CADLICITACAO z on z.NUMLIC = y.NUMLIC where d.CODCOMISS = e.CODCOMISS") +
           licitacaoEnviavel(c) + QStringLiteral(") order by 1");
}

QString sqlMembros(const ContextoLicitacon& c)
{
    // DISTINCT merges the rows a member gets once per procurement of the committee through
    // LICITCOMISS. The CASE expressions turn job type and role texts into the layout's one-letter
    // codes; unknown texts give '' and so raise MCS07 or MCS08.
    return QStringLiteral("select distinct b.CODCOMISS as NR_COMISSAO, a.CPF as NR_DOCUMENTO_MEMBRO, ") +
           TipoDocumentoSql(QStringLiteral("c")) +
           QStringLiteral(
               " as TP_DOCUMENTO_MEMBRO, extract(year from b.DATA) as ANO_COMISSAO, b.DATA as "
               "DT_DESIGNACAO, b.TIPO as TP_COMISSAO, a.CARGO as DS_CARGO, b.PORTARIA, c.CODIF, c.NOME, "
               "a.CARGO_ENTIDADE, "
               "case a.CARGOTP when 'Agente Político' then 'A' when 'Cargo Comissão' then 'C' "
               "when 'Emprego Temporário' then 'T' when 'Servidor Efetivo' then 'E' when 'Outra' then 'O' "
               "else '' end as TP_CARGO, "
               "case a.CARGO when 'Leiloeiro' then 'L' when 'Membro' then 'M' when 'Suplente' then 'M' "
               "when 'Presidente' then 'P' when 'Secretario' then 'S' when 'Servidor Designado' then 'D' "
               "when 'Pregoeiro' then 'G' when 'Equipe de Apoio' then 'A' else '' end as TP_ATRIBUICAO "
               "from MEMBROS a "
               "inner join COMISSAO b on b.CODCOMISS = a.CODCOMISS "
               "inner join LICITCOMISS d on d.CODCOMISS = a.CODCOMISS "
               "inner join CADLIC y on y.NUMLIC = d.NUMLIC "
               "inner join CADLICITACAO z on z.NUMLIC = y.NUMLIC "
               "left join DESFOR c on c.INSMF = a.CPF "
               "where b.DATA <= '") +
           c.sDtFimLC + QLatin1Char('\'') + licitacaoEnviavel(c) + QStringLiteral(" order by 1, 2");
}

// Begins with a blank: COMISSAO drops it with mid(1) after adding its own blank, while MEMCOMISSAO
// appends it after " DA COMISSÃO".
const QString kFimSolucaoComissao = QStringLiteral(
    " QUE ESTÁ SENDO GERADA. MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / PORTARIAS.");

}  // namespace

QString NumeroAtoDesignacao(const QString& portaria)
{
    // For "12/2023" (7 characters) the number is the first 2 characters, "12", and the year is
    // "2023". max keeps the count at zero or more for a text under five characters.
    return portaria.left(std::max<qsizetype>(0, portaria.size() - 5));
}
QString AnoAtoDesignacao(const QString& portaria)
{
    return portaria.right(4);
}

void COMISSAO(const ContextoLicitacon& c, EscritaLC& e)
{
    // One NomesDocumentos for the whole file, so acts of different committees never share a file
    // name.
    NomesDocumentos nomes;
    e.escreve(sqlComissao(c), [&](const Consulta& r, LinhaLC& l) {
        const QString nr = Aparado(r, "NR_COMISSAO");
        const QString chave =
            nr.isEmpty() ? QStringLiteral("COMISSÃO: [vazio]") : "COMISSÃO: " + Texto(r, "NR_COMISSAO");
        const Campo ato = r.campo("ARQDIGITAL");
        // The blank test and the copy each read the blob; the test stops at its first non-blank
        // chunk.
        const bool semAto = ConteudoEmBranco(ato);
        const auto erro = [&](const char* codigo, const char* texto, const char* solucao) {
            e.RegistraErroLC(QString::fromLatin1(codigo), chave, QString::fromUtf8(texto),
                             QString::fromUtf8(solucao) + QLatin1Char(' ') + kFimSolucaoComissao.mid(1));
        };
        // Each missing item is logged separately, and the line is still written below.
        if (semAto)
            erro("COM00", "Comissão sem Documento informado.", "RELACIONE UM DOCUMENTO COM A COMISSÃO");
        if (nr.isEmpty())
            erro("COM01", "Número da comissão não informado.", "INFORME O NÚMERO DA COMISSÃO");
        if (Aparado(r, "ANO_COMISSAO").isEmpty())
            erro("COM02", "Ano da Comissão não informado.", "INFORME O ANO DA COMISSÃO");
        if (Aparado(r, "TP_COMISSAO").isEmpty())
            erro("COM03",
                 "Tipo de Comissão não informado. [Valores Válidos: E(Especial), G(Pregão), P(Permanente), "
                 "S(Servidor Designado)]",
                 "INFORME O TIPO DA COMISSÃO");
        if (Aparado(r, "DT_DESIGNACAO").isEmpty())
            erro("COM04", "Data de Designação não informada.", "INFORME A DATA DE DESIGNAÇÃO DA COMISSÃO");
        if (Aparado(r, "DT_INICIO_VIGENCIA").isEmpty())
            erro("COM05", "Data de Inicio de Vigência não informada.",
                 "INFORME A DATA DE INICIO DA VIGÊNCIA DA COMISSÃO");

        // An act without file type (or act number) has no name: no copy.
        const QString nome = nomes.reserva(Texto(r, "NOME_ARQUIVO_DOCUMENTO"));
        // The copy goes into c.CaminhoTXT next to the text files. An ErroArquivo from
        // CopiaDocumento is not caught here and leaves this writer.
        if (!semAto && !nome.isEmpty())
            CopiaDocumento(ato, c.CaminhoTXT, nome, SeVazio::NaoCopia);
        l << Texto(r, "NR_COMISSAO") << Texto(r, "ANO_COMISSAO") << Texto(r, "TP_COMISSAO")
          << Texto(r, "DT_DESIGNACAO") << Texto(r, "DT_INICIO_VIGENCIA") << Texto(r, "DT_FINAL_VIGENCIA");
        // The document name closes the line with no separator after it.
        l.ultimo(nome);
    });
}

void MEMCOMISSAO(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sqlMembros(c), [&](const Consulta& r, LinhaLC& l) {
        // Act number and year both come from PORTARIA, cut by position.
        const QString portaria = Texto(r, "PORTARIA");
        const QString numeroAto = NumeroAtoDesignacao(portaria);
        const QString anoAto = AnoAtoDesignacao(portaria);
        // Errors in the member's document are logged under the supplier key; every other error is
        // logged under the committee-and-member key.
        const QString fornecedor = "FORNECEDOR: " + Texto(r, "CODIF") + ", NOME: " + Texto(r, "NOME");
        const QString membro = "COMISSÃO: " + Texto(r, "NR_COMISSAO") + ", FUNÇÃO: " + Texto(r, "DS_CARGO") +
                               ", CARGO:" + Texto(r, "CARGO_ENTIDADE") + ", NOME:" + Texto(r, "NOME");
        const auto erro = [&](const char* codigo, const char* texto, const char* meio) {
            e.RegistraErroLC(QString::fromLatin1(codigo), membro, QString::fromUtf8(texto),
                             QString::fromUtf8(meio) + QStringLiteral(" DA COMISSÃO") + kFimSolucaoComissao);
        };
        const QString solucaoFornecedor = QStringLiteral(
            "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE "
            "FORNECEDORES.");
        if (Aparado(r, "TP_DOCUMENTO_MEMBRO").isEmpty())
            e.RegistraErroLC("MCS04", fornecedor,
                             "Tipo de Documento do Membro da comissão não Informado. [Valores Válidos: "
                             "E(Estrangeiro), F(CPF), J(CNPJ), P(Identificador Provisório)].",
                             solucaoFornecedor);
        if (Aparado(r, "NR_DOCUMENTO_MEMBRO").isEmpty())
            e.RegistraErroLC("MCS05", fornecedor, "Número de Documento do Membro da comissão não Informado.",
                             solucaoFornecedor);
        if (Aparado(r, "DS_CARGO").isEmpty())
            erro("MCS06", "Cargo do membro da comissão nâo informado.", "INFORME O CARGO DO MEMBRO");
        if (Aparado(r, "TP_CARGO").isEmpty())
            erro("MCS07",
                 "Tipo de cargo do membro da comissão nâo informado. [Valores Válidos: A(Agente Político), "
                 "C(Comissionado), E(Efetivo), O(Outros), P(Empregado Público), T(Empregado Temporário)]",
                 "INFORME O TIPO DE CARGO DO MEMBRO");
        if (Aparado(r, "TP_ATRIBUICAO").isEmpty())
            erro("MCS08",
                 "Tipo de Atribuição do membro da comissão nâo informado. [Valores Válidos:  A(Equipe de "
                 "Apoio), D(Servidor Designado), G(Pregoeiro), L(Leiloeiro), M(Membro/Suplente), "
                 "P(Presidente), S(Secretário)]",
                 "INFORME O TIPO DE ATRIBUIÇÃO DO MEMBRO");
        if (Aparado(r, "DT_DESIGNACAO").isEmpty())
            erro("MCS09", "Data de Designação do membro da comissão nâo informado.",
                 "INFORME A DATA DE DESIGNAÇÃO DO MEMBRO");
        // trimmed counts an act made only of blanks before its last five characters as having no
        // number.
        if (numeroAto.trimmed().isEmpty())
            erro("MCS10", "Nr. do Ato de Designação do membro da comissão nâo informado.",
                 "INFORME O NÚMERO DO ATO DE DESIGNAÇÃO DO MEMBRO");
        if (anoAto.trimmed().isEmpty())
            erro("MCS11", "Ano do Ato de Designação do membro da comissão nâo informado.",
                 "INFORME O ANO DO ATO DE DESIGNAÇÃO DO MEMBRO");

        // SoNumeros writes the document number as digits only.
        l << Texto(r, "NR_COMISSAO") << Texto(r, "ANO_COMISSAO") << Texto(r, "TP_COMISSAO")
          << Texto(r, "TP_DOCUMENTO_MEMBRO") << SoNumeros(Texto(r, "NR_DOCUMENTO_MEMBRO"))
          << RemoveQuebras(Texto(r, "DS_CARGO")) << Aparado(r, "TP_CARGO") << Aparado(r, "TP_ATRIBUICAO")
          << Texto(r, "DT_DESIGNACAO") << numeroAto << anoAto;
        // Three empty trailing fields that the layout leaves unfilled.
        l.vazios(3);
    });
}
