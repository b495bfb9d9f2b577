#include "cli/comando_demo.h"

#include "cli/demo_auxiliares.h"
#include "cli/opcoes.h"
#include "schema/demo/demo.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <exception>
#include <optional>

namespace {

constexpr int kOpcaoInvalida = 3;
constexpr int kFalha = 4;

const char* const kAjudaDemo =
    "Uso: ror-ar demo --pasta DIR [--ano AAAA] [--escala N] [--semente N] [--substituir]\n"
    "\n"
    "Cria em DIR as bases de um município fictício, DIR/ARQ<ano>/KLAV<ano>.FDB e\n"
    "DIR/ARQ<ano-1>/KLAV<ano-1>.FDB, e um KLAV.INI que as localiza.\n"
    "  --pasta DIR     pasta do município (criada se faltar; as bases não podem existir)\n"
    "  --ano AAAA      exercício (padrão 2017)\n"
    "  --escala N      multiplica o volume de movimentos (padrão 1)\n"
    "  --semente N     a mesma semente gera os mesmos dados (padrão 1)\n"
    "  --substituir    substitui um KLAV.INI que já esteja em DIR (sem a opção, é recusado)\n";

std::optional<OpcoesDemo> leOpcoes(const QStringList& argumentos, QString& erro)
{
    OpcoesDemo o;
    bool temPasta = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& opcao = argumentos[i];
        if (opcao == QLatin1String("--substituir")) {
            o.substituiKlavIni = true;
            continue;
        }
        if (opcao != QLatin1String("--pasta") && opcao != QLatin1String("--ano") &&
            opcao != QLatin1String("--escala") && opcao != QLatin1String("--semente")) {
            erro = QStringLiteral("opção desconhecida: %1").arg(opcao);
            return std::nullopt;
        }
        if (i + 1 >= argumentos.size()) {
            erro = QStringLiteral("falta o valor de %1").arg(opcao);
            return std::nullopt;
        }
        const QString valor = argumentos[++i];
        bool ok = true;
        if (opcao == QLatin1String("--pasta")) {
            o.pasta = valor;
            temPasta = !valor.trimmed().isEmpty();
        } else if (opcao == QLatin1String("--ano")) {
            o.ano = valor.toInt(&ok);
            ok = ok && valor.size() == 4 && o.ano > 1900;
        } else if (opcao == QLatin1String("--escala")) {
            o.escala = valor.toInt(&ok);
            ok = ok && o.escala >= 1;
        } else {
            o.semente = valor.toULongLong(&ok);
        }
        if (!ok) {
            erro = opcao == QLatin1String("--ano")
                       ? QStringLiteral("ano inválido: %1 (use quatro dígitos)").arg(valor)
                   : opcao == QLatin1String("--escala")
                       ? QStringLiteral("escala inválida: %1 (use um inteiro de 1 em diante)").arg(valor)
                       : QStringLiteral("semente inválida: %1 (use um inteiro não negativo)").arg(valor);
            return std::nullopt;
        }
    }
    if (!temPasta) {
        erro = QStringLiteral("informe a pasta com --pasta DIR");
        return std::nullopt;
    }
    return o;
}

}  // namespace

int ComandoDemo(const QStringList& argumentos)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (PedeAjuda(argumentos, kAjudaDemo, out))
        return 0;
    QString erro;
    const std::optional<OpcoesDemo> opcoes = leOpcoes(argumentos, erro);
    if (!opcoes) {
        err << "demo: " << erro << " (ror-ar demo --help)\n";
        return kOpcaoInvalida;
    }
    QElapsedTimer relogio;
    relogio.start();
    try {
        const auto progresso = [&out](const QString& linha) {
            out << linha << '\n';
            out.flush();
        };
        CriaDemo(*opcoes, progresso);
        GravaArquivosAuxiliaresDemo(opcoes->pasta, opcoes->ano, progresso);
    } catch (const std::exception& e) {
        err << "demo: " << QString::fromUtf8(e.what()) << '\n';
        return kFalha;
    }
    out << QStringLiteral("Município de demonstração criado em %1 s (ano %2, escala %3, semente %4).\n")
               .arg(relogio.elapsed() / 1000.0, 0, 'f', 1)
               .arg(opcoes->ano)
               .arg(opcoes->escala)
               .arg(opcoes->semente);
    return 0;
}
