#include "geracao/saida_texto.h"

#include "base/erro.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr qsizetype kTamanhoBuffer = 1 << 16;

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// The system's reason for a failed write, said plainly when the disk is full
// (Qt reports a full disk as a resource error).
QString motivo(const QIODevice& dispositivo)
{
    const auto* arquivo = qobject_cast<const QFileDevice*>(&dispositivo);
    if (arquivo && arquivo->error() == QFileDevice::ResourceError)
        return QStringLiteral("não há espaço livre no disco (%1)").arg(arquivo->errorString());
    return dispositivo.errorString();
}

class ArquivoAtomico : public Destino {
public:
    explicit ArquivoAtomico(const QString& caminho) : caminho_(caminho), arquivo_(caminho)
    {
        if (QFile::exists(caminho) && !QFile::remove(caminho))
            throw ErroArquivo(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(nativo(caminho)));
        if (!arquivo_.open(QIODevice::WriteOnly))
            throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                  .arg(nativo(caminho), arquivo_.errorString()));
    }
    ~ArquivoAtomico() override
    {
        if (arquivo_.isOpen())
            arquivo_.cancelWriting();
    }
    QIODevice& dispositivo() override { return arquivo_; }
    void conclui() override
    {
        if (!arquivo_.commit())
            throw ErroArquivo(
                QStringLiteral("Erro gravando o arquivo %1: %2").arg(nativo(caminho_), motivo(arquivo_)));
    }
    QString caminho() const override { return caminho_; }
    qint64 tamanho() const override { return QFileInfo(caminho_).size(); }

private:
    QString caminho_;
    QSaveFile arquivo_;
};

}  // namespace

std::unique_ptr<Destino> DestinoArquivo(const QString& caminho)
{
    return std::make_unique<ArquivoAtomico>(caminho);
}

SaidaTexto::SaidaTexto(QIODevice& dispositivo, QString nome)
    : dispositivo_(dispositivo), nome_(std::move(nome)), encoder_("windows-1252")
{
    buffer_.reserve(kTamanhoBuffer + 4096);
}

void SaidaTexto::escreve(const QString& texto)
{
    if (texto.isEmpty())
        return;
    bool ascii = true;
    for (const QChar c : texto) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    const qsizetype inicio = buffer_.size();
    if (ascii) {
        buffer_ += texto.toLatin1();
    } else {
        // A character outside the basic plane (a pair of surrogates) is one
        // character of its field (format's helpers count it so) and one "?"
        // here, so the line keeps its width; a stray surrogate is one "?" too.
        QString umPorCaractere;
        const QString* origem = &texto;
        if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSurrogate(); })) {
            umPorCaractere.reserve(texto.size());
            for (qsizetype i = 0; i < texto.size(); ++i) {
                if (!texto[i].isSurrogate()) {
                    umPorCaractere += texto[i];
                    continue;
                }
                umPorCaractere += QLatin1Char('?');
                if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
                    ++i;
            }
            origem = &umPorCaractere;
        }
        QByteArray b = encoder_.encode(*origem);
        // The encoder marks characters outside the code page with SUB.
        b.replace('\x1a', '?');
        buffer_ += b;
    }
    anexado(inicio);
}

void SaidaTexto::escreveBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype inicio = buffer_.size();
    buffer_ += bytes;
    anexado(inicio);
}

void SaidaTexto::anexado(qsizetype inicio)
{
    for (qsizetype i = inicio; i < buffer_.size(); ++i)
        if (buffer_[i] == '\n')
            ++quebras_;
    ultimoSemQuebra_ = !buffer_.endsWith('\n');
    if (buffer_.size() >= kTamanhoBuffer)
        descarrega();
}

void SaidaTexto::descarrega()
{
    if (buffer_.isEmpty())
        return;
    // A file nearly out of room takes part of a write and answers the count;
    // only the next write fails with the system's reason.
    for (qsizetype feito = 0; feito < buffer_.size();) {
        const qint64 n = dispositivo_.write(buffer_.constData() + feito, buffer_.size() - feito);
        if (n <= 0)
            throw ErroArquivo(
                QStringLiteral("Erro gravando o arquivo %1: %2").arg(nativo(nome_), motivo(dispositivo_)));
        feito += n;
    }
    buffer_.resize(0);
}
