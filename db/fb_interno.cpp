#include "db/fb_interno.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <utility>
#include <vector>

using namespace Firebird;

namespace fbi {

namespace {

using FbGetMaster = IMaster* (*)();

// Loaded client libraries live until the process ends: interfaces obtained
// from them may be in use anywhere.
IMaster* masterDaBiblioteca(const QString& caminho)
{
    static QMutex mutex;
    static QHash<QString, IMaster*> carregadas;
    const QMutexLocker trava(&mutex);
    if (const auto it = carregadas.constFind(caminho); it != carregadas.constEnd())
        return it.value();
    IMaster* m = nullptr;
    auto* lib = new QLibrary(caminho);  // deliberately never unloaded
    if (lib->load()) {
        if (auto f = reinterpret_cast<FbGetMaster>(lib->resolve("fb_get_master_interface")))
            m = f();
    }
    carregadas.insert(caminho, m);
    return m;
}

}  // namespace

IMaster* master(const QString& biblioteca)
{
    const QString nome = biblioteca.trimmed();
    // Configurations made on Windows name "gds32.dll", "fbclient.dll" and the
    // like: those never exist here, and the system's client takes their place.
    if (!nome.isEmpty() && !nome.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) &&
        QFileInfo(nome).isFile()) {
        if (IMaster* m = masterDaBiblioteca(QFileInfo(nome).absoluteFilePath()))
            return m;
    }
    return fb_get_master_interface();
}

ErroBanco converte(IMaster* m, const FbException& e)
{
    const IStatus* st = e.getStatus();
    const intptr_t* v = st->getErrors();
    long codigo = 0;
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        if (p[0] == isc_arg_gds) {
            codigo = static_cast<long>(p[1]);
            break;
        }
        p += (p[0] == isc_arg_cstring) ? 3 : 2;
    }
    char buf[2048];
    m->getUtilInterface()->formatStatus(buf, sizeof buf, const_cast<IStatus*>(st));
    QString texto = QString::fromUtf8(buf);
    if (texto.contains(QChar::ReplacementCharacter))
        texto = QStringDecoder("windows-1252").decode(QByteArray(buf));
    return ErroBanco(codigo, texto);
}

namespace {

// The character sets a database of the suite may declare, by the engine's id.
struct Charset {
    unsigned id;
    const char* nome;   // the engine's
    const char* codec;  // Qt's; nullptr for raw bytes
    unsigned bytes;     // per character
};
constexpr Charset kCharsets[] = {
    {0, "NONE", nullptr, 1},
    {1, "OCTETS", nullptr, 1},
    {2, "ASCII", "windows-1252", 1},
    {3, "UNICODE_FSS", "UTF-8", 3},
    {4, "UTF8", "UTF-8", 4},
    {10, "DOS437", "IBM437", 1},
    {11, "DOS850", "IBM850", 1},
    {21, "ISO8859_1", "ISO-8859-1", 1},
    {22, "ISO8859_2", "ISO-8859-2", 1},
    {51, "WIN1250", "windows-1250", 1},
    {52, "WIN1251", "windows-1251", 1},
    {53, "WIN1252", "windows-1252", 1},
};

const Charset* charsetDoNome(const QString& nome)
{
    const QString n = nome.trimmed().toUpper();
    for (const Charset& c : kCharsets)
        if (n == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

const Charset* charsetDoId(unsigned id)
{
    for (const Charset& c : kCharsets)
        if (c.id == id)
            return &c;
    return nullptr;
}

}  // namespace

unsigned idCharset(const QString& nome)
{
    const Charset* c = charsetDoNome(nome);
    return c ? c->id : 0;
}

bool charsetConhecido(const QString& nome)
{
    return charsetDoNome(nome) != nullptr;
}

unsigned bytesPorCaractere(unsigned id)
{
    const Charset* c = charsetDoId(id);
    return c ? c->bytes : 1;
}

const Codec* codecDoId(unsigned id)
{
    static const std::vector<std::pair<unsigned, Codec>> codecs = [] {
        std::vector<std::pair<unsigned, Codec>> v;
        for (const Charset& c : kCharsets)
            if (c.codec)
                v.emplace_back(c.id, Codec(QString::fromLatin1(c.nome)));
        return v;
    }();
    for (const auto& [i, codec] : codecs)
        if (i == id)
            return &codec;
    return nullptr;
}

Codec::Codec(const QString& charset)
{
    const Charset* c = charsetDoNome(charset);
    // NONE, OCTETS and unknown sets: bytes as the suite writes them.
    nome = c && c->codec ? QByteArray(c->codec) : QByteArray("windows-1252");
    utf8 = nome == "UTF-8";
}

QString Codec::decodifica(const char* p, qsizetype n) const
{
    if (utf8)
        return QString::fromUtf8(p, n);
    // Plain ASCII is the common case and needs no table.
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(p, n);
    QStringDecoder d(nome.constData());
    return d.decode(QByteArrayView(p, n));
}

QByteArray Codec::codifica(const QString& s) const
{
    if (utf8)
        return s.toUtf8();
    bool ascii = true;
    for (const QChar ch : s) {
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return s.toLatin1();
    QStringEncoder e(nome.constData());
    QByteArray b = e.encode(s);
    // Characters the set cannot hold travel as "?" rather than control codes.
    b.replace('\x1a', '?');
    return b;
}

}  // namespace fbi
