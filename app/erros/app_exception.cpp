/*
 * Turns a caught exception into the messages shown to the user, with contact details taken from
 * ContatosErro. AppException rethrows the exception to sort it by type and sends each type to its
 * own wording. Database errors go first to MensagemErroIB, whose fixed code table gives a text;
 * unmatched codes fall back to erroGeral. Data-layer errors go to erroConjunto, which matches
 * English library texts in a fixed order, and other errors go to erroGeral. Structure problems end
 * with advice blocks built by the conselho helpers, and the result can also ask the caller to
 * reconnect.
 */
#include "app/erros/app_exception.h"

#include "app/erros/erro_conversao.h"
#include "base/erro.h"
#include "app/inicializacao.h"
#include "db/erro_banco.h"

#include <algorithm>
#include <array>

namespace {

using Icone = Mensageiro::Icone;

// Title of the ordinary information boxes, shared by info and the key-violation warning.
const QString kAtencao = QStringLiteral("Atenção");
// Title used for the boxes about missing or changed tables and fields, so they stand apart from
// ordinary notices.
const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// Both builders use the information icon and differ only in the title, so a change of icon here
// affects nearly every message of this document.
MensagemErro info(const QString& texto)
{
    return {Icone::Informacao, kAtencao, texto};
}
MensagemErro estrutura(const QString& texto)
{
    return {Icone::Informacao, kEstrutura, texto};
}

// Wraps a name in double quotes for display; an empty name gives "".
QString entreAspas(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The advice blocks that end the structure messages.
QString conselhoA()
{
    // Two lines joined by kQuebraMensagem, telling the user to run the database update; every
    // structure message places this block before a conselhoB variant.
    return QStringLiteral(R"(Atualize a estrutura dos arquivos!!!)") + kQuebraMensagem +
           QStringLiteral(
               R"(Como: "Módulo Principal"- Menu "Utilitarios"-"Atualização da Base de Dados" !!!)");
}

// Opening sentence shared by all conselhoB variants; each variant then names a different update
// route and ends with fimB.
QString inicioB()
{
    return QStringLiteral(
        R"(Caso a atualização não resolver o problema, atualize a "Definição das tabelas")");
}

// Closes an advice block with the downloads address from ContatosErro in quotes, so the address
// comes from the caller and not from this document.
QString fimB(const ContatosErro& c)
{
    return entreAspas(c.enderecoDownloads) + QStringLiteral(R"( - "Downloads".)");
}

// Advice used for a field not found in a table.
QString conselhoB1(const ContatosErro& c)
{
    return inicioB() +
           QStringLiteral(R"(-"TORVEX" pelo "ATUALIZADOR AUTOMÁTICO" ou pela internet no site )") + fimB(c);
}

// Advice used for an unknown column.
QString conselhoB2(const ContatosErro& c)
{
    return inicioB() +
           QStringLiteral(
               R"(-"TORVEX" através do módulo "atualizador automático via internet" ou pelo site )") +
           fimB(c);
}

// Advice used for an unknown table; it alone ends with an extra space.
QString conselhoB3(const ContatosErro& c)
{
    return inicioB() + QStringLiteral(R"(-"TORVEX" pelo atualizador automático ou pela internet no site )") +
           fimB(c) + QLatin1Char(' ');
}

// Shortest variant, used for a field whose type changed.
QString conselhoB4(const ContatosErro& c)
{
    return inicioB() + QStringLiteral(" pela internet no site ") + fimB(c);
}

// Text after the first occurrence of marca; empty when it is absent.
QString depoisDe(const QString& t, QStringView marca)
{
    const qsizetype p = t.indexOf(marca);
    return p < 0 ? QString() : t.mid(p + marca.size());
}

// The text between the first two apostrophes from position de on.
QString entreApostrofos(const QString& t, qsizetype de)
{
    // Takes the text after the first apostrophe up to the next one; with no closing apostrophe the
    // rest of the text is returned, with no apostrophe at all an empty text.
    const qsizetype a = t.indexOf(QLatin1Char('\''), de);
    if (a < 0)
        return {};
    const qsizetype b = t.indexOf(QLatin1Char('\''), a + 1);
    return b < 0 ? t.mid(a + 1) : t.mid(a + 1, b - a - 1);
}

// "<value> is not a valid value for field '<field>'. The allowed range is <low> to <high>"
QString valorForaDaFaixa(const QString& t)
{
    // Only called after the marker has been found, so pm is never negative below.
    const QLatin1String marca(" is not a valid value for field");
    const QLatin1String faixa("The allowed range is");
    const qsizetype pm = t.indexOf(marca);
    const QString valor = t.left(pm).trimmed();
    QString resto = t.mid(pm + marca.size());
    const qsizetype pf = resto.indexOf(faixa);
    // Example "12 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100."
    // gives valor "12", campo "'PercPerda'." and limites " 0 to 100.".
    QString campo = (pf < 0 ? resto : resto.left(pf)).trimmed();
    const QString limites = pf < 0 ? QString() : resto.mid(pf + faixa.size());
    // The trailing period and the apostrophes are stripped so "'PercPerda'." becomes "PercPerda"
    // before the friendly-name lookup.
    if (campo.endsWith(QLatin1Char('.')))
        campo.chop(1);
    campo.remove(QLatin1Char('\''));
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    // Without " to " the whole limit text becomes the minimum and the maximum is empty; in the
    // example the minimum is "0" and "100." loses its period.
    const qsizetype pa = limites.indexOf(QLatin1String(" to "));
    const QString minimo = (pa < 0 ? limites : limites.left(pa)).trimmed();
    QString maximo = pa < 0 ? QString() : limites.mid(pa + 4).trimmed();
    if (maximo.endsWith(QLatin1Char('.')))
        maximo.chop(1);
    // The percent signs are always added, whatever the field, so the text reads as a percentage
    // even for a field without a friendly name.
    return QStringLiteral("O Valor Informado de: <") + valor +
           QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo +
           QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
           QStringLiteral("%>");
}

// Errors of the data layer, worded as it words them: the first rule that
// matches gives the message.
ApresentacaoErro erroConjunto(const QString& t, const ContatosErro& c)
{
    // contem and igual compare with case, unlike the uppercase checks made on maiusculo.
    const auto contem = [&t](const char* s) { return t.contains(QLatin1String(s)); };
    const auto igual = [&t](const char* s) { return t == QLatin1String(s); };
    const QString maiusculo = MaiusculasAscii(t);
    // Only the first "Field" is used; both field branches below need it present.
    const qsizetype pField = t.indexOf(QLatin1String("Field"));
    ApresentacaoErro r;

    if (pField >= 0 && maiusculo.contains(QLatin1String("NOT FOUND"))) {
        // The table is the text before "Field" minus its last two characters: "TabCli: Field
        // 'NOME' not found" gives "TabCli".
        QString tabela = t.left(pField);
        tabela.chop(2);
        r.mensagens << estrutura(QStringLiteral("O Campo ") + entreAspas(entreApostrofos(t, pField)) +
                                 QStringLiteral(" não foi encontrado na tabela ") + tabela +
                                 QStringLiteral("!! ") + kQuebraMensagem + conselhoA() + kQuebraMensagem +
                                 kQuebraMensagem + conselhoB1(c));
    } else if (pField >= 0 && maiusculo.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        r.mensagens << estrutura(
            QStringLiteral("O Tipo do Campo ") + entreAspas(entreApostrofos(t, pField)) +
            QStringLiteral(" foi modificado !!  ") + kQuebraMensagem +
            QStringLiteral("Atualize a estrutura dos arquivos!!!") + kQuebraMensagem +
            QStringLiteral(
                R"(Entre no "Módulo Principal"- Menu "Utilitarios"-"Correção da Base de Dados" - "Correção da Estrutura"!!!)") +
            kQuebraMensagem + kQuebraMensagem + conselhoB4(c));
    } else if (igual("Key violation")) {
        r.mensagens << MensagemErro{
            Icone::Aviso, kAtencao,
            QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")};
    } else if (igual("Master has detail records. Cannot delete or modify.")) {
        r.mensagens << info(QStringLiteral("Não é possivel deletar este registro.") + kQuebraMensagem +
                            QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") +
                            kQuebraMensagem + kQuebraMensagem +
                            QStringLiteral("Verifique e tente novamente..."));
    } else if (contem("a valid date")) {
        r.mensagens << info(QStringLiteral("Data inválida, favor redigitá-la."));
    } else if (contem("must have a value")) {
        // "Field 'NOME' must have a value": the name with its apostrophes.
        const qsizetype pMust = t.indexOf(QLatin1String("must"));
        r.mensagens << info(QStringLiteral("O Campo ") + t.mid(6, std::max<qsizetype>(0, pMust - 7)) +
                            QStringLiteral(" deve ser preenchido!!"));
    } else if (contem("Record locked by another user")) {
        r.mensagens << info(QStringLiteral("Acesso ao registro foi negado.") + kQuebraMensagem +
                            kQuebraMensagem + QStringLiteral("O mesmo esta em uso por outro usuário.") +
                            kQuebraMensagem + kQuebraMensagem +
                            QStringLiteral("Verifique, ou tente mais tarde."));
    } else if (igual("Record/Key deleted")) {
        r.mensagens << info(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    } else if (contem("Field value required")) {
        // Takes everything after "Field:", trimmed; when "Field:" is absent the name shown is
        // empty.
        r.mensagens << info(QStringLiteral("O Campo ") + depoisDe(t, u"Field:").trimmed() +
                            QStringLiteral(" deve ser preenchido!!"));
    } else if (igual("Cannot perform this operation on a closed dataset")) {
        r.mensagens << info(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    } else if (contem("There is no default printer currently selected")) {
        r.mensagens << info(
            QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    } else if (contem("Table does not exist")) {
        r.mensagens << info(QStringLiteral("O Arquivo não existe. -> ") + depoisDe(t, u"File: "));
    } else if (contem("Dataset not in edit or insert mode")) {
        r.mensagens << info(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    } else if (contem("Cannot focus a disable")) {
        r.mensagens << info(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    } else if (contem("empty dataset")) {
        r.mensagens << info(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    } else if (contem("Circular datalinks are not")) {
        r.mensagens << info(QStringLiteral("Ocorreu um Circular Datalink!!"));
    } else if (contem("is not a valid floating point")) {
        r.mensagens << info(QStringLiteral("Número inválido favor redigitá-lo!"));
    } else if (contem("Key violation")) {
        r.mensagens << info(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") +
                            kQuebraMensagem + t);
    } else if (contem("Invalid input value.")) {
        r.mensagens << info(
            QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                           "retornar o conteúdo anterior"));
    } else if (contem("is not a valid value for field")) {
        r.mensagens << info(valorForaDaFaixa(t));
    } else if (maiusculo.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        r.mensagens << info(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + t);
        r.reconectar = true;
    } else if (!t.isEmpty()) {
        r.mensagens << info(t);
    }
    return r;
}

// Any other error: unknown tables and columns of the database are structure
// problems; index and bounds errors are internal and not worth a box.
ApresentacaoErro erroGeral(const QString& t, const ContatosErro& c)
{
    const QString maiusculo = MaiusculasAscii(t);
    ApresentacaoErro r;
    // Table and column checks use the uppercase copy, so they match whatever the case in the error
    // text.
    if (maiusculo.contains(QLatin1String("TABLE UNKNOWN"))) {
        // The table name is read from position 14 up to the first line feed after it, or to the
        // end when there is none.
        const qsizetype lf = t.indexOf(QLatin1Char('\n'), 14);
        const QString tabela = lf < 0 ? t.mid(14) : t.mid(14, lf - 14);
        r.mensagens << estrutura(QStringLiteral("A Tabela ") + entreAspas(tabela) +
                                 QStringLiteral(" não foi encontrada no banco de dados !! ") +
                                 kQuebraMensagem + conselhoA() + kQuebraMensagem + kQuebraMensagem +
                                 conselhoB3(c));
    } else if (maiusculo.contains(QLatin1String("COLUMN UNKNOWN"))) {
        // Starts eight characters after "UNKNOWN" (its seven letters plus one separator), takes at
        // most 19999 characters and cuts at the first line feed.
        QString coluna = t.mid(maiusculo.indexOf(QLatin1String("UNKNOWN")) + 8, 19999);
        const qsizetype lf = coluna.indexOf(QLatin1Char('\n'));
        if (lf >= 0)
            coluna.truncate(lf);
        r.mensagens << estrutura(QStringLiteral("O Campo ") + entreAspas(coluna) +
                                 QStringLiteral(" não foi encontrado na tabela !! ") + kQuebraMensagem +
                                 conselhoA() + kQuebraMensagem + kQuebraMensagem + conselhoB2(c));
    } else if (maiusculo.contains(QLatin1String("BOUNDS")) || maiusculo.contains(QLatin1String("INDEX"))) {
        // nothing to show
    } else {
        // The fallback shows the raw text after a fixed heading, with no space after "Erro:".
        r.mensagens << info(QStringLiteral("O seguinte erro ocorreu.") + kQuebraMensagem +
                            QStringLiteral("Erro:") + t);
    }
    return r;
}

// One entry of the database error table: the error code, the message and whether the error's own
// text is appended.
struct TextoIB {
    long codigo;
    const char16_t* texto;
    bool anexaMensagem;  // the client library's own text follows
};

// clang-format off
constexpr std::array kTextosIB{
    TextoIB{335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte", false},
    TextoIB{335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    TextoIB{335544346, u"Tabelas de Sistema Corrompidas", false},
    TextoIB{335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    TextoIB{335544375, u"O Serviço do Interbase está desligado.\rCausas prováveis:\r"
                       u"(*) O Interbase Server não foi instalado\r"
                       u"(*) O Interbase Server foi desinstalado do Servidor\r"
                       u"(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\r"
                       u"digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo", false},
    TextoIB{335544402, u"Internal ERROR. ", true},
    TextoIB{335544415, u"Internal ERROR. ", true},
    TextoIB{335544451, u"A atualização atual conflita com outro processo na rede\r"
                       u"O Registro pode estar sendo atualizado por outro Usuário", false},
    TextoIB{335544466, u"Este registro não pode ser excluído porque\r"
                       u"Existem outros que dependem dele e que não foram excluídos", false},
    TextoIB{335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    TextoIB{335544517, u"Exceção encontrata no banco de dados. ", true},
    TextoIB{335544531, u"Voce não pode entrar com um Registro NULO.", false},
    TextoIB{335544665, u"Chave Primária já existente. Regitro não pode ser duplicado", false},
    TextoIB{335544676, u"Falta de Memória no Servidor Interbase", false},
    TextoIB{335544706, u"O Nome do Servidor não foi Encontrado ", true},
    TextoIB{335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    TextoIB{335544722, u"Erro na Conexão de Rede Local ", true},
    TextoIB{335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    TextoIB{335544741, u"Base de Dados está fora do ar. Favor entrar\r"
                       u"em contato com o responsável pela rede na \r"
                       u"localidade selecionada ou tente mais tarde.", false},
    TextoIB{335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    TextoIB{335544753, u"Usuário Já Existente no Interbase", false},
    TextoIB{335544754, u"Erro Adicionando Usuário", false},
    TextoIB{335544755, u"Erro Modificando dados do Usuário", false},
    TextoIB{335544756, u"Erro deletando Usuário do Servidor Interbase", false},
};
// clang-format on

constexpr long kCorrupcao = 335544404;

}  // namespace

QList<MensagemErro> MensagemErroIB(const ErroBanco& erro, const ContatosErro& contatos)
{
    // The corruption code is handled before the table lookup because its message names the support
    // contact from ContatosErro.
    if (erro.codigo() == kCorrupcao) {
        return {info(QStringLiteral("Foi detecado corrupção no Banco de Dados.") + kQuebraMensagem +
                     QStringLiteral(" Anote o módulo que está operando e contate ") +
                     contatos.contatoSuporte)};
    }
    // Linear search of the fixed table; a code that is not in it gives an empty list, which
    // AppException takes as the signal to use erroGeral.
    const auto it = std::find_if(kTextosIB.begin(), kTextosIB.end(),
                                 [&erro](const TextoIB& t) { return t.codigo == erro.codigo(); });
    if (it == kTextosIB.end())
        return {};
    QString texto = QString::fromUtf16(it->texto);
    // The error's own text is appended with no separator, which is why most texts flagged this way
    // end with a space or a period and space.
    if (it->anexaMensagem)
        texto += erro.texto();
    return {info(texto)};
}

ApresentacaoErro AppException(std::exception_ptr erro, const ContatosErro& contatos)
{
    // Rethrowing lets the catch clauses sort the exception by type; clauses are tried in order, so
    // the specific types must stay above std::exception and the catch-all.
    try {
        std::rethrow_exception(erro);
    } catch (const OperacaoCancelada&) {
        // A cancelled operation yields an empty result: no message and no reconnection.
        return {};
    } catch (const PedidoTermino&) {
        // The user was told why before it was raised.
        return {{}, false, true};
    } catch (const ErroBanco& e) {
        // Codes without a message of their own (a failed statement, a
        // missing table) get the general wording rather than silence: a run
        // that stops must say why.
        QList<MensagemErro> m = MensagemErroIB(e, contatos);
        if (m.isEmpty())
            return erroGeral(e.texto(), contatos);
        // A known code yields its single message, and the other members of the result keep their
        // defaults.
        return {m};
    } catch (const ErroConjunto& e) {
        return erroConjunto(e.texto(), contatos);
    } catch (const ErroConversao& e) {
        return {{info(
            QStringLiteral("Data ou Número Inválido.") + kQuebraMensagem +
            QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
                           "Erro Ocorreu:") +
            e.texto())}};
    } catch (const ErroArquivo& e) {
        // File errors share the general wording, so an unknown table or column named in them is
        // still reported as a structure problem.
        return erroGeral(e.texto(), contatos);
    } catch (const std::exception& e) {
        return erroGeral(QString::fromUtf8(e.what()), contatos);
    } catch (...) {
        // Anything that is not a std::exception gets a fixed text, so the user still sees a
        // message.
        return erroGeral(QStringLiteral("erro desconhecido"), contatos);
    }
}
