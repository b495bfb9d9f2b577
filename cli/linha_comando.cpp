#include "cli/linha_comando.h"

#include "cli/comando_demo.h"
#include "cli/comando_licitacon.h"
#include "cli/comando_sequencia.h"
#include "cli/comando_siapc.h"
#include "cli/comando_verificar.h"

#include <QTextStream>

namespace {

const char* const kAjuda =
    "Uso: ror-ar [comando] [opções]\n"
    "\n"
    "Sem comando, abre o programa na base de dados do ano configurada em KLAV.INI\n"
    "(na pasta do programa, ou na pasta indicada pela variável KLAV_DIR).\n"
    "\n"
    "Comandos:\n"
    "  siapc --bimestre N (--entidade C | --grupo C) --saida PASTA [...]\n"
    "                gera os arquivos SIAPC do bimestre (ror-ar siapc --help)\n"
    "  licitacon --fim dd/mm/aaaa (--entidade C | --grupo C) --saida PASTA [...]\n"
    "                gera os arquivos LICITACON até a data final (ror-ar licitacon --help)\n"
    "  verificar --pasta PASTA [--licitacon] [--auxiliar PASTA] [--csv ARQUIVO]\n"
    "                verifica os arquivos de uma remessa (ror-ar verificar --help)\n"
    "  sequencia --mes MM --entidade C\n"
    "                numera os lançamentos do diário do mês (ror-ar sequencia --help)\n"
    "  demo --pasta DIR [--ano AAAA] [--escala N] [--semente N] [--substituir]\n"
    "                cria em DIR as bases de um município fictício (ano e ano anterior)\n"
    "                e um KLAV.INI que as localiza (ror-ar demo --help)\n"
    "\n"
    "Opções:\n"
    "  --help, -h    mostra esta ajuda\n"
    "  --version     mostra a versão do programa\n";

// Qt's own start-up options, which the window's application takes out of the
// arguments (with one or two dashes, the value after a space or an "=").
struct OpcaoQt {
    const char* nome;
    bool comValor;
};
constexpr OpcaoQt kOpcoesQt[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"testability", false},
};

// The position of the first argument that is neither one of Qt's options nor
// its value; -1 when there is none.
qsizetype primeiraOpcaoAlheia(const QStringList& argumentos)
{
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        QString a = argumentos[i];
        if (!a.startsWith(QLatin1Char('-')))
            return i;
        a.remove(0, a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype igual = a.indexOf(QLatin1Char('='));
        const QString nome = igual < 0 ? a : a.left(igual);
        const OpcaoQt* achada = nullptr;
        for (const OpcaoQt& o : kOpcoesQt)
            if (nome == QLatin1String(o.nome))
                achada = &o;
        if (!achada || (igual >= 0 && !achada->comValor))
            return i;
        if (achada->comValor && igual < 0)
            ++i;  // the value follows
    }
    return -1;
}

}  // namespace

bool EhLinhaComando(int argc, char** argv)
{
    // Without arguments, or with only Qt's own options, the window opens;
    // anything else (a command, --help, a mistyped option) is answered here,
    // before a display is needed.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return primeiraOpcaoAlheia(argumentos) >= 0;
}

int ExecutaLinhaComando(const QStringList& argumentos)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString comando = argumentos.value(1);
    if (comando == QLatin1String("--help") || comando == QLatin1String("-h")) {
        out << QString::fromUtf8(kAjuda);
        return 0;
    }
    if (comando == QLatin1String("--version")) {
        out << "ROR-AR " << ROR_VERSION << "\n";
        return 0;
    }
    if (comando == QLatin1String("siapc"))
        return ComandoSiapc(argumentos.mid(2));
    if (comando == QLatin1String("licitacon"))
        return ComandoLicitacon(argumentos.mid(2));
    if (comando == QLatin1String("verificar"))
        return ComandoVerificar(argumentos.mid(2));
    if (comando == QLatin1String("sequencia"))
        return ComandoSequencia(argumentos.mid(2));
    if (comando == QLatin1String("demo"))
        return ComandoDemo(argumentos.mid(2));
    if (comando.startsWith(QLatin1Char('-'))) {
        const qsizetype alheia = primeiraOpcaoAlheia(argumentos);
        err << QStringLiteral("Opção desconhecida: %1\n\n").arg(argumentos.value(alheia, comando))
            << QString::fromUtf8(kAjuda);
        return 3;
    }
    err << QStringLiteral("Comando desconhecido: %1 (ror-ar --help lista os comandos)\n").arg(comando);
    return 3;
}
