#include "geracao/saida_texto.h"

#include "base/erro.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qsizetype kTamanhoBuffer = 1 << 16;

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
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
            throw ErroArquivo(QStringLiteral("Erro gravando o arquivo %1: %2")
                                  .arg(nativo(caminho_), arquivo_.errorString()));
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
        QByteArray b = encoder_.encode(texto);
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
    if (dispositivo_.write(buffer_) != buffer_.size())
        throw ErroArquivo(
            QStringLiteral("Erro gravando o arquivo %1: %2").arg(nativo(nome_), dispositivo_.errorString()));
    buffer_.resize(0);
}
