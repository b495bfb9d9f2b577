// BRUB_ANT.txt: last year's expense balance by classification, element and
// resource, with the amounts committed, liquidated and paid in each of its
// six bimesters. Last year's database is not read: the figures are rebuilt
// from the EMPENHO, LIQUIDAC and PAGAMENT files sent for last December, kept
// by the user in the folder of auxiliary files.
//
// The commitments are collected in memory (one row per commitment, amounts
// in exact hundredths), then stored in the work table TCERS_BRUB_ANT and
// summed per classification by the database. Emptying and filling the table
// and reading the sums are one transaction: a run that fails part-way leaves
// the rows of the previous run, and two runs over the same files give the
// same file.
//
// What the December lines may hold is not trusted: an amount or a date that
// is not digits, a month that is not 01 to 12 and a sign other than "+" or
// "-" are logged with the file and the line, and that line's amount is not
// summed (its commitment is still classified). A total that does not fit its
// field is logged too. What is left out on purpose stays out silently:
// commitments of other years (carried-over payables) and movements of a
// commitment that is not in last December's EMPENHO.

#include "base/erro.h"
#include "db/comando.h"
#include "db/consulta.h"
#include "db/transacao.h"
#include "format/decimal.h"
#include "format/funcoes.h"
#include "siapc/arquivo_anterior.h"
#include "siapc/contexto_siapc.h"
#include "siapc/escrita_pad.h"
#include "siapc/itens_siapc.h"

#include <QVariant>
#include <array>
#include <map>
#include <optional>

namespace {

constexpr int kLarguraEmpenho = 707;
constexpr int kLarguraLiquidac = 708;
constexpr int kLarguraPagament = 673;
constexpr int kBimestres = 6;

using Valores = std::array<qint64, kBimestres>;  // hundredths, bimester 1 to 6

struct Compromisso {
    QString orgao, unidade, funcao, subfuncao, programa, projativ, catec, recurso;
    Valores empenhado{}, liquidado{}, pago{};
};

// Where the commitment key and the element code stand in the old lines. The
// long key (the whole 13-character key) serves two municipalities and the
// "000" prefix with resources of the court ("V"); every other setting uses the
// short one (the commitment's year and number).
struct Posicoes {
    bool longa;
    int chaveEmpenho, tamanhoChave, elemento, chaveMovimento;
};

Posicoes PosicoesChave(const ParametrosSiapc& p)
{
    const QString municipio = p.Municipio.trimmed();
    const bool longa = municipio == QLatin1String("TALVIRA") || municipio == QLatin1String("PEXORIM") ||
                       (p.RubZeros == QLatin1String("000") && p.TipoSIAPC == QLatin1String("V"));
    return longa ? Posicoes{true, 45, 13, 25, 1} : Posicoes{false, 48, 10, 23, 4};
}

// Characters inicio (1-based) to inicio + n - 1 of a line.
QString Trecho(const QString& linha, int inicio, int n)
{
    return linha.mid(inicio - 1, n);
}

bool Digitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

QString Posicao(int inicio, int n)
{
    return n == 1 ? QStringLiteral("posição %1").arg(inicio)
                  : QStringLiteral("posições %1 a %2").arg(inicio).arg(inicio + n - 1);
}

// One movement of a December line: its amount in hundredths with its sign,
// and the bimester it belongs to; none, after logging why, when a field
// cannot be trusted.
struct Movimento {
    qint64 centavos;
    int bimestre;  // 0 to 5
};

struct CamposMovimento {
    int data;       // ddmmyyyy
    int valor;      // 13 digits: 11 integer, 2 decimal
    int sinal;      // "+" or "-"
    bool anoConta;  // false: a date of another year goes to the 1st bimester
};

std::optional<Movimento> LeMovimento(const QString& linha, qint64 numero, const CamposMovimento& campos,
                                     const QString& anoAnterior,
                                     const ArquivoAnterior::RecebeProblema& problema)
{
    const QString data = Trecho(linha, campos.data, 8);
    const QString valor = Trecho(linha, campos.valor, 13);
    const QString sinal = Trecho(linha, campos.sinal, 1);
    bool bom = true;
    const auto registra = [&](const char* codigo, const QString& descricao) {
        problema({codigo, numero, descricao + QStringLiteral("; o valor da linha não foi somado.")});
        bom = false;
    };
    if (!Digitos(valor))
        registra("ANT_10",
                 QStringLiteral("O valor (%1) não é numérico: \"%2\"").arg(Posicao(campos.valor, 13), valor));
    if (sinal != QLatin1String("+") && sinal != QLatin1String("-"))
        registra("ANT_11", QStringLiteral("O sinal (%1) é \"%2\", e não \"+\" nem \"-\"")
                               .arg(Posicao(campos.sinal, 1), sinal));
    int mes = 0;
    if (!Digitos(data)) {
        registra("ANT_12",
                 QStringLiteral("A data (%1) não é numérica: \"%2\"").arg(Posicao(campos.data, 8), data));
    } else {
        mes = data.mid(2, 2).toInt();
        if (mes < 1 || mes > 12)
            registra("ANT_13", QStringLiteral("O mês da data (%1) é \"%2\", e não de 01 a 12")
                                   .arg(Posicao(campos.data + 2, 2), data.mid(2, 2)));
    }
    if (!bom)
        return std::nullopt;
    qint64 centavos = valor.toLongLong();
    if (sinal == QLatin1String("-"))
        centavos = -centavos;
    const bool doAno = !campos.anoConta || data.mid(4, 4) == anoAnterior;
    return Movimento{centavos, doAno ? (mes - 1) / 2 : 0};
}

const CamposMovimento kCamposEmpenho{58, 66, 79, false};
const CamposMovimento kCamposLiquidacao{34, 42, 55, true};  // LIQUIDAC and PAGAMENT alike

// The amount rule: 11 digits, or "-" and 10 digits for a negative total.
// Exact hundredths, so a total of zero is never written as a negative one.
QString CampoTotal(qint64 centavos)
{
    if (centavos >= 0)
        return CampoValor(ValorFixo(2, Decimal{centavos, 2}), 11);
    return QStringLiteral("-") + CampoValor(ValorFixo(2, Decimal{-centavos, 2}), 10);
}

bool CabeNoCampo(qint64 centavos)
{
    return centavos >= 0 ? centavos <= 99'999'999'999LL : -centavos <= 9'999'999'999LL;
}

qint64 Centavos(Decimal d)
{
    while (d.scale < 2) {
        d.unscaled *= 10;
        ++d.scale;
    }
    while (d.scale > 2) {
        d.unscaled /= 10;
        --d.scale;
    }
    return d.unscaled;
}

const char* const kColunas[3] = {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"};
const char* const kNomesColunas[3] = {"empenhado", "liquidado", "pago"};

QString ColunasValores(bool soma)
{
    QStringList l;
    for (const char* c : kColunas)
        for (int b = 1; b <= kBimestres; ++b) {
            const QString nome = QLatin1String(c) + QString::number(b);
            l << (soma ? QStringLiteral("sum(") + nome + QStringLiteral(") ") + nome : nome);
        }
    return l.join(QStringLiteral(", "));
}

}  // namespace

void BRUB_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    const Posicoes pos = PosicoesChave(c.parametros);
    const QString anoAnterior = QString::number(c.ANO.toInt() - 1);
    std::map<QString, Compromisso> compromissos;  // by key, as the work table is read

    // A December file missing from the folder leaves its figures out; that is
    // logged, so an incomplete balance never passes as a complete one.
    const auto arquivo = [&](const char* nome) {
        std::optional<ArquivoAnterior> a = ArquivoAnterior::localiza(c.CaminhoTXTAnt, QLatin1String(nome));
        if (!a)
            e.RegistraErro(
                QStringLiteral("ANT_14"),
                QStringLiteral("COPIE PARA A PASTA DOS ARQUIVOS AUXILIARES (") + c.CaminhoTXTAnt +
                    QStringLiteral(") O ARQUIVO ") + QLatin1String(nome) +
                    QStringLiteral(" ENVIADO AO TRIBUNAL EM DEZEMBRO DO EXERCÍCIO ANTERIOR E GERE O "
                                   "ARQUIVO NOVAMENTE."),
                QStringLiteral("Arquivo ") + QLatin1String(nome) +
                    QStringLiteral(" não encontrado na pasta dos arquivos auxiliares; seus valores "
                                   "não constam do BRUB_ANT."),
                QStringLiteral("ARQUIVO"), QStringLiteral("ARQUIVO AUXILIAR ") + QLatin1String(nome));
        return a;
    };

    e.escreveCom([&](Emissor& emissor) {
        // Phase 1: the commitments of last year, classified by their first line.
        if (const auto a = arquivo("EMPENHO.TXT"))
            ImportaArquivoAnteriorVerificando(
                c, e, *a, kLarguraEmpenho,
                [&](const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                    const QString chave = Trecho(linha, pos.chaveEmpenho, pos.tamanhoChave);
                    if (chave.left(4) != anoAnterior)
                        return;  // a commitment of an earlier year
                    auto [it, novo] = compromissos.try_emplace(chave);
                    Compromisso& r = it->second;
                    if (novo) {
                        r.orgao = Trecho(linha, 1, 2);
                        r.unidade = Trecho(linha, 3, 2);
                        r.funcao = Trecho(linha, 5, 2);
                        r.subfuncao = Trecho(linha, 7, 3);
                        r.programa = Trecho(linha, 10, 4);
                        r.projativ = Trecho(linha, 18, 4);
                        r.catec = Trecho(linha, pos.elemento, 6) + QStringLiteral("00000000");
                        r.recurso = Trecho(linha, 37, 4);
                    }
                    if (const auto m = LeMovimento(linha, numero, kCamposEmpenho, anoAnterior, problema))
                        r.empenhado[static_cast<size_t>(m->bimestre)] += m->centavos;
                });

        // Phases 2 and 3: liquidations and payments of those commitments.
        const auto movimentos = [&](const char* nome, int largura, Valores Compromisso::*destino) {
            const auto a = arquivo(nome);
            if (!a)
                return;
            ImportaArquivoAnteriorVerificando(
                c, e, *a, largura,
                [&](const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                    const auto it = compromissos.find(Trecho(linha, pos.chaveMovimento, pos.tamanhoChave));
                    if (it == compromissos.end())
                        return;  // its commitment is not one of last year's
                    if (const auto m = LeMovimento(linha, numero, kCamposLiquidacao, anoAnterior, problema))
                        (it->second.*destino)[static_cast<size_t>(m->bimestre)] += m->centavos;
                });
        };
        movimentos("LIQUIDAC.TXT", kLarguraLiquidac, &Compromisso::liquidado);
        movimentos("PAGAMENT.TXT", kLarguraPagament, &Compromisso::pago);

        // Phase 4: the work table replaced and summed, all in one transaction.
        Conexao& cx = e.conexao();
        TransacaoGuarda transacao(cx);
        Comando(cx).executa(QStringLiteral("delete from tcers_brub_ant"));
        {
            ComandoPreparado insere(
                cx, QStringLiteral("insert into TCERS_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
                                   "PROGRAMA, PROJATIV, CATEC, RECURSO, ") +
                        ColunasValores(false) +
                        QStringLiteral(
                            ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?)"));
            QVariantList v;
            v.reserve(27);
            for (const auto& [chave, r] : compromissos) {
                v.clear();
                v << chave << r.orgao << r.unidade << r.funcao << r.subfuncao << r.programa << r.projativ
                  << r.catec << r.recurso;
                for (const Valores* valores : {&r.empenhado, &r.liquidado, &r.pago})
                    for (qint64 centavos : *valores)
                        v << QVariant::fromValue(Decimal{centavos, 2});
                insere.executa(v);
            }
        }

        const QString rubZeros = c.parametros.RubZeros;
        Consulta q(cx, QStringLiteral("cdsAux"));
        q.abre(
            QStringLiteral("select ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO, ") +
            ColunasValores(true) +
            QStringLiteral(" from TCERS_BRUB_ANT group by ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                           "PROJATIV, CATEC, RECURSO order by ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                           "PROJATIV, CATEC, RECURSO"));
        for (; !q.eof(); q.proximo()) {
            const QString catec = q.campo("CATEC").asString();
            QString linha = CampoNumerico(q.campo("ORGAO").asString(), 2) +
                            CampoNumerico(q.campo("UNIDADE").asString(), 2) +
                            CampoNumerico(q.campo("FUNCAO").asString(), 2) +
                            CampoNumerico(q.campo("SUBFUNCAO").asString(), 3) +
                            CampoNumerico(q.campo("PROGRAMA").asString(), 4) + CampoNumerico(c.zeros, 3) +
                            CampoNumerico(q.campo("PROJATIV").asString(), 5) +
                            CampoNumerico(pos.longa ? rubZeros + catec.left(12) : catec, 15) +
                            CampoNumerico(q.campo("RECURSO").asString(), 4);
            const QString classificacao = linha;
            for (int k = 0; k < 3; ++k)
                for (int b = 1; b <= kBimestres; ++b) {
                    const QString coluna = QLatin1String(kColunas[k]) + QString::number(b);
                    const qint64 centavos = Centavos(q.campo(coluna.toLatin1()).asDecimal());
                    if (!CabeNoCampo(centavos))
                        e.RegistraErro(
                            QStringLiteral("ANT_15"),
                            QStringLiteral("CONFIRA OS VALORES DOS ARQUIVOS EMPENHO.TXT, LIQUIDAC.TXT E "
                                           "PAGAMENT.TXT DA PASTA DOS ARQUIVOS AUXILIARES."),
                            QStringLiteral("O total %1 no %2º bimestre, %3, não cabe no campo de 11 posições "
                                           "do BRUB_ANT; foi escrito sem os dígitos à esquerda.")
                                .arg(QLatin1String(kNomesColunas[k]))
                                .arg(b)
                                .arg(ValorFixo(2, Decimal{centavos, 2})),
                            classificacao + QLatin1Char(' ') + coluna, QStringLiteral("BRUB_ANT"));
                    linha += CampoTotal(centavos);
                }
            emissor.escreve(linha);
        }
        q.fecha();
        transacao.confirma();
    });
}
