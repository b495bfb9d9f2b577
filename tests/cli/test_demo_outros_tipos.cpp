// The demo municipality twice: in its own database, and copied into one of
// other column types (amounts in NUMERIC(18,4) and DOUBLE PRECISION, text in
// UTF8, CHAR padding: tests/support/banco_outros_tipos.h), a few texts of
// which hold characters Windows-1252 lacks. Every SIAPC file of the sixth
// bimester with the journal and every LICITACON file, written from each, must
// hold the same lines: the types of a customer's columns change nothing in
// the files, and a character the output cannot hold is one "?".

#include "app/inicializacao.h"
#include "cli/comando_licitacon.h"
#include "cli/comando_sequencia.h"
#include "cli/comando_siapc.h"
#include "cli/demo_auxiliares.h"
#include "schema/demo/demo.h"
#include "siapc/itens_siapc.h"
#include "tests/support/banco_outros_tipos.h"
#include "tests/support/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

QString bancoDoAno(const QString& pasta, int ano)
{
    return QDir(pasta).filePath(QStringLiteral("ARQ%1/KLAV%1.FDB").arg(ano));
}

// A second installation in the folder of outra, an empty database of other
// types: its KLAV.INI the demo's pointing there, last year's database copied
// from the demo, this year's rows copied into outra.
void CriaOutraInstalacao(const QString& demo, const BancoTeste& outra)
{
    const QString pasta = outra.pasta();
    ASSERT_EQ(outra.caminho(), bancoDoAno(pasta, 2017));
    QFile ini(QDir(demo).filePath(QStringLiteral("KLAV.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray texto = ini.readAll();
    texto.replace(QDir(demo).absolutePath().toUtf8() + '/', QDir(pasta).absolutePath().toUtf8() + '/');
    QFile novo(QDir(pasta).filePath(QStringLiteral("KLAV.INI")));
    ASSERT_TRUE(novo.open(QIODevice::WriteOnly) && novo.write(texto) == texto.size());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(bancoDoAno(pasta, 2016)).absolutePath()));
    ASSERT_TRUE(QFile::copy(bancoDoAno(demo, 2016), bancoDoAno(pasta, 2016)));
    CopiaLinhas(ConfigDoBanco(bancoDoAno(demo, 2017)), outra.config());
}

struct Entrega {
    QTemporaryDir siapc, licitacon;
    int saidaSiapc = -1, saidaLicitacon = -1;
    std::string impresso;
};

// December numbered, then every SIAPC item of the sixth bimester and every
// LICITACON file of the default entity, from the installation in pasta.
void GeraEntrega(const QString& pasta, const QString& auxiliares, Entrega& e)
{
    qputenv("KLAV_DIR", pasta.toUtf8());
    QStringList itens;
    for (const ItemSiapc& item : ChecklistSiapc())
        itens << QString::fromLatin1(item.item);
    ::testing::internal::CaptureStdout();
    const int numeracao = ComandoSequencia({"--mes", "12", "--entidade", "1"});
    e.saidaSiapc = ComandoSiapc({"--bimestre", "6", "--entidade", "1", "--anterior", auxiliares, "--arquivos",
                                 itens.join(','), "--saida", e.siapc.path()});
    e.saidaLicitacon =
        ComandoLicitacon({"--fim", "31/12/2017", "--entidade", "1", "--saida", e.licitacon.path()});
    e.impresso = ::testing::internal::GetCapturedStdout();
    qunsetenv("KLAV_DIR");
    EXPECT_EQ(numeracao, 0) << e.impresso;
}

QStringList Arquivos(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString Texto(const QByteArray& bytes)
{
    return QString(QStringDecoder("windows-1252").decode(bytes)).remove(QLatin1Char('\r'));
}

// The first line of de (its number and bytes) that para lacks, counting
// repeated lines.
std::optional<std::pair<qsizetype, QByteArray>> PrimeiraQueFalta(const QList<QByteArray>& de,
                                                                 const QList<QByteArray>& para)
{
    std::multiset<QByteArray> resto(para.begin(), para.end());
    for (qsizetype i = 0; i < de.size(); ++i) {
        const auto it = resto.find(de[i]);
        if (it == resto.end())
            return std::make_pair(i + 1, de[i]);
        resto.erase(it);
    }
    return std::nullopt;
}

// Each file of either folder whose lines are not those of the other, with the
// first line of each that the other lacks. The order of the lines is left
// out: where a statement's ORDER BY leaves rows tied, the engine returns them
// in an order that depends on the column types and its plan.
QStringList Diferencas(const QString& esperada, const QString& escrita)
{
    std::set<QString> nomes;
    for (const QString& pasta : {esperada, escrita})
        for (const QString& nome : Arquivos(pasta))
            nomes.insert(nome);
    QStringList diferencas, faltam, sobram;
    for (const QString& nome : nomes) {
        QFile a(QDir(esperada).filePath(nome)), b(QDir(escrita).filePath(nome));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) {
            (a.isOpen() ? faltam : sobram) << nome;
            continue;
        }
        const QByteArray x = a.readAll(), y = b.readAll();
        if (x == y)
            continue;
        const QList<QByteArray> lx = x.split('\n'), ly = y.split('\n');
        QString texto;
        if (const auto falta = PrimeiraQueFalta(lx, ly))
            texto += QStringLiteral("\n  expected line %1 not written: %2")
                         .arg(falta->first)
                         .arg(Texto(falta->second));
        if (const auto sobra = PrimeiraQueFalta(ly, lx))
            texto += QStringLiteral("\n  written line %1 not expected: %2")
                         .arg(sobra->first)
                         .arg(Texto(sobra->second));
        if (!texto.isEmpty())
            diferencas << nome + texto;
    }
    if (!faltam.isEmpty())
        diferencas << QStringLiteral("not written: ") + faltam.join(QStringLiteral(", "));
    if (!sobram.isEmpty())
        diferencas << QStringLiteral("not expected: ") + sobram.join(QStringLiteral(", "));
    return diferencas;
}

QString Conteudo(const QString& pasta, const char* arquivo)
{
    QFile f(QDir(pasta).filePath(QString::fromLatin1(arquivo)));
    return f.open(QIODevice::ReadOnly) ? Texto(f.readAll()) : QString();
}

TEST(DemoComOutrosTipos, EveryFileOfBothSystemsHoldsTheSameLinesFromEitherDatabase)
{
    QTemporaryDir demo;
    CriaDemo({demo.path(), 2017, 1, 1});
    const QString auxiliares = GravaArquivosAuxiliaresDemo(demo.path(), 2017);
    BancoTeste outra(DdlOutrosTipos(), QStringLiteral("ARQ2017/KLAV2017.FDB"));
    CriaOutraInstalacao(demo.path(), outra);
    if (HasFatalFailure())
        return;
    SemeiaForaDoWindows1252(ConfigDoBanco(bancoDoAno(demo.path(), 2017)), outra.config());

    Entrega esperada, escrita;
    GeraEntrega(demo.path(), auxiliares, esperada);
    GeraEntrega(outra.pasta(), auxiliares, escrita);
    ASSERT_EQ(esperada.saidaSiapc, 0) << esperada.impresso;
    ASSERT_EQ(esperada.saidaLicitacon, 0) << esperada.impresso;
    ASSERT_EQ(Arquivos(esperada.siapc.path()).size(), 28);

    // The seeded texts reach the files (here as the reference database holds
    // them): fixed-width fields, cleaned descriptions, delimited fields.
    const std::tuple<const QTemporaryDir*, const char*, const char*> semeados[] = {
        {&esperada.siapc, "CREDOR.TXT", "QUARESMA LTDA – ? ?   "},
        {&esperada.siapc, "EMPENHO.txt", "?1ªPARCELA?€1000"},
        {&esperada.siapc, "ORGAO.TXT", "GABINETE DO PREFEITO – ?   "},
        {&esperada.siapc, "BAL_VER.txt", " ? R$   "},
        {&esperada.siapc, "BAL_REC.txt", " ? 2²   "},
        {&esperada.siapc, "TCE_4111.txt", " ? ?"},
        {&esperada.licitacon, "LICITACAO.txt", " ? 2 ? ? ?|"},
        {&esperada.licitacon, "CONTRATO.txt", " ? 12 MESES ?|"},
        {&esperada.licitacon, "PESSOAS.txt", "QUARESMA LTDA – ? ?|"},
        {&esperada.licitacon, "ITEM.txt", "– 75 g/m² ?"},
        {&esperada.licitacon, "LOTE.txt", " ? LOTE|"},
        {&esperada.licitacon, "ALTERACAO.txt", " ? 2ª|"},
    };
    for (const auto& [pasta, arquivo, texto] : semeados)
        EXPECT_TRUE(Conteudo(pasta->path(), arquivo).contains(QString::fromUtf8(texto)))
            << arquivo << " lacks \"" << texto << "\"";

    EXPECT_EQ(escrita.saidaSiapc, esperada.saidaSiapc) << escrita.impresso;
    EXPECT_EQ(escrita.saidaLicitacon, esperada.saidaLicitacon) << escrita.impresso;
    const QStringList siapc = Diferencas(esperada.siapc.path(), escrita.siapc.path());
    EXPECT_TRUE(siapc.isEmpty()) << siapc.join(QLatin1Char('\n')).toStdString();
    const QStringList licitacon = Diferencas(esperada.licitacon.path(), escrita.licitacon.path());
    EXPECT_TRUE(licitacon.isEmpty()) << licitacon.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
