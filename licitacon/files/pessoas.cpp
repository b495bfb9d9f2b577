// PESSOAS.txt: every person the other files name: committee members,
// bidders and quoters, appellants, contractors and the people in charge of
// contracts, each once.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Every part of the union selects these same columns, so a person reached through several roles
// becomes one row only when all the values match. TP_PESSOA is 'J' for CODTIP '01' and 'F' for
// '02' unless the supplier is foreign; otherwise it is empty, which PES03 then logs. Names are cut
// to 60 characters.
QString colunas()
{
    return QStringLiteral(
               "select distinct cast(substring(des.NOMEFOR from 1 for 60) as varchar(60)) as NM_PESSOA, ") +
           TipoDocumentoSql(QStringLiteral("des")) +
           QStringLiteral(
               " as TP_DOCUMENTO, "
               "case when coalesce(des.ESTRANGEIRO, 'N') <> 'S' and des.CODTIP = '01' then 'J' "
               "when coalesce(des.ESTRANGEIRO, 'N') <> 'S' and des.CODTIP = '02' then 'F' else '' end "
               "as TP_PESSOA, des.AUDESP_NUMERO as NR_DOCUMENTO, tbm.CODIGO as CD_MUNICIPIO_IBGE, "
               "des.ENDER as LOGRADOURO, des.UF as SG_UF, des.INEST as NR_INSCRICAO_ESTADUAL, "
               "des.INSCIM as NR_INSCRICAO_MUNICIPAL, des.EMAIL as DS_EMAIL, des.SITE as DS_PAGINA_INTERNET, "
               "des.ENDER as NR_ENDERECO, des.COMPL as COMPLEMENTO, des.BAIRRO, des.CEP, "
               "des.TELEF as TELEFONE, des.CODIF, upper(des.CEPCI) as MUNICIPIO ");
}

// Left join on UF and the city name, compared in upper case, limited to municipalities with a
// COCEP. When no city matches, CD_MUNICIPIO_IBGE stays null and PES14 is logged.
const QString kMunicipio = QStringLiteral(
    " left join TABMUNICIPIO tbm on tbm.UF = des.UF and upper(tbm.NOMECIDADE) = upper(des.CEPCI) and "
    "tbm.COCEP is not null ");

// Keeps contracts that have a 'C' event with a document type and whose ENVIOU_TCE is null or other
// than 'S'.
const QString kContratoEnviavel = QStringLiteral(
    " where exists (select x.CONTRATO from TCERS_EVENTO x where x.TIPO = 'C' and x.CONTRATO = B.CODIGO and "
    "(x.TIPO_DOCUMENTO is not null and x.TIPO_DOCUMENTO <> '')) and (B.ENVIOU_TCE is null or B.ENVIOU_TCE <> "
    "'S')");

// Five selects joined by union and ordered by name. The committee part is bounded only by the
// committee's date and the entity filter on y. The bidder and appellant parts use the selection
// rule on DATAE.
QString sql(const ContextoLicitacon& c)
{
    const QString selecao =
        SelecaoLicitacao(c, QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("DATAE"));
    // 1. Committee members of the entity's procurements.
    const QString membros = colunas() + QStringLiteral("from DESFOR des") + kMunicipio +
                            QStringLiteral(
                                "inner join MEMBROS c on c.CPF = des.INSMF "
                                "inner join COMISSAO d on d.CODCOMISS = c.CODCOMISS "
                                "inner join LICITCOMISS e on e.CODCOMISS = d.CODCOMISS "
                                "inner join CADLIC y on y.NUMLIC = e.NUMLIC where d.DATA <= '") +
                            c.sDtFimLC + QLatin1Char('\'') + c.FiltroPara(QStringLiteral("y"));
    // 2. Bidders of the latest session and quoters.
    const QString licitantes =
        colunas() +
        QStringLiteral(
            "from CADLIC a inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC "
            "left join PROLICS d on d.NUMLIC = a.NUMLIC and d.SESSAO = (select max(s.SESSAO) from "
            "CADLIC_SESSAO s where s.NUMLIC = a.NUMLIC) "
            "left join CADORC o on o.NUMLIC = a.NUMLIC "
            "left join FCADORC v on v.ID_CADORC = o.ID_CADORC "
            "inner join DESFOR des on ((des.CODIF = d.CODIF) or (des.CODIF = v.CODIF))") +
        kMunicipio +
        QStringLiteral(
            "left join LICITCOMISS b on b.NUMLIC = a.NUMLIC "
            "left join COMISSAO cm on cm.CODCOMISS = b.CODCOMISS where 1 = 1") +
        selecao;
    // 3. Appellants of the procurements' appeal documents.
    const QString recorrentes =
        colunas() +
        QStringLiteral(
            "from CADLIC a inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC "
            "inner join TCERS_EVENTO x on x.NUMLIC = z.NLICITACAO "
            "inner join TCERS_DOCUMENTO y on y.CODEVENTO = x.CODEVENTO "
            "inner join RECURSO_INTERPOSICAO_LIC ril on ril.NUMLIC = y.NUMLIC and ril.SESSAO = y.SESSAO and "
            "ril.COD_RECURSO = y.COD_RECURSO "
            "inner join DESFOR des on des.CODIF = ril.CODIF") +
        kMunicipio +
        QStringLiteral("where x.TIPO = 'L' and (x.TIPO_DOCUMENTO is not null and x.TIPO_DOCUMENTO <> '')") +
        selecao;
    // 4. Contractors and 5. people in charge of contracts not yet sent.
    const QString contratados = colunas() + QStringLiteral("from DESFOR des") + kMunicipio +
                                QStringLiteral("inner join CONTRATOS B on B.CODIF = des.CODIF") +
                                kContratoEnviavel;
    // People in charge are matched by document number (RESPON_DOC against AUDESP_NUMERO), not by
    // supplier code.
    const QString responsaveis =
        colunas() + QStringLiteral("from DESFOR des") + kMunicipio +
        QStringLiteral("inner join CONTRATOS B on B.RESPON_DOC = des.AUDESP_NUMERO") + kContratoEnviavel;
    // Union, not union all, so rows that are equal in every column appear once.
    const QString uniao = QStringLiteral(" union ");
    return membros + uniao + licitantes + uniao + recorrentes + uniao + contratados + uniao + responsaveis +
           QStringLiteral(" order by 1");
}

// The default solution of every person error except PES14.
const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");

}  // namespace

void PESSOAS(const ContextoLicitacon& c, EscritaLC& e)
{
    // Each row is checked first and then written, whatever errors were logged.
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString codif = Texto(r, "CODIF");
        // The key names the supplier code and name. PES04, for a missing name, uses the code
        // alone.
        const QString chave = "FORNECEDOR: " + codif + ", NOME: " + Texto(r, "NM_PESSOA");
        const QString tpDocumento = Aparado(r, "TP_DOCUMENTO");
        const QString tpPessoa = Aparado(r, "TP_PESSOA");
        // Error codes are converted from Latin-1 and messages from UTF-8.
        const auto erro = [&](const char* codigo, const QString& k, const char* texto,
                              const QString& solucao = kSolucaoFornecedor) {
            e.RegistraErroLC(QString::fromLatin1(codigo), k, QString::fromUtf8(texto), solucao);
        };
        if (tpDocumento.isEmpty())
            erro("PES01", chave,
                 "Tipo de Documento não Informado. [Valores Válidos: E(Estrangeiro), F(CPF), J(CNPJ), "
                 "P(Identificador Provisório)].");
        if (Aparado(r, "NR_DOCUMENTO").isEmpty())
            erro("PES02", chave, "Número do Documento não Informado.");
        if (tpPessoa.isEmpty())
            erro("PES03", chave,
                 "Tipo de Pessoa não Informado. [Valores Válidos: C(Consórcio), F(Física), J(Jurídica), "
                 "S(Sociedade de Propósito Específico)].");
        if (Aparado(r, "NM_PESSOA").isEmpty())
            erro("PES04", "FORNECEDOR: " + codif, "Nome da Pessoa não Informado.");
        // The address of a domestic person.
        if (tpPessoa == QLatin1String("F") || tpDocumento == QLatin1String("J")) {
            // The number is looked up once because both PES16 and PES17 depend on it.
            const bool semNumero = Aparado(r, "NR_ENDERECO").isEmpty();
            if (Aparado(r, "SG_UF").isEmpty())
                erro("PES13", chave, "Sigla da UF do Endereço da Pessoa não Informado.");
            if (Aparado(r, "CD_MUNICIPIO_IBGE").isEmpty())
                erro("PES14", chave, "Código do IBGE do Município não informado ou não encontrado.",
                     QStringLiteral(
                         "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                         "05.02.01.CADASTRO DE FORNECEDORES. OBS: ALTERE O FORNECEDOR E INFORME UMA "
                         "CIDADE VÁLIDA, OU VERIFIQUE SE O CAMPO UF ESTÁ SEM PREENCHER."));
            if (Aparado(r, "LOGRADOURO").isEmpty())
                erro("PES15", chave, "Nome do Logradouro não Informado.");
            if (semNumero)
                erro("PES16", chave, "Número do endereço do Logradouro não Informado.");
            // The complement is required only when the number is also missing, so an address that
            // has a number may have no complement.
            if (Aparado(r, "COMPLEMENTO").isEmpty() && semNumero)
                erro("PES17", chave, "Complemento do Endereço não Informado.");
        }

        // Field 5 is left empty. The state registration, like the address number and postal code
        // below, goes through CampoNumerico with a length argument.
        l << Texto(r, "TP_DOCUMENTO") << Texto(r, "NR_DOCUMENTO") << tpPessoa << Texto(r, "NM_PESSOA")
          << QString() << CampoNumerico(Texto(r, "NR_INSCRICAO_ESTADUAL"), 30)
          << Texto(r, "NR_INSCRICAO_MUNICIPAL");
        // Three empty fields follow the municipal registration. The complement is cut to 150
        // characters.
        l.vazios(3) << Texto(r, "DS_EMAIL") << Texto(r, "DS_PAGINA_INTERNET") << Texto(r, "SG_UF")
                    << Texto(r, "CD_MUNICIPIO_IBGE") << Texto(r, "LOGRADOURO")
                    << CampoNumerico(Texto(r, "NR_ENDERECO"), 5) << Texto(r, "COMPLEMENTO").left(150)
                    << Texto(r, "BAIRRO") << CampoNumerico(Texto(r, "CEP"), 8);
        l.ultimo(Texto(r, "TELEFONE"));
    });
}

// The callback emits nothing, so only what escreveCom itself writes reaches the file.
void MEMBROCONS(const ContextoLicitacon&, EscritaLC& e)
{
    // The court takes no rows of it from this program: the header alone.
    e.escreveCom([](Emissor&) {});
}
