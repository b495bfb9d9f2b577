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
#include "siapc/files/anteriores.h"
#include "siapc/itens_siapc.h"

#include <QVariant>
#include <map>
#include <optional>

namespace {

// The long key serves two municipalities and the "000" prefix with resources
// of the court ("V"); every other setting uses the short one.
PosicoesChaveAnterior PosicoesDoMunicipio(const ParametrosSiapc& p)
{
    const QString municipio = p.Municipio.trimmed();
    return PosicoesChave(municipio == QLatin1String("TALVIRA") || municipio == QLatin1String("PEXORIM") ||
                         (p.RubZeros == QLatin1String("000") && p.TipoSIAPC == QLatin1String("V")));
}

// A sum of the work table in cents, at whatever type its columns have there
// (a finer scale, or a binary float, is rounded half away from zero).
qint64 Centavos(const Decimal& d)
{
    return d.rescaled(2).unscaled;
}

const char* const kColunas[3] = {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"};
const char* const kNomesColunas[3] = {"empenhado", "liquidado", "pago"};

QString ColunasValores(bool soma)
{
    QStringList l;
    for (const char* c : kColunas)
        for (int b = 1; b <= kBimestresAnteriores; ++b) {
            const QString nome = QLatin1String(c) + QString::number(b);
            l << (soma ? QStringLiteral("sum(") + nome + QStringLiteral(") ") + nome : nome);
        }
    return l.join(QStringLiteral(", "));
}

}  // namespace

void BRUB_ANT(const ContextoSiapc& c, EscritaPAD& e)
{
    const PosicoesChaveAnterior pos = PosicoesDoMunicipio(c.parametros);
    CompromissosAnteriores anteriores(pos, QString::number(c.ANO.toInt() - 1));

    // A December file missing from the folder leaves its figures out; that is
    // logged, so an incomplete balance never passes as a complete one.
    const auto importa = [&](const char* nome, const LeiauteAnterior& leiaute,
                             void (CompromissosAnteriores::*le)(const QString&, qint64,
                                                                const ArquivoAnterior::RecebeProblema&)) {
        const std::optional<ArquivoAnterior> a =
            ArquivoAnterior::localiza(c.CaminhoTXTAnt, QLatin1String(nome));
        if (!a) {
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
            return;
        }
        ImportaArquivoAnteriorVerificando(
            c, e, *a, leiaute,
            [&](const QString& linha, qint64 numero, const ArquivoAnterior::RecebeProblema& problema) {
                (anteriores.*le)(linha, numero, problema);
            });
    };

    e.escreveCom([&](Emissor& emissor) {
        // Phase 1: the commitments of last year, classified by their first
        // line; phases 2 and 3: liquidations and payments of those commitments.
        importa("EMPENHO.TXT", kLeiauteEmpenhoAnterior, &CompromissosAnteriores::empenho);
        importa("LIQUIDAC.TXT", kLeiauteLiquidacAnterior, &CompromissosAnteriores::liquidacao);
        importa("PAGAMENT.TXT", kLeiautePagamentAnterior, &CompromissosAnteriores::pagamento);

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
            for (const auto& [chave, r] : anteriores.compromissos()) {
                v.clear();
                v << chave << r.orgao << r.unidade << r.funcao << r.subfuncao << r.programa << r.projativ
                  << r.catec << r.recurso;
                for (const ValoresBimestres* valores : {&r.empenhado, &r.liquidado, &r.pago})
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
                for (int b = 1; b <= kBimestresAnteriores; ++b) {
                    const QString coluna = QLatin1String(kColunas[k]) + QString::number(b);
                    const qint64 centavos = Centavos(q.campo(coluna.toLatin1()).asDecimal());
                    if (!CabeNoCampoBrubAnt(centavos))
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
                    linha += CampoTotalBrubAnt(centavos);
                }
            emissor.escreve(linha);
        }
        q.fecha();
        transacao.confirma();
    });
}
