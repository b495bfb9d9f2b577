/*
 * Numbers one month of one entity's journal lines in the database. confere reads the entity's
 * ledger and journal locks. numera works inside one transaction: it locks the entity's row, runs
 * those checks, reads the month's lines already ranked into groups, and checks that the entity
 * maps to a unit type through expressaoTipoUnidade. It then finds the highest number of the
 * earlier months and writes one number per group. The progress callback is asked before the first
 * group and after each one, and may roll everything back; a lock conflict on the entity row
 * becomes a message.
 */
#include "siapc/numeracao_contabil.h"

#include "db/comando.h"
#include "db/consulta.h"
#include "db/erro_banco.h"
#include "db/transacao.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// Put in mensagem only after the commit; refusals carry a check's text and cancels an empty one.
const QString kSucesso = QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!");

}  // namespace

// Returns SQL text, not a value, meant to be spliced into a select over TABEMPRESA aliased B. The
// name tests come first, so an entity whose name holds FUNDEB or FUNDEF gets '03' whatever its
// TIPO. A TIPO with no WHEN, such as 3, 10, 11 or null, gives NULL because the CASE has no ELSE.
// The codes are not TIPO itself: 9 gives '08' and 8 gives '09'.
QString NumeracaoContabil::expressaoTipoUnidade()
{
    return QStringLiteral(
        "CASE "
        "WHEN B.NOME LIKE '%FUNDEB%' THEN '03' "
        "WHEN B.NOME LIKE '%FUNDEF%' THEN '03' "
        "WHEN B.TIPO = 1 THEN '01' "
        "WHEN B.TIPO = 2 THEN '02' "
        "WHEN B.TIPO = 4 THEN '04' "
        "WHEN B.TIPO = 5 THEN '05' "
        "WHEN B.TIPO = 6 THEN '06' "
        "WHEN B.TIPO = 7 THEN '07' "
        "WHEN B.TIPO = 9 THEN '08' "
        "WHEN B.TIPO = 8 THEN '09' "
        "WHEN B.TIPO = 12 THEN '10' "
        "WHEN B.TIPO = 13 THEN '11' "
        "WHEN B.TIPO = 14 THEN '12' "
        "WHEN B.TIPO = 15 THEN '13' "
        "WHEN B.TIPO = 16 THEN '14' "
        "END");
}

// The checks run in this order: a missing row or a null TRAVA, then TRAVA's month, then
// TRAVADIARIO's month. Only months are compared, never years.
QString NumeracaoContabil::confere(int ug, int mes)
{
    Consulta q(conexao_, QStringLiteral("cdsAux"));
    q.abre(QStringLiteral("select trava, travadiario from tabempresa where empresa = ?"), {ug});
    // An entity that does not exist has no ledger posted either.
    if (q.eof() || q.campo("TRAVA").isNull())
        return QStringLiteral("Diário Razão não lançado para a Entidade");
    // For example, TRAVA in March refuses mes 4 but accepts mes 3.
    if (q.campo("TRAVA").asDate().month() < mes)
        return QStringLiteral("Diário Razão não Lançado para o Mês");
    const Campo travaDiario = q.campo("TRAVADIARIO");
    // Equal months pass: TRAVADIARIO in May allows May (5 < 5 is false) but refuses April.
    if (!travaDiario.isNull() && mes < travaDiario.asDate().month())
        return QStringLiteral(
                   "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado "
                   "até ") +
               travaDiario.asString();
    return {};
}

NumeracaoContabil::Resultado NumeracaoContabil::numera(int ug, int mes, const Progresso& progresso,
                                                       int esperaMaxima)
{
    Resultado r;
    // Refused before any transaction opens, so nothing is locked for a bad month.
    if (mes < 1 || mes > 12) {
        r.mensagem = QStringLiteral("Informe o Mês!!!");
        return r;
    }
    try {
        TransacaoGuarda transacao(conexao_, esperaMaxima);
        // The entity's row stays locked until the commit: whoever numbers the
        // same entity next waits here and then reads the numbers given now.
        {
            Consulta trava(conexao_, QStringLiteral("qrTrava"));
            trava.abre(QStringLiteral("select empresa from tabempresa where empresa = ? with lock"), {ug});
        }
        // A refusal returns with situacao still at Resultado's default, Recusado, and all counts
        // at 0.
        r.mensagem = confere(ug, mes);
        if (!r.mensagem.isEmpty())
            return r;

        // The journal lines of the month in numbering order, each with the
        // rank of its group; the database compares the texts as the groups
        // of the journal file do (trailing blanks ignored).
        struct Linha {
            std::array<char, 8> chave;
            int grupo;
        };
        std::vector<Linha> linhas;
        int ano = 0;
        {
            Consulta q(conexao_, QStringLiteral("cdsAux"));
            // dense_rank gives groups numbered 1..n with no gaps, and lines of one group share a
            // rank. "order by 3" sorts by GRUPO, the third column, so each group's lines come out
            // adjacent. Mapping ie 0 to 1 puts lines with ie 0 and ie 1 into the same group when
            // the rest matches.
            q.abre(QStringLiteral("select a.rdb$db_key as CHAVE_LINHA, a.datae, dense_rank() over (order by "
                                  "(case when a.ie = 0 then 1 else a.ie end), a.datae, "
                                  "coalesce(a.evento,'NC'), coalesce(a.chave,'NC')) as GRUPO "
                                  "from condia_tce a where a.ug = ? and extract(month from a.datae) = ? "
                                  "order by 3"),
                   {ug, mes});
            for (; !q.eof(); q.proximo()) {
                Linha l{};
                // Linha{} zeroed the buffer, so a key shorter than 8 bytes leaves zeros after it;
                // at most 8 bytes are kept.
                const QByteArray k = q.campo("CHAVE_LINHA").asBytes();
                std::memcpy(l.chave.data(), k.constData(),
                            std::min<size_t>(l.chave.size(), size_t(k.size())));
                l.grupo = int(q.campo("GRUPO").asInteger());
                // The year comes from the first line in numbering order, and it bounds the search
                // for earlier months below.
                if (linhas.empty())
                    ano = q.campo("DATAE").asDate().year();
                linhas.push_back(l);
            }
        }
        // Rows are sorted by a gapless rank, so the last row's rank is the group count; no rows
        // gives 0.
        const int total = linhas.empty() ? 0 : linhas.back().grupo;

        // An empty month skips this check and goes on to commit with nothing numbered.
        if (total > 0) {
            // An entity whose type has no unit type of the court would get no
            // line numbered, and the SIAPC run would keep refusing the journal:
            // say so instead of reporting a numbering that did nothing.
            Consulta q(conexao_, QStringLiteral("cdsAux"));
            q.abre(QStringLiteral("select ") + expressaoTipoUnidade() +
                       QStringLiteral(" as TIPO_UNIDADE, B.TIPO from tabempresa B where B.empresa = ?"),
                   {ug});
            if (q.eof() || q.campo("TIPO_UNIDADE").isNull()) {
                r.mensagem =
                    QStringLiteral(
                        "O Tipo da Entidade %1 (%2) não corresponde a um tipo de unidade do Tribunal; "
                        "nenhum lançamento foi numerado.\rEntre no módulo contas, no menu "
                        "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE "
                        "ENTIDADE\"")
                        .arg(ug)
                        .arg(q.eof() || q.campo("TIPO").isNull() ? QStringLiteral("não definido")
                                                                 : q.campo("TIPO").asString().trimmed());
                return r;
            }
        }

        // Numbers go on from the highest one of the entity's earlier months
        // of the year, so that a month without entries does not make the
        // numbering start over and repeat numbers.
        int inicio = 0;
        // January, or a month with no groups, keeps inicio at 0. Example: an earlier maximum of
        // 120 with 5 groups gives the numbers 121..125.
        if (mes > 1 && total > 0) {
            Consulta q(conexao_, QStringLiteral("cdsAux"));
            // The upper bound is exclusive: for mes 4 the range is January 1 up to, but not
            // including, April 1 of the same year.
            q.abre(QStringLiteral("select max(seq_sagres) as COD from condia_tce where ug = ? and datae >= ? "
                                  "and datae < ?"),
                   {ug, QDate(ano, 1, 1), QDate(ano, mes, 1)});
            if (!q.eof() && !q.campo("COD").isNull())
                inicio = int(q.campo("COD").asInteger());
        }
        // Set before the first callback so that a cancel still reports the number the numbering
        // would have continued from.
        r.ultimo = inicio;
        // This first call comes before any update; answering false rolls back at once with an
        // empty message.
        if (progresso && !progresso(0, total)) {
            transacao.desfaz();
            r.situacao = Situacao::Cancelado;
            r.mensagem.clear();
            return r;
        }

        ComandoPreparado atualiza(
            conexao_, QStringLiteral("update condia_tce set seq_sagres = ? where rdb$db_key = ?"));
        for (size_t i = 0; i < linhas.size(); ++i) {
            const Linha& l = linhas[i];
            // The line is found again by the 8 stored bytes of its db key and gets inicio plus its
            // group's rank.
            atualiza.executa({inicio + l.grupo, QByteArray(l.chave.data(), qsizetype(l.chave.size()))});
            // Progress is reported once per group, after its last line; a cancel here also undoes
            // the groups already written.
            const bool fimDoGrupo = i + 1 == linhas.size() || linhas[i + 1].grupo != l.grupo;
            if (fimDoGrupo && progresso && !progresso(l.grupo, total)) {
                transacao.desfaz();
                r.situacao = Situacao::Cancelado;
                r.mensagem.clear();
                return r;
            }
        }
        transacao.confirma();
        r.situacao = Situacao::Numerado;
        r.mensagem = kSucesso;
        r.grupos = total;
        r.linhas = int(linhas.size());
        // With inicio 120 and total 5, primeiro is 121 and ultimo 125. With no groups both are 0,
        // since inicio then stayed 0.
        r.primeiro = total > 0 ? inicio + 1 : 0;
        r.ultimo = inicio + total;
        return r;
    } catch (const ErroBanco& e) {
        // Only the lock conflict becomes a message. Resetting r drops any partial values, so
        // situacao reads Recusado.
        if (!e.conflitoDeTrava())
            throw;
        r = Resultado{};
        r.mensagem = QStringLiteral(
                         "A Entidade %1 está em uso por outro usuário (numeração do diário em andamento). "
                         "Nenhum lançamento foi numerado; tente novamente em alguns instantes.")
                         .arg(ug);
        return r;
    }
}
