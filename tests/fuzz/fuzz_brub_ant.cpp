// BRUB_ANT's reading of last December's EMPENHO, LIQUIDAC and PAGAMENT on
// any bytes. The input is the three files one after the other, separated by
// a NUL byte (a byte no text file holds); a file not given is missing. Each is
// read as the writer reads it, with the short and with the long key.
//
// Besides not crashing: every movement read is recomputed here from its
// fields (13 digits, a sign, a month) and the commitments' sums must be
// exactly those of the movements of their key; an unreadable amount is
// reported with one of the documented codes and never summed; every total is
// written in its 11 positions, never as a negative zero, and read back to
// itself whenever it fits.

#include "comum.h"
#include "siapc/files/anteriores.h"

#include <QHash>
#include <array>
#include <limits>
#include <map>

namespace {

const QString kAnoAnterior = QStringLiteral("2016");

struct Soma {
    ValoresBimestres empenhado{}, liquidado{}, pago{};
};

bool Digitos(const QString& t)
{
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

// The movement of a line as its fields say, checked against what the
// program read; none when the program reported the line instead.
std::optional<MovimentoAnterior> Movimento(const QString& linha, qint64 numero, const CamposMovimento& campos)
{
    QList<ArquivoAnterior::Problema> problemas;
    const std::optional<MovimentoAnterior> m =
        LeMovimentoAnterior(linha, numero, campos, kAnoAnterior,
                            [&](const ArquivoAnterior::Problema& p) { problemas.append(p); });
    const QString data = linha.mid(campos.data - 1, 8);
    const QString valor = linha.mid(campos.valor - 1, 13);
    const QString sinal = linha.mid(campos.sinal - 1, 1);
    const int mes = Digitos(data) ? data.mid(2, 2).toInt() : 0;
    const bool bom = Digitos(valor) && (sinal == QLatin1String("+") || sinal == QLatin1String("-")) &&
                     mes >= 1 && mes <= 12;
    EXIGE(m.has_value() == bom);
    EXIGE(problemas.isEmpty() == bom);
    for (const ArquivoAnterior::Problema& p : problemas) {
        EXIGE(p.linha == numero);
        EXIGE(!std::strcmp(p.codigo, "ANT_10") || !std::strcmp(p.codigo, "ANT_11") ||
              !std::strcmp(p.codigo, "ANT_12") || !std::strcmp(p.codigo, "ANT_13"));
    }
    if (!m)
        return m;
    qint64 centavos = 0;
    for (QChar ch : valor)
        centavos = centavos * 10 + (ch.unicode() - u'0');
    EXIGE(m->centavos == (sinal == QLatin1String("-") ? -centavos : centavos));
    const bool doAno = !campos.anoConta || data.mid(4, 4) == kAnoAnterior;
    EXIGE(m->bimestre == (doAno ? (mes - 1) / 2 : 0));
    EXIGE(m->bimestre >= 0 && m->bimestre < kBimestresAnteriores);
    return m;
}

void Total(qint64 centavos)
{
    const QString campo = CampoTotalBrubAnt(centavos);
    EXIGE(campo.size() == 11);
    EXIGE(campo.startsWith(QLatin1Char('-')) == (centavos < 0));
    EXIGE(Digitos(centavos < 0 ? campo.mid(1) : campo));
    // A total that does not fit is logged (ANT_15) and loses its digits on
    // the left, so only one that fits must read back to itself.
    if (CabeNoCampoBrubAnt(centavos)) {
        EXIGE(campo != QLatin1String("-0000000000"));
        EXIGE(campo.toLongLong() == centavos);
    }
}

void Le(const QList<QByteArray>& arquivos, bool longa)
{
    const PosicoesChaveAnterior pos = PosicoesChave(longa);
    CompromissosAnteriores compromissos(pos, kAnoAnterior);
    std::map<QString, Soma> esperado;
    const auto problemaDoLeitor = [](const ArquivoAnterior::Problema& p) { EXIGE(CodigoDoLeitor(p.codigo)); };

    struct Arquivo {
        LeiauteAnterior leiaute;
        const CamposMovimento& campos;
        void (CompromissosAnteriores::*le)(const QString&, qint64, const ArquivoAnterior::RecebeProblema&);
        ValoresBimestres Soma::*destino;
    };
    const Arquivo kArquivos[3] = {
        {kLeiauteEmpenhoAnterior, kCamposEmpenhoAnterior, &CompromissosAnteriores::empenho, &Soma::empenhado},
        {kLeiauteLiquidacAnterior, kCamposLiquidacaoAnterior, &CompromissosAnteriores::liquidacao,
         &Soma::liquidado},
        {kLeiautePagamentAnterior, kCamposLiquidacaoAnterior, &CompromissosAnteriores::pagamento,
         &Soma::pago},
    };
    for (qsizetype k = 0; k < arquivos.size() && k < 3; ++k) {
        const Arquivo& a = kArquivos[k];
        LeBytes(
            arquivos[k], a.leiaute, QStringLiteral("2017"),
            [&](const QString& linha, qint64 numero) {
                EXIGE(linha.size() == a.leiaute.largura);
                QString chave;
                if (k == 0) {
                    chave = linha.mid(pos.chaveEmpenho - 1, pos.tamanhoChave);
                    if (!chave.startsWith(kAnoAnterior))
                        chave.clear();
                    else
                        esperado.try_emplace(chave);
                } else {
                    chave = linha.mid(pos.chaveMovimento - 1, pos.tamanhoChave);
                    if (!esperado.count(chave))
                        chave.clear();
                }
                // Only the lines of a commitment of last year have their
                // amount read; the others say nothing.
                bool relatou = false;
                (compromissos.*a.le)(linha, numero, [&](const ArquivoAnterior::Problema& p) {
                    EXIGE(!chave.isEmpty());
                    EXIGE(p.linha == numero);
                    relatou = true;
                });
                if (chave.isEmpty())
                    return;
                const std::optional<MovimentoAnterior> m = Movimento(linha, numero, a.campos);
                EXIGE(m.has_value() != relatou);
                if (m)
                    (esperado[chave].*a.destino)[static_cast<size_t>(m->bimestre)] += m->centavos;
            },
            problemaDoLeitor);
    }

    EXIGE(compromissos.compromissos().size() == esperado.size());
    for (const auto& [chave, r] : compromissos.compromissos()) {
        const auto it = esperado.find(chave);
        EXIGE(it != esperado.end());
        EXIGE(chave.size() == pos.tamanhoChave && chave.startsWith(kAnoAnterior));
        EXIGE(r.orgao.size() == 2 && r.unidade.size() == 2 && r.funcao.size() == 2 &&
              r.subfuncao.size() == 3 && r.programa.size() == 4 && r.projativ.size() == 4 &&
              r.catec.size() == 14 && r.recurso.size() == 4);
        EXIGE(r.empenhado == it->second.empenhado);
        EXIGE(r.liquidado == it->second.liquidado);
        EXIGE(r.pago == it->second.pago);
        for (const ValoresBimestres* valores : {&r.empenhado, &r.liquidado, &r.pago})
            for (qint64 centavos : *valores)
                Total(centavos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QList<QByteArray> arquivos = Bytes(dados, tamanho).split('\0');
    Le(arquivos, false);
    Le(arquivos, true);
    // The field of a total on its own, at and around the limits of its room.
    if (tamanho >= 8) {
        qint64 centavos = 0;
        std::memcpy(&centavos, dados, sizeof centavos);
        if (centavos != std::numeric_limits<qint64>::min())
            Total(centavos);
    }
    return 0;
}
