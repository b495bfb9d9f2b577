// ALTERACAO.txt: one line per amendment term or apostille of a contract not
// yet sent, reported through its contract event: what it did (added value,
// reduced value, rebalanced, extended the term, other) and by how much.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/contratos_sql.h"
#include "licitacon/files/eventos_con_sql.h"
#include "licitacon/files/eventos_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Four SELECT blocks joined by union: amendment terms and apostilles, each for contracts linked
// and not linked to a procurement. All blocks share the columns started in inicio, so their column
// lists line up.
QString sql(const ContextoLicitacon& c)
{
    const QString evento = CodigoSql(QStringLiteral("a.TIPO_EVENTO"));
    // Only the term's event: the event's documents are left out, so a term
    // with several documents is still reported once.
    const QString inicio =
        QStringLiteral("a.DT_EVENTO, ") + evento +
        QStringLiteral(
            " as CD_TIPO_EVENTO, substring(e.CODIGO from 1 for 4) as NR_CONTRATO, e.ANO as "
            "ANO_CONTRATO, a.SQ_EVENTO, ") +
        ModalidadeSql(QStringLiteral("z.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ");
    // Amendments map TIPOHIST to a code and split a signed VALOR into two amounts. For example
    // VALOR -150.00 gives VL_ACRESCIMO 0 and VL_REDUCAO 150.00.
    const QString aditamento =
        inicio + QStringLiteral(
                     "cad.DATAABERTURA as DATAABERTURA, cad.DATAENCERRAMENTO as DATAENCERRAMENTO, "
                     "case cad.TIPOHIST when 'Acréscimo' then 'ACA' when 'Diminuição' then 'RVS' "
                     "when 'Equilíbrio Ec. Fin.' then 'REF' when 'Prorrogação' then 'PPC' else 'OUT' end as "
                     "CD_TIPO_OPERACAO, cast(substring(cad.TIPOHIST from 1 for 60) as varchar(60)) as "
                     "DS_OUTRA_OPERACAO, case when cad.VALOR >= 0 then cad.VALOR else 0 end as VL_ACRESCIMO, "
                     "case when cad.VALOR < 0 then -cad.VALOR else 0 end as VL_REDUCAO");
    // Apostilles get their code from the sign of VALOR alone. A null VALOR fails both tests and
    // gives 'OUT', with both amounts 0.
    const QString apostila =
        inicio + QStringLiteral(
                     "cap.DTLAN as DATAABERTURA, cap.DATAENCERRAMENTO as DATAENCERRAMENTO, "
                     "case when cap.VALOR >= 0 then 'ACA' when cap.VALOR < 0 then 'RVS' else 'OUT' end as "
                     "CD_TIPO_OPERACAO, cast(substring(cap.DESCRICAO from 1 for 60) as varchar(60)) as "
                     "DS_OUTRA_OPERACAO, case when cap.VALOR >= 0 then cap.VALOR else 0 end as VL_ACRESCIMO, "
                     "case when cap.VALOR < 0 then -cap.VALOR else 0 end as VL_REDUCAO");
    // A term row is matched to its event by contract, term number and entry date.
    const QString juncaoAditamento = QStringLiteral(
        "inner join CONTRATOSADITAMENTO cad on cad.CONTRATO = a.CONTRATO and cad.TERMO = a.TERMO and "
        "cad.DTLAN = "
        "a.DTLAN ");
    const QString juncaoApostila = QStringLiteral(
        "inner join CONTRATOSAPOSTILAMENTO cap on cap.CONTRATO = a.CONTRATO and cap.TERMO = a.TERMO and "
        "cap.DTLAN = a.DTLAN ");
    // Every block, the apostilles of unlinked contracts too, takes the term
    // events ("APO" and "TAD").
    const QString termo = QStringLiteral(" and ") + evento + QStringLiteral(" IN ('APO', 'TAD')");
    // The amendment blocks come first, linked then not linked, then the apostille blocks in the
    // same order.
    QStringList blocos;
    for (const bool ligado : {true, false})
        blocos << BlocoEventoContrato(c, ligado, aditamento, juncaoAditamento, termo, true, false);
    for (const bool ligado : {true, false})
        blocos << BlocoEventoContrato(c, ligado, apostila, juncaoApostila, termo, true, false);
    return blocos.join(QStringLiteral(" union ")) + QStringLiteral(" ORDER BY 2,1,5,4,7");
}

}  // namespace

void ALTERACAO(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreve(sql(c), [&](const Consulta& r, LinhaLC& l) {
        // codigo, as read, is what the OUT and PPC tests compare and what is written. operacao,
        // with RemoveEspacos applied, drives the ACA, RVS and REF tests.
        const QString codigo = Texto(r, "CD_TIPO_OPERACAO");
        const QString operacao = RemoveEspacos(codigo);
        const Decimal acrescimo = r.campo("VL_ACRESCIMO").asDecimal();
        const Decimal reducao = r.campo("VL_REDUCAO").asDecimal();
        const QDate abertura = r.campo("DATAABERTURA").asDate();
        const QDate encerramento = r.campo("DATAENCERRAMENTO").asDate();
        // A rebalancing may carry either amount. Each amount is written only when it is above
        // zero. For example, REF with VALOR 80 writes 80,00 as the added value and leaves the
        // reduction empty.
        const bool ref = operacao == QLatin1String("REF");
        // The day count of a PPC runs from opening to closing, so 2023-01-01 to 2023-12-31 gives
        // 364. The constant "C" is the contract-kind field.
        l << Inteiro(e, Texto(r, "NR_LICITACAO"), ChaveContrato(r), "ALT01", "Número da Licitação")
          << Texto(r, "ANO_LICITACAO") << Texto(r, "CD_TIPO_MODALIDADE") << Aparado(r, "NR_CONTRATO")
          << Aparado(r, "ANO_CONTRATO") << "C" << Texto(r, "SQ_EVENTO") << codigo
          << (codigo == QLatin1String("OUT") ? RemoveQuebras(Texto(r, "DS_OUTRA_OPERACAO")) : QString())
          // A term extension without both dates has no day count.
          << (codigo == QLatin1String("PPC") && abertura.isValid() && encerramento.isValid()
                  ? QString::number(abertura.daysTo(encerramento))
                  : QString())
          << (operacao == QLatin1String("ACA") || (ref && acrescimo.unscaled > 0) ? ValorFixo(2, acrescimo)
                                                                                  : QString())
          << (operacao == QLatin1String("RVS") || (ref && reducao.unscaled > 0) ? ValorFixo(2, reducao)
                                                                                : QString())
          << QString() << QString() << QString() << QString();
        // The description closes the line only for REF; other codes end with an empty last field.
        l.ultimo(ref ? RemoveQuebras(Texto(r, "DS_OUTRA_OPERACAO")) : QString());
        // Layout 14 appends four "|" straight after the last field, adding four empty fields.
        if (c.layout14())
            l.vazios(4);
    });
}
