#include "bench/comum/instrucoes.h"

#include "db/consulta.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <cstdio>
#include <QFile>

namespace {

bool leitura(const QString& sql)
{
    const QString s = sql.trimmed();
    return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("with"), Qt::CaseInsensitive);
}

}  // namespace

ColetaInstrucoes::ColetaInstrucoes(Conexao& conexao) : conexao_(conexao)
{
    conexao_.aoAbrirConsulta = [this](const QString& sql, const QVariantList& parametros) {
        if (leitura(sql))
            instrucoes_.append({sql, parametros});
    };
}

ColetaInstrucoes::~ColetaInstrucoes()
{
    conexao_.aoAbrirConsulta = nullptr;
}

bool ColetaInstrucoes::salva(const QString& arquivo) const
{
    return SalvaInstrucoes(arquivo, instrucoes_);
}

bool SalvaInstrucoes(const QString& arquivo, const QList<Instrucao>& instrucoes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream saida(&f);
    saida << static_cast<qint32>(instrucoes.size());
    for (const Instrucao& i : instrucoes)
        saida << i.sql << i.parametros;
    return saida.status() == QDataStream::Ok;
}

qint64 BuscaInstrucoes(Conexao& conexao, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QDataStream entrada(&f);
    qint32 n = 0;
    entrada >> n;
    QList<Instrucao> instrucoes;
    for (qint32 i = 0; i < n; ++i) {
        Instrucao x;
        entrada >> x.sql >> x.parametros;
        instrucoes.append(x);
    }
    qint64 linhas = 0;
    for (const Instrucao& i : instrucoes) {
        Consulta q(conexao);
        q.abre(i.sql, i.parametros);
        for (; !q.eof(); q.proximo())
            ++linhas;
    }
    return linhas;
}

int MedeModo(const QString& modo, Conexao& conexao, const QString& arquivo,
             const std::function<std::optional<qint64>()>& executa)
{
    QElapsedTimer t;
    qint64 linhas = 0;
    if (modo == QLatin1String("writer") || modo == QLatin1String("list")) {
        std::optional<ColetaInstrucoes> coleta;
        if (modo == QLatin1String("list"))
            coleta.emplace(conexao);
        t.start();
        const std::optional<qint64> escritas = executa();
        if (!escritas)
            return 3;
        linhas = *escritas;
        if (coleta && !coleta->salva(arquivo))
            return 4;
    } else if (modo == QLatin1String("fetch")) {
        t.start();
        linhas = BuscaInstrucoes(conexao, arquivo);
        if (linhas < 0)
            return 4;
    } else {
        return 2;
    }
    std::printf("%lld %lld\n", static_cast<long long>(t.elapsed()), static_cast<long long>(linhas));
    return 0;
}
