// DOCUMENTO_CON.txt: the documents of contract events, each copied into the
// output folder under the name its line announces.

#include "licitacon/contexto_licitacon.h"
#include "licitacon/documentos_lc.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"
#include "licitacon/files/eventos_con_sql.h"
#include "licitacon/files/eventos_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Two blocks of contract events, one for each way a contract reaches its procurement, share the
// same columns so the union lines them up. The shared condition keeps events up to the end date
// whose raw TIPO_EVENTO is not CON.
QString sql(const ContextoLicitacon& c)
{
    const QString evento = CodigoSql(QStringLiteral("a.TIPO_EVENTO"));
    // SQ_EVENTO is written only when the event has a code; an event whose type is blank or the
    // placeholder gets an empty sequence.
    const QString colunas =
        QStringLiteral(
            "b.ARQDIGITAL, b.TPARQDIGITAL, substring(e.CODIGO from 1 for 4) as NR_CONTRATO, e.ANO as "
            "ANO_CONTRATO, case when ") +
        evento + QStringLiteral(" <> '' then cast(a.SQ_EVENTO as varchar(20)) else '' end as SQ_EVENTO, ") +
        evento + QStringLiteral(" as CD_TIPO_EVENTO, ") + CodigoSql(QStringLiteral("a.TIPO_DOCUMENTO")) +
        QStringLiteral(" as CD_TIPO_DOCUMENTO, ") + NomeDocumentoContratoSql() +
        QStringLiteral(" as NOME_ARQUIVO_DOCUMENTO, ") + ModalidadeSql(QStringLiteral("z.ESPECIETCE")) +
        QStringLiteral(" as CD_TIPO_MODALIDADE");
    // These are left joins, so an event with no amendment or apostille term of the same contract,
    // term and launch date still comes out.
    const QString juncoes = QStringLiteral(
        "left join CONTRATOSADITAMENTO cad on cad.CONTRATO = a.CONTRATO and cad.TERMO = a.TERMO and "
        "cad.DTLAN = "
        "a.DTLAN left join CONTRATOSAPOSTILAMENTO cap on cap.CONTRATO = a.CONTRATO and cap.TERMO = a.TERMO "
        "and "
        "cap.DTLAN = a.DTLAN ");
    const QString condicao = QStringLiteral(" and a.DT_EVENTO <= '") + c.sDtFimLC +
                             QStringLiteral("' and a.TIPO_EVENTO not in ('CON')");
    // Positions count the select list. NR_LICITACAO and ANO_LICITACAO come first from the block,
    // so 11 is CD_TIPO_MODALIDADE, then 2 is the year and 1 the number.
    return BlocoEventoContrato(c, true, colunas, juncoes, condicao) + QStringLiteral(" union ") +
           BlocoEventoContrato(c, false, colunas, juncoes, condicao) + QStringLiteral(" ORDER BY 11,2,1,5,4");
}

}  // namespace

void DOCUMENTO_CON(const ContextoLicitacon& c, EscritaLC& e)
{
    // One set serves the whole file, so every row's name goes through the same reserva before it
    // is copied or written.
    NomesDocumentos nomes;
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        const QString nome = nomes.reserva(Texto(r, "NOME_ARQUIVO_DOCUMENTO"));
        if (!nome.trimmed().isEmpty()) {
            // Events that may go without a document: a blank one is not copied.
            // Any other is, even empty.
            const QString evento = QString(Texto(r, "CD_TIPO_EVENTO")).remove(QLatin1Char(' '));
            const QString documento = Texto(r, "CD_TIPO_DOCUMENTO");
            // Spaces are stripped from the event code only. For example, event TAD with document
            // TAD may go without a file, while event TAD with document CTR is copied even when
            // empty.
            const bool podeFaltar =
                Em(evento, "ORD,SCD,SCC,SCO,REC,AOC,ADC,RES,TRD,TRP,PUC,") ||
                (evento.contains(QLatin1String("TAD")) && documento == QLatin1String("TAD")) ||
                (evento.contains(QLatin1String("APO")) && documento == QLatin1String("APO"));
            CopiaDocumento(r.campo("ARQDIGITAL"), c.CaminhoTXT, nome,
                           podeFaltar ? SeVazio::NaoCopia : SeVazio::CopiaMesmoAssim);
        }
        l << Inteiro(e, Texto(r, "NR_LICITACAO"), ChaveContrato(r), "DCO01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Texto(r, "NR_CONTRATO")
          << Texto(r, "ANO_CONTRATO") << "C" << Texto(r, "SQ_EVENTO") << Texto(r, "CD_TIPO_DOCUMENTO");
        // The name is written even when no copy was made.
        l.ultimo(nome);
    });
}
