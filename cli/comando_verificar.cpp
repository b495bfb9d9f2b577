#include "cli/comando_verificar.h"

#include "cli/opcoes.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

const char* const kAjudaVerificar =
    "Uso: ror-ar verificar --pasta PASTA [--licitacon] [--auxiliar PASTA] [--csv ARQUIVO]\n"
    "\n"
    "Verifica os arquivos de uma remessa antes do envio: cada arquivo contra o seu leiaute\n"
    "(cabeçalho, finalizador, largura ou número de campos, conteúdo dos campos, caracteres\n"
    "do Windows-1252, CR LF), os arquivos entre si, e soma os campos de valor.\n"
    "  --pasta PASTA     pasta com os arquivos da remessa\n"
    "  --licitacon       arquivos LICITACON (sem a opção, SIAPC)\n"
    "  --auxiliar PASTA  SIAPC: pasta com os arquivos de um bimestre anterior do mesmo ano,\n"
    "                    onde também se procuram os empenhos das liquidações\n"
    "  --csv ARQUIVO     grava os totais em CSV (separador \";\", vírgula decimal, UTF-8)\n"
    "\n"
    "Imprime um achado por linha (\"arquivo:linha: problema\"), no máximo alguns de cada tipo\n"
    "com a contagem dos demais: primeiro os erros, o que o TCE não consegue ler conforme o\n"
    "leiaute; depois os avisos (\"Aviso: ...\"), o que merece conferência mas pode vir de\n"
    "dados corretos (caractere de controle num texto, referência entre arquivos que um resto\n"
    "a pagar ou outra coluna explica, totais que não fecham); depois os totais e um resumo.\n"
    "Saída: 0 nenhum erro (avisos não mudam a saída); 1 com erros; 3 opção inválida;\n"
    "4 erro gravando o CSV.\n";

namespace {

QString quantos(qsizetype n, const char* um, const char* varios, const char* nenhum)
{
    if (n == 0)
        return QString::fromUtf8(nenhum);
    return n == 1 ? QString::fromUtf8(um) : QString::fromUtf8(varios).arg(n);
}

}  // namespace

bool ImprimeVerificacao(const ResultadoVerificacao& r, QTextStream& out)
{
    for (const QString& linha : r.achados.linhas(Nivel::Erro))
        out << linha << '\n';
    for (const QString& linha : r.achados.linhas(Nivel::Aviso))
        out << QStringLiteral("Aviso: ") << linha << '\n';
    for (const QString& o : r.observacoes)
        out << QStringLiteral("Observação: ") << o << '\n';

    if (!r.totais.empty()) {
        const QStringList titulos = {QStringLiteral("Arquivo"), QStringLiteral("Entidade"),
                                     QStringLiteral("Campo"), QStringLiteral("Linhas"),
                                     QStringLiteral("Soma")};
        std::vector<QStringList> linhas;
        for (const TotalCampo& t : r.totais)
            linhas.push_back(
                {t.arquivo, t.entidade, t.campo, QString::number(t.linhas), ValorVerificacao(t.soma)});
        std::vector<qsizetype> larguras;
        for (const QString& t : titulos)
            larguras.push_back(t.size());
        for (const QStringList& l : linhas)
            for (qsizetype i = 0; i < l.size(); ++i)
                larguras[size_t(i)] = std::max(larguras[size_t(i)], l[i].size());
        const auto imprime = [&](const QStringList& l) {
            QString texto;
            for (qsizetype i = 0; i < l.size(); ++i) {
                const int largura = int(larguras[size_t(i)]);
                // Counts and amounts to the right, so their digits line up.
                texto += i >= 3 ? l[i].rightJustified(largura) : l[i].leftJustified(largura);
                if (i + 1 < l.size())
                    texto += QStringLiteral("  ");
            }
            out << texto.trimmed() << '\n';
        };
        imprime(titulos);
        for (const QStringList& l : linhas)
            imprime(l);
    }

    QString resumo = QStringLiteral("Verificação: ") +
                     quantos(r.arquivos.size(), "1 arquivo conferido", "%1 arquivos conferidos",
                             "nenhum arquivo conferido") +
                     QStringLiteral(", ") +
                     quantos(r.achados.total(Nivel::Erro), "1 erro", "%1 erros", "nenhum erro");
    if (const qint64 avisos = r.achados.total(Nivel::Aviso); avisos > 0)
        resumo += QStringLiteral(", ") + quantos(avisos, "1 aviso", "%1 avisos", "");
    if (!r.observacoes.isEmpty())
        resumo += QStringLiteral(", ") + quantos(r.observacoes.size(), "1 observação", "%1 observações", "");
    out << resumo << '.' << Qt::endl;
    return !r.achados.temErros();
}

bool VerificaSaida(const QString& pasta, Sistema sistema, const QString& auxiliar, QTextStream& out)
{
    out << QStringLiteral("Verificação dos arquivos em %1:").arg(QDir::toNativeSeparators(pasta)) << Qt::endl;
    return ImprimeVerificacao(VerificaPasta(pasta, sistema, auxiliar), out);
}

int ComandoVerificar(const QStringList& argumentos)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (PedeAjuda(argumentos, kAjudaVerificar, out))
        return 0;
    QStringList comValor = argumentos;
    const bool licitacon = comValor.removeAll(QStringLiteral("--licitacon")) > 0;
    QString pasta, auxiliar, csv;
    QSet<QString> dadas;
    if (!LeOpcoesComValor(comValor,
                          {{QStringLiteral("--pasta"), &pasta},
                           {QStringLiteral("--auxiliar"), &auxiliar},
                           {QStringLiteral("--csv"), &csv}},
                          QStringLiteral("verificar"), err, &dadas))
        return 3;
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        err << QStringLiteral("Pasta dos arquivos não encontrada: \"%1\".").arg(pasta) << Qt::endl;
        return 3;
    }
    if (dadas.contains(QStringLiteral("--csv")) && csv.isEmpty()) {
        err << QStringLiteral("Informe o arquivo CSV em --csv.") << Qt::endl;
        return 3;
    }
    if (dadas.contains(QStringLiteral("--auxiliar"))) {
        if (licitacon) {
            err << QStringLiteral("--auxiliar vale só para os arquivos SIAPC.") << Qt::endl;
            return 3;
        }
        if (auxiliar.isEmpty() || !QDir(auxiliar).exists()) {
            err << QStringLiteral("Pasta auxiliar não encontrada: \"%1\".").arg(auxiliar) << Qt::endl;
            return 3;
        }
    }

    const ResultadoVerificacao r =
        VerificaPasta(QDir(pasta).absolutePath(), licitacon ? Sistema::Licitacon : Sistema::Siapc,
                      auxiliar.isEmpty() ? QString() : QDir(auxiliar).absolutePath());
    const bool sao = ImprimeVerificacao(r, out);
    if (!csv.isEmpty()) {
        QSaveFile arquivo(csv);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(TotaisCsv(r)) < 0 || !arquivo.commit()) {
            err << QStringLiteral("Não foi possível gravar \"%1\": %2").arg(csv, arquivo.errorString())
                << Qt::endl;
            return 4;
        }
    }
    return sao ? 0 : 1;
}
