#include "siapc/files/anteriores.h"

#include "format/decimal.h"
#include "format/funcoes.h"

namespace {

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

}  // namespace

PosicoesChaveAnterior PosicoesChave(bool longa)
{
    return longa ? PosicoesChaveAnterior{true, 45, 13, 25, 1} : PosicoesChaveAnterior{false, 48, 10, 23, 4};
}

const CamposMovimento kCamposEmpenhoAnterior{58, 66, 79, false};
const CamposMovimento kCamposLiquidacaoAnterior{34, 42, 55, true};

std::optional<MovimentoAnterior> LeMovimentoAnterior(const QString& linha, qint64 numero,
                                                     const CamposMovimento& campos,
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
    return MovimentoAnterior{centavos, doAno ? (mes - 1) / 2 : 0};
}

void CompromissosAnteriores::empenho(const QString& linha, qint64 numero,
                                     const ArquivoAnterior::RecebeProblema& problema)
{
    const QString chave = Trecho(linha, pos_.chaveEmpenho, pos_.tamanhoChave);
    if (chave.left(4) != anoAnterior_)
        return;  // a commitment of an earlier year
    auto [it, novo] = compromissos_.try_emplace(chave);
    CompromissoAnterior& r = it->second;
    if (novo) {
        r.orgao = Trecho(linha, 1, 2);
        r.unidade = Trecho(linha, 3, 2);
        r.funcao = Trecho(linha, 5, 2);
        r.subfuncao = Trecho(linha, 7, 3);
        r.programa = Trecho(linha, 10, 4);
        r.projativ = Trecho(linha, 18, 4);
        r.catec = Trecho(linha, pos_.elemento, 6) + QStringLiteral("00000000");
        r.recurso = Trecho(linha, 37, 4);
    }
    if (const auto m = LeMovimentoAnterior(linha, numero, kCamposEmpenhoAnterior, anoAnterior_, problema))
        r.empenhado[static_cast<size_t>(m->bimestre)] += m->centavos;
}

void CompromissosAnteriores::liquidacao(const QString& linha, qint64 numero,
                                        const ArquivoAnterior::RecebeProblema& problema)
{
    movimento(linha, numero, &CompromissoAnterior::liquidado, problema);
}

void CompromissosAnteriores::pagamento(const QString& linha, qint64 numero,
                                       const ArquivoAnterior::RecebeProblema& problema)
{
    movimento(linha, numero, &CompromissoAnterior::pago, problema);
}

void CompromissosAnteriores::movimento(const QString& linha, qint64 numero,
                                       ValoresBimestres CompromissoAnterior::*destino,
                                       const ArquivoAnterior::RecebeProblema& problema)
{
    const auto it = compromissos_.find(Trecho(linha, pos_.chaveMovimento, pos_.tamanhoChave));
    if (it == compromissos_.end())
        return;  // its commitment is not one of last year's
    if (const auto m = LeMovimentoAnterior(linha, numero, kCamposLiquidacaoAnterior, anoAnterior_, problema))
        (it->second.*destino)[static_cast<size_t>(m->bimestre)] += m->centavos;
}

QString CampoTotalBrubAnt(qint64 centavos)
{
    if (centavos >= 0)
        return CampoValor(ValorFixo(2, Decimal{centavos, 2}), 11);
    return QStringLiteral("-") + CampoValor(ValorFixo(2, Decimal{-centavos, 2}), 10);
}

bool CabeNoCampoBrubAnt(qint64 centavos)
{
    return centavos >= 0 ? centavos <= 99'999'999'999LL : -centavos <= 9'999'999'999LL;
}

bool SeparadorDeCodigo(QChar ch)
{
    return QStringView(u" .-/\\_'\"`\u00b4\u2013").contains(ch);
}

namespace {

// A code of a December line as the numeric field reads it: digits, maybe
// typed with separators; at least one digit.
bool CodigoLegivel(const QString& t)
{
    bool digito = false;
    for (QChar ch : t) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digito = true;
        else if (!SeparadorDeCodigo(ch))
            return false;
    }
    return digito;
}

}  // namespace

std::optional<QString> LinhaBverAnt(const QString& fonte, qint64 numero,
                                    const ArquivoAnterior::RecebeProblema& problema)
{
    const auto recusa = [&](const QString& descricao) {
        problema({"ANT_16", numero, descricao + QStringLiteral("; a linha não foi copiada.")});
        return std::nullopt;
    };
    struct Codigo {
        int inicio, n;
        const char* nome;
    };
    for (const Codigo& k : {Codigo{1, 20, "A conta"}, Codigo{21, 4, "A unidade"}}) {
        const QString t = Trecho(fonte, k.inicio, k.n);
        if (!CodigoLegivel(t))
            return recusa(
                QStringLiteral("%1 (%2) não se lê como código (dígitos, com ou sem pontos e espaços): \"%3\"")
                    .arg(QLatin1String(k.nome), Posicao(k.inicio, k.n), t));
    }
    // The six amounts are digits in a trial balance line; anything else
    // would be copied as a wrong balance.
    const QString saldos = Trecho(fonte, 25, 78);
    if (!Digitos(saldos))
        return recusa(
            QStringLiteral("Os saldos (%1) têm caracteres que não são dígitos").arg(Posicao(25, 78)));
    // The copy drops the resource link and repeats three characters of the
    // type/level group, as the court's layout of this file asks.
    return CampoNumerico(fonte.mid(0, 20), 20) +  // account
           CampoNumerico(fonte.mid(20, 4), 4) +   // budget unit
           saldos +                               // the six amounts
           fonte.mid(102, 148) +                  // title
           fonte.mid(250, 6) +                    // type, level, blank, takes entries, group
           fonte.mid(252, 3) +                    // characters 253 to 255 again
           fonte.mid(256, 1);                     // financial/permanent indicator
}

// --- BREC_ANT and REC_ANT ------------------------------------------------

namespace {
constexpr int kLarguraValor = 13;

// An amount of BAL_REC or RECEITA: 13 digits (two of them decimals), or "-"
// and 12 digits for a negative one.
bool ValorValido(const QString& v)
{
    if (v.size() != kLarguraValor)
        return false;
    for (qsizetype i = v.startsWith(QLatin1Char('-')) ? 1 : 0; i < v.size(); ++i)
        if (v[i] < QLatin1Char('0') || v[i] > QLatin1Char('9'))
            return false;
    return true;
}

// Positions of the amounts a line copies.
const std::array<int, 2> kValoresBalRec = {25, 38};  // initial budget, realized
const std::array<int, 12> kValoresReceita = {25, 38, 51, 64, 77, 90, 103, 116, 129, 142, 155, 168};  // months

// Logs the first copied amount of the line that is not an amount (the log
// keeps one row per line); true when all are amounts.
template <size_t N>
bool ValoresValidos(const QString& linha, qint64 numero, const std::array<int, N>& posicoes,
                    const ArquivoAnterior::RecebeProblema& problema)
{
    for (const int inicio : posicoes) {
        const QString v = Trecho(linha, inicio, kLarguraValor);
        if (ValorValido(v))
            continue;
        problema({"ANT_17", numero,
                  QStringLiteral("O valor (posições %1 a %2) não tem 13 dígitos nem \"-\" e 12 dígitos: "
                                 "\"%3\"; a linha não foi copiada.")
                      .arg(inicio)
                      .arg(inicio + kLarguraValor - 1)
                      .arg(v)});
        return false;
    }
    return true;
}

// One BREC_ANT line (230 characters) from a BAL_REC line (243).
// The updated budgeted revenue (231 to 243) is not carried over.
QString CopiaBrecAnt(const QString& l)
{
    return CampoNumerico(Trecho(l, 1, 20), 20) +       // revenue code
           CampoNumerico(Trecho(l, 21, 4), 4) +        // budget unit
           Trecho(l, 25, kLarguraValor) +              // initial budgeted revenue
           Trecho(l, 38, kLarguraValor) +              // realized revenue
           CampoNumerico(Trecho(l, 51, 4), 4) +        // resource
           CompletaDireita(170, Trecho(l, 55, 170)) +  // name
           Trecho(l, 225, 1) +                         // type
           Trecho(l, 226, 2) +                         // level
           Trecho(l, 228, 3);                          // deduction reference code
}

// One REC_ANT line (187 characters) from a RECEITA line (259). The six
// bimester forecasts (181 to 252) are not carried over.
QString CopiaRecAnt(const QString& l)
{
    QString t = CampoNumerico(Trecho(l, 1, 20), 20) +  // revenue code
                CampoNumerico(Trecho(l, 21, 4), 4);    // budget unit
    for (const int inicio : kValoresReceita)           // realized, January to December
        t += Trecho(l, inicio, kLarguraValor);
    return t + Trecho(l, 253, 3) +               // deduction reference code
           CampoNumerico(Trecho(l, 256, 4), 4);  // resource
}

}  // namespace

std::optional<QString> LinhaBrecAnt(const QString& fonte, qint64 numero,
                                    const ArquivoAnterior::RecebeProblema& problema)
{
    if (!ValoresValidos(fonte, numero, kValoresBalRec, problema))
        return std::nullopt;
    return CopiaBrecAnt(fonte);
}

std::optional<QString> LinhaRecAnt(const QString& fonte, qint64 numero,
                                   const ArquivoAnterior::RecebeProblema& problema)
{
    if (!ValoresValidos(fonte, numero, kValoresReceita, problema))
        return std::nullopt;
    return CopiaRecAnt(fonte);
}
