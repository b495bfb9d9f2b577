// The reader of last December's files on any bytes. The first byte picks the
// layout (its value modulo 8: '0' is 10 characters of which the last 4 may be
// blank, '1' ORGAO, '2' UNIORCAM, '3' RUBRICA, '4' BAL_VER, '5' PAGAMENT, '6'
// EMPENHO, '7' LIQUIDAC) and, with its high bit set, a run without a year;
// the rest is the file.
//
// Besides not crashing, every line handed over must be a line of the file,
// of exactly the width, without control characters, numbered where it stands,
// with only blanks cut or added, and added only after the layout's minimum;
// every problem must be one of the reader's codes on a line that was not
// handed over, a length reported only when the line is shorter than the
// minimum or has more than blanks past the width, and the file-wide ones must
// say why; a line neither handed over nor reported is the first one (a
// header) or a trailer.

#include "comum.h"

#include <QList>
#include <iterator>

namespace {

constexpr LeiauteAnterior kLeiautes[8] = {{10, 6},    {86, 6},    {104, 104}, {132, 132},
                                          {261, 255}, {673, 673}, {707, 707}, {708, 705}};

struct Linha {
    QString texto;
    qint64 numero;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const LeiauteAnterior leiaute = kLeiautes[dados[0] % std::size(kLeiautes)];
    const int largura = leiaute.largura;
    const QString ano = (dados[0] & 0x80) ? QString() : QStringLiteral("2017");
    const QByteArray arquivo = Bytes(dados + 1, tamanho - 1);

    QList<Linha> linhas;
    QList<ArquivoAnterior::Problema> problemas;
    const qint64 entregues = LeBytes(
        arquivo, leiaute, ano,
        [&](const QString& l, qint64 n) {
            linhas.append({l, n});
        },
        [&](const ArquivoAnterior::Problema& p) { problemas.append(p); });
    EXIGE(entregues == linhas.size());

    // The file's lines as numbered by the reader: split at LF, one CR dropped
    // from the end of each; a final LF opens no line.
    QList<QByteArray> fonte = arquivo.split('\n');
    if (arquivo.endsWith('\n') || arquivo.isEmpty())
        fonte.removeLast();
    for (QByteArray& b : fonte)
        if (b.endsWith('\r'))
            b.chop(1);
    bool algumaLinha = false;
    for (const QByteArray& b : fonte)
        algumaLinha = algumaLinha || !b.isEmpty();

    QSet<qint64> vistas;
    qint64 anterior = 0;
    for (const Linha& l : linhas) {
        EXIGE(l.numero > anterior && l.numero <= fonte.size());
        anterior = l.numero;
        vistas.insert(l.numero);
        EXIGE(l.texto.size() == largura);
        const QByteArray& b = fonte[l.numero - 1];
        EXIGE(b.size() >= leiaute.minima);
        for (qsizetype i = largura; i < b.size(); ++i)
            EXIGE(b[i] == ' ');
        for (qsizetype i = b.size(); i < largura; ++i)
            EXIGE(l.texto[i] == QLatin1Char(' '));
        for (qsizetype i = 0; i < std::min<qsizetype>(largura, b.size()); ++i) {
            const auto byte = static_cast<unsigned char>(b[i]);
            const char16_t ch = l.texto[i].unicode();
            EXIGE(byte >= 0x20 && byte != 0x7f);
            // One character per byte: ASCII as it stands, the rest outside it.
            EXIGE(byte < 0x80 ? ch == byte : ch >= 0x80);
        }
    }

    bool arquivoInteiro = false;
    for (const ArquivoAnterior::Problema& p : problemas) {
        EXIGE(CodigoDoLeitor(p.codigo));
        EXIGE(!p.descricao.isEmpty());
        const bool doArquivo = !std::strcmp(p.codigo, "ANT_01") || !std::strcmp(p.codigo, "ANT_08");
        EXIGE(doArquivo == (p.linha == 0));
        if (doArquivo) {
            EXIGE(!arquivoInteiro);  // one such report at most
            arquivoInteiro = true;
        } else {
            EXIGE(p.linha >= 1 && p.linha <= fonte.size());
            EXIGE(!vistas.contains(p.linha));  // one outcome per line
            vistas.insert(p.linha);
        }
        if (!std::strcmp(p.codigo, "ANT_01") || !std::strcmp(p.codigo, "ANT_02"))
            EXIGE(linhas.isEmpty());
        if (!std::strcmp(p.codigo, "ANT_02"))
            EXIGE(!ano.isEmpty());
    }
    const auto relatado = [&](const char* codigo) {
        for (const ArquivoAnterior::Problema& p : problemas)
            if (!std::strcmp(p.codigo, codigo))
                return true;
        return false;
    };
    EXIGE(relatado("ANT_01") == arquivo.contains('\0'));
    if (relatado("ANT_01"))
        EXIGE(problemas.size() == 1);
    else
        EXIGE(relatado("ANT_08") == !algumaLinha);

    for (const ArquivoAnterior::Problema& p : problemas)
        if (!std::strcmp(p.codigo, "ANT_07")) {
            const QByteArray& b = fonte[p.linha - 1];
            bool soBrancos = true;
            for (qsizetype i = largura; i < b.size(); ++i)
                soBrancos = soBrancos && b[i] == ' ';
            EXIGE(b.size() < leiaute.minima || (b.size() > largura && !soBrancos));
        }
    if (!relatado("ANT_01") && !relatado("ANT_02")) {
        bool primeira = true;
        for (qsizetype i = 0; i < fonte.size(); ++i) {
            if (fonte[i].isEmpty())
                continue;
            EXIGE(vistas.contains(i + 1) || primeira || fonte[i].startsWith("FINALIZADOR"));
            primeira = false;
        }
    }
    return 0;
}
