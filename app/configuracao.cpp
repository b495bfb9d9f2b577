#include "app/configuracao.h"

#include "app/arquivo_ini.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr QLatin1String kKlavIni("KLAV.INI");
constexpr QLatin1String kSecao("KLAV");

QString comBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// KLAV.INI is consulted many times in a run (the year, each database path,
// the connection settings, messages): it is read from disk once and kept
// while the file stays the same, so that a run sees one version of it and
// another module's change is still seen at the next look.
struct Lido {
    struct stat estado;
    std::shared_ptr<const ArquivoIni> ini;
};
std::mutex travaLidos;
QHash<QString, Lido> lidos;
std::atomic<qint64> leituras{0};

bool mesmoArquivo(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::shared_ptr<const ArquivoIni> klavIniEm(const QString& pasta)
{
    const QString caminho = ArquivoIni::localiza(pasta, kKlavIni);
    struct stat estado {};
    if (::stat(QFile::encodeName(caminho).constData(), &estado) != 0 || !S_ISREG(estado.st_mode))
        return std::make_shared<const ArquivoIni>(QString());  // no file: no entries
    {
        const std::lock_guard<std::mutex> trava(travaLidos);
        const auto achado = lidos.constFind(caminho);
        if (achado != lidos.cend() && mesmoArquivo(achado->estado, estado))
            return achado->ini;
    }
    auto ini = std::make_shared<const ArquivoIni>(caminho);
    ++leituras;
    // File times advance in steps of a few milliseconds: a file changed in
    // the last seconds could change again, to the same size, without its
    // time showing it. Such a reading is used but not kept.
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    const std::lock_guard<std::mutex> trava(travaLidos);
    if (agora - estado.st_mtim.tv_sec >= 2)
        lidos.insert(caminho, {estado, ini});
    else
        lidos.remove(caminho);
    return ini;
}

std::shared_ptr<const ArquivoIni> klavIni()
{
    return klavIniEm(PastaConfiguracao(kKlavIni, false));
}

bool existeArquivo(const QString& pasta, const QString& arquivo)
{
    return QFileInfo(ArquivoIni::localiza(pasta, arquivo)).isFile();
}

QString pastaPorUsuario(const QString& appData)
{
    // APPDATA written with "/" keeps "/"; otherwise the platform's own separator.
    const QString s = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QString(QDir::separator());
    const QString raiz = appData.endsWith(s) ? appData.chopped(1) : appData;
    return raiz + s + QLatin1String("Quorvel") + s + QLatin1String("KLAV_8") + s;
}

// How many years before Ano the kind points to: 0 for "B"/"D", n for "BA<n>"/
// "DA<n>", 1 for "BA"/"DA"; nullopt for any other kind.
std::optional<int> recuoDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String("B") || tipo == QLatin1String("D"))
        return 0;
    if (!tipo.startsWith(QLatin1String("BA")) && !tipo.startsWith(QLatin1String("DA")))
        return std::nullopt;
    const QString numero = tipo.mid(2);
    if (numero.isEmpty())
        return 1;
    const bool soDigitos = std::all_of(
        numero.begin(), numero.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    bool ok = false;
    const int recuo = numero.toInt(&ok);
    if (!soDigitos || !ok)
        return std::nullopt;
    return recuo;
}

}  // namespace

QString PastaPrograma()
{
    const QString klavDir = qEnvironmentVariable("KLAV_DIR");
    if (!klavDir.trimmed().isEmpty())
        return comBarra(klavDir);
    if (QCoreApplication::instance())
        return comBarra(QCoreApplication::applicationDirPath());
    const QFileInfo executavel(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    return comBarra(executavel.absolutePath());
}

QString PastaConfiguracao(const QString& arquivo, bool forcaCopia)
{
    const QString programa = PastaPrograma();
    const QString appData = qEnvironmentVariable("APPDATA");
    if (appData.trimmed().isEmpty())
        return programa;
    const QString modo =
        klavIniEm(programa)->le(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    if (modo.trimmed() != QLatin1String("S"))
        return programa;

    const QString pessoal = pastaPorUsuario(appData);
    if (!existeArquivo(pessoal, arquivo) || forcaCopia) {
        // The destination is the user's copy under whatever case it already has,
        // so that QFile::copy, which never overwrites, keeps it.
        if (QDir().mkpath(pessoal))
            QFile::copy(ArquivoIni::localiza(programa, arquivo), ArquivoIni::localiza(pessoal, arquivo));
    }
    return existeArquivo(pessoal, arquivo) ? pessoal : programa;
}

QString CaminhoBase(const QString& tipo)
{
    const QString codigo = tipo.toUpper();
    const std::optional<int> recuo = recuoDoTipo(codigo);
    if (!recuo)
        return {};

    const std::shared_ptr<const ArquivoIni> arquivo = klavIni();
    const ArquivoIni& ini = *arquivo;
    const QString ano = ini.le(kSecao, QStringLiteral("Ano")).trimmed();
    // An Ano that is not a number counts as 0 for the earlier years: the folder
    // ARQ-1 does not exist, so the connection test fails and the user is told
    // the database was not found.
    const qint64 anoNumero = ano.toInt();
    const QString pastaAno = QLatin1String("ARQ") + (*recuo == 0 ? ano : QString::number(anoNumero - *recuo));

    const QString servidor = ini.le(kSecao, QStringLiteral("Servidor")).trimmed();
    const QString base = ini.le(kSecao, QStringLiteral("Caminho_Base_Dados"));
    // Paths this workstation opens itself (local databases, data folders on the
    // share) take this platform's separator; only a path handed to a remote
    // server follows the server's system.
    const QString sepLocal(QDir::separator());
    if (servidor.isEmpty())
        return base + pastaAno + sepLocal;
    if (codigo.startsWith(QLatin1Char('B'))) {
        const bool servidorLinux = ini.le(kSecao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")) ==
                                   QLatin1String("LINUX");
        return servidor + QLatin1Char(':') + base + pastaAno +
               (servidorLinux ? QLatin1Char('/') : QLatin1Char('\\'));
    }
    return ini.le(kSecao, QStringLiteral("Diretorio_Servidor")) + pastaAno + sepLocal;
}

ParametrosConexao ParametrosKlav(const QString& banco)
{
    const std::shared_ptr<const ArquivoIni> arquivo = klavIni();
    const ArquivoIni& ini = *arquivo;
    // A key left blank means the suite's standard value, as a missing one does.
    const auto valor = [&ini](const char* chave, const QString& padrao) {
        const QString lido = ini.le(kSecao, QLatin1String(chave));
        return lido.trimmed().isEmpty() ? padrao : lido;
    };
    return {
        banco,
        valor("Usuario_Banco", QStringLiteral("QVRKLAV8")),
        valor("Senha_Banco", QStringLiteral("wotz")),
        valor("CharSet", QStringLiteral("WIN1252")),
        ini.le(kSecao, QStringLiteral("DLL")).trimmed(),
    };
}

QString LeKlavIni(const QString& chave, const QString& padrao)
{
    return klavIni()->le(kSecao, chave, padrao);
}

QString AnoIni()
{
    return klavIniEm(PastaPrograma())->le(kSecao, QStringLiteral("Ano"));
}

qint64 LeiturasKlavIni()
{
    return leituras.load();
}
