// The revenue files against the long-form statements on a demo database
// (the one KLAV.INI in KLAV_DIR names):
//   oraculo_receita compare ITEM ENTITY|gGROUP BIMESTER [MODE]
//       runs the writer and the long-form statements, compares the detail
//       lines byte for byte; prints "<writer ms> <long-form ms> <lines>" and
//       exits 1 on a difference (the first one on stderr).
//   oraculo_receita list ITEM ENTITY|gGROUP BIMESTER OUT [MODE]
//       saves the long-form statements for "bench_siapc fetch".
// MODE (V or F) is written into TCERS_PARAM first: use a copy of the demo.

#include "app/inicializacao.h"
#include "bench/comum/instrucoes.h"
#include "bench/comum/silencioso.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/dm_pad.h"
#include "tests/siapc/receita_oraculo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QStringList Detalhes(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder d("windows-1252");
    QStringList l = QString(d.decode(f.readAll())).split(QStringLiteral("\r\n"));
    return l.size() < 2 ? QStringList() : l.mid(1, l.size() - 2);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    const bool lista = modo == QLatin1String("list");
    if ((modo != QLatin1String("compare") && !lista) || a.size() < (lista ? 6 : 5) ||
        (a[2] != QLatin1String("BAL_REC") && a[2] != QLatin1String("RECEITA"))) {
        std::fprintf(stderr, "usage: oraculo_receita compare|list ITEM ENTITY|gGROUP BIMESTER [OUT] [V|F]\n");
        return 2;
    }
    const QString tipo = a.value(lista ? 6 : 5);

    ObservadorSilencioso obs;
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    if (!tipo.isEmpty()) {
        dm.qrAtualiza.executa(QStringLiteral("DELETE FROM TCERS_PARAM"));
        dm.qrAtualiza.executa(QStringLiteral("INSERT INTO TCERS_PARAM (SIAPC) VALUES (?)"), {tipo});
    }
    QTemporaryDir saida;
    EntradaGeracao e;
    e.marca(a[2]);
    e.bimestre = a[4].toInt();
    e.porGrupo = a[3].startsWith(QLatin1Char('g'));
    (e.porGrupo ? e.grupo : e.entidade) = e.porGrupo ? a[3].mid(1) : a[3];
    e.caminho = saida.path();
    const int ano = dm.AnoExercicio.toInt();
    const int mesFim = 2 * e.bimestre;
    e.dataIni = QDate(ano, mesFim - 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    e.dataFim = QDate(ano, mesFim, UltimoDiaMes(mesFim, ano)).toString(QStringLiteral("dd/MM/yyyy"));
    TdmPAD pad(dm, saida.path() + QLatin1Char('/'));
    pad.CarregaParametros();
    if (pad.TEM_ERRO(e, obs) != TdmPAD::Preparo::Pronto)
        return 3;
    const ContextoSiapc& c = pad.contexto();
    const bool balRec = a[2] == QLatin1String("BAL_REC");

    if (lista) {
        QList<Instrucao> instrucoes;
        if (balRec) {
            instrucoes.append({oraculo::SqlBalRec(c), {}});
        } else {
            for (int m = 1; m <= 12; ++m)
                instrucoes.append({oraculo::SqlReceitaMes(c, m), {}});
            for (int b = 1; b <= 6; ++b)
                instrucoes.append({oraculo::SqlReceitaBimestre(c, b), {}});
            instrucoes.append({oraculo::SqlReceitaPrincipal(c), {}});
        }
        return SalvaInstrucoes(a[5], instrucoes) ? 0 : 4;
    }

    QElapsedTimer t;
    t.start();
    pad.GERA_PAD(obs);
    const qint64 msEscritor = t.restart();
    const QStringList esperadas = balRec ? oraculo::BalRec(dm.Conexao, c) : oraculo::Receita(dm.Conexao, c);
    const qint64 msOraculo = t.elapsed();
    const QStringList linhas = Detalhes(saida.filePath(a[2] + QStringLiteral(".txt")));
    std::printf("%lld %lld %lld\n", static_cast<long long>(msEscritor), static_cast<long long>(msOraculo),
                static_cast<long long>(linhas.size()));
    if (linhas == esperadas)
        return 0;
    for (qsizetype i = 0; i < std::max(linhas.size(), esperadas.size()); ++i)
        if (linhas.value(i) != esperadas.value(i)) {
            std::fprintf(stderr, "line %lld differs:\nwriter: %s\nlong:   %s\n",
                         static_cast<long long>(i + 1), qPrintable(linhas.value(i)),
                         qPrintable(esperadas.value(i)));
            break;
        }
    std::fprintf(stderr, "%lld lines from the writer, %lld from the long-form statements\n",
                 static_cast<long long>(linhas.size()), static_cast<long long>(esperadas.size()));
    return 1;
}
