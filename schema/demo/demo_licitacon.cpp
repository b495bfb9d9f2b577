// What the LICITACON files need beyond the ordinary procurements of the year:
// one procurement of every modality of the court's table (free texts with
// "|", line breaks and accents; some closed, to be marked as sent), one of a
// year before LICANO and one already sent; a contract whose object text holds
// "|" and line breaks. And, in the pension fund (3), rows that fail the
// files' checks: a procurement without number, one without year, a contract
// without allocation whose item has no number, and a contract on a
// court-side record whose process text is no number.

#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_licitacao.h"

namespace {

constexpr int kPrimeiro = 800000;

class CasosLicitacon {
public:
    CasosLicitacon(Municipio& m, Gravador& g, Eventos& eventos) : m_(m), g_(g), eventos_(eventos) {}

    void gera()
    {
        const int ano = m_.ex.ano;
        const char* const julgamentos[] = {"MENOR PRECO", "MAIOR DESCONTO", "TECNICA E PRECO",
                                           "MELHOR TECNICA", "MENOR PRECO GLOBAL"};
        for (int especie = 1; especie <= 20; ++especie) {
            const QDate abertura(ano, 1 + especie % 11, 5 + especie);
            const bool fechada = especie % 4 == 0;
            QString fundamento;
            if (especie == 10)
                fundamento = QStringLiteral("A24II(Art. 24, inc. II, da Lei n\u00BA 8.666/93)");
            else if (especie == 11)
                fundamento = QStringLiteral("Chamada Publica - Lei Federal 11.947/2009");
            licitacao(1, especie, abertura, QString::fromLatin1(julgamentos[especie % 5]),
                      QStringLiteral("AQUISIÇÃO DE MATERIAL DE EXPEDIENTE | LOTE %1\r\nENTREGA PARCELADA NAS "
                                     "SECRETARIAS, CONFORME EDITAL Nº %1/%2")
                          .arg(especie)
                          .arg(ano),
                      fundamento, fechada ? "ENC" : nullptr);
        }
        // Before the first year reported (LICANO is the previous year): left out.
        licitacao(1, 4, QDate(ano - 2, 6, 1), QStringLiteral("MENOR PRECO"),
                  QStringLiteral("REFORMA DA PRAÇA CENTRAL"), {}, nullptr);
        // Sent in an earlier remittance: left out until released.
        const int enviada = licitacao(1, 8, QDate(ano, 2, 1), QStringLiteral("MENOR PRECO"),
                                      QStringLiteral("MERENDA ESCOLAR"), {}, "ENC", QDate(ano - 1, 12, 31));
        contrato(1, enviada,
                 QStringLiteral("PRESTAÇÃO DE SERVIÇOS DE LIMPEZA | CONSERVAÇÃO\r\nDE PRÉDIOS PÚBLICOS"),
                 true, 1);

        // The pension fund's faulty rows.
        const int semNumero = licitacao(3, 4, QDate(ano, 3, 1), QStringLiteral("MENOR PRECO"),
                                        QStringLiteral("LICITAÇÃO SEM NÚMERO"), {}, nullptr);
        g_.linha("CADLIC",
                 {"NUMLIC", "EMPRESA", "NUMPRO", "ANO", "PROCLIC", "ESPECIETCE", "DATAE", "DTREAL", "DISCR"},
                 {numlic_ + 1, 3, 77, Nulo(), QStringLiteral("%1/%2").arg(numlic_ + 1).arg(ano % 100), 4,
                  QDate(ano, 3, 2), QDate(ano, 3, 12), QStringLiteral("LICITAÇÃO SEM ANO")});
        g_.linha("CADLICITACAO", {"NLICITACAO", "NUMLIC", "EMPRESA", "PROCLIC", "ESPECIETCE"},
                 {numlic_ + 1, numlic_ + 1, 3, QStringLiteral("%1/%2").arg(numlic_ + 1).arg(ano % 100), 4});
        evento(numlic_ + 1, "ABE", QDate(ano, 3, 2), "EDL - EDITAL DE LICITAÇÃO");
        ++numlic_;
        contrato(3, semNumero, QStringLiteral("CONTRATO SEM DOTAÇÃO"), false, 0);
        // A court-side record whose process text is no number.
        const int semProcesso = ++numlic_;
        g_.linha("CADLICITACAO", {"NLICITACAO", "NUMLIC", "EMPRESA", "PROCLIC", "ESPECIETCE"},
                 {semProcesso, semProcesso, 3, QStringLiteral("S/N"), 10});
        contrato(3, semProcesso, QStringLiteral("CONTRATO DE PROCESSO SEM NÚMERO"), false, 0,
                 QStringLiteral("R"));
    }

private:
    // A procurement with an opening event carrying a document type (and a
    // closing event when fechamento is given); answers its number.
    int licitacao(int empresa, int especie, const QDate& abertura, const QString& julgamento,
                  const QString& objeto, const QString& fundamento, const char* fechamento,
                  const QDate& enviada = {})
    {
        const int numlic = ++numlic_;
        const QString proclic =
            QStringLiteral("%1/%2").arg(numlic, 6, 10, QLatin1Char('0')).arg(abertura.year() % 100);
        g_.linha(
            "CADLIC",
            {"NUMLIC", "EMPRESA", "NUMPRO", "ANO", "PROCLIC", "ESPECIETCE", "DISCR", "DISCR7", "OBRA", "COMP",
             "VALOR", "VALOR1", "DATAE", "DTREAL", "DTHOM", "DTADJ", "DTENV", "ARTIGO_INCISO"},
            {numlic, empresa, empresa == 3 ? Nulo() : QVariant(numlic - kPrimeiro), abertura.year(), proclic,
             especie, objeto, julgamento, especie % 3 == 0 ? QStringLiteral("S") : QStringLiteral("N"),
             QStringLiteral("1"), Centavos(1000000 + especie * 12345), Centavos(900000 + especie * 1000),
             abertura, abertura.addDays(10), abertura.addDays(20), abertura.addDays(18),
             especie == 5 ? QVariant(abertura.addDays(2)) : Nulo(),
             fundamento.isEmpty() ? Nulo() : QVariant(fundamento)});
        g_.linha("CADLICITACAO",
                 {"NLICITACAO", "NUMLIC", "EMPRESA", "PROCLIC", "ESPECIETCE", "ENVIOU_TCE", "DTENVIO_TCE"},
                 {numlic, numlic, empresa, proclic, especie,
                  enviada.isValid() ? QVariant(QStringLiteral("S")) : Nulo(),
                  enviada.isValid() ? QVariant(enviada) : Nulo()});
        evento(numlic, "ABE", abertura, "EDL - EDITAL DE LICITAÇÃO");
        if (fechamento)
            evento(numlic, fechamento, std::min(abertura.addDays(40), m_.ex.fim()), "HOM - HOMOLOGAÇÃO");
        return numlic;
    }

    void evento(int numlic, const char* tipo, const QDate& data, const char* documento)
    {
        g_.linha("TCERS_EVENTO",
                 {"CODEVENTO", "TIPO", "NUMLIC", "TIPO_FASE", "TIPO_EVENTO", "TIPO_DOCUMENTO", "DT_EVENTO",
                  "SQ_EVENTO"},
                 {++eventos_.codevento, QStringLiteral("L"), numlic, QStringLiteral("INT"),
                  QString::fromLatin1(tipo), documento ? QVariant(QString::fromUtf8(documento)) : Nulo(),
                  data, eventos_.codevento});
    }

    // A contract of the year on procurement nlicitacao with one item in lot
    // 1 (item number lost when item is 0), and its allocation when dotado.
    void contrato(int empresa, int nlicitacao, const QString& objeto, bool dotado, int item,
                  const QString& tipo = QStringLiteral("P"))
    {
        const int ano = m_.ex.ano;
        const QString codigo = QStringLiteral("%1/%2").arg(9000 + ++contratos_).arg(ano % 100);
        const Credor* fornecedor = nullptr;
        const Credor* fiscal = nullptr;
        for (const Credor& c : m_.credores) {
            if (!fornecedor && c.papel == Credor::Papel::Fornecedor)
                fornecedor = &c;
            if (!fiscal && c.papel == Credor::Papel::Servidor)
                fiscal = &c;
        }
        const QDate inicio(ano, 4, 1);
        g_.linha("CONTRATOS",
                 {"CODIGO", "ANO", "EMPRESA", "CODIF", "NUMLIC", "VALCON", "VIGENI", "VIGENF", "DTASSI",
                  "OBJETO", "OBJETO_COMPLETO", "TIPO_CONTRATO", "RESPON_DOC"},
                 {codigo, ano, empresa, fornecedor->codif, nlicitacao, Centavos(1200000), inicio,
                  inicio.addYears(1).addDays(-1), inicio, objeto.left(500), objeto, tipo, fiscal->documento});
        if (dotado) {
            for (const Ficha& f : m_.fichas)
                if (f.empresa == empresa && f.natureza == Natureza::Servicos &&
                    f.credito == QLatin1String("OR")) {
                    g_.linha("CONTRATOS_DOTACAO", {"CONTRATO", "FICHA"}, {codigo, f.numero});
                    break;
                }
        }
        g_.linha("CONTRATOSITEMLICIT", {"CONTRATO", "ITEM", "LOTELIC", "QTD", "VLUNIT", "VLTOTAL"},
                 {codigo, item ? QVariant(item) : Nulo(), QStringLiteral("1"), DecimosMilesimos(120000),
                  DecimosMilesimos(1000000), Centavos(1200000)});
        g_.linha("TCERS_EVENTO",
                 {"CODEVENTO", "TIPO", "CONTRATO", "TIPO_FASE", "TIPO_EVENTO", "TIPO_DOCUMENTO", "DT_EVENTO",
                  "SQ_EVENTO"},
                 {++eventos_.codevento, QStringLiteral("C"), codigo, QStringLiteral("EXE"),
                  QStringLiteral("ASS"), QStringLiteral("CTR - CONTRATO"), inicio, 1});
    }

    Municipio& m_;
    Gravador& g_;
    Eventos& eventos_;
    int numlic_ = kPrimeiro;
    int contratos_ = 0;
};

}  // namespace

void GeraCasosLicitacon(Municipio& m, Gravador& g, Eventos& eventos)
{
    CasosLicitacon(m, g, eventos).gera();
}
