// KLAV.INI and the other settings files: reading and writing them as the
// Windows programs of the suite do, and where the configuration is found.

#include "app/arquivo_ini.h"
#include "app/configuracao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <vector>

// Readable failure messages for QString comparisons.
void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace {

// A failed ASSERT in this void helper returns from the helper only, and the calling test goes on.
// WriteOnly truncates any earlier content of the file.
void escreve(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << caminho.toStdString();
    arquivo.write(bytes);
}

// An unreadable or missing file gives empty bytes, so comparisons fail instead of stopping the
// test.
QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Sets an environment variable for the life of the object, then puts back
// what was there.
class Variavel {
public:
    // Remembers whether the variable was set at all, so that a variable set to empty and one not
    // set are each restored as they were.
    Variavel(const char* nome, const QString& valor) : nome_(nome)
    {
        if (qEnvironmentVariableIsSet(nome))
            antes_ = qgetenv(nome);
        qputenv(nome, valor.toUtf8());
    }
    ~Variavel()
    {
        if (antes_)
            qputenv(nome_, *antes_);
        else
            qunsetenv(nome_);
    }
    // Copying is deleted so that the restore in the destructor runs only once.
    Variavel(const Variavel&) = delete;
    Variavel& operator=(const Variavel&) = delete;

private:
    // Stored as a pointer, not copied: every caller passes a string literal, which outlives the
    // object.
    const char* nome_;
    std::optional<QByteArray> antes_;
};

// A throw-away installation: a program folder (KLAV_DIR) and a user profile
// folder (APPDATA) under one temporary folder.
struct Instalacao {
    // Declaration order matters. raiz comes first so its path exists when the strings are built,
    // and the variables come after the paths they point at. Destruction runs in reverse, so the
    // variables are restored before the temporary folder is removed.
    QTemporaryDir raiz;
    QString programa = raiz.path() + QStringLiteral("/programa/");
    QString appData = raiz.path() + QStringLiteral("/perfil");
    // The per-user folder under APPDATA that PastaConfiguracao is expected to return when the
    // per-user mode is on.
    QString pessoal = appData + QStringLiteral("/Quorvel/KLAV_8/");
    Variavel klavDir{"KLAV_DIR", programa};
    Variavel appDataVar{"APPDATA", appData};

    // Only the program folder is created; the profile folder is left absent so tests can see
    // whether the configuration code creates it.
    Instalacao() { QDir().mkpath(programa); }
    // The name is a parameter so tests can write the file under a name in another case.
    void klavIni(const QByteArray& bytes, const QString& nome = QStringLiteral("KLAV.INI")) const
    {
        escreve(programa + nome, bytes);
    }
};

// ---------------------------------------------------------------- ArquivoIni

TEST(ArquivoIni, ReadsValuesAsAWindowsProgramDoes)
{
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* secao;
        const char* chave;
        // Using the default as the expected value tells an absent key apart from a present empty
        // one, which expects "".
        QString esperado; // "<padrão>" when the key must not be found
    };
    const QString padrao = QStringLiteral("<padrão>");
    // "binary garbage" passes an explicit length of 15, because a QByteArray built from the
    // literal alone would stop at the leading zero byte and be empty.
    const std::vector<Caso> casos = {
        {"LF", "[KLAV]\nAno=2017\n", "KLAV", "Ano", "2017"},
        {"CR LF, no CR left in the value", "[KLAV]\r\nDLL=fbclient.dll\r\nAno=2017\r\n", "KLAV", "DLL",
         "fbclient.dll"},
        {"section and key in another case", "[klav]\r\nano=2017\r\n", "KLAV", "Ano", "2017"},
        {"backslashes kept", "[KLAV]\r\nCaminho_Base_Dados=C:\\KLAV\\DADOS\\\r\n", "KLAV",
         "Caminho_Base_Dados", "C:\\KLAV\\DADOS\\"},
        {"network share", "[KLAV]\r\nDiretorio_Servidor=\\\\srv\\klav\\\r\n", "KLAV", "Diretorio_Servidor",
         "\\\\srv\\klav\\"},
        {"Windows-1252 bytes", "[TCERS]\r\nMunicipio=S\xE3o Jo\xE3o\r\n", "TCERS", "Municipio",
         QString::fromUtf8("São João")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[KLAV]\nMunicipio=S\xC3\xA3o\n", "KLAV", "Municipio",
         QString::fromUtf8("São")},
        {"UTF-8 without BOM", "[KLAV]\nMunicipio=S\xC3\xA3o\n", "KLAV", "Municipio", QString::fromUtf8("São")},
        {"blanks around the value dropped", "[KLAV]\nAno =  2017  \n", "KLAV", "Ano", "2017"},
        {"quotes dropped, blanks inside kept", "[KLAV]\nTERMINAL_SERVICES=\" S \"\n", "KLAV",
         "TERMINAL_SERVICES", " S "},
        {"first of duplicate keys", "[KLAV]\nAno=2017\nAno=2018\n", "KLAV", "Ano", "2017"},
        {"key present but empty", "[KLAV]\nDLL=\n", "KLAV", "DLL", ""},
        {"key absent", "[KLAV]\nAno=2017\n", "KLAV", "DLL", padrao},
        {"key in another section", "[TCERS]\nAno=2017\n", "KLAV", "Ano", padrao},
        {"commented out", "[KLAV]\n;Ano=1999\nAno=2017\n", "KLAV", "Ano", "2017"},
        {"lines that are no entries", "[KLAV]\nlixo\n=sem chave\nAno=2017\n", "KLAV", "Ano", "2017"},
        {"empty file", "", "KLAV", "Ano", padrao},
        {"binary garbage", QByteArray("\x00\xFF[KLAV]\nAno=1\n", 15), "KLAV", "Ano", padrao},
    };
    const QTemporaryDir pasta;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = pasta.filePath(QStringLiteral("caso.ini"));
        // Every case overwrites the same file, so no case sees the content of the one before.
        escreve(caminho, caso.bytes);
        EXPECT_EQ(ArquivoIni(caminho).le(caso.secao, caso.chave, padrao), caso.esperado);
    }
}

TEST(ArquivoIni, AFileThatCannotBeReadIsEmpty)
{
    const QTemporaryDir pasta;
    // Three unreadable paths: a file that does not exist, a folder, and an empty path; each gives
    // back the default.
    for (const QString& caminho : {pasta.filePath(QStringLiteral("nao_existe.ini")), pasta.path(), QString()}) {
        SCOPED_TRACE(caminho.toStdString());
        EXPECT_EQ(ArquivoIni(caminho).le(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("x")),
                  QStringLiteral("x"));
    }
}

TEST(ArquivoIni, LeInteiroTakesOnlyADecimalNumber)
{
    struct Caso {
        const char* linha;
        int esperado;
    };
    // Quotes and blanks are dropped as in le, so " 12 " reads as 12. Trailing letters, an empty
    // value, a value past the int range and a missing key all give the default, -1. The section
    // and key are asked for in lower case against "[S]" and "Valor".
    const std::vector<Caso> casos = {
        {"Valor=2017", 2017},    {"Valor=-3", -3},   {"Valor=\" 12 \"", 12},
        {"Valor=abc", -1},       {"Valor=12abc", -1}, {"Valor=", -1},
        {"Valor=99999999999", -1}, {"Outra=5", -1},
    };
    const QTemporaryDir pasta;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linha);
        const QString caminho = pasta.filePath(QStringLiteral("n.ini"));
        escreve(caminho, QByteArray("[S]\r\n") + caso.linha + "\r\n");
        EXPECT_EQ(ArquivoIni(caminho).leInteiro(QStringLiteral("s"), QStringLiteral("valor"), -1), caso.esperado);
    }
}

TEST(ArquivoIni, WritesWindows1252WithCrLf)
{
    const QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("TCERSPARAM.INI"));
    // The starting file has a comment, a blank line, a duplicate Ano and a second section; all of
    // them must survive the writes below.
    escreve(caminho, "; mantido pelo sistema\n\n[TCERS]\nPasta=C:\\TCE\\\nAno=2016\nAno=2015\n[Outra]\nx=1\n");

    ArquivoIni ini(caminho);
    // Section and key are matched without regard to case, and the file keeps its own spelling, as
    // the check for no "[tcers]" shows. The first of the duplicate Ano lines is the one updated,
    // since it is what reading back gives.
    ini.grava(QStringLiteral("tcers"), QStringLiteral("ANO"), QStringLiteral("2017"));
    // A character outside Windows-1252 is written as '?', and the accented letters as single
    // bytes.
    ini.grava(QStringLiteral("TCERS"), QStringLiteral("Municipio"), QString::fromUtf8("São João 中"));
    // Reading back gives "linha 1  Ano=1999": the CR and the LF each became a blank, so the value
    // cannot start a new line or key.
    ini.grava(QStringLiteral("TCERS"), QStringLiteral("Nota"), QStringLiteral("linha 1\r\nAno=1999"));
    ini.grava(QStringLiteral("Nova"), QStringLiteral("Saida"), QStringLiteral("\\\\srv\\tce\\"));
    ASSERT_TRUE(ini.salva());

    const QByteArray bytes = conteudo(caminho);
    // Every LF must be part of a CR LF pair, the original LF-only lines included.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Municipio=S\xE3o Jo\xE3o ?\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("; mantido pelo sistema")) << bytes.toStdString();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("[tcers]")) << bytes.toStdString();

    const ArquivoIni relido(caminho);
    EXPECT_EQ(relido.le(QStringLiteral("TCERS"), QStringLiteral("Ano")), QStringLiteral("2017"));
    EXPECT_EQ(relido.le(QStringLiteral("TCERS"), QStringLiteral("Pasta")), QStringLiteral("C:\\TCE\\"));
    EXPECT_EQ(relido.le(QStringLiteral("TCERS"), QStringLiteral("Municipio")), QString::fromUtf8("São João ?"));
    EXPECT_EQ(relido.le(QStringLiteral("Outra"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(relido.le(QStringLiteral("Nova"), QStringLiteral("Saida")), QStringLiteral("\\\\srv\\tce\\"));
    EXPECT_EQ(relido.le(QStringLiteral("TCERS"), QStringLiteral("Nota")), QStringLiteral("linha 1  Ano=1999"));
}

TEST(ArquivoIni, SalvaCreatesTheFileButNotTheFolder)
{
    const QTemporaryDir pasta;
    ArquivoIni novo(pasta.filePath(QStringLiteral("novo.ini")));
    novo.grava(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("2017"));
    ASSERT_TRUE(novo.salva());
    // A new file holds only the written section and key, with CR LF and no leading blank line.
    EXPECT_EQ(conteudo(novo.caminho()), QByteArray("[KLAV]\r\nAno=2017\r\n"));

    ArquivoIni semPasta(pasta.filePath(QStringLiteral("falta/novo.ini")));
    semPasta.grava(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("2017"));
    // salva fails when the parent folder is missing instead of creating it.
    EXPECT_FALSE(semPasta.salva());
}

TEST(ArquivoIni, LocalizaIgnoresTheCaseOfTheName)
{
    struct Caso {
        const char* nome;
        QStringList existentes;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"only in mixed case", {"Klav.ini"}, "Klav.ini"},
        {"exact name preferred", {"klav.ini", "KLAV.INI", "Klav.ini"}, "KLAV.INI"},
        {"lowest code point without the exact name", {"klav.ini", "Klav.ini"}, "Klav.ini"},
        {"none: the name asked for", {"KLAV.INI.bak"}, "KLAV.INI"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QTemporaryDir pasta;
        for (const QString& nome : caso.existentes)
            escreve(pasta.filePath(nome), "[KLAV]\n");
        // A folder whose name matches in another case must never be chosen.
        QDir(pasta.path()).mkdir(QStringLiteral("kLaV.iNi")); // a folder is no match
        EXPECT_EQ(ArquivoIni::localiza(pasta.path(), QStringLiteral("KLAV.INI")), pasta.filePath(caso.esperado));
    }
}

// ------------------------------------------------------------- configuração

TEST(Configuracao, PastaProgramaEndsWithASeparator)
{
    {
        const QTemporaryDir pasta;
        const Variavel klavDir("KLAV_DIR", pasta.path());
        // The folder is taken as given, with a '/' appended.
        EXPECT_EQ(PastaPrograma(), pasta.path() + QLatin1Char('/'));
    }
    // Blank KLAV_DIR: the folder of this very executable.
    const Variavel klavDir("KLAV_DIR", QStringLiteral("  "));
    const QString pasta = PastaPrograma();
    EXPECT_TRUE(pasta.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("test_configuracao"))) << pasta.toStdString();
}

TEST(Configuracao, CaminhoBaseBuildsTheFoldersOfTheYear)
{
    const QByteArray servidorLinux = "[KLAV]\r\nAno=2017\r\nServidor=host\r\nSO_Servidor=LINUX\r\n"
                                     "Caminho_Base_Dados=/srv/klav/\r\nDiretorio_Servidor=/mnt/klav/\r\n";
    const QByteArray servidorWindows = "[KLAV]\r\nAno=2017\r\nServidor=srv01\r\n"
                                       "Caminho_Base_Dados=C:\\KLAV\\DADOS\\\r\nDiretorio_Servidor=/mnt/srv01/\r\n";
    const QByteArray local = "[KLAV]\nAno=2017\nCaminho_Base_Dados=/srv/klav/\n";
    struct Caso {
        const char* nome;
        QByteArray ini;
        const char* tipo;
        QString esperado;
        QString arquivo = QStringLiteral("KLAV.INI");
    };
    // The kind is B for the database or D for the data folder. An A suffix goes back one year, or
    // the given number of years: BA3 with Ano 2017 gives ARQ2014. With Servidor, B is prefixed
    // with "host:", and D uses Diretorio_Servidor without the host. Only SO_Servidor exactly LINUX
    // ends the path with '/', otherwise a backslash is appended. Without Servidor, D is the
    // database folder.
    const std::vector<Caso> casos = {
        {"Linux server, database", servidorLinux, "B", "host:/srv/klav/ARQ2017/"},
        {"kind in lower case", servidorLinux, "b", "host:/srv/klav/ARQ2017/"},
        {"previous year", servidorLinux, "BA", "host:/srv/klav/ARQ2016/"},
        {"three years back", servidorLinux, "BA3", "host:/srv/klav/ARQ2014/"},
        {"data folder on the share", servidorLinux, "D", "/mnt/klav/ARQ2017/"},
        {"data folder two years back", servidorLinux, "DA2", "/mnt/klav/ARQ2015/"},
        {"previous data folder, lower case", servidorLinux, "da", "/mnt/klav/ARQ2016/"},
        {"server OS other than exactly LINUX", QByteArray(servidorLinux).replace("=LINUX", "=linux"), "B",
         "host:/srv/klav/ARQ2017\\"},
        {"Windows server, database", servidorWindows, "B", "srv01:C:\\KLAV\\DADOS\\ARQ2017\\"},
        {"Windows server, data folder", servidorWindows, "D", "/mnt/srv01/ARQ2017/"},
        {"local database", local, "B", "/srv/klav/ARQ2017/"},
        {"local data folder is the database folder", local, "D", "/srv/klav/ARQ2017/"},
        {"local, three years back", local, "BA3", "/srv/klav/ARQ2014/"},
        {"local previous data folder", local, "DA", "/srv/klav/ARQ2016/"},
        {"file named in another case", local, "B", "/srv/klav/ARQ2017/", "klav.ini"},
        {"section in lower case", QByteArray(local).replace("[KLAV]", "[klav]"), "D", "/srv/klav/ARQ2017/"},
        {"Ano not a number", QByteArray(local).replace("2017", "dois mil"), "B", "/srv/klav/ARQdois mil/"},
        {"Ano not a number, earlier year", QByteArray(local).replace("2017", "dois mil"), "BA", "/srv/klav/ARQ-1/"},
        {"no Ano", "[KLAV]\nCaminho_Base_Dados=/srv/klav/\n", "BA2", "/srv/klav/ARQ-2/"},
        {"empty file", "", "B", "ARQ/"},
        {"unknown kind", local, "X", ""},
        {"empty kind", local, "", ""},
        {"kind B with a number", local, "B1", ""},
        {"letters after BA", local, "BAx", ""},
        {"negative number", local, "DA-1", ""},
        {"blank in the number", local, "BA 1", ""},
        {"number too large", local, "BA99999999999", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Instalacao instalacao;
        instalacao.klavIni(caso.ini, caso.arquivo);
        EXPECT_EQ(CaminhoBase(QString::fromLatin1(caso.tipo)), caso.esperado);
    }
}

TEST(Configuracao, WithoutKlavIniNothingBreaks)
{
    const Instalacao instalacao;
    // With no KLAV.INI: the program folder, the default value, an empty year, and "DA" built from
    // year 0 minus 1.
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("KLAV.INI"), false), instalacao.programa);
    EXPECT_EQ(LeKlavIni(QStringLiteral("Ano"), QStringLiteral("?")), QStringLiteral("?"));
    EXPECT_EQ(AnoIni(), QString());
    EXPECT_EQ(CaminhoBase(QStringLiteral("DA")), QStringLiteral("ARQ-1/"));
    // Nothing may be created under the profile folder when no configuration exists.
    EXPECT_FALSE(QFileInfo::exists(instalacao.appData));
}

TEST(Configuracao, TerminalServicesOnlyWithAnUpperCaseS)
{
    struct Caso {
        QByteArray linha;
        bool porUsuario;
    };
    // Only a value of exactly S, after quotes and blanks are dropped, selects the per-user folder.
    // The key is matched in any case, the value is not.
    const std::vector<Caso> casos = {
        {"TERMINAL_SERVICES=S", true},   {"TERMINAL_SERVICES=\" S \"", true}, {"terminal_services=S", true},
        {"TERMINAL_SERVICES=s", false},  {"TERMINAL_SERVICES=N", false},      {"TERMINAL_SERVICES=SIM", false},
        {"TERMINAL_SERVICES=", false},   {"Outra=S", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linha.toStdString());
        const Instalacao instalacao;
        instalacao.klavIni("[KLAV]\r\n" + caso.linha + "\r\n");
        EXPECT_EQ(PastaConfiguracao(QStringLiteral("KLAV.INI"), false),
                  caso.porUsuario ? instalacao.pessoal : instalacao.programa);
    }
}

TEST(Configuracao, PerUserCopyIsMadeOnceAndNeverOverwritten)
{
    const Instalacao instalacao;
    const QByteArray original = "[KLAV]\r\nTERMINAL_SERVICES=S\r\nAno=2017\r\nCaminho_Base_Dados=/srv/klav/\r\n";
    instalacao.klavIni(original, QStringLiteral("Klav.ini"));

    // The first call copies the program folder's file, found as "Klav.ini" though KLAV.INI was
    // asked for, into the per-user folder byte for byte.
    ASSERT_EQ(PastaConfiguracao(QStringLiteral("KLAV.INI"), false), instalacao.pessoal);
    const QString copia = ArquivoIni::localiza(instalacao.pessoal, QStringLiteral("KLAV.INI"));
    EXPECT_EQ(conteudo(copia), original);

    // The user's copy is the configuration from now on; the program folder's
    // file still gives the year the connection is made for.
    QByteArray alterado = original;
    escreve(copia, alterado.replace("2017", "2020"));
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("KLAV.INI"), true), instalacao.pessoal);
    EXPECT_EQ(conteudo(copia), alterado);
    // The later call must not overwrite the edited copy or add a second file in another case.
    EXPECT_EQ(QDir(instalacao.pessoal).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(LeKlavIni(QStringLiteral("Ano")), QStringLiteral("2020"));
    EXPECT_EQ(CaminhoBase(QStringLiteral("B")), QStringLiteral("/srv/klav/ARQ2020/"));
    EXPECT_EQ(AnoIni(), QStringLiteral("2017"));
}

TEST(Configuracao, WithoutAPerUserCopyTheProgramFolderServes)
{
    const QByteArray porUsuario = "[KLAV]\r\nTERMINAL_SERVICES=S\r\n";
    {
        SCOPED_TRACE("profile folder cannot be created");
        const Instalacao instalacao;
        instalacao.klavIni(porUsuario);
        // A file at the APPDATA path keeps the profile folder from being created.
        escreve(instalacao.appData, "a file, not a folder");
        EXPECT_EQ(PastaConfiguracao(QStringLiteral("KLAV.INI"), false), instalacao.programa);
    }
    {
        SCOPED_TRACE("APPDATA blank");
        const Instalacao instalacao;
        instalacao.klavIni(porUsuario);
        // A blank APPDATA counts as unset, so there is nowhere to put a per-user copy.
        const Variavel appData("APPDATA", QStringLiteral(" "));
        EXPECT_EQ(PastaConfiguracao(QStringLiteral("KLAV.INI"), false), instalacao.programa);
    }
    {
        SCOPED_TRACE("file to copy missing in the program folder");
        const Instalacao instalacao;
        instalacao.klavIni(porUsuario);
        // The per-user mode needs the requested file in the program folder; without it the program
        // folder is returned.
        EXPECT_EQ(PastaConfiguracao(QStringLiteral("OUTRO.INI"), false), instalacao.programa);
    }
}

TEST(Configuracao, ConnectionSettingsWithTheirDefaults)
{
    struct Caso {
        const char* nome;
        QByteArray ini;
        ParametrosConexao esperado;
    };
    const std::vector<Caso> casos = {
        {"standard values", "[KLAV]\r\nAno=2017\r\n", {"b.fdb", "QVRKLAV8", "wotz", "WIN1252", ""}},
        {"blank keys", "[KLAV]\r\nUsuario_Banco=\r\nSenha_Banco= \r\nCharSet=\r\nDLL=\r\n",
         {"b.fdb", "QVRKLAV8", "wotz", "WIN1252", ""}},
        {"set in the file", "[klav]\r\nusuario_banco=OUTRO\r\nSENHA_BANCO=s3nh@\r\nCharSet=UTF8\r\n"
                            "DLL=/usr/lib/libfbclient.so.2\r\n",
         {"b.fdb", "OUTRO", "s3nh@", "UTF8", "/usr/lib/libfbclient.so.2"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Instalacao instalacao;
        instalacao.klavIni(caso.ini);
        // The database name passes through unchanged, while the other fields come from KLAV.INI,
        // matched without regard to the case of section or key.
        const ParametrosConexao p = ParametrosKlav(QStringLiteral("b.fdb"));
        EXPECT_EQ(p.banco, caso.esperado.banco);
        EXPECT_EQ(p.usuario, caso.esperado.usuario);
        EXPECT_EQ(p.senha, caso.esperado.senha);
        EXPECT_EQ(p.charset, caso.esperado.charset);
        EXPECT_EQ(p.biblioteca, caso.esperado.biblioteca);
    }
}

} // namespace
