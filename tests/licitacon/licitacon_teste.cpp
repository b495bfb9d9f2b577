/*
 * Provides the shared fixture for LICITACON tests. It builds a 2017 database with two entities,
 * points the KLAV_DIR environment variable at a temporary program folder, connects the data
 * module, and sets a default input of entity 1 up to 31/12/2017 that writes into a temporary
 * output folder. Helpers insert procurements, events and contracts from defaults that callers
 * override, then run generation the way the window does. Other helpers read the output files back,
 * decoded from Windows-1252, with the header's line count checked. A global gtest environment
 * creates the QCoreApplication once, before any fixture is built.
 */
#include "tests/licitacon/licitacon_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <memory>

namespace {

// Gives the whole test binary one QCoreApplication, created before the first test and destroyed
// after the last.
class AplicacaoQt : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    // QCoreApplication keeps references to argc and argv, so they are members that live as long as
    // app_. nome_ holds the 14 letters plus the terminating NUL.
    int argc_ = 1;
    char nome_[15] = "test_licitacon";
    char* argv_[2] = {nome_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// Registered during static initialization; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kAplicacao =
    ::testing::AddGlobalTestEnvironment(new AplicacaoQt);

// Starts from a copy of base and lets every key in valores overwrite it. For example, com({{"ANO",
// 2017}}, {{"ANO", 2018}}) gives ANO 2018.
QVariantMap com(QVariantMap base, const QVariantMap& valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// An empty ddl selects the suite's own database. Any other ddl builds a database from that script,
// under the file name KLAV2017.FDB.
BancoTeste Banco(const QString& ddl)
{
    if (ddl.isEmpty())
        return BancoTeste::suite();
    return BancoTeste(ddl, QStringLiteral("KLAV2017.FDB"));
}

}  // namespace

LicitaconTeste::LicitaconTeste() : LicitaconTeste(QString()) {}

// db is built in the initializer list, before the body inserts rows. lc takes programa's path in
// its member initializer, which works because programa is declared before it. The data module is
// started only after the connection has its configuration.
LicitaconTeste::LicitaconTeste(const QString& ddl) : db(Banco(ddl))
{
    qputenv("KLAV_DIR", programa.path().toUtf8());
    db.linha("CADCLI", {{"MEXER", "2017"}, {"CLNT1", "MUNICIPIO DE TESTE"}});
    db.linha("TABEMPRESA", {{"EMPRESA", 1},
                            {"NOME", "PREFEITURA MUNICIPAL DE TESTE"},
                            {"CGC", "12.345.678/0001-90"},
                            {"TIPO", 1}});
    db.linha("TABEMPRESA",
             {{"EMPRESA", 2}, {"NOME", "CAMARA DE VEREADORES"}, {"CGC", "98.765.432/0001-10"}, {"TIPO", 2}});
    dm.Conexao.setConfig(db.config());
    dm.DataModuleCreate();

    entrada.entidade = QStringLiteral("1");
    entrada.caminho = saida.path();
    entrada.dataFim = QStringLiteral("31/12/2017");
}

// Removes the variable so it does not outlive this fixture.
LicitaconTeste::~LicitaconTeste()
{
    qunsetenv("KLAV_DIR");
}

void LicitaconTeste::gera()
{
    lc.CarregaParametros();
    lc.GERA_LICITACON(entrada, obs);
}

// Unmarks every item and then marks the listed ones. An unknown item name adds a non-fatal failure
// and the other items still get marked.
void LicitaconTeste::so(std::initializer_list<const char*> itens)
{
    entrada.nenhum();
    for (const char* i : itens)
        if (!entrada.marca(QString::fromLatin1(i)))
            ADD_FAILURE() << "no item " << i;
}

// corpo is captured by copy so it outlives this call. With an empty corpo, each file is still
// written through escreveCom, just with no lines from the test.
void LicitaconTeste::escritoresDeTeste(const CorpoTeste& corpo)
{
    for (const ItemLicitacon& item : ItensLicitacon()) {
        lc.DefineEscritor(QString::fromLatin1(item.item),
                          [&item, corpo](const ContextoLicitacon&, EscritaLC& e) {
                              e.escreveCom([&](Emissor& emissor) {
                                  if (corpo)
                                      corpo(item, e, emissor);
                              });
                          });
    }
}

// PROCLIC is NUMLIC padded to six digits plus "/17", so numlic 7 gives "000007/17". The
// CADLICITACAO row takes its EMPRESA from cadlic's override, defaulting to 1, so both rows land in
// the same entity.
void LicitaconTeste::licitacao(int numlic, const QVariantMap& cadlic, const QVariantMap& cadlicitacao)
{
    db.insere(QStringLiteral("CADLIC"),
              com({{"NUMLIC", numlic},
                   {"EMPRESA", 1},
                   {"NUMPRO", numlic},
                   {"ANO", 2017},
                   {"PROCLIC", QStringLiteral("%1/17").arg(numlic, 6, 10, QLatin1Char('0'))},
                   {"ESPECIETCE", 4},
                   {"DATAE", QDate(2017, 3, 1)},
                   {"DTREAL", QDate(2017, 3, 10)}},
                  cadlic));
    db.insere(QStringLiteral("CADLICITACAO"),
              com({{"NLICITACAO", numlic}, {"NUMLIC", numlic}, {"EMPRESA", cadlic.value("EMPRESA", 1)}},
                  cadlicitacao));
    evento(QStringLiteral("L"), numlic, QStringLiteral("ABE"), QDate(2017, 3, 1));
}

void LicitaconTeste::evento(const QString& tipo, const QVariant& chave, const QString& tipoEvento,
                            const QDate& data, const QString& tipoDocumento, const QString& fase)
{
    // Braced initializers are evaluated in order: CODEVENTO takes the counter and increments it,
    // then SQ_EVENTO reads the new value. The first event therefore gets CODEVENTO 1 and SQ_EVENTO
    // 2.
    QVariantMap v{{"CODEVENTO", proximoEvento_++}, {"TIPO", tipo},
                  {"TIPO_EVENTO", tipoEvento},     {"DT_EVENTO", data},
                  {"SQ_EVENTO", proximoEvento_},   {"TIPO_DOCUMENTO", tipoDocumento}};
    if (!fase.isEmpty())
        v.insert("TIPO_FASE", fase);
    // The key goes in NUMLIC for type "L" and in CONTRATO for any other type.
    v.insert(tipo == QLatin1String("L") ? "NUMLIC" : "CONTRATO", chave);
    db.insere(QStringLiteral("TCERS_EVENTO"), v);
}

void LicitaconTeste::contrato(const QString& codigo, int nlicitacao, const QVariantMap& valores)
{
    db.insere(QStringLiteral("CONTRATOS"), com({{"CODIGO", codigo},
                                                {"ANO", 2017},
                                                {"EMPRESA", 1},
                                                {"NUMLIC", nlicitacao},
                                                {"VIGENI", QDate(2017, 4, 1)},
                                                {"VIGENF", QDate(2017, 12, 31)},
                                                {"TIPO_CONTRATO", "P"}},
                                               valores));
    evento(QStringLiteral("C"), codigo, QStringLiteral("ASS"), QDate(2017, 4, 1));
}

QString LicitaconTeste::caminho(const QString& arquivo) const
{
    return saida.filePath(arquivo);
}

// A missing or unreadable file gives an empty array. linhas then returns an empty list and
// detalhes reports the file as missing.
QByteArray LicitaconTeste::bytes(const QString& arquivo) const
{
    QFile f(caminho(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList LicitaconTeste::linhas(const QString& arquivo) const
{
    QStringDecoder decoder("windows-1252");
    // For example, "A\r\nB\r\n" splits into "A", "B" and "", and the empty last piece is dropped.
    QStringList l = QString(decoder.decode(bytes(arquivo))).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QStringList LicitaconTeste::detalhes(const QString& arquivo) const
{
    QStringList l = linhas(arquivo);
    if (l.isEmpty()) {
        ADD_FAILURE() << arquivo.toStdString() << " is missing or empty";
        return {};
    }
    // The count includes the header itself: a file with a header and two details must have a first
    // line ending in "|3".
    const QString contagem = QLatin1Char('|') + QString::number(l.size());
    EXPECT_TRUE(l.first().endsWith(contagem))
        << l.first().toStdString() << " should end with " << contagem.toStdString();
    l.removeFirst();
    return l;
}

QStringList LicitaconTeste::arquivosNaSaida() const
{
    // Hidden files are listed too, so any stray file in the output shows up. The list is sorted by
    // name.
    return QDir(saida.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString LicitaconTeste::valor(const QString& sql)
{
    Consulta q(dm.Conexao);
    q.abre(sql);
    // An empty result gives "(no row)" so it can be compared as text.
    return q.eof() ? QStringLiteral("(no row)") : q.campo(0).asString();
}

QStringList LicitaconTeste::errosLog() const
{
    QStringList r;
    // Each field is trimmed, and the fields are joined as "SEQ TIPO ID: ERRO".
    for (const LinhaLogErros& l : lc.log().linhas())
        r << l.seq.trimmed() + QLatin1Char(' ') + l.tipo.trimmed() + QLatin1Char(' ') + l.id.trimmed() +
                 QStringLiteral(": ") + l.erro.trimmed();
    return r;
}
