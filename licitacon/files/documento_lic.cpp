// DOCUMENTO_LIC.txt: the documents attached to procurement events, each
// copied into the output folder under the name its line announces.

#include "licitacon/contexto_licitacon.h"
#include "licitacon/documentos_lc.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/eventos_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// A single statement with no linked or unlinked split: only procurements with a CADLIC row reach
// this file.
QString sql(const ContextoLicitacon& c)
{
    const QString evento = CodigoSql(QStringLiteral("a.TIPO_EVENTO"));
    // Inner joins keep only events that have a document and a procurement row. Events without a
    // phase code, and those of the four excluded types, drop out. The file name is built from the
    // procurement's NUMLIC and the event sequence, with '.', '-' and '/' made '_'.
    return QStringLiteral("select c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, ") +
           ModalidadeSql(QStringLiteral("c.ESPECIETCE")) +
           QStringLiteral(" as CD_TIPO_MODALIDADE, c.PROCLIC, ") + CodigoSql(QStringLiteral("a.TIPO_FASE")) +
           QStringLiteral(" as CD_TIPO_FASE, ") + evento + QStringLiteral(" as CD_TIPO_EVENTO, ") +
           CodigoSql(QStringLiteral("a.TIPO_DOCUMENTO")) + QStringLiteral(" as CD_TIPO_DOCUMENTO, ") +
           TipoDocumentoSql(QStringLiteral("d")) +
           QStringLiteral(
               " as TP_DOCUMENTO_LICITANTE, d.AUDESP_NUMERO as NR_DOCUMENTO_LICITANTE, case when ") +
           evento +
           QStringLiteral(
               " <> '' then cast(a.SQ_EVENTO as varchar(20)) else '' end as SQ_EVENTO, a.CODEVENTO, "
               "b.ARQDIGITAL, b.TITULO, b.TPARQDIGITAL, d.CODIF, d.NOME, "
               "cast('Licitacao_'||REPLACE(REPLACE(REPLACE(a.NUMLIC || '_' ||a.SQ_EVENTO,'.','_'),'-','_'),"
               "'/','_')||'.'||b.TPARQDIGITAL as varchar(200)) as NOME_ARQUIVO_DOCUMENTO "
               "from TCERS_EVENTO a "
               "inner join TCERS_DOCUMENTO b on b.CODEVENTO = a.CODEVENTO "
               "inner join CADLICITACAO z on z.NLICITACAO = a.NUMLIC "
               "inner join CADLIC c on c.NUMLIC = z.NUMLIC "
               "left join DESFOR d on d.CODIF = b.CODIF "
               "where a.TIPO = 'L' and ") +
           CodigoSql(QStringLiteral("a.TIPO_FASE")) +
           QStringLiteral(" <> '' and a.TIPO_EVENTO not in ('ENC','EFI','EFH','EFC')") +
           SelecaoLicitacao(c, QStringLiteral("c"), QStringLiteral("z"), QStringLiteral("DATAE")) +
           // Event and title after the procurement: the same documents keep the
           // same names from one run to the next.
           QStringLiteral(" order by 3,2,1,a.SQ_EVENTO,a.CODEVENTO,b.TITULO");
}

}  // namespace

// Each row copies its document, if it has a name, and writes one line. The bidder fields follow
// only for the listed document codes.
void DOCUMENTO_LIC(const ContextoLicitacon& c, EscritaLC& e)
{
    // Shared by all rows of the file, so each name passes through the same reserva.
    NomesDocumentos nomes;
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // A document without file type has no name: no copy, an empty name.
        const QString nome = nomes.reserva(Texto(r, "NOME_ARQUIVO_DOCUMENTO"));
        // With NaoCopia a blank document is not copied, but the line still carries its name.
        if (!nome.isEmpty())
            CopiaDocumento(r.campo("ARQDIGITAL"), c.CaminhoTXT, nome, SeVazio::NaoCopia);
        const QString documento = Texto(r, "CD_TIPO_DOCUMENTO");
        // The fields are number, year, modality, document code, file name, phase and event
        // sequence, in this order.
        l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE")
          << documento << nome << Texto(r, "CD_TIPO_FASE") << Texto(r, "SQ_EVENTO");
        // The code is compared with its spaces removed. For these codes the bidder's document type
        // and number close the line; otherwise the line ends with vazios(1).
        if (Em(QString(documento).remove(QLatin1Char(' ')), "DOH,PPR,PRO,PPR,MAI,MON,PLT,PFP")) {
            l << Texto(r, "TP_DOCUMENTO_LICITANTE");
            l.ultimo(Texto(r, "NR_DOCUMENTO_LICITANTE"));
        } else {
            l.vazios(1);
        }
    });
}
