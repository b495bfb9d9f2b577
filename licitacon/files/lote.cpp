// LOTE.txt: the lots of each procurement with their estimated and
// homologated values and the winner.

#include "format/funcoes.h"
#include "licitacon/contexto_licitacon.h"
#include "licitacon/escrita_lc.h"
#include "licitacon/files/campos_lc.h"
#include "licitacon/files/lotes_sql.h"
#include "licitacon/regras_licitacon.h"

namespace {

// Queries the lots of each procurement and writes each lot once. sql's column builder is called by
// UniaoLotes for each NivelLote, and dsLote supplies the description for each level. The inner
// select groups the item rows into lots, summing estimated and homologated values and taking the
// lowest winner code and the highest PARTES. The outer select left-joins the winner's supplier so
// lots without a winner remain. LOTE opens the query itself through escreveCom, skips repeated lot
// keys, checks the winner with ConfereVencedor and emits the fields, adding two under layout14. By
// level, the description is the lot text with a default for global judgement, the lot text alone
// for lots, and product plus unit for items.
QString dsLote(NivelLote n)
{
    switch (n) {
        case NivelLote::Global:
            return QStringLiteral(
                "cast(coalesce(LO.DESCR, 'Proposta para todos os itens') as varchar(1100))");
        case NivelLote::PorLote:
            return QStringLiteral("cast(LO.DESCR as varchar(1100))");
        case NivelLote::PorItem:
            break;
    }
    return QStringLiteral(
        "cast(trim(coalesce(P.DISC1, '') || ' ' || coalesce(P.UNID1, '')) as varchar(1100))");
}

QString sql(const ContextoLicitacon& c)
{
    // One row per item (its key keeps equal items apart), summed per lot;
    // the winner is one per lot, so the sums are never split among winners.
    BlocoLote b;
    b.colunas = [&](NivelLote n) {
        return QStringLiteral("L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, L.PROCLIC, ") +
               ModalidadeSql(QStringLiteral("L.ESPECIETCE")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ") +
               ResultadoLoteSql() + QStringLiteral(" as TP_RESULTADO_LOTE, ") + NrLoteSql(n) +
               QStringLiteral(" as NR_LOTE, ") + FaseSql(c) + QStringLiteral(" as FASE, ") + dsLote(n) +
               QStringLiteral(" as DS_LOTE, ") + NivelSql(n) + QStringLiteral(" as TP_NIVEL_JULGAMENTO, ") +
               VencedorSql() +
               QStringLiteral(" as VENCEDOR, I.ITEM as ITEM_CHAVE, I.VATOMED1 as VL_ESTIMADO, ") +
               HomologadoSql(n) + QStringLiteral(" as VL_HOMOLOGADO, ") + PartesSql(n) +
               QStringLiteral(" as PARTES");
    };
    // ITEM_CHAVE, VL_ESTIMADO and VL_HOMOLOGADO are not grouped, so every item row of a lot adds
    // into the lot's sums. Lots are ordered by modality, year, number and then the lot padded to
    // ten characters.
    return QStringLiteral("select G.*, F.CODIF, F.NOME, ") + TipoDocumentoSql(QStringLiteral("F")) +
           QStringLiteral(
               " as TP_DOCUMENTO, F.AUDESP_NUMERO as NR_DOCUMENTO from ("
               "select TB.NR_LICITACAO, TB.ANO_LICITACAO, TB.PROCLIC, TB.CD_TIPO_MODALIDADE, "
               "TB.TP_RESULTADO_LOTE, TB.NR_LOTE, TB.FASE, TB.DS_LOTE, TB.TP_NIVEL_JULGAMENTO, "
               "min(TB.VENCEDOR) as VENCEDOR, sum(TB.VL_ESTIMADO) as VL_ESTIMADO, "
               "sum(TB.VL_HOMOLOGADO) as VL_HOMOLOGADO, max(TB.PARTES) as PARTES from (") +
           UniaoLotes(c, b) +
           QStringLiteral(
               ") TB group by 1,2,3,4,5,6,7,8,9) G left join DESFOR F on F.CODIF = G.VENCEDOR "
               "order by G.CD_TIPO_MODALIDADE, G.ANO_LICITACAO, G.NR_LICITACAO, "
               "lpad(trim(G.NR_LOTE), 10, '0')");
}

}  // namespace

void LOTE(const ContextoLicitacon& c, EscritaLC& e)
{
    e.escreveCom([&](Emissor& emissor) {
        // The query is read row by row here instead of through e.escreve, because lines have to be
        // deduplicated and each one is built and emitted explicitly.
        Consulta r(e.conexao(), QStringLiteral("cdsAux"));
        r.abre(sql(c));
        LinhaLC l;
        // Rows of the same lot are adjacent because of the ordering. A lot that still comes out
        // twice, for example with two DS_LOTE or FASE values, is written only from its first row.
        QString anterior;  // each lot once
        for (; !r.eof(); r.proximo()) {
            const QString modalidade = Texto(r, "CD_TIPO_MODALIDADE");
            const QString chaveLinha = Texto(r, "NR_LICITACAO") + QLatin1Char('|') +
                                       Texto(r, "ANO_LICITACAO") + QLatin1Char('|') + modalidade +
                                       QLatin1Char('|') + Texto(r, "NR_LOTE");
            if (chaveLinha == anterior)
                continue;
            anterior = chaveLinha;

            // ConfereVencedor receives the three error codes and returns the procurement's context
            // text and flags. These flags decide whether the homologated value, the winner and the
            // direct-contract supplier are written.
            const auto [licitacao, direta, homologado, vencedor] =
                ConfereVencedor(e, r, {"LLO04", "LLO09", "LLO10"});
            // The same LinhaLC is reused for every lot, so it must be cleared before the fields
            // are appended.
            l.limpa();
            // The description has its line breaks removed and is cut to 500 characters. When
            // Homologado gives no value, a homologated lot gets 0 with two decimals.
            l << Texto(r, "NR_LICITACAO") << Texto(r, "ANO_LICITACAO") << modalidade  // 1 to 3
              << NumeroLote(e, Texto(r, "NR_LOTE"), licitacao, "LLO04")               // 4
              << RemoveQuebras(Texto(r, "DS_LOTE")).left(500)                         // 5
              << Valor(r, "VL_ESTIMADO")                                              // 6
              << (homologado ? ValorFixo(2, Homologado(r, "VL_HOMOLOGADO").value_or(Decimal{}))
                             : QString())                            // 7
              << Texto(r, "TP_RESULTADO_LOTE")                       // 8
              << (vencedor ? Texto(r, "TP_DOCUMENTO") : QString())   // 9
              << (vencedor ? Texto(r, "NR_DOCUMENTO") : QString());  // 10
            // For direct contracting the winner's document type and number fill fields 11 and 12;
            // otherwise one empty field is appended.
            if (direta) {                                            // 11, 12
                l << Texto(r, "TP_DOCUMENTO");
                l.ultimo(Texto(r, "NR_DOCUMENTO"));
            } else {
                l.vazios(1);
            }
            if (c.layout14()) {  // 13, 14
                // lote holds only for lot-level judgement in the listed modalities, which makes
                // field 13 N.
                const bool lote = Aparado(r, "TP_NIVEL_JULGAMENTO") == QLatin1String("L") &&
                                  UmDe(modalidade.trimmed(), {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP",
                                                              "RDE", "EST", "ESE", "TMP"});
                l.vazios(1);  // closes field 12
                l << (lote ? "N" : "");
                l.vazios(1);
            }
            // The finished line goes straight to the emitter; no other output path is used in this
            // loop.
            emissor.escreve(l.texto());
        }
    });
}
