/*
 * Makes the fictional identities that the demo uses: CPF and CNPJ numbers with mod-11 check
 * digits, their punctuated forms, names of people and firms, streets, districts, phones, fixed
 * tables of cities and products, and commitment history texts by nature. Every random choice comes
 * from the caller's Aleatorio, so the same sequence of calls on the same generator state repeats
 * the same output. Texts are kept as UTF-8 C strings and converted with fromUtf8 when they are
 * used.
 */
#include "schema/demo/demo_nomes.h"

namespace {

// Weights 2, 3, 4 ... from the right, restarting after 9 for the CNPJ.
QChar digitoVerificador(const QString& corpo, int pesoMaximo)
{
    // Mod-11 check digit. Each digit, read from the right, is multiplied by a weight that starts
    // at 2 and goes back to 2 after pesoMaximo. For the body "123", the sum is 3·2 + 2·3 + 1·4 =
    // 16, and 16 % 11 = 5, so the digit is 11 − 5 = 6.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        // Assumes the body holds only ASCII digits.
        soma += (corpo[i].unicode() - u'0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    // Remainders of 0 and 1 give 11 and 10, and both become the digit 0.
    const int dv = 11 - soma % 11;
    return QChar(u'0' + (dv >= 10 ? 0 : dv));
}

// n independent digits; a leading zero is possible.
QString digitos(Aleatorio& a, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + a.entre(0, 9));
    return s;
}

// Accented entries are UTF-8 and depend on fromUtf8 at the point of use.
const char* const kPrenomes[] = {
    "ANA",     "BEATRIZ",  "CARLA",   "DANIELA", "ELISA",    "FERNANDA", "GABRIELA", "HELENA",
    "ISABEL",  "JULIANA",  "LARISSA", "MARIANA", "NATÁLIA",  "PATRÍCIA", "RAQUEL",   "SIMONE",
    "TATIANE", "VANESSA",  "ADRIANO", "BRUNO",   "CARLOS",   "DIEGO",    "EDUARDO",  "FÁBIO",
    "GUSTAVO", "HENRIQUE", "IGOR",    "JOÃO",    "LEANDRO",  "MARCOS",   "NELSON",   "OTÁVIO",
    "PAULO",   "RAFAEL",   "SÉRGIO",  "TIAGO",   "VINÍCIUS", "WAGNER",
};
const char* const kSobrenomes[] = {
    "ALMEIDA",   "BARBOSA",  "CARDOSO", "DIAS",    "ESTEVES", "FAGUNDES", "GOMES",   "HOFFMANN", "IRION",
    "JAEGER",    "KLEIN",    "LOPES",   "MACHADO", "NUNES",   "OLIVEIRA", "PEREIRA", "QUADROS",  "RODRIGUES",
    "SCHNEIDER", "TEIXEIRA", "VARGAS",  "WEBER",   "ZANETTI", "BRUM",     "CHAVES",  "FLORES",   "MEDEIROS",
};
const char* const kNomesFantasia[] = {
    "QUARESMA",    "ARAUCÁRIA", "TIMBAÚVA",     "CORTICEIRA", "IPÊ DOURADO", "PITANGUEIRA",    "CAPÃO ALTO",
    "SERRA VERDE", "RIO CLARO", "PEDRA BRANCA", "COXILHA",    "JACARANDÁ",   "SABIÁ",          "QUERO-QUERO",
    "TRÊS MARIAS", "BOA VISTA", "VALE DOURADO", "SÃO JORGE",  "SANTA CLARA", "ESTRELA DO SUL",
};
const char* const kRuas[] = {
    "RUA DAS ACÁCIAS",           "AVENIDA DOS IMIGRANTES", "RUA DOM PEDRO II",
    "RUA SETE DE SETEMBRO",      "AVENIDA FARROUPILHA",    "RUA DOS IPÊS",
    "TRAVESSA DO COMÉRCIO",      "RUA JÚLIO DE CASTILHOS", "RUA SANTOS DUMONT",
    "ESTRADA GERAL DO TAQUARAL", "RUA DA MATRIZ",          "AVENIDA BRASIL",
};
const char* const kBairros[] = {"CENTRO",   "SÃO CRISTÓVÃO", "PROGRESSO",         "VILA NOVA",
                                "PANORAMA", "INDUSTRIAL",    "JARDIM DAS FLORES", "INTERIOR"};

// Picks the first word of a firm name from the supplier's branch. Natures without their own list
// all share one fixed text.
QString ramoDaEmpresa(Aleatorio& a, Natureza ramo)
{
    switch (ramo) {
        case Natureza::Material: {
            const char* const r[] = {
                "COMERCIAL",  "DISTRIBUIDORA",           "SUPERMERCADO",         "PAPELARIA", "FARMÁCIA",
                "AUTO PEÇAS", "MATERIAIS DE CONSTRUÇÃO", "POSTO DE COMBUSTÍVEIS"};
            // Each case keeps its own local array so that a.um can use that array's size.
            return QString::fromUtf8(a.um(r));
        }
        case Natureza::Servicos: {
            const char* const r[] = {"SERVIÇOS",    "TRANSPORTES", "LIMPEZA E CONSERVAÇÃO", "TECNOLOGIA",
                                     "LABORATÓRIO", "VIGILÂNCIA",  "CONSULTORIA",           "COMUNICAÇÃO"};
            return QString::fromUtf8(a.um(r));
        }
        case Natureza::Obras: {
            const char* const r[] = {"CONSTRUTORA", "ENGENHARIA", "TERRAPLENAGEM", "PAVIMENTAÇÃO"};
            return QString::fromUtf8(a.um(r));
        }
        case Natureza::Equipamentos: {
            const char* const r[] = {"MÓVEIS", "INFORMÁTICA", "MÁQUINAS", "VEÍCULOS", "EQUIPAMENTOS"};
            return QString::fromUtf8(a.um(r));
        }
        default:
            return QStringLiteral("COMÉRCIO E SERVIÇOS");
    }
}

}  // namespace

// Built once on first call. Later calls return the same static vector by reference.
const std::vector<Cidade>& Cidades()
{
    // IBGE codes in a range no real municipality uses.
    static const std::vector<Cidade> cidades = {
        {QStringLiteral("ARROIO DAS QUARESMEIRAS"), QStringLiteral("RS"), 4399901, QStringLiteral("99470")},
        {QStringLiteral("COXILHA SERENA"), QStringLiteral("RS"), 4399902, QStringLiteral("99475")},
        {QStringLiteral("PASSO DO JACARANDÁ"), QStringLiteral("RS"), 4399903, QStringLiteral("99480")},
        {QStringLiteral("VILA NOVA DO TAQUARAL"), QStringLiteral("RS"), 4399904, QStringLiteral("99485")},
        {QStringLiteral("LAJEADO DOS IPÊS"), QStringLiteral("RS"), 4399905, QStringLiteral("99490")},
        {QStringLiteral("PORTO DAS FIGUEIRAS"), QStringLiteral("RS"), 4399906, QStringLiteral("90010")},
        {QStringLiteral("CAMPO BONITO DO SUL"), QStringLiteral("SC"), 4299907, QStringLiteral("89890")},
        {QStringLiteral("NOVA ESPERANÇA DA SERRA"), QStringLiteral("PR"), 4199908, QStringLiteral("85990")},
        {QStringLiteral("CAPÃO DO ANGICO"), QStringLiteral("RS"), 4399909, QStringLiteral("99495"), false},
    };
    return cidades;
}

// The result has 11 digits. The second check digit is computed over the ten digits that already
// include the first one. With pesoMaximo 11, the weights never restart, because the longest body
// has only ten digits (weights 2 to 11).
QString NovoCpf(Aleatorio& a)
{
    QString s = digitos(a, 9);
    s += digitoVerificador(s, 11);
    s += digitoVerificador(s, 11);
    return s;
}

// Eight random digits plus "0001" make a 12-digit body, and two check digits bring it to 14. The
// weights cycle 2 to 9, so on the twelve-digit body the weights after 9 start again at 2.
QString NovoCnpj(Aleatorio& a)
{
    QString s = digitos(a, 8) + QStringLiteral("0001");
    s += digitoVerificador(s, 9);
    s += digitoVerificador(s, 9);
    return s;
}

// Expects the 11-digit form that NovoCpf produces, for example "12345678909" becomes
// "123.456.789-09". A shorter string gives shorter pieces because mid stops at the end.
QString FormataCpf(const QString& d)
{
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

// Expects 14 digits, for example "12345678000190" becomes "12.345.678/0001-90".
QString FormataCnpj(const QString& d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

// A first name and two surnames drawn independently, so both surnames can be the same.
QString NomePessoa(Aleatorio& a)
{
    return QString::fromUtf8(a.um(kPrenomes)) + u' ' + QString::fromUtf8(a.um(kSobrenomes)) + u' ' +
           QString::fromUtf8(a.um(kSobrenomes));
}

// "LTDA" takes two of the six suffix entries. The name is built as branch word, then fancy name,
// then suffix.
QString NomeEmpresa(Aleatorio& a, Natureza ramo)
{
    const char* const sufixos[] = {"LTDA", "LTDA", "EIRELI", "S.A.", "ME", "EPP"};
    return ramoDaEmpresa(a, ramo) + u' ' + QString::fromUtf8(a.um(kNomesFantasia)) + u' ' +
           QString::fromUtf8(a.um(sufixos));
}

// House number drawn between 10 and 2999.
QString Logradouro(Aleatorio& a)
{
    return QString::fromUtf8(a.um(kRuas)) + QStringLiteral(", ") + QString::number(a.entre(10, 2999));
}

QString Bairro(Aleatorio& a)
{
    return QString::fromUtf8(a.um(kBairros));
}

// Fixed area code 55. The local number is 3 followed by three digits, then a dash and four digits.
QString Telefone(Aleatorio& a)
{
    return QStringLiteral("(55) 3%1-%2").arg(a.entre(100, 999)).arg(a.entre(1000, 9999));
}

// Rows are grouped by code prefix: 001 to 006 are material, 010 services, 020 equipment and 030
// works. In every row the smaller of the two trailing numbers comes first.
const std::vector<Produto>& Produtos()
{
    using N = Natureza;
    static const std::vector<Produto> produtos = {
        {"001.0001", "PAPEL SULFITE A4 75G/M2 (RESMA COM 500 FOLHAS)", "RESMA", N::Material, 1800, 3200},
        {"001.0002", "CANETA ESFEROGRÁFICA AZUL (CAIXA COM 50)", "CX", N::Material, 3500, 6000},
        {"001.0003", "TONER PARA IMPRESSORA LASER", "UNID", N::Material, 9000, 38000},
        {"001.0004", "ÁLCOOL EM GEL 70% 500ML", "FR", N::Material, 600, 1500},
        {"002.0001", "LUVA DE PROCEDIMENTO (CAIXA COM 100)", "CX", N::Material, 1800, 4500},
        {"002.0002", "SERINGA DESCARTÁVEL 5ML", "UNID", N::Material, 20, 60},
        {"002.0003", "DIPIRONA SÓDICA 500MG (CAIXA COM 10)", "CX", N::Material, 250, 900},
        {"003.0001", "ARROZ TIPO 1 (PACOTE 5KG)", "PCT", N::Material, 1400, 2600},
        {"003.0002", "FEIJÃO PRETO TIPO 1", "KG", N::Material, 450, 900},
        {"003.0003", "LEITE INTEGRAL UHT", "LT", N::Material, 300, 550},
        {"003.0004", "CARNE BOVINA MOÍDA", "KG", N::Material, 1800, 3200},
        {"004.0001", "ÓLEO DIESEL S10", "LT", N::Material, 320, 480},
        {"004.0002", "GASOLINA COMUM", "LT", N::Material, 380, 520},
        {"004.0003", "PNEU 275/80 R22,5", "UNID", N::Material, 150000, 260000},
        {"005.0001", "CIMENTO PORTLAND CP II (SACO 50KG)", "SC", N::Material, 2600, 3800},
        {"005.0002", "BRITA Nº 1", "M3", N::Material, 8000, 14000},
        {"005.0003", "TUBO PVC ESGOTO 100MM", "MT", N::Material, 900, 2200},
        {"005.0004", "LÂMPADA LED 20W", "UNID", N::Material, 1200, 3500},
        {"006.0001", "DETERGENTE NEUTRO 5L", "GL", N::Material, 1200, 2600},
        {"006.0002", "SACO PARA LIXO 100L", "ROLO", N::Material, 1500, 3000},
        {"006.0003", "KIT DE MATERIAL ESCOLAR", "KIT", N::Material, 2500, 6000},
        {"006.0004", "MISTURA ASFÁLTICA A QUENTE (CBUQ)", "TON", N::Material, 28000, 45000},
        {"010.0001", "SERVIÇO DE MANUTENÇÃO DE VEÍCULOS", "HORA", N::Servicos, 8000, 16000},
        {"010.0002", "SERVIÇO DE LIMPEZA DE PRÉDIOS PÚBLICOS", "MES", N::Servicos, 800000, 2500000},
        {"010.0003", "TRANSPORTE ESCOLAR (ROTA MENSAL)", "MES", N::Servicos, 600000, 1800000},
        {"010.0004", "LOCAÇÃO DE RETROESCAVADEIRA COM OPERADOR", "HORA", N::Servicos, 12000, 22000},
        {"010.0005", "COLETA DE RESÍDUOS SÓLIDOS URBANOS", "MES", N::Servicos, 1500000, 6000000},
        {"010.0006", "LICENCIAMENTO DE SISTEMA DE GESTÃO PÚBLICA", "MES", N::Servicos, 300000, 1500000},
        {"010.0007", "PUBLICAÇÃO DE ATOS OFICIAIS", "SERV", N::Servicos, 20000, 90000},
        {"010.0008", "EXAMES LABORATORIAIS", "SERV", N::Servicos, 1500, 9000},
        {"010.0009", "MANUTENÇÃO DE ILUMINAÇÃO PÚBLICA", "SERV", N::Servicos, 5000, 30000},
        {"010.0010", "CONSULTORIA ATUARIAL", "MES", N::Servicos, 200000, 800000},
        {"020.0001", "COMPUTADOR DESKTOP", "UNID", N::Equipamentos, 250000, 520000},
        {"020.0002", "IMPRESSORA MULTIFUNCIONAL", "UNID", N::Equipamentos, 90000, 300000},
        {"020.0003", "CADEIRA GIRATÓRIA COM BRAÇOS", "UNID", N::Equipamentos, 35000, 90000},
        {"020.0004", "CONDICIONADOR DE AR 12.000 BTU", "UNID", N::Equipamentos, 150000, 320000},
        {"020.0005", "VEÍCULO UTILITÁRIO 0KM", "UNID", N::Equipamentos, 9000000, 16000000},
        {"020.0006", "AMBULÂNCIA TIPO A", "UNID", N::Equipamentos, 18000000, 26000000},
        {"020.0007", "CONJUNTO ESCOLAR (MESA E CADEIRA)", "PAR", N::Equipamentos, 25000, 60000},
        {"030.0001", "PAVIMENTAÇÃO ASFÁLTICA DE VIAS URBANAS", "M2", N::Obras, 9000, 16000},
        {"030.0002", "CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE", "M2", N::Obras, 250000, 420000},
        {"030.0003", "REFORMA DE ESCOLA MUNICIPAL", "M2", N::Obras, 60000, 150000},
        {"030.0004", "CONSTRUÇÃO DE PONTE EM CONCRETO ARMADO", "M2", N::Obras, 350000, 600000},
    };
    // Static table built on first use and returned by reference.
    return produtos;
}

// History text for a commitment by nature. Material, Servicos and ServicosPF draw from a list, and
// every other nature gets one fixed text.
QString Historico(Aleatorio& a, Natureza n)
{
    switch (n) {
        case Natureza::Material: {
            const char* const h[] = {
                "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE",       "AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS",
                "AQUISIÇÃO DE COMBUSTÍVEIS E LUBRIFICANTES", "AQUISIÇÃO DE MEDICAMENTOS",
                "AQUISIÇÃO DE MATERIAL DE LIMPEZA",          "AQUISIÇÃO DE MATERIAL DE CONSTRUÇÃO",
                "AQUISIÇÃO DE PEÇAS PARA VEÍCULOS"};
            return QString::fromUtf8(a.um(h));
        }
        case Natureza::Servicos: {
            const char* const h[] = {
                "PRESTAÇÃO DE SERVIÇOS DE MANUTENÇÃO", "SERVIÇOS DE TRANSPORTE ESCOLAR",
                "SERVIÇOS DE TELEFONIA E INTERNET",    "FORNECIMENTO DE ENERGIA ELÉTRICA",
                "SERVIÇOS DE COLETA DE LIXO",          "LOCAÇÃO DE MÁQUINAS",
                "SERVIÇOS DE PUBLICIDADE LEGAL"};
            return QString::fromUtf8(a.um(h));
        }
        case Natureza::ServicosPF: {
            const char* const h[] = {"SERVIÇOS DE OFICINEIRO", "SERVIÇOS DE CARRETEIRO", "PALESTRA",
                                     "SERVIÇOS DE ARBITRAGEM ESPORTIVA"};
            return QString::fromUtf8(a.um(h));
        }
        case Natureza::Obras:
            return QStringLiteral("EXECUÇÃO DE OBRA CONFORME CONTRATO");
        case Natureza::Equipamentos:
            return QStringLiteral("AQUISIÇÃO DE EQUIPAMENTOS E MATERIAL PERMANENTE");
        case Natureza::Pessoal:
            return QStringLiteral("FOLHA DE PAGAMENTO DOS SERVIDORES");
        case Natureza::Encargos:
            return QStringLiteral("CONTRIBUIÇÃO PATRONAL SOBRE A FOLHA DE PAGAMENTO");
        case Natureza::Beneficios:
            return QStringLiteral("APOSENTADORIAS E PENSÕES DO REGIME PRÓPRIO");
        case Natureza::Extra:
            return QStringLiteral("REPASSE DE CONSIGNAÇÕES RETIDAS NA FOLHA");
    }
    // Reached only for a value outside the enumerators handled above.
    return {};
}
