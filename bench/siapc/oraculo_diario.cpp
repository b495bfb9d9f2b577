// The journal (TCE_4111) against its first form on a demo database (the one
// KLAV.INI in KLAV_DIR names), sixth bimester:
//   oraculo_diario compare ENTITY|gGROUP
//       writes the file with the writer and with the first form, through the
//       same frame, and compares the two files byte for byte; prints
//       "<writer ms> <first form ms> <lines>" and exits 1 on a difference.
//   oraculo_diario list ENTITY|gGROUP OUT
//       saves the first form's statements for "bench_siapc fetch".
// Each run takes a remittance number: compare puts it back, so use a copy of
// the demo all the same.

#include "app/inicializacao.h"
#include "bench/comum/instrucoes.h"
#include "bench/comum/silencioso.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "siapc/dm_pad.h"
#include "siapc/escrita_pad.h"
#include "tests/siapc/diario_oraculo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    const bool lista = modo == QLatin1String("list");
    if ((modo != QLatin1String("compare") && !lista) || a.size() < (lista ? 4 : 3)) {
        std::fprintf(stderr, "usage: oraculo_diario compare|list ENTITY|gGROUP [OUT]\n");
        return 2;
    }

    ObservadorSilencioso obs;
    Tdm dm;
    if (!IniciaModulos(dm, obs))
        return 4;
    Consulta q(dm.Conexao);
    q.abre(QStringLiteral("select GEN_TCERS_ARQCOMPL from TCERS_PARAM"));
    const QVariant remessa = q.eof() ? QVariant() : q.campo(0).valor();
    q.fecha();

    const int ano = dm.AnoExercicio.toInt();
    // One run of the journal into pasta; the first form in place of the writer when oraculo is set.
    const auto gera = [&](const QString& pasta, bool oraculo, QList<Instrucao>* instrucoes) -> bool {
        EntradaGeracao e;
        e.marca(QStringLiteral("TCE_4111"));
        e.bimestre = 6;
        e.porGrupo = a[2].startsWith(QLatin1Char('g'));
        (e.porGrupo ? e.grupo : e.entidade) = e.porGrupo ? a[2].mid(1) : a[2];
        e.caminho = pasta;
        e.dataIni = QDate(ano, 11, 1).toString(QStringLiteral("dd/MM/yyyy"));
        e.dataFim = QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy"));
        TdmPAD pad(dm, pasta + QLatin1Char('/'));
        pad.CarregaParametros();
        if (pad.TEM_ERRO(e, obs) != TdmPAD::Preparo::Pronto)
            return false;
        if (instrucoes) {
            *instrucoes = {{oraculo::SqlHistoricoDiario(pad.contexto()), {}},
                           {oraculo::SqlDiario(pad.contexto()), {}}};
            return true;
        }
        if (oraculo)
            pad.DefineEscritor(u"TCE_4111", [](const ContextoSiapc& c, EscritaPAD& escrita) {
                escrita.escreveCom([&](Emissor& emissor) {
                    oraculo::Diario(escrita.conexao(), c, [&](const QString& l) { emissor.escreve(l); });
                });
            });
        pad.GERA_PAD(obs);
        pad.FechaConjuntos();
        dm.qrAtualiza.executa(QStringLiteral("update TCERS_PARAM set GEN_TCERS_ARQCOMPL = ?"), {remessa});
        return true;
    };

    QTemporaryDir novo, antigo;
    if (lista) {
        QList<Instrucao> instrucoes;
        if (!gera(novo.path(), true, &instrucoes))
            return 3;
        return SalvaInstrucoes(a[3], instrucoes) ? 0 : 4;
    }
    QElapsedTimer t;
    t.start();
    if (!gera(novo.path(), false, nullptr))
        return 3;
    const qint64 msEscritor = t.restart();
    gera(antigo.path(), true, nullptr);
    const qint64 msOraculo = t.elapsed();
    std::printf("%lld %lld %d\n", static_cast<long long>(msEscritor), static_cast<long long>(msOraculo),
                obs.ultimoTotal);

    const auto le = [](const QString& pasta) {
        QFile f(pasta + QStringLiteral("/TCE_4111.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bytesNovo = le(novo.path()), bytesAntigo = le(antigo.path());
    if (!bytesNovo.isEmpty() && bytesNovo == bytesAntigo)
        return 0;
    qsizetype i = 0;
    while (i < bytesNovo.size() && i < bytesAntigo.size() && bytesNovo[i] == bytesAntigo[i])
        ++i;
    std::fprintf(stderr, "the files differ from byte %lld (%lld and %lld bytes)\n", static_cast<long long>(i),
                 static_cast<long long>(bytesNovo.size()), static_cast<long long>(bytesAntigo.size()));
    return 1;
}
