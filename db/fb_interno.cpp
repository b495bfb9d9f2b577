#include "db/fb_interno.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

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

unsigned idCharset(const QString& nome)
{
    static const QHash<QString, unsigned> ids = {
        {"NONE", 0},    {"OCTETS", 1},     {"ASCII", 2},      {"UNICODE_FSS", 3},
        {"UTF8", 4},    {"ISO8859_1", 21}, {"ISO8859_2", 22}, {"DOS850", 11},
        {"DOS437", 10}, {"WIN1250", 51},   {"WIN1251", 52},   {"WIN1252", 53},
    };
    return ids.value(nome.trimmed().toUpper(), 0);
}

namespace {
QByteArray nomeCodec(const QString& charset)
{
    const QString c = charset.trimmed().toUpper();
    if (c == "WIN1252")
        return "windows-1252";
    if (c == "WIN1250")
        return "windows-1250";
    if (c == "WIN1251")
        return "windows-1251";
    if (c == "ISO8859_1")
        return "ISO-8859-1";
    if (c == "ISO8859_2")
        return "ISO-8859-2";
    if (c == "DOS850")
        return "IBM850";
    if (c == "DOS437")
        return "IBM437";
    return "windows-1252";  // NONE, OCTETS and unknown sets: bytes as the suite writes them
}
}  // namespace

Codec::Codec(const QString& charset)
{
    const QString c = charset.trimmed().toUpper();
    utf8 = (c == "UTF8" || c == "UNICODE_FSS");
    nome = utf8 ? QByteArray("UTF-8") : nomeCodec(c);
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
