#include "cli/comando_siapc.h"

#include "app/configuracao.h"
#include "app/inicializacao.h"
#include "base/erro.h"
#include "cli/comando_verificar.h"
#include "cli/observador_console.h"
#include "cli/opcoes.h"
#include "db/sinais.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/dm_pad.h"

#include <QDate>
#include <QDir>
#include <QTextStream>
#include <limits>
#include <optional>

const char* const kAjudaSiapc =
    "Uso: ror-ar siapc --bimestre N (--entidade CÓDIGO | --grupo CÓDIGO) --saida PASTA\n"
    "                  [--anterior PASTA] [--arquivos LISTA] [--de dd/mm/aaaa --ate dd/mm/aaaa]\n"
    "                  [--auxiliar PASTA]\n"
    "\n"
    "Gera os arquivos SIAPC do bimestre N (1 a 6) do exercício configurado em KLAV.INI.\n"
    "  --bimestre N      bimestre de referência; define o período, salvo --de/--ate\n"
    "  --entidade C      entidade contábil (código de TABEMPRESA)\n"
    "  --grupo C         grupo de entidades (código de TABEMPGRUPO)\n"
    "  --saida PASTA     pasta onde os arquivos são gravados (deve existir)\n"
    "  --anterior PASTA  pasta dos arquivos enviados em dezembro do ano anterior\n"
    "  --arquivos LISTA  itens separados por vírgula (EMPENHO,LIQUIDAC,...,TCE_4111);\n"
    "                    sem a opção, todos menos TCE_4111\n"
    "  --de, --ate       período, quando diferente do bimestre\n"
    "  --auxiliar PASTA  pasta com os arquivos de um bimestre anterior do mesmo ano, para a\n"
    "                    verificação final (ror-ar verificar --help)\n"
    "\n"
    "Ao fim, os arquivos da pasta de saída são verificados como em ror-ar verificar.\n"
    "Saída: 0 arquivos gerados; 1 gerados com erros registrados ou com erros na\n"
    "verificação (os avisos dela não mudam a saída); 2 nada a exportar; 3 interrompido\n"
    "por verificação, pré-validação ou cancelamento; 4 erro de banco ou arquivo.\n";

namespace {

// Parses the options; on a bad one writes the reason and answers nothing.
// auxiliar: the folder of an earlier bimester for the final check (absolute; empty: none).
std::optional<EntradaGeracao> leOpcoes(const QStringList& a, QString& auxiliar, QTextStream& err)
{
    EntradaGeracao e;
    QString bimestre, entidade, grupo, saida, anterior, arquivos, de, ate, aux;
    QSet<QString> dadas;
    if (!LeOpcoesComValor(a,
                          {{QStringLiteral("--bimestre"), &bimestre},
                           {QStringLiteral("--entidade"), &entidade},
                           {QStringLiteral("--grupo"), &grupo},
                           {QStringLiteral("--saida"), &saida},
                           {QStringLiteral("--anterior"), &anterior},
                           {QStringLiteral("--arquivos"), &arquivos},
                           {QStringLiteral("--de"), &de},
                           {QStringLiteral("--ate"), &ate},
                           {QStringLiteral("--auxiliar"), &aux}},
                          QStringLiteral("siapc"), err, &dadas))
        return std::nullopt;
    const bool temArquivos = dadas.contains(QStringLiteral("--arquivos"));

    bool numero = false;
    e.bimestre = bimestre.toInt(&numero);
    if (!numero || e.bimestre < 1 || e.bimestre > 6) {
        err << QStringLiteral("Bimestre inválido: \"%1\" (informe de 1 a 6).").arg(bimestre) << Qt::endl;
        return std::nullopt;
    }
    if (!ConfereEntidadeOuGrupo(entidade, grupo, err))
        return std::nullopt;
    e.porGrupo = !grupo.isEmpty();
    e.entidade = entidade;
    e.grupo = grupo;
    if (!ConferePastaSaida(saida, e.caminho, err))
        return std::nullopt;
    if (!anterior.isEmpty()) {
        if (!QDir(anterior).exists()) {
            err << QStringLiteral("Pasta dos arquivos do ano anterior não encontrada: \"%1\".").arg(anterior)
                << Qt::endl;
            return std::nullopt;
        }
        e.caminhoAnt = QDir(anterior).absolutePath();
    }
    if (dadas.contains(QStringLiteral("--auxiliar"))) {
        if (aux.isEmpty() || !QDir(aux).exists()) {
            err << QStringLiteral("Pasta auxiliar não encontrada: \"%1\".").arg(aux) << Qt::endl;
            return std::nullopt;
        }
        auxiliar = QDir(aux).absolutePath();
    }

    if (temArquivos) {
        for (const QString& nome : arquivos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!e.marca(nome.trimmed())) {
                err << QStringLiteral("Arquivo desconhecido em --arquivos: \"%1\".").arg(nome) << Qt::endl;
                return std::nullopt;
            }
        }
    } else {
        // Every item but the journal, which goes only when asked for, as in the window.
        const auto itens = ChecklistSiapc();
        for (size_t i = 0; i < itens.size(); ++i)
            e.marcados[i] = !itens[i].tem(Diario);
    }

    if (de.isEmpty() != ate.isEmpty()) {
        err << QStringLiteral("Informe --de e --ate juntos.") << Qt::endl;
        return std::nullopt;
    }
    for (const QString& d : {de, ate}) {
        if (!d.isEmpty() && !QDate::fromString(d, QStringLiteral("dd/MM/yyyy")).isValid()) {
            err << QStringLiteral("Data inválida: \"%1\" (use dd/mm/aaaa).").arg(d) << Qt::endl;
            return std::nullopt;
        }
    }
    e.dataIni = de;
    e.dataFim = ate;
    return e;
}

// The period of a bimester of the year, as the window fills it.
void periodoDoBimestre(EntradaGeracao& e, int ano)
{
    const int mesIni = 2 * e.bimestre - 1;
    const int mesFim = mesIni + 1;
    e.dataIni = QDate(ano, mesIni, 1).toString(QStringLiteral("dd/MM/yyyy"));
    e.dataFim = QDate(ano, mesFim, UltimoDiaMes(mesFim, ano)).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

int ComandoSiapc(const QStringList& argumentos)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (PedeAjuda(argumentos, kAjudaSiapc, out))
        return 0;
    QString auxiliar;
    std::optional<EntradaGeracao> entrada = leOpcoes(argumentos, auxiliar, err);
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
        if (entrada->dataIni.isEmpty())
            periodoDoBimestre(*entrada, dm.AnoExercicio.toInt());
        TdmPAD pad(dm, PastaPrograma());
        pad.CarregaParametros();
        switch (pad.TEM_ERRO(*entrada, obs)) {
            case TdmPAD::Preparo::EntradaInvalida:
            case TdmPAD::Preparo::ErrosNosDados:
                return 3;
            case TdmPAD::Preparo::Pronto:
                break;
        }
        pad.GERA_PAD(obs);
        int saida = 0;
        switch (pad.resultado()) {
            case TdmPAD::Resultado::Sucesso:
                break;
            case TdmPAD::Resultado::ComErro:
                // What the window's error page would list, one entry a line.
                for (const LinhaLogErros& l : pad.log().linhas())
                    obs.adicionaLinhaErros(l.seq + QStringLiteral(" ") + l.id + QStringLiteral(": ") +
                                           l.erro);
                saida = 1;
                break;
            case TdmPAD::Resultado::NadaExportado:
                saida = 2;
                break;
            case TdmPAD::Resultado::Interrompido:
                return 3;
        }
        // The files as written, checked as the court would read them; an
        // error turns an otherwise clean run into "with errors", a warning
        // is only printed.
        const bool sao = VerificaSaida(entrada->caminho, Sistema::Siapc, auxiliar, out);
        return saida == 0 && !sao ? 1 : saida;
    } catch (const ErroRor& e) {
        obs.mensagem(Mensageiro::Icone::Erro, QStringLiteral("Atenção"),
                     QStringLiteral("O seguinte erro ocorreu.\rErro:") + e.texto());
    }
    return 4;
}
