/*
 * Sets up a SIAPC run for tests. A global environment keeps one QCoreApplication alive for the
 * whole test program. Each fixture builds its database, points KLAV_DIR at its own program folder,
 * adds the municipality and entity 1, connects the data module, and fills the input for the 2nd
 * bimester with only EMPENHO ticked. gera runs the window's two steps, escritoresDeTeste swaps
 * every item's writer, and the other helpers read back the output folder, the parameter row and
 * the error log.
 */
#include "tests/siapc/geracao_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <memory>

namespace {

// The program always runs inside an application object (the module's name
// comes from it); so do these tests.
class AplicacaoQt : public ::testing::Environment {
public:
    // argc_ and argv_ are members because QCoreApplication needs them to stay valid for its whole
    // life.
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // Ten characters plus the terminating null fill the array exactly.
    char nome_[11] = "test_siapc";
    char* argv_[2] = {nome_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kAplicacao =
    ::testing::AddGlobalTestEnvironment(new AplicacaoQt);

BancoTeste Banco(const QString& ddl)
{
    // An empty ddl gives the suite database; any other ddl builds a database under the same file
    // name.
    if (ddl.isEmpty())
        return BancoTeste::suite();
    return BancoTeste(ddl, QStringLiteral("KLAV2017.FDB"));
}

}  // namespace

GeracaoTeste::GeracaoTeste() : GeracaoTeste(QString()) {}

GeracaoTeste::GeracaoTeste(const QString& ddl) : db(Banco(ddl))
{
    // Each fixture points KLAV_DIR at its own temporary program folder; the destructor unsets it
    // again.
    qputenv("KLAV_DIR", programa.path().toUtf8());
    db.linha("CADCLI", {{"MEXER", "2017"}, {"CLNT1", "MUNICIPIO DE TESTE"}});
    db.linha("TABEMPRESA", {{"EMPRESA", 1},
                            {"NOME", "PREFEITURA MUNICIPAL DE TESTE"},
                            {"CGC", "12.345.678/0001-90"},
                            {"TIPO", 1},
                            {"CODAUDESP", 1}});
    // The data module gets the test database's settings before DataModuleCreate.
    dm.Conexao.setConfig(db.config());
    dm.DataModuleCreate();

    entrada.entidade = QStringLiteral("1");
    entrada.caminho = saida.path();
    entrada.caminhoAnt = anterior.path();
    bimestre(2);
    marcaSo({"EMPENHO"});
}

GeracaoTeste::~GeracaoTeste()
{
    qunsetenv("KLAV_DIR");
}

void GeracaoTeste::marcaSo(std::initializer_list<const char*> itens)
{
    // Every tick is cleared first so only the named items end up marked; an unknown name fails the
    // test while the others stay ticked.
    entrada.marcados.fill(false);
    for (const char* i : itens)
        if (!entrada.marca(QString::fromLatin1(i)))
            ADD_FAILURE() << "no item " << i;
}

void GeracaoTeste::marcaTodos()
{
    entrada.marcados.fill(true);
}

void GeracaoTeste::bimestre(int n)
{
    entrada.bimestre = n;
    // Bimester n covers months 2n−1 and 2n of 2017: for n = 2 the end is 1 May minus a day, so the
    // period is 01/03/2017 to 30/04/2017; for n = 1 it is 01/01/2017 to 28/02/2017.
    const QDate fim = QDate(2017, 2 * n, 1).addMonths(1).addDays(-1);
    entrada.dataIni = QDate(2017, 2 * n - 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    entrada.dataFim = fim.toString(QStringLiteral("dd/MM/yyyy"));
}

TdmPAD::Preparo GeracaoTeste::gera()
{
    pad.CarregaParametros();
    // Generation runs only when the preparation answers Pronto; the answer is returned either way
    // so tests can check refusals.
    const TdmPAD::Preparo r = pad.TEM_ERRO(entrada, obs);
    if (r == TdmPAD::Preparo::Pronto)
        pad.GERA_PAD(obs);
    return r;
}

void GeracaoTeste::escritoresDeTeste(const CorpoTeste& corpo)
{
    for (const ItemSiapc& item : ItensSiapc()) {
        pad.DefineEscritor(QString::fromLatin1(item.item),
                           [&item, corpo](const ContextoSiapc&, EscritaPAD& e) {
                               e.escreveCom([&](Emissor& emissor) {
                                   if (corpo)
                                       corpo(item, e, emissor);
                                   else
                                       emissor.escreve(QStringLiteral("X"));
                               });
                           });
    }
}

QString GeracaoTeste::caminho(const QString& arquivo) const
{
    return saida.filePath(arquivo);
}

QByteArray GeracaoTeste::bytes(const QString& arquivo) const
{
    QFile f(caminho(arquivo));
    // A missing or unreadable file gives empty bytes, and linhas then yields a single empty line.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList GeracaoTeste::linhas(const QString& arquivo) const
{
    QStringDecoder decoder("windows-1252");
    const QString texto = decoder.decode(bytes(arquivo));
    return texto.split(QStringLiteral("\r\n"));
}

QStringList GeracaoTeste::arquivosNaSaida() const
{
    return QDir(saida.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString GeracaoTeste::param(const char* coluna)
{
    Consulta q(dm.Conexao);
    q.abre(QStringLiteral("select %1 as V from TCERS_PARAM").arg(QLatin1String(coluna)));
    // A missing row reads as the text "(no row)" rather than failing.
    return q.eof() ? QStringLiteral("(no row)") : q.campo("V").asString();
}

QStringList GeracaoTeste::erros() const
{
    return LinhasDoLog(pad.log(),
                       {&LinhaLogErros::tipo, &LinhaLogErros::id, &LinhaLogErros::seq, &LinhaLogErros::erro});
}

QString Brancos(const QString& texto, int n)
{
    return texto.leftJustified(n, QLatin1Char(' '), true);
}
