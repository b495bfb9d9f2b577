// TCE_4111.txt: the general journal sent with the supplementary files. One
// line per numbered entry group, account and side (debits and credits summed
// apart, a side summing to zero or less left out), with the group's number
// from the accounting sequence, the document, the date, the amount and the
// group's history.

#include "base/erro.h"
#include "db/consulta.h"
#include "format/funcoes.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>
#include <vector>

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

// Both sides of the journal in one pass: each group of entries summed once
// for its debits and once for its credits, in the order the file wants
// within a side. The file puts an account's credit lines before its debit
// lines; the writer holds the debit lines back until the account ends. The
// entity (UG) is grouped on too: numbers restart in each entity, so in a
// group's run two entities' groups of one number stay apart and each finds
// its own history. A side is written when its sum, as numeric(14,2), is
// above zero; both casts are selected so that an amount too large for the
// field fails the statement whichever side it is on.
QString SqlDiario(const ContextoSiapc& c)
{
    return QStringLiteral(
               "select a.BALCO, a.SEQ_SAGRES, a.DATAE, "
               "case when c.TIPO = 'A' then b.TIPO_TCE4 else '0000' end as UNIORCAM, "
               "case when ") +
           ListaEventos(kTiposDocumento[0]) +
           QStringLiteral(" then a.ANO_DOC || a.NDOC else a.NDOC end as NDOC, ") + SqlTipoDoc() +
           QStringLiteral(
               " as TIPO_DOC, a.UG, cast(sum(a.DEBIT) as numeric(14,2)) as DEBITO, "
               "cast(sum(a.CREDI) as numeric(14,2)) as CREDITO ") +
           EntradasDoPeriodo(c, QStringLiteral("inner join CONPLA_TCE c on c.BALCO = a.BALCO ")) +
           QStringLiteral(
               " group by 1,2,3,4,5,6,7 having cast(sum(a.DEBIT) as numeric(14,2)) > 0 or "
               "cast(sum(a.CREDI) as numeric(14,2)) > 0 order by 1,2,3,4,5,6,7");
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
            if (blocos_.empty() || blocos_.back().size() + texto.size() > kBloco) {
                blocos_.emplace_back();
                blocos_.back().reserve(kBloco);
            }
            const quint32 posicao =
                quint32(blocos_.size() - 1) << kBitsBloco | quint32(blocos_.back().size());
            blocos_.back() += texto;
            indice_.push_back({chave(q.campo("UG").asInteger(), q.campo("SEQ_SAGRES").asInteger()), posicao,
                               quint16(texto.size())});
        }
        // The grouping hands them over in key order already; sorting is a safeguard.
        if (!std::is_sorted(indice_.begin(), indice_.end(), MenorChave()))
            std::sort(indice_.begin(), indice_.end(), MenorChave());
        indice_.shrink_to_fit();
    }

    // Empty when the group has none.
    QString operator()(qint64 ug, qint64 seqSagres) const
    {
        const qint64 k = chave(ug, seqSagres);
        const auto it = std::lower_bound(indice_.begin(), indice_.end(), k, MenorChave());
        if (it == indice_.end() || it->chave != k)
            return {};
        const QByteArray& bloco = blocos_[it->posicao >> kBitsBloco];
        return QString::fromUtf8(bloco.constData() + (it->posicao & (kBloco - 1)), it->tamanho);
    }

    static constexpr int kLargura = 150;

private:
    // The texts sit end to end in blocks of a megabyte (a text never spans
    // two), so the store never doubles and copies itself as it grows; the
    // index is a sorted array of (entity and number, position, length).
    static constexpr int kBitsBloco = 20;
    static constexpr qsizetype kBloco = qsizetype(1) << kBitsBloco;
    struct Entrada {
        qint64 chave;
        quint32 posicao;  // block << 20 | offset
        quint16 tamanho;
    };
    struct MenorChave {
        bool operator()(const Entrada& a, const Entrada& b) const { return a.chave < b.chave; }
        bool operator()(const Entrada& a, qint64 k) const { return a.chave < k; }
    };
    static qint64 chave(qint64 ug, qint64 seqSagres) { return (ug << 32) | (seqSagres & 0xffffffff); }

    std::vector<QByteArray> blocos_;
    std::vector<Entrada> indice_;
};

// The debit lines of the current account, written once its credit lines are
// out. One account of a large year has hundreds of thousands of them: past a
// megabyte they go on to a scratch file, so memory stays flat whatever
// the account's size. Lines are kept as UTF-8, one per '\n' (no line of the
// file holds one: the history's line breaks are removed, the other fields are
// digits and letters).
class LinhasAdiadas {
public:
    void guarda(const QString& linha)
    {
        memoria_ += linha.toUtf8();
        memoria_ += '\n';
        if (memoria_.size() >= kLimiteMemoria)
            despeja();
    }

    // Writes what is held, in the order it came, and starts empty.
    void entrega(Emissor& emissor)
    {
        if (arquivo_ && arquivo_->size() > 0) {
            despeja();
            if (!arquivo_->seek(0))
                throw falha(QStringLiteral("Erro lendo o arquivo temporário %1: %2"));
            QByteArray resto;
            while (!arquivo_->atEnd()) {
                const QByteArray bloco = arquivo_->read(kBloco);
                if (bloco.isEmpty())
                    throw falha(QStringLiteral("Erro lendo o arquivo temporário %1: %2"));
                resto += bloco;
                const qsizetype usados = emite(resto, emissor);
                resto.remove(0, usados);
            }
            if (!arquivo_->seek(0) || !arquivo_->resize(0))
                throw falha(QStringLiteral("Erro gravando o arquivo temporário %1: %2"));
        }
        emite(memoria_, emissor);
        memoria_.resize(0);
    }

private:
    static constexpr qsizetype kLimiteMemoria = 1 << 20;
    static constexpr qint64 kBloco = 1 << 20;

    // Every whole line of texto; answers the bytes used.
    static qsizetype emite(const QByteArray& texto, Emissor& emissor)
    {
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = texto.indexOf('\n', inicio)) >= 0; inicio = fim + 1)
            emissor.escreve(QString::fromUtf8(texto.constData() + inicio, fim - inicio));
        return inicio;
    }

    void despeja()
    {
        if (!arquivo_) {
            arquivo_ = std::make_unique<QTemporaryFile>();
            if (!arquivo_->open())
                throw ErroArquivo(QStringLiteral("Não foi possível criar um arquivo temporário: %1")
                                      .arg(arquivo_->errorString()));
        }
        if (arquivo_->write(memoria_) != memoria_.size())
            throw falha(QStringLiteral("Erro gravando o arquivo temporário %1: %2"));
        memoria_.resize(0);
    }

    ErroArquivo falha(const QString& mensagem) const
    {
        return ErroArquivo(mensagem.arg(arquivo_->fileName(), arquivo_->errorString()));
    }

    QByteArray memoria_;
    std::unique_ptr<QTemporaryFile> arquivo_;
};

// Account codes as the database compares them: trailing blanks do not count.
bool MesmaConta(QStringView a, QStringView b)
{
    while (a.endsWith(u' '))
        a.chop(1);
    while (b.endsWith(u' '))
        b.chop(1);
    return a == b;
}

}  // namespace

void TCE_4111(const ContextoSiapc& c, EscritaPAD& e)
{
    e.escreveCom([&](Emissor& emissor) {
        const HistoricoTCE4111 historico(c, e.conexao());
        const QString zeros12(12, QLatin1Char('0'));
        LinhasAdiadas debitos;
        QString conta;
        bool primeira = true;

        Consulta q(e.conexao(), QStringLiteral("cdsAux"));
        q.abre(SqlDiario(c));
        const int iBalco = q.indice("BALCO"), iSeq = q.indice("SEQ_SAGRES"), iData = q.indice("DATAE"),
                  iUnidade = q.indice("UNIORCAM"), iDoc = q.indice("NDOC"), iTipo = q.indice("TIPO_DOC"),
                  iUg = q.indice("UG"), iDebito = q.indice("DEBITO"), iCredito = q.indice("CREDITO");
        QString inicio, fim, linha;
        for (; !q.eof(); q.proximo()) {
            const QString balco = q.campo(iBalco).asString();
            if (primeira || !MesmaConta(balco, conta)) {
                debitos.entrega(emissor);
                conta = balco;
                primeira = false;
            }
            const QString seq = q.campo(iSeq).asString();
            inicio = CampoNumerico(balco, 20)                                    // 1 account
                     + CampoNumerico(q.campo(iUnidade).asString(), 4)            // 21 budget unit
                     + QLatin1StringView("0000")                                 // 25
                     + CampoNumerico(seq, 12)                                    // 29 entry group
                     + zeros12                                                   // 41
                     + CampoNumerico(q.campo(iDoc).asString(), 13)               // 53 document
                     + CampoNumerico(DataDDMMAAAA(q.campo(iData).asDate()), 8);  // 66 date
            fim = zeros12                                                        // 92
                  + CompletaDireita(HistoricoTCE4111::kLargura,
                                    historico(q.campo(iUg).asInteger(), seq.toLongLong()))  // 104 history
                  + CompletaDireita(1, q.campo(iTipo).asString());  // 254 document type
            const auto monta = [&](const Decimal& valor, QLatin1StringView lado) {
                linha = inicio + CampoValor(ValorFixo(2, valor), 17)  // 74 amount
                        + lado                                        // 91 side
                        + fim;
                return linha;
            };
            const Decimal credito = q.campo(iCredito).asDecimal();
            if (credito.unscaled > 0)
                emissor.escreve(monta(credito, QLatin1StringView("C")));
            const Decimal debito = q.campo(iDebito).asDecimal();
            if (debito.unscaled > 0)
                debitos.guarda(monta(debito, QLatin1StringView("D")));
        }
        debitos.entrega(emissor);
    });
}
