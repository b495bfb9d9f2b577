#include "app/arquivo_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

// The text is decoded here and handed to SimpleIni as UTF-8, so its own
// conversion layer is not wanted. Debian's packaging moves the template bodies
// behind SI_IMPLEMENTATION (its prebuilt library is an ICU build of other
// instantiations), so they are compiled here; elsewhere the macro is unused.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <optional>
#include <string>

namespace {

constexpr char kCodificacaoWindows[] = "windows-1252";

// Files made on Windows are ANSI (Windows-1252); files edited here may be
// UTF-8. Bytes that form valid UTF-8 are taken as UTF-8, anything else as ANSI.
QString decodifica(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    QStringDecoder ansi(kCodificacaoWindows);
    return ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
}

QByteArray codificaAnsi(const QString& texto)
{
    QStringEncoder ansi(kCodificacaoWindows);
    if (!ansi.isValid())
        return texto.toLatin1();
    QByteArray bytes = ansi.encode(texto);
    // The converter marks a character Windows-1252 lacks with SUB; "?" is what
    // a Windows program would have written in its place.
    bytes.replace('\x1a', '?');
    return bytes;
}

std::string utf8(const QString& texto)
{
    return texto.toUtf8().toStdString();
}

}  // namespace

struct ArquivoIni::Dados {
    CSimpleIniA ini{true, true, false};  // UTF-8, duplicate keys kept, no multi-line values
};

ArquivoIni::ArquivoIni(const QString& caminho) : caminho_(caminho), dados_(std::make_unique<Dados>())
{
    dados_->ini.SetQuotes(true);   // Windows drops the quotes around a value
    dados_->ini.SetSpaces(false);  // and writes "key=value"

    QFile arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return;
    const QByteArray texto = decodifica(arquivo.readAll()).toUtf8();
    if (dados_->ini.LoadData(texto.constData(), static_cast<size_t>(texto.size())) < 0)
        dados_->ini.Reset();
}

ArquivoIni::~ArquivoIni() = default;
ArquivoIni::ArquivoIni(ArquivoIni&&) noexcept = default;
ArquivoIni& ArquivoIni::operator=(ArquivoIni&&) noexcept = default;

QString ArquivoIni::le(const QString& secao, const QString& chave, const QString& padrao) const
{
    // With duplicate keys SimpleIni answers the first one, as Windows does.
    const char* valor = dados_->ini.GetValue(utf8(secao).c_str(), utf8(chave).c_str(), nullptr);
    return valor ? QString::fromUtf8(valor) : padrao;
}

int ArquivoIni::leInteiro(const QString& secao, const QString& chave, int padrao) const
{
    bool ok = false;
    const int valor = le(secao, chave).trimmed().toInt(&ok);
    return ok ? valor : padrao;
}

void ArquivoIni::grava(const QString& secao, const QString& chave, const QString& valor)
{
    // A line break inside the value would start a new entry in the file.
    QString linha = valor;
    linha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    dados_->ini.SetValue(utf8(secao).c_str(), utf8(chave).c_str(), utf8(linha).c_str(), nullptr, true);
}

bool ArquivoIni::salva() const
{
    std::string texto;
    if (dados_->ini.Save(texto) < 0)
        return false;
    // SimpleIni ends lines the way of the platform it runs on; the suite's
    // Windows programs expect CR LF.
    QString linhas = QString::fromStdString(texto);
    linhas.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QSaveFile arquivo(caminho_);
    arquivo.setDirectWriteFallback(true);
    return arquivo.open(QIODevice::WriteOnly) && arquivo.write(codificaAnsi(linhas)) >= 0 && arquivo.commit();
}

QString ArquivoIni::localiza(const QString& pasta, const QString& nome)
{
    const QDir dir(pasta);
    const QString exato = dir.filePath(nome);
    if (QFileInfo(exato).isFile())
        return exato;
    // Lowest in code-point order, so the choice does not hang on the locale.
    std::optional<QString> escolhido;
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& candidato : nomes) {
        if (candidato.compare(nome, Qt::CaseInsensitive) == 0 && (!escolhido || candidato < *escolhido))
            escolhido = candidato;
    }
    return escolhido ? dir.filePath(*escolhido) : exato;
}
