/*
 * Turns database-made names into plain file names of the output folder. It keeps the names of one
 * file's documents distinct, tests whether a blob is blank, and streams a blob to disk. A column's
 * name goes through NomesDocumentos::reserva, which cleans it with NomeArquivoSeguro and adds a
 * number on a repeat. CopiaDocumento then checks that name again and writes the blob chunk by
 * chunk through QSaveFile. ConteudoEmBranco and CopiaDocumento read the blob through
 * Campo::leEmPartes and share temTexto's test: a byte above 0x20 is content.
 */
#include "licitacon/documentos_lc.h"

#include "base/erro.h"
#include "db/campo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString NomeArquivoSeguro(const QString& nome)
{
    QString r;
    r.reserve(nome.size());
    for (const QChar c : nome) {
        const bool proibido =
            c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c);
        r += proibido ? QLatin1Char('_') : c;
    }
    // The replacement "_" holds no dot, so each pass removes every "..". For example "a...b"
    // becomes "a_.b", which the loop then leaves alone.
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("_"));
    // A lone "." would name the output folder itself; an empty name is returned empty.
    if (r == QLatin1String("."))
        r = QStringLiteral("_");
    return r;
}

QString NomesDocumentos::reserva(const QString& nomeDoBanco)
{
    const QString nome = NomeArquivoSeguro(nomeDoBanco);
    if (nome.isEmpty())
        return {};
    QString r = nome;
    // ponto > 0 makes a name such as ".pdf" all base with no extension. If "Ata.pdf" is already
    // used, the next one becomes "Ata_2.pdf", then "Ata_3.pdf". Since names are compared in lower
    // case, "ATA.PDF" after "ata.pdf" also becomes "ATA_2.PDF".
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto > 0 ? nome.left(ponto) : nome;
    const QString extensao = ponto > 0 ? nome.mid(ponto) : QString();
    for (int n = 2; usados_.contains(r.toLower()); ++n)
        r = base + QLatin1Char('_') + QString::number(n) + extensao;
    usados_.insert(r.toLower());
    return r;
}

namespace {

bool temTexto(QByteArrayView parte)
{
    for (const char b : parte)
        if (static_cast<unsigned char>(b) > 0x20)
            return true;
    return false;
}

// Only Achou is caught below; any other exception from leEmPartes reaches the caller.
struct Achou {};  // ends the reading at the first byte that is not blank

}  // namespace

bool ConteudoEmBranco(const Campo& coluna)
{
    try {
        coluna.leEmPartes([](QByteArrayView parte) {
            if (temTexto(parte))
                throw Achou{};
        });
    } catch (const Achou&) {
        return false;
    }
    return true;
}

bool CopiaDocumento(const Campo& coluna, const QString& pasta, const QString& nome, SeVazio seVazio)
{
    // NomeArquivoSeguro leaves an already safe name unchanged, so the comparison only fails for a
    // name the caller did not clean. The folder test catches a name that would land outside pasta.
    const QString caminho = QDir(pasta).filePath(nome);
    // The name was made safe; this only guards against a caller that forgot.
    if (nome.isEmpty() || NomeArquivoSeguro(nome) != nome ||
        QFileInfo(caminho).absolutePath() != QFileInfo(pasta + QLatin1Char('/')).absolutePath())
        throw ErroArquivo(QStringLiteral("Nome de documento inválido: \"%1\".").arg(nome));

    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o documento %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    bool temConteudo = false;
    coluna.leEmPartes([&](QByteArrayView parte) {
        // Once a non-blank byte has been seen, temTexto is no longer called. The whole blob is
        // written anyway, because blankness is only known at the end.
        temConteudo = temConteudo || temTexto(parte);
        if (arquivo.write(parte.data(), parte.size()) != parte.size())
            throw ErroArquivo(QStringLiteral("Erro gravando o documento %1: %2")
                                  .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    });
    // cancelWriting drops the temporary file, so an existing file of that name stays as it was.
    if (!temConteudo && seVazio == SeVazio::NaoCopia) {
        arquivo.cancelWriting();
        return false;
    }
    if (!arquivo.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o documento %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    return true;
}
