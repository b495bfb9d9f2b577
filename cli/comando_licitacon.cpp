#include "cli/comando_licitacon.h"

#include "app/configuracao.h"
#include "app/inicializacao.h"
#include "base/erro.h"
#include "cli/comando_verificar.h"
#include "cli/observador_console.h"
#include "cli/opcoes.h"
#include "db/sinais.h"
#include "db/tdm.h"
#include "licitacon/dm_licitacon.h"

#include <QDate>
#include <QDir>
#include <QTextStream>
#include <optional>

const char* const kAjudaLicitacon =
    "Uso: ror-ar licitacon --fim dd/mm/aaaa (--entidade CÓDIGO | --grupo CÓDIGO) --saida PASTA\n"
    "                      [--arquivos LISTA]\n"
    "\n"
    "Gera os arquivos LICITACON até a data final, do exercício configurado em KLAV.INI.\n"
    "  --fim dd/mm/aaaa  data final da remessa\n"
    "  --entidade C      entidade contábil (código de TABEMPRESA)\n"
    "  --grupo C         grupo de entidades (código de TABEMPGRUPO)\n"
    "  --saida PASTA     pasta onde os arquivos são gravados (deve existir)\n"
    "  --arquivos LISTA  arquivos separados por vírgula (PESSOAS,...,ALTERACAO); só esses\n"
    "                    são gerados e nada é marcado como enviado. Sem a opção, os 22\n"
    "                    arquivos, e as licitações e contratos encerrados até a data final\n"
    "                    são marcados como enviados ao TCE.\n"
    "\n"
    "Ao fim, os arquivos da pasta de saída são verificados como em ror-ar verificar --licitacon.\n"
    "Saída: 0 arquivos gerados; 1 gerados com erros registrados ou com erros na\n"
    "verificação (os avisos dela não mudam a saída); 2 nada a exportar; 3 interrompido\n"
    "por verificação ou cancelamento; 4 erro de banco ou arquivo.\n";

namespace {

std::optional<EntradaLicitacon> leOpcoes(const QStringList& a, QTextStream& err)
{
    EntradaLicitacon e;
    QString fim, entidade, grupo, saida, arquivos;
    QSet<QString> dadas;
    if (!LeOpcoesComValor(a,
                          {{QStringLiteral("--fim"), &fim},
                           {QStringLiteral("--entidade"), &entidade},
                           {QStringLiteral("--grupo"), &grupo},
                           {QStringLiteral("--saida"), &saida},
                           {QStringLiteral("--arquivos"), &arquivos}},
                          QStringLiteral("licitacon"), err, &dadas))
        return std::nullopt;
    const bool temArquivos = dadas.contains(QStringLiteral("--arquivos"));

    if (!QDate::fromString(fim, QStringLiteral("dd/MM/yyyy")).isValid()) {
        err << QStringLiteral("Data final inválida: \"%1\" (use dd/mm/aaaa).").arg(fim) << Qt::endl;
        return std::nullopt;
    }
    e.dataFim = fim;
    if (!ConfereEntidadeOuGrupo(entidade, grupo, err))
        return std::nullopt;
    e.porGrupo = !grupo.isEmpty();
    e.entidade = entidade;
    e.grupo = grupo;
    if (!ConferePastaSaida(saida, e.caminho, err))
        return std::nullopt;

    if (temArquivos) {
        e.nenhum();
        for (const QString& nome : arquivos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!e.marca(nome.trimmed())) {
                err << QStringLiteral("Arquivo desconhecido em --arquivos: \"%1\".").arg(nome) << Qt::endl;
                return std::nullopt;
            }
        }
    }
    return e;
}

}  // namespace

int ComandoLicitacon(const QStringList& argumentos)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (PedeAjuda(argumentos, kAjudaLicitacon, out))
        return 0;
    std::optional<EntradaLicitacon> entrada = leOpcoes(argumentos, err);
    if (!entrada)
        return 3;

    ObservadorConsole obs(out);
    try {
        Tdm dm;
        if (!IniciaModulos(dm, obs))
            return 4;
        // SIGINT/SIGTERM stop the run between files, as "Cancelar" does
        // (after the client is attached: it installs handlers of its own).
        DesviaSinaisParaParada();
        TdmLicitacon lc(dm, PastaPrograma());
        lc.CarregaParametros();
        lc.GERA_LICITACON(*entrada, obs);
        if (lc.falhouMarcacao())
            return 4;
        int saida = 0;
        switch (lc.resultado()) {
            case TdmLicitacon::Resultado::Sucesso:
                break;
            case TdmLicitacon::Resultado::ComErro: {
                // What the window's error log would list, one entry a line.
                for (const LinhaLogErros& l : lc.log().linhas())
                    obs.adicionaLinhaErros(l.seq.trimmed() + QStringLiteral(" ") + l.tipo.trimmed() +
                                           QStringLiteral(" ") + l.id.trimmed() + QStringLiteral(": ") +
                                           l.erro.trimmed());
                saida = 1;
                break;
            }
            case TdmLicitacon::Resultado::NadaExportado:
                saida = 2;
                break;
            case TdmLicitacon::Resultado::Interrompido:
                return 3;
        }
        // The files as written, checked as the court would read them; an
        // error turns an otherwise clean run into "with errors", a warning
        // is only printed.
        const bool sao = VerificaSaida(entrada->caminho, Sistema::Licitacon, QString(), out);
        return saida == 0 && !sao ? 1 : saida;
    } catch (const ErroRor& e) {
        obs.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Atenção"),
                     QStringLiteral("O seguinte erro ocorreu.\rErro:") + e.texto());
    }
    return 4;
}
