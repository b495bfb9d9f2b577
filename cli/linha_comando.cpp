#include "cli/linha_comando.h"

#include "cli/comando_demo.h"
#include "cli/comando_licitacon.h"
#include "cli/comando_siapc.h"

#include <QTextStream>
#include <cstring>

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
    "  demo --pasta DIR [--ano AAAA] [--escala N] [--semente N]\n"
    "                cria em DIR as bases de um município fictício (ano e ano anterior)\n"
    "                e um KLAV.INI que as localiza; N multiplica o volume de movimentos\n"
    "\n"
    "Opções:\n"
    "  --help, -h    mostra esta ajuda\n"
    "  --version     mostra a versão do programa\n";

}  // namespace

bool EhLinhaComando(int argc, char** argv)
{
    if (argc < 2)
        return false;
    const char* a = argv[1];
    return std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0 ||
           a[0] != '-';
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
    if (comando == QLatin1String("demo"))
        return ComandoDemo(argumentos.mid(2));
    err << QStringLiteral("Comando desconhecido: %1 (ror-ar --help lista os comandos)\n").arg(comando);
    return 3;
}
