/*
 * Builds the demo budget's classification tables and plans its fichas (allocations).
 * gravaClassificacao writes organs, units, functions, subfunctions, programmes and the
 * expense-element chart straight to the Gravador. planejaFichas turns each action, and each nature
 * it lists, into a Ficha appended to the Municipio, adds five extra-budgetary fichas and writes
 * the project and activity names. The element table from elementos() is shared: it feeds the
 * chart, gives each ficha its classification through elementoDe and answers DesdobrosDe.
 * GeraEstruturaOrcamentaria runs the two steps in that order, and ficha numbers continue from
 * whatever m.fichas already holds.
 */
#include "schema/demo/demo_orcamento.h"

#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"

#include <map>

namespace {

// One expense element of the chart. It holds the four classification levels as separate code
// strings, its name, and the (code, name) subdivisions that commitments may use; natureza ties it
// to the fichas that spend on it.
struct Elemento {
    Natureza natureza;
    const char *categoria, *grupo, *modalidade, *elemento, *nome;
    std::vector<std::pair<const char*, const char*>> desdobros;
};

// Built on the first call and kept from then on. elementoDe, gravaClassificacao and DesdobrosDe
// all read this one table, so an element added here appears in the chart, in the fichas and in the
// allowed subdivisions together. A nature may appear more than once (Beneficios has two entries),
// and then table order decides which variant is which.
const std::vector<Elemento>& elementos()
{
    using N = Natureza;
    // clang-format off
    static const std::vector<Elemento> e = {
        {N::Pessoal, "3", "1", "90", "11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL",
         {{"01", "VENCIMENTOS E SALÁRIOS"}, {"02", "GRATIFICAÇÕES"}, {"03", "DÉCIMO TERCEIRO SALÁRIO"}}},
        {N::Encargos, "3", "1", "91", "13", "OBRIGAÇÕES PATRONAIS - OPERAÇÕES INTRAORÇAMENTÁRIAS",
         {{"01", "CONTRIBUIÇÃO PATRONAL AO RPPS"}}},
        {N::Beneficios, "3", "1", "90", "01", "APOSENTADORIAS DO RPPS", {{"01", "APOSENTADORIAS"}}},
        {N::Beneficios, "3", "1", "90", "03", "PENSÕES DO RPPS", {{"01", "PENSÕES"}}},
        {N::Material, "3", "3", "90", "30", "MATERIAL DE CONSUMO",
         {{"01", "COMBUSTÍVEIS E LUBRIFICANTES"}, {"07", "GÊNEROS DE ALIMENTAÇÃO"},
          {"09", "MATERIAL FARMACOLÓGICO"}, {"16", "MATERIAL DE EXPEDIENTE"}, {"22", "MATERIAL DE LIMPEZA"},
          {"24", "MATERIAL PARA MANUTENÇÃO DE BENS IMÓVEIS"}, {"39", "MATERIAL PARA MANUTENÇÃO DE VEÍCULOS"}}},
        {N::ServicosPF, "3", "3", "90", "36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA",
         {{"06", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"99", "OUTROS SERVIÇOS DE PESSOA FÍSICA"}}},
        {N::Servicos, "3", "3", "90", "39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA",
         {{"05", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"16", "MANUTENÇÃO DE BENS IMÓVEIS"},
          {"43", "SERVIÇOS DE ENERGIA ELÉTRICA"}, {"58", "SERVIÇOS DE TELECOMUNICAÇÕES"},
          {"99", "OUTROS SERVIÇOS DE PESSOA JURÍDICA"}}},
        {N::Obras, "4", "4", "90", "51", "OBRAS E INSTALAÇÕES", {{"91", "OBRAS EM ANDAMENTO"}, {"92", "INSTALAÇÕES"}}},
        {N::Equipamentos, "4", "4", "90", "52", "EQUIPAMENTOS E MATERIAL PERMANENTE",
         {{"35", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS"}, {"42", "MOBILIÁRIO EM GERAL"},
          {"52", "VEÍCULOS DE TRAÇÃO MECÂNICA"}}},
        {N::Extra, "3", "3", "90", "47", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS", {{"00", "CONSIGNAÇÕES"}}},
    };
    // clang-format on
    return e;
}

const Elemento& elementoDe(Natureza n, int variante = 0)
{
    for (const Elemento& e : elementos())
        if (e.natureza == n && variante-- == 0)
            return e;
    return elementos().front();
}

// Writes the fixed classification tables in one pass: organs, units, functions, subfunctions,
// programmes and the expense-element chart (TABCATEC). Nothing here reads the Municipio, so every
// exercise gets the same rows.
void gravaClassificacao(Gravador& g)
{
    struct Orgao {
        int poder;
        const char *orgao, *nome;
    };
    // The chamber has poder 1, the executive 2 and the extra-budgetary movement 99. These are the
    // same poder and organ values that the actions in acoes() and the extra fichas carry.
    const Orgao orgaos[] = {
        {1, "01", "CÂMARA MUNICIPAL DE VEREADORES"},
        {2, "02", "GABINETE DO PREFEITO"},
        {2, "03", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"},
        {2, "04", "SECRETARIA MUNICIPAL DA FAZENDA"},
        {2, "05", "SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA"},
        {2, "06", "SECRETARIA MUNICIPAL DA SAÚDE"},
        {2, "07", "SECRETARIA MUNICIPAL DE OBRAS E VIAÇÃO"},
        {2, "08", "SECRETARIA MUNICIPAL DA AGRICULTURA"},
        {2, "09", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL"},
        {2, "12", "FUNDO DE PREVIDÊNCIA DOS SERVIDORES"},
        {99, "99", "MOVIMENTAÇÃO EXTRAORÇAMENTÁRIA"},
    };
    for (const Orgao& o : orgaos)
        g.linha("TABORGAO", {"PODER", "ORGAO", "NOME"}, {o.poder, o.orgao, QString::fromUtf8(o.nome)});

    // CODTCE: 01 prefecture, 02 chamber, 03 education, 04 health, 05 pension fund.
    struct Unidade {
        int poder;
        const char *orgao, *unidade, *nome, *codtce;
    };
    const Unidade unidades[] = {
        {1, "01", "01", "CÂMARA MUNICIPAL DE VEREADORES", "02"},
        {2, "02", "01", "GABINETE DO PREFEITO", "01"},
        {2, "03", "01", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", "01"},
        {2, "04", "01", "SECRETARIA MUNICIPAL DA FAZENDA", "01"},
        {2, "04", "02", "PROCURADORIA DA DÍVIDA ATIVA", nullptr},  // not yet related to a court code
        {2, "05", "01", "ENSINO FUNDAMENTAL", "03"},
        {2, "05", "02", "EDUCAÇÃO INFANTIL", "03"},
        {2, "05", "03", "FUNDO DE MANUTENÇÃO DA EDUCAÇÃO BÁSICA - FUNDEB", "03"},
        {2, "06", "01", "FUNDO MUNICIPAL DE SAÚDE", "04"},
        {2, "07", "01", "SECRETARIA MUNICIPAL DE OBRAS E VIAÇÃO", "01"},
        {2, "08", "01", "SECRETARIA MUNICIPAL DA AGRICULTURA", "01"},
        {2, "09", "01", "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", "01"},
        {2, "12", "01", "FUNDO DE PREVIDÊNCIA DOS SERVIDORES", "05"},
        {99, "99", "01", "DESPESAS EXTRAORÇAMENTÁRIAS", "01"},
    };
    // CODLO joins the poder, padded to two digits, with the organ and unit codes: poder 2, organ
    // "04" and unit "02" give "020402". A unit without a court code gets a null CODTCE, not an
    // empty string.
    for (const Unidade& u : unidades)
        g.linha("TABUNIDADE", {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODTCE"},
                {u.poder, u.orgao, u.unidade,
                 QStringLiteral("%1%2%3").arg(u.poder, 2, 10, QLatin1Char('0')).arg(u.orgao, u.unidade),
                 QString::fromUtf8(u.nome), u.codtce ? QVariant(QString::fromLatin1(u.codtce)) : Nulo()});

    // Function, subfunction and programme codes are written exactly as the actions and the extra
    // fichas refer to them, for example subfunction "843" and programme "0090" for the
    // extra-budgetary fichas.
    const std::pair<const char*, const char*> funcoes[] = {{"01", "LEGISLATIVA"},
                                                           {"04", "ADMINISTRAÇÃO"},
                                                           {"08", "ASSISTÊNCIA SOCIAL"},
                                                           {"09", "PREVIDÊNCIA SOCIAL"},
                                                           {"10", "SAÚDE"},
                                                           {"12", "EDUCAÇÃO"},
                                                           {"13", "CULTURA"},
                                                           {"15", "URBANISMO"},
                                                           {"20", "AGRICULTURA"},
                                                           {"26", "TRANSPORTE"},
                                                           {"28", "ENCARGOS ESPECIAIS"},
                                                           {"99", "RESERVA DE CONTINGÊNCIA"}};
    for (const auto& [c, n] : funcoes)
        g.linha("TABFUNCAO", {"FUNCAO", "NOME"}, {c, QString::fromUtf8(n)});
    const std::pair<const char*, const char*> subfuncoes[] = {
        {"031", "AÇÃO LEGISLATIVA"},
        {"122", "ADMINISTRAÇÃO GERAL"},
        {"123", "ADMINISTRAÇÃO FINANCEIRA"},
        {"244", "ASSISTÊNCIA COMUNITÁRIA"},
        {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
        {"301", "ATENÇÃO BÁSICA"},
        {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"},
        {"361", "ENSINO FUNDAMENTAL"},
        {"365", "EDUCAÇÃO INFANTIL"},
        {"392", "DIFUSÃO CULTURAL"},
        {"451", "INFRAESTRUTURA URBANA"},
        {"606", "EXTENSÃO RURAL"},
        {"782", "TRANSPORTE RODOVIÁRIO"},
        {"843", "SERVIÇO DA DÍVIDA INTERNA"},
        {"999", "RESERVA DE CONTINGÊNCIA"}};
    for (const auto& [c, n] : subfuncoes)
        g.linha("TABSUBFUNCAO", {"SUBFUNCAO", "NOME"}, {c, QString::fromUtf8(n)});
    const std::pair<const char*, const char*> programas[] = {{"0001", "PROCESSO LEGISLATIVO"},
                                                             {"0002", "GESTÃO ADMINISTRATIVA"},
                                                             {"0003", "GESTÃO FINANCEIRA E TRIBUTÁRIA"},
                                                             {"0010", "EDUCAÇÃO DE QUALIDADE"},
                                                             {"0011", "PRIMEIRA INFÂNCIA"},
                                                             {"0020", "SAÚDE PARA TODOS"},
                                                             {"0030", "CIDADE MELHOR"},
                                                             {"0031", "ESTRADAS DO INTERIOR"},
                                                             {"0040", "DESENVOLVIMENTO RURAL"},
                                                             {"0050", "PROTEÇÃO SOCIAL"},
                                                             {"0060", "PREVIDÊNCIA DO SERVIDOR"},
                                                             {"0070", "CULTURA E ESPORTE"},
                                                             {"0090", "OPERAÇÕES ESPECIAIS"}};
    for (const auto& [c, n] : programas)
        g.linha("TABPROGRAMA", {"PROGRAMA", "NOME"}, {c, QString::fromUtf8(n)});

    // Expense elements: the synthetic levels, each element, and its subdivisions.
    const QStringList cols = {"CATEC",    "CATEGORIA", "GRUPO",    "MODALIDADE", "ELEMENTO",
                              "DESDOBRO", "NOME",      "TIPO_CAT", "VALIDO"};
    // Held in a std::map, so the synthetic levels come out sorted by code string ("3.0.00.00.00"
    // before "3.1.00.00.00"), not in the order listed here.
    std::map<QString, QString> sinteticas = {
        {"3.0.00.00.00", "DESPESAS CORRENTES"},
        {"3.1.00.00.00", "PESSOAL E ENCARGOS SOCIAIS"},
        {"3.1.90.00.00", "APLICAÇÕES DIRETAS"},
        {"3.1.91.00.00", "APLICAÇÃO DIRETA - OPERAÇÕES INTRAORÇAMENTÁRIAS"},
        {"3.3.00.00.00", "OUTRAS DESPESAS CORRENTES"},
        {"3.3.90.00.00", "APLICAÇÕES DIRETAS"},
        {"4.0.00.00.00", "DESPESAS DE CAPITAL"},
        {"4.4.00.00.00", "INVESTIMENTOS"},
        {"4.4.90.00.00", "APLICAÇÕES DIRETAS"}};
    // Writes one chart row. catec must have exactly five dot-separated parts, because p[0] to p[4]
    // are read without a check: "3.1.90.11.01" gives 3, 1, 90, 11 and 01. tipo is S for a
    // synthetic row and A for an analytic one; valido is S or N.
    const auto linha = [&](const QString& catec, const QString& nome, const char* tipo, const char* valido) {
        const QStringList p = catec.split(u'.');
        g.linha("TABCATEC", cols, {catec, p[0], p[1], p[2], p[3], p[4], nome, tipo, valido});
    };
    for (const auto& [catec, nome] : sinteticas)
        linha(catec, nome, "S", "S");
    for (const Elemento& e : elementos()) {
        const QString base =
            QStringLiteral("%1.%2.%3.%4.").arg(e.categoria, e.grupo, e.modalidade, e.elemento);
        // The element is written as a synthetic "00" row unless its only subdivision is already
        // "00", as with 3.3.90.47. In that case the "00" row is the analytic one, and writing both
        // would repeat the code. front() needs at least one subdivision, and every entry in
        // elementos() has one.
        if (e.desdobros.size() > 1 || QLatin1String(e.desdobros.front().first) != QLatin1String("00"))
            linha(base + QStringLiteral("00"), QString::fromUtf8(e.nome), "S", "S");
        for (const auto& [d, nome] : e.desdobros)
            linha(base + QLatin1String(d), QString::fromUtf8(nome), "A", "S");
    }
    // An element no longer in use.
    linha(QStringLiteral("3.3.90.37.00"), QStringLiteral("LOCAÇÃO DE MÃO-DE-OBRA (DESATIVADO)"), "A", "N");
}

// One budget action (project or activity) with its programmatic classification and funding.
// recurso is a resource code that must exist in m.recursos. Each entry in naturezas yields one
// ficha, and a repeated nature asks for the next element of that nature. credito defaults to "OR";
// two actions set "ES" and "EX" instead.
struct Acao {
    int empresa, poder;
    const char *orgao, *unidade, *funcao, *subfuncao, *programa;
    QString projativ, nome;
    const char* recurso;
    std::vector<Natureza> naturezas;
    const char* credito = "OR";
};

// Builds a new list on each call: the fixed actions plus one activity per school and one per
// health unit, with the counts read from ex.registros(2) and ex.registros(1). School k gets
// project code 2100+k and health unit k gets 2200+k, so k=1 gives "2101" and "2201". Each of these
// funds only Material and Servicos.
std::vector<Acao> acoes(const Exercicio& ex)
{
    using N = Natureza;
    // clang-format off
    std::vector<Acao> a = {
        {2, 1, "01", "01", "01", "031", "0001", "2001", "MANUTENÇÃO DAS ATIVIDADES DA CÂMARA", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos, N::Equipamentos}},
        {1, 2, "02", "01", "04", "122", "0002", "2002", "MANUTENÇÃO DO GABINETE DO PREFEITO", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos}},
        {1, 2, "03", "01", "04", "122", "0002", "2003", "MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos, N::ServicosPF, N::Equipamentos}},
        {1, 2, "03", "01", "04", "122", "0002", "1004", "AQUISIÇÃO DE EQUIPAMENTOS PARA A ADMINISTRAÇÃO", "0001",
         {N::Equipamentos}},
        {1, 2, "03", "01", "13", "392", "0070", "2070", "EVENTOS CULTURAIS E ESPORTIVOS", "0001",
         {N::Material, N::Servicos, N::ServicosPF}},
        {1, 2, "04", "01", "04", "123", "0003", "2004", "MANUTENÇÃO DA SECRETARIA DA FAZENDA", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos}},
        {1, 2, "05", "01", "12", "361", "0010", "2010", "MANUTENÇÃO DO ENSINO FUNDAMENTAL", "0020",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos, N::Equipamentos}},
        {1, 2, "05", "01", "12", "361", "0010", "2012", "TRANSPORTE ESCOLAR", "1008", {N::Servicos, N::Material}},
        {1, 2, "05", "01", "12", "361", "0010", "2013", "ALIMENTAÇÃO ESCOLAR", "0001", {N::Material}},
        {1, 2, "05", "01", "12", "361", "0010", "1003", "REFORMA E AMPLIAÇÃO DE ESCOLAS", "0020", {N::Obras}},
        {1, 2, "05", "02", "12", "365", "0011", "2011", "MANUTENÇÃO DA EDUCAÇÃO INFANTIL", "0020",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos}},
        {1, 2, "05", "03", "12", "361", "0010", "2014", "REMUNERAÇÃO DO MAGISTÉRIO - FUNDEB", "0031",
         {N::Pessoal, N::Encargos}},
        {1, 2, "06", "01", "10", "301", "0020", "2020", "MANUTENÇÃO DA ATENÇÃO BÁSICA", "0040",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos, N::ServicosPF}},
        {1, 2, "06", "01", "10", "301", "0020", "2021", "ASSISTÊNCIA FARMACÊUTICA", "4500", {N::Material}},
        {1, 2, "06", "01", "10", "301", "0020", "1002", "CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE", "4500",
         {N::Obras, N::Equipamentos}},
        {1, 2, "06", "01", "10", "302", "0020", "1006", "AQUISIÇÃO DE AMBULÂNCIA", "0040", {N::Equipamentos}, "ES"},
        {1, 2, "07", "01", "15", "451", "0030", "2030", "MANUTENÇÃO DE VIAS URBANAS", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos}},
        {1, 2, "07", "01", "15", "451", "0030", "2031", "ILUMINAÇÃO PÚBLICA", "0001", {N::Servicos, N::Material}},
        {1, 2, "07", "01", "15", "451", "0030", "2032", "COLETA E DESTINAÇÃO DE RESÍDUOS", "0001", {N::Servicos}},
        {1, 2, "07", "01", "15", "451", "0030", "1001", "PAVIMENTAÇÃO DE VIAS URBANAS", "1091", {N::Obras}},
        {1, 2, "07", "01", "26", "782", "0031", "2033", "CONSERVAÇÃO DE ESTRADAS VICINAIS", "0001",
         {N::Material, N::Servicos}},
        {1, 2, "07", "01", "26", "782", "0031", "1005", "CONSTRUÇÃO DE PONTES", "0001", {N::Obras}},
        {1, 2, "08", "01", "20", "606", "0040", "2040", "APOIO AO PRODUTOR RURAL", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos}},
        {1, 2, "09", "01", "08", "244", "0050", "2050", "PROTEÇÃO SOCIAL BÁSICA", "0001",
         {N::Pessoal, N::Encargos, N::Material, N::Servicos, N::ServicosPF}},
        {1, 2, "09", "01", "08", "244", "0050", "2051", "ATENDIMENTO ÀS FAMÍLIAS ATINGIDAS PELA ENCHENTE", "0001",
         {N::Material}, "EX"},
        {3, 2, "12", "01", "09", "272", "0060", "2060", "PAGAMENTO DE APOSENTADORIAS E PENSÕES", "0050",
         {N::Beneficios, N::Beneficios}},
        {3, 2, "12", "01", "09", "272", "0060", "2061", "GESTÃO DO REGIME PRÓPRIO DE PREVIDÊNCIA", "0050",
         {N::Pessoal, N::Material, N::Servicos}},
    };
    // clang-format on
    // A large city has more schools and health units, each an activity of its own.
    const qint64 escolas = ex.registros(2), postos = ex.registros(1);
    for (qint64 k = 1; k <= escolas; ++k)
        a.push_back({1,
                     2,
                     "05",
                     "01",
                     "12",
                     "361",
                     "0010",
                     QString::number(2100 + k),
                     QStringLiteral("MANUTENÇÃO DA ESCOLA MUNICIPAL Nº %1").arg(k),
                     "0020",
                     {N::Material, N::Servicos}});
    for (qint64 k = 1; k <= postos; ++k)
        a.push_back({1,
                     2,
                     "06",
                     "01",
                     "10",
                     "301",
                     "0020",
                     QString::number(2200 + k),
                     QStringLiteral("MANUTENÇÃO DA UNIDADE DE SAÚDE Nº %1").arg(k),
                     "0040",
                     {N::Material, N::Servicos}});
    return a;
}

// Weight stored on each ficha as peso: material 6, third-party services 5, equipment 2, individual
// services and works 1. Every other nature, payroll and benefits included, weighs 0; the extra
// fichas set 0 themselves.
int pesoDe(Natureza n)
{
    switch (n) {
        case Natureza::Material:
            return 6;
        case Natureza::Servicos:
            return 5;
        case Natureza::ServicosPF:
            return 1;
        case Natureza::Obras:
            return 1;
        case Natureza::Equipamentos:
            return 2;
        default:
            return 0;  // payroll and transfers have commitments of their own
    }
}

// Appends one Ficha per (action, nature) pair to m.fichas, then five extra-budgetary fichas, and
// writes TABPROJATIV from the project codes seen. Each ficha is numbered as its position plus one,
// so numbering runs on from any fichas already in m. recursoPorCodigo.at throws std::out_of_range
// when an action names a resource code missing from m.recursos, so the resources must be set up
// before this runs.
void planejaFichas(Municipio& m, Gravador& g)
{
    // Maps each resource code to its index in m.recursos, because the ficha stores the index, not
    // the code. If a code is duplicated, the last index wins.
    std::map<QString, int> recursoPorCodigo;
    for (size_t i = 0; i < m.recursos.size(); ++i)
        recursoPorCodigo[m.recursos[i].codigo()] = int(i);
    // Keyed by project code, so each code is written once and in sorted order. A later action with
    // the same code would replace the earlier name.
    std::map<QString, QString> projetos;
    for (const Acao& a : acoes(m.ex)) {
        projetos[a.projativ] = a.nome;
        std::map<Natureza, int> variante;
        for (const Natureza n : a.naturezas) {
            const Elemento& e = elementoDe(n, variante[n]++);
            Ficha f;
            f.numero = int(m.fichas.size()) + 1;
            f.empresa = a.empresa;
            f.poder = a.poder;
            f.orgao = QString::fromLatin1(a.orgao);
            f.unidade = QString::fromLatin1(a.unidade);
            f.funcao = QString::fromLatin1(a.funcao);
            f.subfuncao = QString::fromLatin1(a.subfuncao);
            f.programa = QString::fromLatin1(a.programa);
            f.projativ = a.projativ;
            f.categoria = QString::fromLatin1(e.categoria);
            f.grupo = QString::fromLatin1(e.grupo);
            f.modalidade = QString::fromLatin1(e.modalidade);
            f.elemento = QString::fromLatin1(e.elemento);
            f.natureza = n;
            f.recurso = recursoPorCodigo.at(QString::fromLatin1(a.recurso));
            f.credito = QString::fromLatin1(a.credito);
            f.peso = pesoDe(n);
            m.fichas.push_back(f);
        }
    }
    // Consignations withheld from the payrolls, passed on as extra-budgetary
    // expense (listed on the 3211 and 3212 accounts), and third-party
    // deposits that the commitment file leaves out.
    struct Extra {
        int empresa;
        const char* balco;
        bool listada;
    };
    for (const Extra x :
         {Extra{1, "32110100001", true}, Extra{1, "32120100001", true}, Extra{1, "33110100001", false},
          Extra{2, "32110100001", true}, Extra{3, "32110100001", true}}) {
        const Elemento& e = elementoDe(Natureza::Extra);
        Ficha f;
        f.numero = int(m.fichas.size()) + 1;
        f.empresa = x.empresa;
        f.poder = 99;
        f.orgao = QStringLiteral("99");
        f.unidade = QStringLiteral("01");
        f.funcao = QStringLiteral("28");
        f.subfuncao = QStringLiteral("843");
        f.programa = QStringLiteral("0090");
        f.projativ = QStringLiteral("0001");
        f.categoria = QString::fromLatin1(e.categoria);
        f.grupo = QString::fromLatin1(e.grupo);
        f.modalidade = QString::fromLatin1(e.modalidade);
        f.elemento = QString::fromLatin1(e.elemento);
        f.natureza = Natureza::Extra;
        f.recurso = 0;
        f.balco = QString::fromLatin1(x.balco);
        f.listadaNoEmpenho = x.listada;
        f.peso = 0;
        m.fichas.push_back(f);
    }
    // Project 0001 is used by the extra fichas but defined by no action, so its name is added
    // here, before the table is written.
    projetos[QStringLiteral("0001")] = QStringLiteral("CONSIGNAÇÕES E DEPÓSITOS DE TERCEIROS");
    for (const auto& [codigo, nome] : projetos)
        g.linha("TABPROJATIV", {"PROJATIV", "NOME"}, {codigo, nome});
}

}  // namespace

// Finds the ficha's element by its four codes in elementos() and returns that element's
// subdivision codes in table order, for example "01", "02", "03" for 3.1.90.11. A ficha whose
// codes match no element gets an empty list.
QStringList DesdobrosDe(const Ficha& f)
{
    QStringList d;
    for (const Elemento& e : elementos())
        if (f.categoria == QLatin1String(e.categoria) && f.grupo == QLatin1String(e.grupo) &&
            f.modalidade == QLatin1String(e.modalidade) && f.elemento == QLatin1String(e.elemento))
            for (const auto& [codigo, nome] : e.desdobros)
                d << QString::fromLatin1(codigo);
    return d;
}

void GeraEstruturaOrcamentaria(Municipio& m, Gravador& g)
{
    gravaClassificacao(g);
    planejaFichas(m, g);
}
