// Times the check of a delivery folder against the bare read of the same
// files (every line through the same reader, nothing checked), alternately in
// this process. Prints one line a run: "<check_ms> <read_ms> <lines> <findings>".
//   bench_verificacao PASTA [--licitacon] [RUNS]

#include "licitacon/itens_licitacon.h"
#include "siapc/itens_siapc.h"
#include "verificacao/verificacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The lines of the system's files in pasta, read and dropped.
qint64 leTudo(const QString& pasta, bool licitacon)
{
    QStringList arquivos;
    if (licitacon)
        for (const ItemLicitacon& i : ItensLicitacon())
            arquivos << QString::fromLatin1(i.arquivo);
    else
        for (const ItemSiapc& i : ItensSiapc())
            arquivos << QString::fromLatin1(i.arquivo);
    qint64 linhas = 0;
    for (const QString& a : arquivos) {
        LeitorLinhas leitor(QDir(pasta).filePath(a));
        QByteArrayView linha;
        while (leitor.proxima(linha))
            ++linhas;
    }
    return linhas;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    const bool licitacon = a.removeAll(QStringLiteral("--licitacon")) > 0;
    if (a.isEmpty() || !QDir(a[0]).exists()) {
        std::fprintf(stderr, "usage: bench_verificacao PASTA [--licitacon] [RUNS]\n");
        return 2;
    }
    const int vezes = std::max(1, a.value(1, QStringLiteral("3")).toInt());
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        const ResultadoVerificacao r = VerificaPasta(a[0], licitacon ? Sistema::Licitacon : Sistema::Siapc);
        const qint64 verifica = t.elapsed();
        t.restart();
        const qint64 linhas = leTudo(a[0], licitacon);
        const qint64 le = t.elapsed();
        std::printf("%lld %lld %lld %lld\n", static_cast<long long>(verifica), static_cast<long long>(le),
                    static_cast<long long>(linhas), static_cast<long long>(r.achados.total()));
    }
    return 0;
}
