#include "cli/demo_auxiliares.h"

#include "app/inicializacao.h"
#include "db/consulta.h"
#include "db/tdm.h"
#include "format/funcoes.h"
#include "siapc/dm_pad.h"
#include "siapc/itens_siapc.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// The registries that last December's files read from the year before.
const char* const kComAnteriores[] = {"ORGAO",    "UNIORCAM", "FUNCAO", "SUBFUNC",
                                      "PROGRAMA", "PROJATIV", "RUBRICA"};
// Written for December: the registries, and the revenue balance, revenue by
// month, commitments, liquidations, payments and trial balance from which
// this year's files of the previous period (BREC_ANT, REC_ANT, BRUB_ANT,
// BVER_ANT) are rebuilt.
const char* const kDezembro[] = {"ORGAO",    "UNIORCAM", "FUNCAO",   "SUBFUNC",  "PROGRAMA",
                                 "PROJATIV", "RUBRICA",  "RECURSO",  "CREDOR",   "BAL_REC",
                                 "RECEITA",  "EMPENHO",  "LIQUIDAC", "PAGAMENT", "BAL_VER"};

// What the demo's registries looked like two years before: one code each
// that has since been closed.
QStringList linhasDoAno(const QString& item, const QString& ano, const QString& cnpj)
{
    const auto nome = [](const char* s, int n) { return CompletaDireita(n, QString::fromUtf8(s)); };
    if (item == QLatin1String("ORGAO"))
        return {ano + QStringLiteral("13") + nome("SECRETARIA MUNICIPAL DE TURISMO", 80)};
    if (item == QLatin1String("UNIORCAM"))
        return {ano + QStringLiteral("1301") + nome("SECRETARIA MUNICIPAL DE TURISMO", 80) +
                QStringLiteral("01") + cnpj};
    if (item == QLatin1String("FUNCAO"))
        return {ano + QStringLiteral("23") + nome("COMÉRCIO E SERVIÇOS", 80)};
    if (item == QLatin1String("SUBFUNC"))
        return {ano + QStringLiteral("695") + nome("TURISMO", 80)};
    if (item == QLatin1String("PROGRAMA"))
        return {ano + QStringLiteral("0095") + nome("TURISMO RURAL", 80)};
    if (item == QLatin1String("PROJATIV"))
        return {ano + QStringLiteral("02095") + nome("PROMOÇÃO DO TURISMO RURAL", 80) + QStringLiteral("02")};
    const QString elemento = QStringLiteral("33903600000000");
    return {ano + QStringLiteral("0") + elemento + nome("OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", 110) +
            QStringLiteral("A") + CampoNumerico(NivelRubrica(elemento), 2)};
}

// Records the messages of the run instead of showing them.
class ObservadorSilencioso : public ObservadorGeracao {
public:
    void mensagem(Icone, const QString& titulo, const QString& texto) override
    {
        mensagens << titulo + QStringLiteral(": ") + texto;
    }
    void adicionaStatus(const QString&) override {}
    void completaStatus(const QString&, Estado, int, const QString&, const QString&, const QString&) override
    {
    }
    QStringList mensagens;
};

}  // namespace

QString GravaArquivosAuxiliaresDemo(const QString& pasta, int ano,
                                    const std::function<void(const QString&)>& progresso)
{
    const int anterior = ano - 1;
    const QString destino = QDir(pasta).absoluteFilePath(QStringLiteral("DEZEMBRO%1").arg(anterior));
    QTemporaryDir antigos, programa;
    if (!QDir().mkpath(destino) || !antigos.isValid() || !programa.isValid())
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(destino).toStdString());

    Tdm dm;
    dm.Conexao.setConfig(
        ConfigDoBanco(QDir(pasta).absoluteFilePath(QStringLiteral("ARQ%1/KLAV%1.FDB").arg(anterior))));
    dm.DataModuleCreate();

    // The files of two years before, as the program would have written them.
    Consulta q(dm.Conexao);
    q.abre(QStringLiteral("SELECT NOME, CGC FROM TABEMPRESA WHERE EMPRESA = 1"));
    const QString cnpj = CampoNumerico(q.campo("CGC").asString(), 14);
    const QString doisAnos = QString::number(ano - 2);
    const QString fim = QStringLiteral("3112") + doisAnos;
    const QString cabecalho = cnpj + QStringLiteral("0101") + doisAnos + fim + fim +
                              CompletaDireita(80, q.campo("NOME").asString()) + QStringLiteral("\r\n");
    QStringEncoder ansi("windows-1252");
    for (const char* item : kComAnteriores) {
        const QString nome = QString::fromLatin1(item);
        const QStringList linhas = linhasDoAno(nome, doisAnos, cnpj);
        QFile f(antigos.filePath(nome + QStringLiteral(".TXT")));
        const QString texto = cabecalho + linhas.join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\nFINALIZADOR") +
                              ZerosEsquerda(QString::number(linhas.size()), 10);
        if (!f.open(QIODevice::WriteOnly) || f.write(ansi.encode(texto)) < 0)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                         .arg(f.fileName(), f.errorString())
                                         .toStdString());
    }

    if (progresso)
        progresso(QStringLiteral("Arquivos de dezembro de %1 em %2").arg(anterior).arg(destino));
    TdmPAD pad(dm, programa.path() + QLatin1Char('/'));
    pad.CarregaParametros();
    EntradaGeracao e;
    for (const char* item : kDezembro)
        e.marca(QString::fromLatin1(item));
    e.bimestre = 6;
    e.entidade = QStringLiteral("1");
    e.caminho = destino;
    e.caminhoAnt = antigos.path();
    e.dataIni = QStringLiteral("01/11/%1").arg(anterior);
    e.dataFim = QStringLiteral("31/12/%1").arg(anterior);
    ObservadorSilencioso obs;
    if (pad.TEM_ERRO(e, obs) != TdmPAD::Preparo::Pronto)
        throw std::runtime_error(obs.mensagens.join(QLatin1Char('\n')).toStdString());
    pad.GERA_PAD(obs);
    if (pad.resultado() != TdmPAD::Resultado::Sucesso)
        throw std::runtime_error(
            (QStringLiteral("Os arquivos de dezembro de %1 não foram gerados: ").arg(anterior) +
             obs.mensagens.join(QLatin1Char('\n')))
                .toStdString());
    return destino;
}
