// Which messages each error gives, and the database look-ups some of them need.

#include "app/erros/app_exception.h"
#include "app/erros/apresenta_erro.h"
#include "app/erros/erro_conversao.h"
#include "app/erros/traduz_erro_banco.h"
#include "base/erro.h"
#include "app/inicializacao.h"
#include "db/erro_banco.h"
#include "db/tdm.h"
#include "tests/support/banco_teste.h"
#include "tests/support/mensageiro_gravador.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

void PrintTo(const MensagemErro& m, std::ostream* saida)
{
    QString texto = m.texto;
    *saida << "{" << static_cast<int>(m.icone) << ", \"" << m.titulo.toStdString() << "\", \""
           << texto.replace(QLatin1Char('\r'), QStringLiteral("\\r")).toStdString() << "\"}";
}

namespace {

using Icone = Mensageiro::Icone;

const ContatosErro kContatos{QStringLiteral("downloads.exemplo.test"),
                             QStringLiteral("Central de Suporte (suporte@exemplo.test)")};

const QString kAtencao = QStringLiteral("Atenção");
const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// Written out in full, as the user reads them.
const QString kConselhoA = QStringLiteral(
    "Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
    "Base "
    "de Dados\" !!!");
const QString kConselhoB1 = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TORVEX\" pelo "
    "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"downloads.exemplo.test\" - \"Downloads\".");
const QString kConselhoB2 = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TORVEX\" através do "
    "módulo "
    "\"atualizador automático via internet\" ou pelo site \"downloads.exemplo.test\" - \"Downloads\".");
const QString kConselhoB3 = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TORVEX\" pelo "
    "atualizador "
    "automático ou pela internet no site \"downloads.exemplo.test\" - \"Downloads\". ");
const QString kConselhoB4 = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site "
    "\"downloads.exemplo.test\" - \"Downloads\".");

MensagemErro info(const QString& texto)
{
    return {Icone::Informacao, kAtencao, texto};
}
MensagemErro erro(const QString& texto)
{
    return {Icone::Erro, QStringLiteral("Erro"), texto};
}

template <class E>
std::exception_ptr ex(const E& e)
{
    return std::make_exception_ptr(e);
}

ErroConjunto conjunto(const char* texto)
{
    return ErroConjunto(QString::fromUtf8(texto));
}

struct CasoApp {
    const char* nome;
    std::exception_ptr erro;
    QList<MensagemErro> esperado;
    bool reconectar = false;
    bool terminar = false;
};

TEST(AppException, MessagesByKindAndText)
{
    const CasoApp casos[] = {
        {"field not found",
         ex(conjunto("cdsLOG: Field 'LINHA' not found")),
         {{Icone::Informacao, kEstrutura,
           QStringLiteral("O Campo \"LINHA\" não foi encontrado na tabela cdsLOG!! \r") + kConselhoA +
               "\r\r" + kConselhoB1}}},
        {"field of another type",
         ex(conjunto("Field 'VALOR' is not of the expected type")),
         {{Icone::Informacao, kEstrutura,
           QStringLiteral(
               "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre "
               "no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção "
               "da Estrutura\"!!!\r\r") +
               kConselhoB4}}},
        {"key violation, exactly",
         ex(conjunto("Key violation")),
         {{Icone::Aviso, kAtencao,
           QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")}}},
        {"key violation within a longer text",
         ex(conjunto("Key violation. PK_UNIDADE")),
         {info(QStringLiteral(
             "Violação de chave primária! Código já existe! Verifique! \rKey violation. PK_UNIDADE"))}},
        {"must have a value",
         ex(conjunto("Field 'NOME' must have a value")),
         {info(QStringLiteral("O Campo 'NOME' deve ser preenchido!!"))}},
        {"field value required",
         ex(conjunto("Field value required. Field: CODIGO")),
         {info(QStringLiteral("O Campo CODIGO deve ser preenchido!!"))}},
        {"invalid date",
         ex(conjunto("'31/02/2017' is not a valid date")),
         {info(QStringLiteral("Data inválida, favor redigitá-la."))}},
        {"closed dataset, exactly",
         ex(conjunto("Cannot perform this operation on a closed dataset")),
         {info(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"))}},
        {"empty dataset",
         ex(conjunto("Cannot perform this operation on an empty dataset")),
         {info(QStringLiteral("Operação inválida em uma tabela vazia!!"))}},
        {"not in edit mode",
         ex(conjunto("Dataset not in edit or insert mode")),
         {info(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"))}},
        {"table does not exist",
         ex(conjunto("Table does not exist. File: C:\\DADOS\\UNIDADE.DB")),
         {info(QStringLiteral("O Arquivo não existe. -> C:\\DADOS\\UNIDADE.DB"))}},
        {"value out of range, field renamed",
         ex(conjunto("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100")),
         {info(QStringLiteral(
             "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
             "deve estar entre  <0>  e  <100%>"))}},
        {"link lost",
         ex(conjunto("Unable to complete network request to host \"srv\"")),
         {info(QStringLiteral(
             "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""))},
         true},
        {"unknown data-layer text",
         ex(conjunto("qrAux: Unable to find table name")),
         {info(QStringLiteral("qrAux: Unable to find table name"))}},
        {"empty data-layer text", ex(conjunto("")), {}},
        {"listed Firebird code",
         ex(ErroBanco(335544665, QStringLiteral("violation of PRIMARY or UNIQUE KEY"))),
         {info(QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"))}},
        {"listed code with the library's text",
         ex(ErroBanco(335544472, QStringLiteral("no permission"))),
         {info(QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"
                              "no permission"))}},
        {"corrupt database names the support contact",
         ex(ErroBanco(335544404, QStringLiteral("corrupt"))),
         {info(
             QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e "
                            "contate Central de Suporte (suporte@exemplo.test)"))}},
        {"unlisted Firebird code falls back to the general wording",
         ex(ErroBanco(335544345, QStringLiteral("lock conflict on no wait transaction"))),
         {info(QStringLiteral("O seguinte erro ocorreu.\rErro:lock conflict on no wait transaction"))}},
        {"conversion",
         ex(ErroConversao(QStringLiteral("'12a' is not a valid integer value"))),
         {info(QStringLiteral(
             "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
             "permitida! O seguinte Erro Ocorreu:'12a' is not a valid integer value"))}},
        {"table unknown",
         ex(std::runtime_error("Table unknown CADXYZ\nAt line 1, column 15")),
         {{Icone::Informacao, kEstrutura,
           QStringLiteral("A Tabela \"CADXYZ\" não foi encontrada no banco de dados !! \r") + kConselhoA +
               "\r\r" + kConselhoB3}}},
        {"column unknown",
         ex(std::runtime_error("Column unknown\nA.NOME\nAt line 1, column 8")),
         {{Icone::Informacao, kEstrutura,
           QStringLiteral("O Campo \"A.NOME\" não foi encontrado na tabela !! \r") + kConselhoA + "\r\r" +
               kConselhoB2}}},
        {"index errors are not shown", ex(std::out_of_range("List index out of bounds (3)")), {}},
        {"file error",
         ex(ErroArquivo(QStringLiteral("Não foi possível criar /saida/EMPENHO.TXT"))),
         {info(QStringLiteral("O seguinte erro ocorreu.\rErro:Não foi possível criar /saida/EMPENHO.TXT"))}},
        {"not a std::exception",
         std::make_exception_ptr(42),
         {info(QStringLiteral("O seguinte erro ocorreu.\rErro:erro desconhecido"))}},
        {"cancellation is silent", ex(OperacaoCancelada()), {}},
        {"termination request ends quietly", ex(PedidoTermino()), {}, false, true},
    };
    for (const CasoApp& c : casos) {
        SCOPED_TRACE(c.nome);
        const ApresentacaoErro r = AppException(c.erro, kContatos);
        EXPECT_EQ(r.mensagens, c.esperado);
        EXPECT_EQ(r.reconectar, c.reconectar);
        EXPECT_EQ(r.terminar, c.terminar);
    }
}

// A program folder (KLAV_DIR) with KLAV.INI; with a database, the year's
// KLAV2017.FDB holding what the saving-error rules read.
class Instalacao {
public:
    explicit Instalacao(bool comBanco, const QByteArray& extraIni = {})
    {
        if (comBanco) {
            banco = std::make_unique<BancoTeste>(
                BancoTeste::ddlMinimo() +
                    QStringLiteral(
                        "CREATE TABLE CONFIG_KLAV (MODULO VARCHAR(30) NOT NULL, PARAMETRO VARCHAR(60) "
                        "NOT NULL, VALOR VARCHAR(255));\n"),
                QStringLiteral("ARQ2017/KLAV2017.FDB"));
            pasta = banco->pasta();
        } else {
            pasta = vazia.path();
        }
        QFile ini(pasta + QStringLiteral("/KLAV.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[KLAV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                      .arg(pasta)
                      .toUtf8() +
                  extraIni);
        ini.close();
        qputenv("KLAV_DIR", pasta.toUtf8());
    }
    ~Instalacao() { qunsetenv("KLAV_DIR"); }

    void config(const char* parametro, const char* valor)
    {
        banco->linha("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", parametro}, {"VALOR", valor}});
    }

    std::unique_ptr<BancoTeste> banco;
    QTemporaryDir vazia;
    QString pasta;
};

const QString kTextoDescontos = QStringLiteral(
    "attempt to store duplicate value (visible to active transactions) in unique index "
    "\"UNQ1_DESCON_DETALHE_RECEIT_DESCON_DETALHE_DESCSUB_SUBORD\"");

const QString kMensagemDescontos =
    QStringLiteral(
        "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme "
        "parametrizado, o sistema está controlando o saldo financeiro do desconto pelo Detalhamento da "
        "Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente igual o Detalhamento "
        "da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente do Detalhamento da Conta "
        "Corrente possuir data de encerramento. \r\rDescrição do problema: \r") +
    kTextoDescontos;

const QString kMensagemIndiceUnico =
    QStringLiteral(
        "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
        "cancelada.\r") +
    MaiusculasAscii(kTextoDescontos);

struct CasoTraducao {
    const char* nome;
    QString texto;
    QList<MensagemErro> esperado;
    bool terminar = false;
};

void confere(const CasoTraducao& c)
{
    SCOPED_TRACE(c.nome);
    const ApresentacaoErro r = TraducaoErroBanco(c.texto);
    EXPECT_EQ(r.mensagens, c.esperado);
    EXPECT_EQ(r.terminar, c.terminar);
}

TEST(MensagemErroIB, UnlistedCodeHasNoMessageOfItsOwn)
{
    EXPECT_TRUE(MensagemErroIB(ErroBanco(335544569, QStringLiteral("Dynamic SQL Error")), kContatos).isEmpty());
    EXPECT_EQ(MensagemErroIB(ErroBanco(335544531, QString()), kContatos).size(), 1);
}

TEST(TraducaoErroBanco, EveryMatchingRuleShowsItsMessage)
{
    const Instalacao semBanco(false);
    const QString fkPk = QStringLiteral(
        "violation of FOREIGN KEY constraint \"FK_PAGTO_EMPENHO\" on table \"PAGTO\"\n"
        "violation of PRIMARY or UNIQUE KEY constraint \"PK_PAGTO\" on table \"PAGTO\"");
    const CasoTraducao casos[] = {
        {"foreign and primary key, in that order",
         fkPk,
         {erro(QStringLiteral(
              "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
              "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
              "estrangeira:FK_PAGTO_EMPENHO")),
          erro(QStringLiteral(
                   "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                   "cancelada.\r") +
               fkPk.toUpper())}},
        {"deadlock ends the program",
         QStringLiteral("deadlock\nupdate conflicts with concurrent update"),
         {{Icone::Aviso, kAtencao,
           QStringLiteral(
               "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
               "problema entre em contato com seu representante ou suporte técnico, informando o problema "
               "abaixo.\r\rDescrição do problema: \rdeadlock\nupdate conflicts with concurrent update")}},
         true},
        {"cancelled amount check",
         QStringLiteral("exception 12\nVALOR_MENOR_ANULADO Valor abaixo do anulado\" at 3"),
         {erro(QStringLiteral(
             "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
             "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:"
             "VALOR_MENOR_ANULADO Valor abaixo do anulado"))}},
        {"required column",
         QStringLiteral("validation error for column NOME, value \"*** null ***\" must have a value"),
         {erro(QStringLiteral(
             "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"))}},
        {"unknown column",
         QStringLiteral("Dynamic SQL Error\nColumn unknown\nA.xNome"),
         {erro(QStringLiteral(
             "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
             "Atualização do TORVEX...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
             "Anterior\r\rErro Campo Não Encontrado:DYNAMIC SQL ERROR\nCOLUMN UNKNOWN\nA.XNOME"))}},
        {"no rule",
         QStringLiteral("arithmetic exception, numeric overflow"),
         {erro(QStringLiteral("Ocorreram Problemas...\rarithmetic exception, numeric overflow"))}},
        {"detail rule without its database counts as not shown",
         kTextoDescontos,
         {erro(kMensagemIndiceUnico)}},
        {"blocked database without its database counts as not shown",
         QStringLiteral("Operação não permitida, banco de dados bloqueado!"),
         {erro(QStringLiteral("Ocorreram Problemas...\rOperação não permitida, banco de dados bloqueado!"))}},
        // Only ASCII letters are upper-cased before comparing.
        {"accented capitals do not match the blocked rule",
         QStringLiteral("FALHA CATASTRÓFICA"),
         {erro(QStringLiteral("Ocorreram Problemas...\rFALHA CATASTRÓFICA"))}},
    };
    for (const CasoTraducao& c : casos)
        confere(c);
}

TEST(TraducaoErroBanco, DetailRuleFollowsTheDatabaseSettings)
{
    {
        Instalacao inst(true);
        inst.config("RECEITA_DETALHE", "S");
        inst.config("CTA_PAG_DESCO", " N ");
        confere({"one setting N",
                 kTextoDescontos,
                 {{Icone::Aviso, kAtencao, kMensagemDescontos}, erro(kMensagemIndiceUnico)}});
    }
    {
        Instalacao inst(true);
        inst.config("RECEITA_DETALHE", "S");
        inst.config("CTA_PAG_DESCO", "S");
        confere({"both S", kTextoDescontos, {erro(kMensagemIndiceUnico)}});
    }
}

TEST(TraducaoErroBanco, BlockedDatabaseNamesWhoBlockedIt)
{
    const QString texto = QStringLiteral("exception 7\nOperação não permitida, banco de dados bloqueado!");
    {
        Instalacao inst(true);
        inst.banco->linha(
            "CADCLI",
            {{"MEXER", "2017"}, {"BLOQBANCO", "S"}, {"BLOQNOME", "JOANA"}, {"BLOQMSG", "Fechamento do mês"}});
        confere({"blocked",
                 texto,
                 {erro(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                      "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                      "bloqueio: JOANA\rMensagem do usuário: Fechamento do mês\r\rErro:") +
                       texto)}});
    }
    {
        Instalacao inst(true);
        inst.banco->linha("CADCLI", {{"MEXER", "2017"}, {"BLOQBANCO", "N"}});
        confere({"not blocked", texto, {erro(texto)}});
    }
}

TEST(ContatosErro, SettingsOfKlavIniWithNeutralDefaults)
{
    {
        const Instalacao inst(false);
        const ContatosErro c = ContatosErro::DoKlavIni();
        EXPECT_EQ(c.enderecoDownloads, QStringLiteral("www.exemplo.com.br/downloads"));
        EXPECT_EQ(c.contatoSuporte, QStringLiteral("suporte técnico"));
    }
    {
        const Instalacao inst(
            false, "EnderecoDownloads=intranet.prefeitura/klav\r\nContatoSuporte=TI (ramal 20)\r\n");
        const ContatosErro c = ContatosErro::DoKlavIni();
        EXPECT_EQ(c.enderecoDownloads, QStringLiteral("intranet.prefeitura/klav"));
        EXPECT_EQ(c.contatoSuporte, QStringLiteral("TI (ramal 20)"));
    }
}

TEST(ApresentaErro, LostLinkShowsTheMessageAndAttachesAgain)
{
    const Instalacao inst(false);
    BancoTeste banco;
    Tdm dm;
    dm.Conexao.setConfig(banco.config());
    dm.Conexao.conecta();
    MensageiroGravador gravador;
    ApresentaErro(std::make_exception_ptr(ErroConjunto(QStringLiteral("Unable to complete network request"))),
                  gravador, &dm);
    ASSERT_EQ(gravador.mensagens.size(), 1);
    EXPECT_EQ(gravador.mensagens[0].texto,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"));
    EXPECT_EQ(dm.Conexao.tag, 1);
    EXPECT_TRUE(dm.Conexao.conectada());
}

TEST(ApresentaErro, TranslationShowsEveryMessageAndAnswersTrue)
{
    const Instalacao inst(false);
    MensageiroGravador gravador;
    EXPECT_TRUE(TraduzErroBanco(QStringLiteral("FK_A\" PK_B"), gravador));
    ASSERT_EQ(gravador.mensagens.size(), 2);
    EXPECT_EQ(gravador.mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(gravador.mensagens[1].icone, Icone::Erro);
}

}  // namespace
