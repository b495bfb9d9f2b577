/*
 * Finds and reads a fixed-width text file of an earlier year. localiza picks the file in a folder
 * by name, preferring an exact match to a case-insensitive one. The reading rejects the whole file
 * if any byte is NUL. Otherwise it decodes lines as windows-1252 and skips a leading PAD header.
 * It checks the FINALIZADOR count and pads or trims lines to the layout's width. Each line that
 * fits is passed to the callback with its line number, and each rejection is reported through
 * problema with an ANT code.
 */
#include "siapc/arquivo_anterior.h"

#include "base/erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr qint64 kLarguraCabecalho = 118;
const QByteArray kFinalizador = QByteArrayLiteral("FINALIZADOR");

bool soDigitos(QByteArrayView b)
{
    for (char ch : b)
        if (ch < '0' || ch > '9')
            return false;
    return !b.isEmpty();
}

// The PAD header: CNPJ (14 digits), "0101" + year, the period's end and the
// generation date (8 digits each), then the entity's name.
bool pareceCabecalho(QByteArrayView b)
{
    // 38 leading digits: a 14-digit CNPJ, "0101" at offsets 14 to 17, the year at offsets 18 to
    // 21, then two 8-digit dates.
    return b.size() >= 38 && b.size() <= kLarguraCabecalho && soDigitos(b.first(38)) &&
           b.sliced(14, 4) == QByteArrayView("0101");
}

bool temControle(QByteArrayView b)
{
    // CR and LF are chopped before this runs, so any tab or other byte below 0x20 rejects the
    // line.
    for (char ch : b) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

bool soBrancos(QByteArrayView b)
{
    for (char ch : b)
        if (ch != ' ')
            return false;
    return true;
}

QString n(qint64 v)
{
    return QString::number(v);
}

}  // namespace

std::optional<ArquivoAnterior> ArquivoAnterior::localiza(const QString& pasta, const QString& nome)
{
    // A blank folder, an empty name or a name with a path separator finds nothing, so the lookup
    // never leaves the folder.
    if (pasta.trimmed().isEmpty() || nome.isEmpty() || nome.contains(QLatin1Char('/')) ||
        nome.contains(QLatin1Char('\\')))
        return std::nullopt;
    const QDir dir(pasta);
    if (!dir.exists())
        return std::nullopt;
    QString achado;
    // Hidden files are listed and symbolic links are not. An exact match ends the search.
    // Otherwise the first case-insensitive match in the listing's name order is kept.
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& candidato : nomes) {
        if (candidato == nome) {
            achado = candidato;
            break;
        }
        if (achado.isEmpty() && candidato.compare(nome, Qt::CaseInsensitive) == 0)
            achado = candidato;
    }
    if (achado.isEmpty())
        return std::nullopt;
    return ArquivoAnterior(dir.filePath(achado));
}

QString ArquivoAnterior::nome() const
{
    return QFileInfo(caminho_).fileName();
}

qint64 ArquivoAnterior::le(const LeiauteAnterior& leiaute, const QString& anoAtual, const RecebeLinha& linha,
                           const RecebeProblema& problema) const
{
    // Adapts the caller's callback by dropping the line number.
    return leNumeradas(
        leiaute, anoAtual, [&](const QString& l, qint64) { linha(l); }, problema);
}

qint64 ArquivoAnterior::leNumeradas(const LeiauteAnterior& leiaute, const QString& anoAtual,
                                    const RecebeLinhaNumerada& linha, const RecebeProblema& problema) const
{
    QFile f(caminho_);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível abrir %1: %2").arg(caminho_, f.errorString()));
    // The static overload reads any QIODevice, with origem used only in error messages.
    return leNumeradas(f, caminho_, leiaute, anoAtual, linha, problema);
}

qint64 ArquivoAnterior::leNumeradas(QIODevice& f, const QString& origem, const LeiauteAnterior& leiaute,
                                    const QString& anoAtual, const RecebeLinhaNumerada& linha,
                                    const RecebeProblema& problema)
{
    const int largura = leiaute.largura;
    // At least one character: a blank line is skipped, never a detail.
    const int minima = std::clamp(leiaute.minima, 1, largura);
    const auto falhaLeitura = [&] {
        return ErroArquivo(QStringLiteral("Erro lendo %1: %2").arg(origem, f.errorString()));
    };

    // Not text at all (a spreadsheet, a compressed file saved under this
    // name): nothing of it is copied, and one report says why.
    while (!f.atEnd()) {
        // At most 1 MiB at a time, and no more than is left (a small file
        // does not cost a 1 MiB buffer).
        const QByteArray bloco = f.read(std::clamp<qint64>(f.size() - f.pos(), 1, 1 << 20));
        if (bloco.isEmpty())
            throw falhaLeitura();
        if (bloco.contains('\0')) {
            problema({"ANT_01", 0,
                      QStringLiteral("O arquivo não é um arquivo texto (contém bytes nulos); "
                                     "nenhuma linha foi copiada.")});
            return 0;
        }
    }
    // The second pass starts over from the beginning, so the device must be able to seek.
    if (!f.seek(0))
        throw falhaLeitura();

    QStringDecoder decodificador("windows-1252");
    // numero counts every physical line, blank ones and the header included, for the reports.
    // detalhes counts lines between the header and FINALIZADOR, rejected ones included. entregues
    // counts only the lines passed to the callback.
    qint64 numero = 0, detalhes = 0, entregues = 0;
    bool algumaLinha = false, depoisDoFinalizador = false;
    QByteArray b;
    while (!f.atEnd()) {
        b = f.readLine();
        // Not at the end, yet nothing read: the device failed (reading on
        // would only repeat the same empty read).
        if (b.isEmpty())
            throw falhaLeitura();
        ++numero;
        if (b.endsWith('\n'))
            b.chop(1);
        if (b.endsWith('\r'))
            b.chop(1);
        if (b.isEmpty())
            continue;
        const bool primeira = !algumaLinha;
        algumaLinha = true;

        // Only the first non-blank line is checked as a header, and a header is neither counted
        // nor delivered.
        if (primeira && pareceCabecalho(b)) {
            const QString ano = QString::fromLatin1(b.sliced(18, 4));
            // Years compare as strings, which orders four-digit years correctly: a header of 2023
            // passes when anoAtual is "2024". An empty anoAtual skips the check.
            if (!anoAtual.isEmpty() && ano >= anoAtual) {
                problema({"ANT_02", numero,
                          QStringLiteral("O cabeçalho é do exercício %1, não de um exercício anterior a %2; "
                                         "nenhuma linha foi copiada.")
                              .arg(ano, anoAtual)});
                return 0;
            }
            continue;
        }
        if (depoisDoFinalizador) {
            problema({"ANT_03", numero, QStringLiteral("Linha depois do FINALIZADOR; não foi copiada.")});
            continue;
        }
        if (b.startsWith(kFinalizador)) {
            depoisDoFinalizador = true;
            // For example, "FINALIZADOR0000000042" passes only when 42 detail lines came before
            // it. A file without FINALIZADOR gets no report about the count.
            const QByteArrayView contagem = QByteArrayView(b).sliced(kFinalizador.size());
            if (contagem.size() != 10 || !soDigitos(contagem))
                problema({"ANT_04", numero,
                          QStringLiteral("O FINALIZADOR não traz a contagem de linhas em 10 dígitos.")});
            else if (contagem.toLongLong() != detalhes)
                problema({"ANT_05", numero,
                          QStringLiteral("O FINALIZADOR conta %1 linhas de detalhe, mas o arquivo tem %2; "
                                         "confira se o arquivo está completo.")
                              .arg(n(contagem.toLongLong()), n(detalhes))});
            continue;
        }
        ++detalhes;
        if (temControle(b)) {
            problema({"ANT_06", numero,
                      QStringLiteral("Linha com caracteres de controle (não é texto); não foi copiada.")});
            continue;
        }
        // Extra characters are cut only when all of them are blanks. For example, at width 100, a
        // 104-character line ending in 4 blanks keeps 100.
        if (b.size() > largura && soBrancos(QByteArrayView(b).sliced(largura)))
            b.truncate(largura);
        // Only trailing text fields missing: an editor stripped their blanks.
        if (b.size() >= minima && b.size() < largura)
            b.append(largura - b.size(), ' ');
        if (b.size() != largura) {
            const QString tamanho =
                minima < largura && b.size() < minima
                    ? QStringLiteral(
                          "Linha com %1 caracteres, o leiaute tem %2 (no mínimo %3 quando o fim "
                          "da linha é branco); não foi copiada.")
                          .arg(n(b.size()), n(largura), n(minima))
                    : QStringLiteral("Linha com %1 caracteres, o leiaute tem %2; não foi copiada.")
                          .arg(n(b.size()), n(largura));
            problema({"ANT_07", numero, tamanho});
            continue;
        }
        linha(decodificador.decode(b), numero);
        ++entregues;
    }
    // This fires only when every line was blank, or the file had no bytes at all.
    if (!algumaLinha)
        problema({"ANT_08", 0, QStringLiteral("O arquivo está vazio; nenhuma linha foi copiada.")});
    return entregues;
}
