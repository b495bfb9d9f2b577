#include "cli/comando_sequencia.h"

#include "app/inicializacao.h"
#include "base/erro.h"
#include "base/parada.h"
#include "cli/observador_console.h"
#include "cli/opcoes.h"
#include "db/sinais.h"
#include "db/tdm.h"
#include "siapc/numeracao_contabil.h"

#include <QTextStream>

const char* const kAjudaSequencia =
    "Uso: ror-ar sequencia --mes MM --entidade CÓDIGO\n"
    "\n"
    "Numera os lançamentos do diário (SEQ_SAGRES de CONDIA_TCE) do mês e da entidade,\n"
    "no exercício configurado em KLAV.INI, continuando dos meses anteriores.\n"
    "Tudo ou nada: numa falha ou interrupção nenhum lançamento fica numerado.\n"
    "  --mes MM       mês de referência (1 a 12)\n"
    "  --entidade C   entidade contábil (código de TABEMPRESA)\n"
    "\n"
    "Saída: 0 numerado; 3 recusado (opção inválida, diário razão não lançado,\n"
    "diário travado, entidade em uso) ou interrompido; 4 erro de banco.\n";

int ComandoSequencia(const QStringList& argumentos)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (PedeAjuda(argumentos, kAjudaSequencia, out))
        return 0;
    QString mesTexto, entidade;
    if (!LeOpcoesComValor(argumentos,
                          {{QStringLiteral("--mes"), &mesTexto}, {QStringLiteral("--entidade"), &entidade}},
                          QStringLiteral("sequencia"), err))
        return 3;
    bool numero = false;
    const int mes = mesTexto.toInt(&numero);
    if (!numero || mes < 1 || mes > 12) {
        err << QStringLiteral("Mês inválido: \"%1\" (informe de 1 a 12).").arg(mesTexto) << Qt::endl;
        return 3;
    }
    if (!ConfereEntidadeOuGrupo(entidade, QString(), err))
        return 3;
    const int ug = entidade.toInt();

    ObservadorConsole obs(out);
    try {
        Tdm dm;
        if (!IniciaModulos(dm, obs))
            return 4;
        // SIGINT/SIGTERM stop the numbering, which is then undone.
        DesviaSinaisParaParada();
        NumeracaoContabil numeracao(dm.Conexao);
        const NumeracaoContabil::Resultado r =
            numeracao.numera(ug, mes, [](int, int) { return !PedidoDeParadaExterno().load(); });
        switch (r.situacao) {
            case NumeracaoContabil::Situacao::Numerado:
                obs.mensagem(Mensageiro::Icone::Informacao, QStringLiteral("Atenção"), r.mensagem);
                out << (r.grupos == 0
                            ? QStringLiteral("Entidade %1, mês %2: nenhum lançamento a numerar.\n")
                                  .arg(ug)
                                  .arg(mes, 2, 10, QLatin1Char('0'))
                            : QStringLiteral("Entidade %1, mês %2: %3 lançamentos numerados de %4 a %5.\n")
                                  .arg(ug)
                                  .arg(mes, 2, 10, QLatin1Char('0'))
                                  .arg(r.linhas)
                                  .arg(r.primeiro)
                                  .arg(r.ultimo));
                return 0;
            case NumeracaoContabil::Situacao::Recusado:
                obs.mensagem(Mensageiro::Icone::Aviso, QStringLiteral("Atenção"), r.mensagem);
                return 3;
            case NumeracaoContabil::Situacao::Cancelado:
                obs.mensagem(Mensageiro::Icone::Informacao, QStringLiteral("Atenção"),
                             QStringLiteral("Numeração interrompida; nenhum lançamento foi numerado."));
                return 3;
        }
    } catch (const ErroRor& e) {
        obs.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Atenção"),
                     QStringLiteral("O seguinte erro ocorreu.\rErro:") + e.texto());
    }
    return 4;
}
