/*
 * Fixture helpers that insert budget-execution rows for a test. Each helper starts from a fixed
 * set of default columns, lets the test's own map replace or add columns, and inserts the row
 * through db. Commitment movements get increasing PKEMP values, and their commitment numbers are
 * remembered so payments can repeat them; payments get increasing order sequences. detalhes reads
 * a written file back and checks its frame before handing over the detail lines.
 */
#include "tests/siapc/execucao_teste.h"

namespace {

// QVariantMap::insert(map) replaces keys already present, so with default VADEM "1500.25" and
// proprios VADEM "0" the row gets "0"; padrao is taken by value, so the defaults at the call site
// stay as they are.
QVariantMap com(QVariantMap padrao, const QVariantMap& proprios)
{
    padrao.insert(proprios);
    return padrao;
}

}  // namespace

// Entity 1 comes from the base fixture; here entity 2, creditor 55 and bank account 1234-5 are
// added, and then allocation 10.
ExecucaoTeste::ExecucaoTeste(const QString& ddl) : GeracaoTeste(ddl)
{
    db.linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA MUNICIPAL"}, {"TIPO", 2}, {"CODAUDESP", 2}});
    db.linha("DESFOR", {{"CODIF", 55}, {"NOME", "PAPELARIA"}});
    db.linha("DESCON", {{"CONTA", "1234-5"}, {"EMPRESA", 1}, {"BALCO_TCE", "111111902000000"}});
    ficha(10);
}

void ExecucaoTeste::ficha(int numero, const QVariantMap& proprios)
{
    // These defaults give every allocation made here the classification of allocation 10 unless
    // proprios changes it.
    db.insere("DESDIS",
              com({{"FICHA", numero},    {"EMPRESA", 1},      {"ORGAO", "02"},       {"UNIDADE", "01"},
                   {"CODLO", "0201"},    {"FUNCAO", "04"},    {"SUBFUNCAO", "122"},  {"PROGRAMA", "0001"},
                   {"PROJATIV", "2001"}, {"CATEGORIA", "3"},  {"GRUPO", "3"},        {"MODALIDADE", "90"},
                   {"ELEMENTO", "30"},   {"VINGRUPO", "501"}, {"VINCODIGO", "040"},  {"FONCODIGO", "0040"},
                   {"EXTRA", "N"},       {"CREDITO", "OR"},   {"DOTAC", "10000.00"}, {"ALTDO", "0.00"}},
                  proprios));
}

int ExecucaoTeste::empenho(int nempg, const QVariantMap& proprios)
{
    // PKEMP starts at 1 and counts up per fixture, independent of nempg, so two movements with the
    // same commitment number still get distinct keys.
    const int pkemp = ++pkemp_;
    nempgs_.insert(pkemp, nempg);
    db.insere("DESPES", com({{"PKEMP", pkemp},
                             {"NEMPG", nempg},
                             {"FICHA", 10},
                             {"CODIF", 55},
                             {"DATAE", QDate(2017, 3, 15)},
                             {"VADEM", "1500.25"},
                             {"PRODU", "Material de expediente"},
                             {"DESDOBRO", "01"},
                             {"VINGRUPO", "501"},
                             {"VINCODIGO", "040"}},
                            proprios));
    return pkemp;
}

void ExecucaoTeste::liquidacao(int pkemp, int numsub, const QVariantMap& proprios)
{
    // NUMLIQ defaults to numsub.
    db.insere("DESSUB", com({{"PKEMP", pkemp},
                             {"NUMSUB", numsub},
                             {"NUMLIQ", numsub},
                             {"DATAE", QDate(2017, 3, 20)},
                             {"VADEM", "1500.25"},
                             {"PRODU", "Entrega do material"}},
                            proprios));
}

void ExecucaoTeste::estorno(int pkemp, int numsub, const QVariantMap& proprios)
{
    db.insere("DESSUB_ANULACAO", com({{"PKEMP", pkemp},
                                      {"NUMSUB", numsub},
                                      {"DATAE", QDate(2017, 3, 20)},
                                      {"VALOR", "100.00"},
                                      {"PRODU", "Entrega do material"}},
                                     proprios));
}

void ExecucaoTeste::pagamento(int pkemp, int numsub, const QVariantMap& proprios)
{
    // nempgs_.value gives 0 for a PKEMP that empenho did not make; ORDPGSEQ rises with each
    // payment, starting at 1.
    db.insere("RATEIO_PAGAMENTO", com({{"PKEMP", pkemp},
                                       {"NEMPG", nempgs_.value(pkemp)},
                                       {"NUMSUB", numsub},
                                       {"ORDPGSEQ", ++ordem_},
                                       {"CONTA", "1234-5"},
                                       {"DTLAN", QDate(2017, 3, 25)},
                                       {"VALOR", "1500.25"}},
                                      proprios));
}

void ExecucaoTeste::alteracao(int ficha, const QVariantMap& proprios)
{
    db.insere("DESALD", com({{"FICHA", ficha},
                             {"DECRETO", "100/2017"},
                             {"DTLAN", QDate(2017, 2, 10)},
                             {"IE", 1},
                             {"VALOR", "500.00"}},
                            proprios));
}

QStringList ExecucaoTeste::detalhes(const QString& arquivo, int tamanho)
{
    const QStringList l = linhas(arquivo);
    // The file must hold a header, the details and a trailer "FINALIZADOR" plus the detail count
    // padded to ten digits: with 3 details l has 5 entries and the trailer reads
    // FINALIZADOR0000000003. The trailer must be the last thing in the file, because a final CR LF
    // would split off an empty last entry.
    if (l.size() < 2 || l.last() != "FINALIZADOR" + QString::number(l.size() - 2).rightJustified(10, '0')) {
        ADD_FAILURE() << arquivo.toStdString() << ": bad frame, " << l.size() << " lines";
        return {};
    }
    // Lines of the wrong length are reported but still returned.
    const QStringList d = l.mid(1, l.size() - 2);
    for (const QString& linha : d)
        EXPECT_EQ(linha.size(), tamanho) << arquivo.toStdString() << ": " << linha.toStdString();
    return d;
}
