// LICITACON: the procurement every line names is one of LICITACAO.txt.
//
// The procurement-side files (bidders, allocations, events, documents, lots,
// items, proposals) describe the procurements of this very delivery: the
// writers select them with the rule that selects LICITACAO's lines, so a
// procurement missing from LICITACAO.txt is a finding. The contract-side
// files (those with a contract number) name the procurement the contract came
// from, which the court may have received in an earlier delivery: once sent,
// a procurement leaves LICITACAO.txt while its contracts keep coming. Their
// procurements missing from this LICITACAO.txt are counted in an observation
// instead; a contract line without a procurement names none.

#include "verificacao/cruzamentos.h"

#include "verificacao/layout.h"
#include "verificacao/verificacao.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <algorithm>

namespace {

// The file of an item in pasta, whatever the letter case of its name.
QString CaminhoItem(const QDir& pasta, const char* item)
{
    const QStringList achados =
        pasta.entryList({QString::fromLatin1(item) + QStringLiteral(".txt")}, QDir::Files);
    return achados.isEmpty() ? QString() : pasta.filePath(achados.first());
}

// The field numbers (from 1) of a layout's procurement: number, year and
// modality; empty when the layout names no procurement.
struct CamposLicitacao {
    int numero = 0;
    int ano = 0;
    int modalidade = 0;
    bool valido() const { return numero > 0 && ano > 0 && modalidade > 0; }
};

CamposLicitacao CamposDe(const LayoutArquivo& layout)
{
    const CampoLayout* nr = CampoPorNome(layout, "NR_LICITACAO");
    const CampoLayout* ano = CampoPorNome(layout, "ANO_LICITACAO");
    const CampoLayout* mod = CampoPorNome(layout, "CD_TIPO_MODALIDADE");
    if (!nr || !ano || !mod)
        return {};
    return {nr->inicio, ano->inicio, mod->inicio};
}

struct Licitacao {
    QByteArray numero, ano, modalidade;
    QByteArray chave() const { return numero + '|' + ano + '|' + modalidade; }
};

// Reads the line only as far as its procurement's fields.
Licitacao LicitacaoDaLinha(QByteArrayView linha, const CamposLicitacao& c)
{
    const int ultimo = std::max({c.numero, c.ano, c.modalidade});
    Licitacao l;
    qsizetype inicio = 0;
    for (int n = 1; n <= ultimo && inicio <= linha.size(); ++n) {
        qsizetype fim = linha.indexOf('|', inicio);
        if (fim < 0)
            fim = linha.size();
        const QByteArray campo = linha.sliced(inicio, fim - inicio).trimmed().toByteArray();
        if (n == c.numero)
            l.numero = campo;
        if (n == c.ano)
            l.ano = campo;
        if (n == c.modalidade)
            l.modalidade = campo;
        inicio = fim + 1;
    }
    return l;
}

}  // namespace

void CruzaLicitacon(const QString& pasta, ResultadoVerificacao& r)
{
    const QDir dir(pasta);
    const LayoutArquivo* licitacao = LayoutLicitacon(u"LICITACAO");
    const QString caminhoLicitacao = CaminhoItem(dir, licitacao->item);
    if (caminhoLicitacao.isEmpty()) {
        r.observacoes << QStringLiteral(
            "LICITACAO.txt não está na pasta: as licitações citadas pelos demais arquivos não foram "
            "conferidas.");
        return;
    }

    // The procurements of this delivery.
    QSet<QByteArray> licitacoes;
    {
        const CamposLicitacao campos = CamposDe(*licitacao);
        LeitorLinhas leitor(caminhoLicitacao);
        if (!leitor.abriu()) {
            r.observacoes << QStringLiteral("LICITACAO.txt não pôde ser lido (") + leitor.erro() +
                                 QStringLiteral("): as licitações dos demais arquivos não foram conferidas.");
            return;
        }
        QByteArray linha;
        while (leitor.proxima(linha))
            if (leitor.numero() > 1)  // the header
                licitacoes.insert(LicitacaoDaLinha(linha, campos).chave());
    }

    for (const LayoutArquivo& layout : LayoutsLicitacon()) {
        if (&layout == licitacao)
            continue;
        const CamposLicitacao campos = CamposDe(layout);
        if (!campos.valido())
            continue;  // names no procurement
        const QString caminho = CaminhoItem(dir, layout.item);
        if (caminho.isEmpty())
            continue;
        const QString arquivo = QFileInfo(caminho).fileName();
        const bool contrato = CampoPorNome(layout, "NR_CONTRATO") != nullptr;
        LeitorLinhas leitor(caminho);
        if (!leitor.abriu())
            continue;  // the file's own check says it cannot be read
        qint64 deContratos = 0;
        QByteArray linha;
        while (leitor.proxima(linha)) {
            if (leitor.numero() == 1)
                continue;
            const Licitacao l = LicitacaoDaLinha(linha, campos);
            if (contrato && l.numero.isEmpty())
                continue;  // a contract without procurement
            if (licitacoes.contains(l.chave()))
                continue;
            if (contrato) {
                ++deContratos;
                continue;
            }
            r.achados.registra("licitacao_lc", arquivo, leitor.numero(),
                               QStringLiteral("licitação %1/%2 %3 não está em LICITACAO.txt")
                                   .arg(QString::fromLatin1(l.numero), QString::fromLatin1(l.ano),
                                        QString::fromLatin1(l.modalidade)));
        }
        if (deContratos > 0)
            r.observacoes << QStringLiteral(
                                 "%1: %2 linha(s) citam licitações que não estão em LICITACAO.txt; "
                                 "não conferidas, pois a licitação de um contrato pode ter sido enviada "
                                 "em remessa anterior.")
                                 .arg(arquivo)
                                 .arg(deContratos);
    }
}
