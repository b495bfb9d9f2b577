#include "schema/demo/demo.h"

#include "db/comando.h"
#include "db/conexao.h"
#include "db/script_sql.h"
#include "schema/demo/demo_banco.h"
#include "schema/demo/demo_cadastros.h"
#include "schema/demo/demo_cadastros_ano.h"
#include "schema/demo/demo_contabil.h"
#include "schema/demo/demo_despesa.h"
#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_licitacao.h"
#include "schema/demo/demo_modelo.h"
#include "schema/demo/demo_orcamento.h"
#include "schema/demo/demo_receita.h"
#include "schema/demo/demo_receita_servicos.h"
#include "schema/schema_suite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace {

const QString kUsuario = QStringLiteral("QVRKLAV8");
const QString kSenha = QStringLiteral("wotz");

QString caminhoDoAno(const QString& base, int ano)
{
    return QDir(base).filePath(QStringLiteral("ARQ%1/KLAV%1.FDB").arg(ano));
}

ConfigConexao configuracao(const QString& banco)
{
    ConfigConexao c;
    c.banco = banco;
    c.usuario = kUsuario;
    c.senha = kSenha;
    return c;
}

// The suite's schema in a new file, prepared for the bulk load.
void criaBanco(const ConfigConexao& config)
{
    Conexao::criaBanco(config);
    PreparaCarga(config);
    Conexao cx(config);
    for (const QString& script : ScriptsSuite())
        ExecutaScript(cx, script);
}

// Totals of the contracts, from the commitments and liquidations of their winners.
void totalizaContratos(Conexao& cx)
{
    Comando(cx).executa(
        QStringLiteral("UPDATE CONTRATOS C SET "
                       "EMPENHADO = (SELECT COALESCE(SUM(D.VADEM), 0) FROM DESPES D "
                       "  WHERE D.NUMLIC = C.NUMLIC AND D.CODIF = C.CODIF AND D.REFORCO IS NULL), "
                       "LIQUIDADO = (SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L INNER JOIN DESPES D ON "
                       "D.PKEMP = L.PKEMP "
                       "  WHERE D.NUMLIC = C.NUMLIC AND D.CODIF = C.CODIF), "
                       "ADITADO = (SELECT COALESCE(SUM(A.VALOR), 0) FROM CONTRATOSADITAMENTO A WHERE "
                       "A.CONTRATO = C.CODIGO)"));
    Comando(cx).executa(
        QStringLiteral("UPDATE CONTRATOS SET SALDOEMPENHAR = VALCON + ADITADO - EMPENHADO, SALDOLIQUIDAR = "
                       "EMPENHADO - LIQUIDADO"));
}

// One database: the registries are the same in every year (the same seed),
// the movements are the year's own.
std::vector<RestoAPagar> geraAno(const Exercicio& ex, quint64 semente, const QString& caminho,
                                 std::vector<RestoAPagar> restosAnteriores,
                                 const std::function<void(const QString&)>& progresso)
{
    QElapsedTimer relogio;
    relogio.start();
    const QString nome = QFileInfo(caminho).fileName();
    const auto informa = [&](const QString& etapa) {
        if (progresso)
            progresso(QStringLiteral("%1: %2").arg(nome, etapa));
    };
    const ConfigConexao config = configuracao(caminho);
    Municipio m(ex, semente);
    m.restosAnteriores = std::move(restosAnteriores);
    {
        Conexao cx(config);
        Gravador g(cx);
        informa(QStringLiteral("cadastros e estrutura orçamentária"));
        GeraCadastros(m, g);
        GeraEstruturaOrcamentaria(m, g);
        GravaCadastrosDoAno(m, g);
        GravaCatalogo(g);
        // The previous year's database keeps only a December of movements.
        std::vector<Licitacao> licitacoes;
        Eventos eventos;
        if (ex.mesInicial == 1) {
            informa(QStringLiteral("licitações e contratos"));
            GeraLicitacoes(m, g, licitacoes, eventos);
            GeraContratos(m, g, licitacoes, eventos);
            GeraCasosLicitacon(m, g, eventos);
        }
        informa(QStringLiteral("empenhos, liquidações e pagamentos"));
        GeraDespesa(m, g);
        GravaDotacoes(m, g);
        informa(QStringLiteral("receitas"));
        GeraReceita(m, g);
        GeraReceitaServicos(m, g);
        informa(QStringLiteral("diário (%1 linhas) e saldos contábeis").arg(m.lancamentos.size() * 2));
        GeraContabilidade(m, g);
        g.conclui();
        qint64 linhas = 0;
        for (const auto& [tabela, n] : g.contagem())
            linhas += n;
        totalizaContratos(cx);
        informa(QStringLiteral("%1 linhas gravadas em %2 s")
                    .arg(linhas)
                    .arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
    }
    ConcluiCarga(config);
    return std::move(m.restosDoAno);
}

void gravaKlavIni(const QString& base, int ano)
{
    const QString pasta = QDir(base).absolutePath() + QLatin1Char('/');
    const QString texto = QStringLiteral(
                              "[KLAV]\r\nAno=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n"
                              "Diretorio_Servidor=%2\r\n")
                              .arg(ano)
                              .arg(pasta);
    QFile f(QDir(base).filePath(QStringLiteral("KLAV.INI")));
    // Windows-1252, as the suite's Windows programs write it; a folder name
    // with characters that code page lacks would come out as SUB bytes, so
    // such a file is UTF-8, which the program's reader takes when the bytes
    // are valid UTF-8.
    QStringEncoder ansi("windows-1252");
    QByteArray bytes = ansi.encode(texto);
    if (ansi.hasError() || QStringDecoder("windows-1252").decode(bytes) != texto)
        bytes = texto.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                     .arg(f.fileName(), f.errorString())
                                     .toStdString());
}

}  // namespace

void CriaDemo(const OpcoesDemo& opcoes, std::function<void(const QString&)> progresso)
{
    if (opcoes.pasta.trimmed().isEmpty())
        throw std::runtime_error("Informe a pasta onde criar as bases de demonstração.");
    if (opcoes.ano < 1901 || opcoes.ano > 9999)
        throw std::runtime_error(QStringLiteral("Ano inválido: %1.").arg(opcoes.ano).toStdString());
    if (opcoes.escala < 1)
        throw std::runtime_error("A escala deve ser um número inteiro maior ou igual a 1.");
    const QString atual = caminhoDoAno(opcoes.pasta, opcoes.ano);
    const QString anterior = caminhoDoAno(opcoes.pasta, opcoes.ano - 1);
    // The folder may be a real installation's: its KLAV.INI (found whatever
    // the case of its name, as the program finds it) is kept unless asked.
    if (!opcoes.substituiKlavIni) {
        const QStringList existentes = QDir(opcoes.pasta).entryList(QDir::Files | QDir::Hidden);
        for (const QString& nome : existentes)
            if (nome.compare(QLatin1String("KLAV.INI"), Qt::CaseInsensitive) == 0)
                throw std::runtime_error(
                    QStringLiteral("O arquivo %1 já existe; escolha outra pasta ou peça para substituí-lo "
                                   "(ror-ar demo --substituir).")
                        .arg(QDir(opcoes.pasta).filePath(nome))
                        .toStdString());
    }
    for (const QString& c : {anterior, atual})
        if (QFileInfo::exists(c))
            throw std::runtime_error(
                QStringLiteral("A base de dados %1 já existe; escolha outra pasta ou apague-a antes.")
                    .arg(c)
                    .toStdString());
    for (const QString& c : {anterior, atual})
        if (!QDir().mkpath(QFileInfo(c).absolutePath()))
            throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.")
                                         .arg(QFileInfo(c).absolutePath())
                                         .toStdString());

    // A failed run leaves nothing behind, so that it can simply be repeated.
    try {
        // Building the schema takes longer than filling a small year: it is
        // built once and the empty file copied (nothing is attached to it).
        if (progresso)
            progresso(QStringLiteral("Criando as tabelas"));
        criaBanco(configuracao(anterior));
        if (!QFile::copy(anterior, atual))
            throw std::runtime_error(QStringLiteral("Não foi possível criar %1.").arg(atual).toStdString());
        // The previous year first: what it leaves unpaid is carried into the year.
        std::vector<RestoAPagar> restos =
            geraAno({opcoes.ano - 1, 12, opcoes.escala}, opcoes.semente, anterior, {}, progresso);
        geraAno({opcoes.ano, 1, opcoes.escala}, opcoes.semente, atual, std::move(restos), progresso);
        gravaKlavIni(opcoes.pasta, opcoes.ano);
    } catch (...) {
        QFile::remove(atual);
        QFile::remove(anterior);
        throw;
    }
    if (progresso)
        progresso(QStringLiteral("KLAV.INI gravado em %1").arg(QDir(opcoes.pasta).absolutePath()));
}
