// TCE_4111.txt: the general journal sent with the supplementary files. One
// line per numbered entry group, account and side (debits and credits summed
// apart, a side summing to zero or less left out), with the group's number
// from the accounting sequence, the document, the date, the amount and the
// group's history.

#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

#include <QHash>
#include <QStringList>

namespace {

// The document type the court expects for the entries of an event; any other
// event is type '0'. Type 1 documents are numbered within their year, so
// their number is written after the year.
struct TipoDocumento {
    const char* tipo;
    std::initializer_list<const char*> eventos;
};

const TipoDocumento kTiposDocumento[] = {
    {"1", {"2.R.001", "2.R.002", "2.R.005", "2.R.007", "2.R.009", "2.R.055.1", "2.R.055.2"}},
    {"2",
     {"3.R.040", "3.R.041", "3.R.044", "3.R.046", "3.R.047", "3.R.048", "3.R.049", "3.R.510", "3.R.0511",
      "3.R.052", "3.R.055", "4.R.27"}},
    {"3",
     {"3.R.004", "3.R.009", "3.R.013", "3.R.014", "3.R.016", "3.R.018", "3.R.020", "3.R.020.1", "3.R.021",
      "3.R.022", "3.R.023", "3.R.025", "3.R.030", "3.R.054"}},
};

QString ListaEventos(const TipoDocumento& t)
{
    QStringList l;
    for (const char* ev : t.eventos)
        l << QStringLiteral("'%1'").arg(QLatin1StringView(ev));
    return QStringLiteral("a.EVENTO in (") + l.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlTipoDoc()
{
    QString s = QStringLiteral("case");
    for (const TipoDocumento& t : kTiposDocumento)
        s += QStringLiteral(" when ") + ListaEventos(t) +
             QStringLiteral(" then '%1'").arg(QLatin1StringView(t.tipo));
    return s + QStringLiteral(" else '0' end");
}

// The numbered entries of the run's entities up to the period's end. The
// history is read under the same filter as the journal: numbers restart in
// each entity, so another entity's entries must never lend their history.
QString EntradasDoPeriodo(const ContextoSiapc& c, const QString& juncao = {})
{
    return QStringLiteral("from CONDIA_TCE a inner join TABEMPRESA b on b.EMPRESA = a.UG ") + juncao +
           QStringLiteral("where a.SEQ_SAGRES is not null and (a.DATAE <= '") + c.sDtFim +
           QStringLiteral("') ") + c.FiltroPara(QStringLiteral("b"));
}

// One side of the journal. The entity (UG) is grouped on too: numbers restart
// in each entity, so in a group's run two entities' groups of one number stay
// apart and each finds its own history.
QString SqlLado(const ContextoSiapc& c, const char* lado, const char* coluna)
{
    return QStringLiteral(
               "select a.BALCO, '%1' as D_C, a.SEQ_SAGRES, a.DATAE, "
               "case when c.TIPO = 'A' then b.TIPO_TCE4 else '0000' end as UNIORCAM, "
               "case when ")
               .arg(QLatin1StringView(lado)) +
           ListaEventos(kTiposDocumento[0]) +
           QStringLiteral(" then a.ANO_DOC || a.NDOC else a.NDOC end as NDOC, ") + SqlTipoDoc() +
           QStringLiteral(" as TIPO_DOC, sum(a.%1) as VALOR, a.UG ").arg(QLatin1StringView(coluna)) +
           EntradasDoPeriodo(c, QStringLiteral("inner join CONPLA_TCE c on c.BALCO = a.BALCO ")) +
           QStringLiteral(" group by 1,2,3,4,5,6,7,9 having cast(sum(a.%1) as numeric(14,2)) > 0 ")
               .arg(QLatin1StringView(coluna));
}

QString SqlDiario(const ContextoSiapc& c)
{
    return SqlLado(c, "D", "DEBIT") + QStringLiteral(" union ") + SqlLado(c, "C", "CREDI") +
           QStringLiteral(" order by 1,2,3,4,5,6,7,9");
}

// The history of each numbered group of the run's entities (`HistoricoTCE4111`),
// read in one statement. The entries of a group normally share it; when they
// differ the smallest is taken, so the answer never depends on row order.
// A large year has hundreds of thousands of groups: the texts, without line
// breaks and cut to the width written, sit end to end in one UTF-8 block, and
// the index holds where each one starts and its length.
class HistoricoTCE4111 {
public:
    HistoricoTCE4111(const ContextoSiapc& c, Conexao& conexao)
    {
        Consulta q(conexao, QStringLiteral("cdsHistTCE_4111"));
        q.abre(QStringLiteral("select a.UG, a.SEQ_SAGRES, min(a.DISCRI) as DISCRI ") + EntradasDoPeriodo(c) +
               QStringLiteral(" group by a.UG, a.SEQ_SAGRES"));
        for (; !q.eof(); q.proximo()) {
            const QByteArray texto = RemoveQuebras(q.campo("DISCRI").asString()).left(kLargura).toUtf8();
            if (texto.isEmpty())
                continue;
            posicoes_.insert(chave(q.campo("UG").asInteger(), q.campo("SEQ_SAGRES").asInteger()),
                             (qint64(textos_.size()) << 16) | texto.size());
            textos_ += texto;
        }
        textos_.squeeze();
    }

    // Empty when the group has none.
    QString operator()(qint64 ug, qint64 seqSagres) const
    {
        const qint64 p = posicoes_.value(chave(ug, seqSagres), 0);
        return QString::fromUtf8(textos_.constData() + (p >> 16), p & 0xffff);
    }

    static constexpr int kLargura = 150;

private:
    static qint64 chave(qint64 ug, qint64 seqSagres) { return (ug << 32) ^ (seqSagres & 0xffffffff); }

    QByteArray textos_;
    QHash<qint64, qint64> posicoes_;
};

}  // namespace

void TCE_4111(const ContextoSiapc& c, EscritaPAD& e)
{
    e.escreveCom([&](Emissor& emissor) {
        const HistoricoTCE4111 historico(c, e.conexao());
        const QString zeros12(12, QLatin1Char('0'));
        e.escreveLinhas(emissor, SqlDiario(c), [&](const Consulta& r, LinhaPAD& l) {
            const QString seq = r.campo("SEQ_SAGRES").asString();
            l << CampoNumerico(r.campo("BALCO").asString(), 20)              // 1 account
              << CampoNumerico(r.campo("UNIORCAM").asString(), 4)            // 21 budget unit
              << QLatin1StringView("0000")                                   // 25
              << CampoNumerico(seq, 12)                                      // 29 entry group
              << zeros12                                                     // 41
              << CampoNumerico(r.campo("NDOC").asString(), 13)               // 53 document
              << CampoNumerico(DataDDMMAAAA(r.campo("DATAE").asDate()), 8)   // 66 date
              << CampoValor(ValorFixo(2, r.campo("VALOR").asDecimal()), 17)  // 74 amount
              << CompletaDireita(1, r.campo("D_C").asString())               // 91 side
              << zeros12                                                     // 92
              << CompletaDireita(HistoricoTCE4111::kLargura,
                                 historico(r.campo("UG").asInteger(), seq.toLongLong()))  // 104 history
              << CompletaDireita(1, r.campo("TIPO_DOC").asString());                      // 254 document type
        });
    });
}
