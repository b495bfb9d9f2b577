/*
 * Builds the message boxes for a database error text by matching fixed markers against an ASCII
 * upper-cased copy of it. Each matching rule appends its box in the order of the checks, so one
 * text can give several boxes, and the generic box is added only when none matched. The
 * discount-detail rule and the blocked-database rule each open a separate connection to the year's
 * database, read configuration rows and drop it within the call. Any std::exception there makes
 * that rule add nothing. Only the deadlock rule sets terminar.
 */
#include "app/erros/traduz_erro_banco.h"

#include "app/configuracao.h"
#include "app/inicializacao.h"
#include "db/conexao.h"
#include "db/consulta.h"

#include <optional>

namespace {

using Icone = Mensageiro::Icone;

MensagemErro aviso(const QString& texto)
{
    return {Icone::Aviso, QStringLiteral("Atenção"), texto};
}
MensagemErro erro(const QString& texto)
{
    return {Icone::Erro, QStringLiteral("Erro"), texto};
}

QString inicioErro()
{
    // The heading of the error boxes, followed by an empty line.
    return QStringLiteral("Atenção!!! ") + kQuebraMensagem + kQuebraMensagem;
}

// From marca up to the next double quote (or the end).
QString ateAspas(const QString& texto, qsizetype marca)
{
    // Callers pass a position found in the upper-cased copy; it is valid in the original text
    // because MaiusculasAscii replaces letters one for one and keeps the length. Example: in
    // `violates FOREIGN KEY "fk_item" on` the mark at "fk_" gives fk_item.
    const qsizetype aspas = texto.indexOf(QLatin1Char('"'), marca);
    return aspas < 0 ? texto.mid(marca) : texto.mid(marca, aspas - marca);
}

// The year's database, opened only to read a few settings.
ConfigConexao configDoAno()
{
    // The file name joins a fixed prefix, the year from AnoIni and the .FDB extension, under the
    // folder CaminhoBase gives for "B".
    ConfigConexao c = ConfigDoBanco(CaminhoBase(QStringLiteral("B")) + QStringLiteral("KLAV") + AnoIni() +
                                    QStringLiteral(".FDB"));
    c.esperaTravas = false;
    return c;
}

QString valorConfigKlav(Consulta& q, const char* parametro)
{
    // The parameter is spliced into the SQL text; only the literal names passed in this file reach
    // it.
    q.abre(QStringLiteral("SELECT A.* FROM CONFIG_KLAV A WHERE A.modulo = 'CONTAS' AND A.parametro = '%1' ")
               .arg(QLatin1String(parametro)));
    // No row gives an empty value. Closing after each read lets the same query be reopened for the
    // next parameter.
    const QString valor = q.eof() ? QString() : q.campo("VALOR").asString().trimmed();
    q.fecha();
    return valor;
}

// Whether the discounts of payments are controlled by the revenue detail;
// nullopt when the database could not be read.
std::optional<bool> descontoPorDetalhe()
{
    try {
        // The connection and query live only inside the try, so a failure to open or read becomes
        // nullopt.
        Conexao conexao(configDoAno());
        Consulta q(conexao, QStringLiteral("qrConfig"));
        const QString receita = valorConfigKlav(q, "RECEITA_DETALHE");
        const QString conta = valorConfigKlav(q, "CTA_PAG_DESCO");
        // True when either setting is exactly "N" after trimming, e.g. RECEITA_DETALHE "S" with
        // CTA_PAG_DESCO "N" gives true; a missing row reads as empty, which is not "N".
        return receita == QLatin1String("N") || conta == QLatin1String("N");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What CADCLI says about a maintenance lock; all false or empty when the table has no rows.
struct Bloqueio {
    bool bloqueado = false;
    QString nome;
    QString mensagem;
};

std::optional<Bloqueio> bloqueioDoBanco()
{
    try {
        Conexao conexao(configDoAno());
        Consulta q(conexao, QStringLiteral("qrBloqueio"));
        // Only the first row is read.
        q.abre(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        Bloqueio b;
        if (!q.eof()) {
            // Only an exact "S" after trimming counts as blocked.
            b.bloqueado = q.campo("BLOQBANCO").asString().trimmed() == QLatin1String("S");
            b.nome = q.campo("BLOQNOME").asString();
            b.mensagem = q.campo("BLOQMSG").asString();
        }
        q.fecha();
        return b;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

ApresentacaoErro TraducaoErroBanco(const QString& texto)
{
    // Rules test t, while most boxes show the original texto; the primary-key and unknown-column
    // boxes show t, upper-cased.
    const QString t = MaiusculasAscii(texto);
    const auto contem = [&t](const char* s) { return t.contains(QString::fromUtf8(s)); };
    ApresentacaoErro r;

    // All four constraint-name fragments must appear and the setting must read true; a failed read
    // counts as false, so this rule then adds nothing and the generic box may appear instead.
    if (contem("UNQ1_DESCON_DETALHE") && contem("_RECEIT_DESCON_DETALHE") && contem("_DESCSUB") &&
        contem("_SUBORD") && descontoPorDetalhe().value_or(false)) {
        r.mensagens << aviso(
            QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") +
            kQuebraMensagem + kQuebraMensagem +
            QStringLiteral(
                "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                "Detalhamento da Ficha de Receita. ") +
            kQuebraMensagem + kQuebraMensagem +
            QStringLiteral(
                "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de "
                "Receita. ") +
            kQuebraMensagem + kQuebraMensagem +
            QStringLiteral(
                "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data "
                "de encerramento. ") +
            kQuebraMensagem + kQuebraMensagem + QStringLiteral("Descrição do problema: ") + kQuebraMensagem +
            texto);
    }
    // The only rule that asks for the end of the program, after all boxes are shown.
    if (contem("DEADLOCK")) {
        r.mensagens << aviso(
            QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") + kQuebraMensagem +
            kQuebraMensagem +
            QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu "
                           "representante ou suporte técnico, informando o problema abaixo.") +
            kQuebraMensagem + kQuebraMensagem + QStringLiteral("Descrição do problema: ") + kQuebraMensagem +
            texto);
        r.terminar = true;
    }
    // Shows the checked constraint, from the marker up to the next double quote of the original
    // text.
    if (contem("VALOR_MENOR_ANULADO")) {
        r.mensagens << erro(
            inicioErro() +
            QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                           "já existir uma anulação! ") +
            kQuebraMensagem + QStringLiteral("A Operação será cancelada.") + kQuebraMensagem +
            kQuebraMensagem + QStringLiteral(" Checagem:") +
            ateAspas(texto, t.indexOf(QLatin1String("VALOR_MENOR_ANULADO"))));
    }
    if (contem("FK_")) {
        r.mensagens << erro(
            inicioErro() +
            QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar "
                           "ou excluir...") +
            kQuebraMensagem + QStringLiteral("A Operação será cancelada.") + kQuebraMensagem +
            kQuebraMensagem + QStringLiteral(" Erro de chave estrangeira:") +
            ateAspas(texto, t.indexOf(QLatin1String("FK_"))));
    }
    // Either a unique index or any text containing "PK_" counts as a duplicate key.
    if (contem("UNIQUE INDEX") || contem("PK_")) {
        r.mensagens << erro(inicioErro() +
                            QStringLiteral("Violação de Chave Primária! Registro já Existe...") +
                            kQuebraMensagem + kQuebraMensagem + QStringLiteral("A Operação será cancelada.") +
                            kQuebraMensagem + t);
    }
    if (contem("MUST HAVE A VALUE")) {
        r.mensagens << erro(inicioErro() + QStringLiteral("Campo de Preenchimento Obrigatório!!!") +
                            kQuebraMensagem + kQuebraMensagem + QStringLiteral("Favor Informar um Valor"));
    }
    if (contem("COLUMN UNKNOWN")) {
        r.mensagens << erro(
            inicioErro() + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") +
            kQuebraMensagem + QStringLiteral("Efetuar Atualização do TORVEX...") + kQuebraMensagem +
            kQuebraMensagem + QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") +
            kQuebraMensagem + kQuebraMensagem + QStringLiteral("Erro Campo Não Encontrado:") + t);
    }
    // Compared as written: the upper-casing leaves accented letters alone.
    if (contem("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!") || contem("FALHA CATASTRóFICA")) {
        // When the lock cannot be read this rule adds nothing; when the database is not blocked
        // the raw text is shown as an error.
        if (const std::optional<Bloqueio> b = bloqueioDoBanco()) {
            if (!b->bloqueado) {
                r.mensagens << erro(texto);
            } else {
                r.mensagens << erro(inicioErro() +
                                    QStringLiteral("Operação não permitida, banco de dados bloqueado para "
                                                   "manutenção!") +
                                    kQuebraMensagem + kQuebraMensagem +
                                    QStringLiteral("A Operação será cancelada.") + kQuebraMensagem +
                                    kQuebraMensagem + QStringLiteral("Usuário responsável pelo bloqueio: ") +
                                    b->nome + kQuebraMensagem + QStringLiteral("Mensagem do usuário: ") +
                                    b->mensagem + kQuebraMensagem + kQuebraMensagem +
                                    QStringLiteral("Erro:") + texto);
            }
        }
    }
    // The fallback guarantees at least one box.
    if (r.mensagens.isEmpty())
        r.mensagens << erro(QStringLiteral("Ocorreram Problemas...") + kQuebraMensagem + texto);
    return r;
}
