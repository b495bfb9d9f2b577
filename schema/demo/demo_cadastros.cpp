/*
 * Builds the municipality's permanent registries from one random stream, derived from m.raiz under
 * the label "cadastros" and shared with a Documentos instance, so that every CPF and CNPJ drawn
 * here is unique. GeraCadastros runs the steps in a fixed order that each relies on. The entities
 * must exist before their rows and creditor codes. m.recursos is filled before gravaContas looks
 * resources up by code. The creditors take codes in the order they are registered. Because every
 * step draws from the same stream, adding or reordering a draw changes all values drawn after it
 * here, but not the streams of other branches.
 */
#include "schema/demo/demo_cadastros.h"

#include "schema/demo/demo_gravador.h"
#include "schema/demo/demo_modelo.h"
#include "schema/demo/demo_nomes.h"

#include <set>

namespace {

// Used in the entity names and as the municipality written to TCERS_PARAM.
const QString kMunicipio = QStringLiteral("ARROIO DAS QUARESMEIRAS");

// Tax numbers never repeat across the register.
class Documentos {
public:
    // The generator is held by reference: each document drawn consumes values from the caller's
    // stream.
    explicit Documentos(Aleatorio& a) : a_(a) {}
    QString cpf()
    {
        return novo([this] { return NovoCpf(a_); });
    }
    QString cnpj()
    {
        return novo([this] { return NovoCnpj(a_); });
    }

private:
    // Draws until the generator yields a value not yet used; insert().second is false for a
    // repeat, which is discarded. CPFs and CNPJs share one set. The loop ends only once an unused
    // value comes up.
    template <class F>
    QString novo(F gera)
    {
        for (;;) {
            const QString d = gera();
            if (usados_.insert(d).second)
                return d;
        }
    }
    Aleatorio& a_;
    std::set<QString> usados_;
};

// The three CNPJs are drawn in the order prefecture, chamber, fund, so their values depend on that
// order.
void defineEntidades(Municipio& m, Documentos& docs)
{
    // The prefecture takes most movements; the pension fund keeps the
    // deliberate data problems, away from the default entity.
    m.entidades = {
        {1, 1, QStringLiteral("PREFEITURA MUNICIPAL DE ") + kMunicipio, docs.cnpj(), 2, "02", "01", 0, 860},
        {2, 2, QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES DE ") + kMunicipio, docs.cnpj(), 1, "01", "01",
         0, 60},
        {3, 5, QStringLiteral("FUNDO DE PREVIDÊNCIA DOS SERVIDORES DE ") + kMunicipio, docs.cnpj(), 2, "12",
         "01", 0, 80},
    };
}

// One TABEMPRESA row per entity. CODMUNTCE is the IBGE code of the first city in Cidades().
// TIPO_TCE4 concatenates the entity's orgao and unidade strings.
void gravaEntidades(const Municipio& m, Gravador& g)
{
    for (const Entidade& e : m.entidades)
        // The ledger is posted up to the year's end, so that the journal can
        // be numbered for any month; the court code is left for the export's
        // own maintenance step to fill.
        g.linha("TABEMPRESA",
                {"EMPRESA", "NOME", "CGC", "TIPO", "INCORPORADO", "TRAVA", "TRAVADIARIO", "CODAUDESP",
                 "TIPO_TCE4", "CODMUNTCE"},
                {e.codigo, e.nome, FormataCnpj(e.cnpj), e.tipo, QStringLiteral("N"), m.ex.fim(), Nulo(),
                 Nulo(), e.orgao + e.unidade, QString::number(Cidades().front().ibge)});

    // Group 1 relates every entity; group 2 relates only the entities with codes 1 and 2.
    g.linha("TABEMPGRUPO", {"GRUPO", "DESCRICAO"}, {1, QStringLiteral("CONSOLIDADO MUNICIPAL")});
    g.linha("TABEMPGRUPO", {"GRUPO", "DESCRICAO"}, {2, QStringLiteral("PODERES EXECUTIVO E LEGISLATIVO")});
    for (const Entidade& e : m.entidades)
        g.linha("TABEMPREL", {"GRUPO", "EMPRESA"}, {1, e.codigo});
    for (const int e : {1, 2})
        g.linha("TABEMPREL", {"GRUPO", "EMPRESA"}, {2, e});
}

// The prefecture, the first entity, and the first city of Cidades() supply the client row, as they
// do for TABEMPRESA.
void gravaParametros(const Municipio& m, Gravador& g)
{
    const Entidade& pref = m.entidades.front();
    const Cidade& cidade = Cidades().front();
    g.linha("CADCLI",
            {"MEXER", "EMPRESA", "CGC", "CLNT1", "CLNT2", "CLNT3", "CID", "ENDERE", "EST", "CIDADE_IBGE",
             "BLOQBANCO"},
            {QString::number(m.ex.ano), pref.codigo, FormataCnpj(pref.cnpj), pref.nome,
             QStringLiteral("ESTADO DO RIO GRANDE DO SUL"), QStringLiteral("SECRETARIA MUNICIPAL DA FAZENDA"),
             cidade.nome, QStringLiteral("PRAÇA DA MATRIZ, 100"), cidade.uf, QString::number(cidade.ibge),
             QStringLiteral("N")});
    g.linha("VERSAO", {"NROSCRIPT"}, {11021});
    g.linha("LOGO", {"MOSTRA"}, {QStringLiteral("N")});
    // Each of the two parameters is written with the value "S" under the CONTAS module.
    for (const char* p : {"RECEITA_DETALHE", "CTA_PAG_DESCO"})
        g.linha("CONFIG_KLAV", {"MODULO", "PARAMETRO", "VALOR"},
                {QStringLiteral("CONTAS"), QString::fromLatin1(p), QStringLiteral("S")});
    // Procurements of the year before are still reported: their contracts run on.
    g.linha("TCERS_PARAM",
            {"CTA_DISP", "SIAPC", "CAD_RELAC_FICHA", "RUBZEROS", "MUNICIPIO", "GEN_TCERS_ARQCOMPL", "LICANO"},
            {QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("N"), QStringLiteral("0"), kMunicipio,
             0, QString::number(m.ex.ano - 1)});
    // Every city in Cidades() gets a row. COCEP is the city's CEP followed by "-000" when comCep
    // is set, and NULL otherwise.
    for (const Cidade& c : Cidades())
        g.linha("TABMUNICIPIO", {"CODIGO", "UF", "NOMECIDADE", "COCEP"},
                {c.ibge, c.uf, c.nome, c.comCep ? QVariant(c.cep + QStringLiteral("-000")) : Nulo()});
}

// Each resource writes one VINCODIGO and one FONCODIGO row and is appended to m.recursos in table
// order. Index 0 is therefore the free resource, which gravaContas passes as a plain index.
// gravaContas also finds the others by comparing codigo() to its own lists.
void gravaRecursos(Municipio& m, Gravador& g)
{
    struct R {
        const char *grupo, *codigo, *nome;
    };
    const R recursos[] = {
        {"000", "001", "RECURSO LIVRE"},
        {"000", "020", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE"},
        {"000", "031", "FUNDEB"},
        {"000", "040", "AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - ASPS"},
        {"000", "050", "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"},
        {"001", "008", "SALÁRIO-EDUCAÇÃO"},
        {"004", "500", "SUS - ATENÇÃO BÁSICA"},
        {"001", "091", "CONVÊNIO ESTADUAL - PAVIMENTAÇÃO"},
    };
    const QStringList cols = {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "DETALHAMENTO"};
    for (const R& r : recursos) {
        Recurso rec{QString::fromLatin1(r.grupo), QString::fromLatin1(r.codigo), QString::fromUtf8(r.nome)};
        g.linha("VINCODIGO", cols, {rec.vingrupo, rec.vincodigo, rec.nome, Nulo()});
        g.linha("FONCODIGO", {"FONCODIGO", "FONCODIGODESC"}, {rec.codigo(), rec.nome});
        m.recursos.push_back(std::move(rec));
    }
    // A link group of ten and above is not a budget resource: the registry file leaves it out.
    g.linha("VINCODIGO", cols,
            {QStringLiteral("010"), QStringLiteral("001"), QStringLiteral("DEPÓSITOS DE TERCEIROS"),
             QStringLiteral("VALORES EXTRAORÇAMENTÁRIOS")});
}

// Registers creditors. Each call writes one DESFOR row and appends to m.credores, the only place
// that sets codif.
class Cadastro {
public:
    Cadastro(Municipio& m, Gravador& g, Aleatorio& a, Documentos& docs) : m_(m), g_(g), a_(a), docs_(docs) {}

    int novo(Credor::Papel papel, const QString& nome, Natureza ramo = Natureza::Material,
             const QString& cargo = {}, const QString& documento = {}, const QString& crc = {})
    {
        using P = Credor::Papel;
        Credor c;
        // Codes follow registration order: with n creditors registered, the next one gets n + 1.
        c.codif = int(m_.credores.size()) + 1;
        c.papel = papel;
        c.nome = nome;
        c.cargo = cargo;
        c.ramo = ramo;
        // Servers count as natural persons: they get a CPF and CODTIP "02", and everyone else
        // "01".
        const bool pf = papel == P::PessoaFisica || papel == P::Servidor;
        const bool estrangeiro = papel == P::Estrangeiro;
        // A given document is kept as is; the entities pass the CNPJ already drawn for them.
        c.documento = !documento.isEmpty() ? documento : pf ? docs_.cpf() : docs_.cnpj();
        // A foreigner still draws a CNPJ. DESFOR shows no INSMF for them and uses "EX" plus the
        // code as AUDESP_NUMERO.
        c.insmf = pf ? FormataCpf(c.documento) : FormataCnpj(c.documento);
        // Only towns with a CEP: the IBGE lookup of the procurement files finds them.
        const auto& cidades = Cidades();
        // 600 per thousand picks the first city. Otherwise an index from 1 to size − 2 is drawn,
        // so the last city in the list is never chosen; with ten cities, indexes 1 to 8.
        const Cidade& cid =
            a_.chance(600) ? cidades.front() : cidades[size_t(a_.entre(1, int(cidades.size()) - 2))];
        // The suffix is three digits, zero-padded: a draw of 7 gives the city's CEP followed by
        // "-007".
        const QString cep = cid.cep + QStringLiteral("-%1").arg(a_.entre(0, 999), 3, 10, QLatin1Char('0'));
        const QVariant semNada;
        // The braced list is evaluated left to right, so the draws happen in column order with
        // every compiler. Persons and foreigners skip the INEST and INSCIM draws, so the number of
        // draws varies by role.
        g_.linha(
            "DESFOR",
            {"CODIF", "NOME", "NOMEFOR", "CODTIP", "ESTRANGEIRO", "INSMF", "AUDESP_NUMERO", "INEST", "INSCIM",
             "ENDER", "COMPL", "BAIRRO", "CEPCI", "UF", "CEP", "TELEF", "EMAIL", "CARGO", "CRCINSC"},
            {c.codif, c.nome, c.nome, pf ? QStringLiteral("02") : QStringLiteral("01"),
             estrangeiro ? QStringLiteral("S") : QStringLiteral("N"), estrangeiro ? semNada : c.insmf,
             estrangeiro ? QStringLiteral("EX%1").arg(c.codif) : c.documento,
             pf || estrangeiro ? semNada : QString::number(a_.entre(100000000, 999999999)),
             pf || estrangeiro ? semNada : QString::number(a_.entre(10000, 99999)),
             estrangeiro ? QStringLiteral("CALLE DE LOS ARROYOS, 250") : Logradouro(a_),
             a_.chance(300) ? QVariant(QStringLiteral("SALA %1").arg(a_.entre(1, 40))) : semNada,
             estrangeiro ? QStringLiteral("CENTRO") : Bairro(a_),
             estrangeiro ? QStringLiteral("SAN ISIDRO DEL PLATA") : cid.nome,
             estrangeiro ? QStringLiteral("EX") : cid.uf, estrangeiro ? semNada : cep, Telefone(a_),
             pf ? semNada : QVariant(QStringLiteral("contato%1@empresa.com.br").arg(c.codif)),
             cargo.isEmpty() ? semNada : QVariant(cargo), crc.isEmpty() ? semNada : QVariant(crc)});
        m_.credores.push_back(c);
        return c.codif;
    }

    // The name is drawn before novo's own draws, because arguments are evaluated before the call.
    int servidor(const QString& cargo) { return novo(Credor::Papel::Servidor, NomePessoa(a_), {}, cargo); }

private:
    Municipio& m_;
    Gravador& g_;
    Aleatorio& a_;
    Documentos& docs_;
};

// The entities are registered first, so their creditor codes come before all others, and each
// Entidade records its code in codif.
void gravaCredores(Municipio& m, Gravador& g, Aleatorio& a, Documentos& docs)
{
    using P = Credor::Papel;
    Cadastro cad(m, g, a, docs);
    for (Entidade& e : m.entidades)
        e.codif = cad.novo(P::Entidade, e.nome, Natureza::Servicos, {}, e.cnpj);

    // People responsible for the data sent to the court, one set per entity
    // and the accounting firm they share.
    const QStringList cargos = {QStringLiteral("PREFEITO MUNICIPAL"), QStringLiteral("PRESIDENTE DA CÂMARA"),
                                QStringLiteral("DIRETOR-PRESIDENTE DO FUNDO")};
    // The firm, its partner, the IT director and the accountant are shared by every entity's
    // TCERS_CADASTRO row.
    const int escritorio =
        cad.novo(P::Fornecedor, QStringLiteral("ASSESSORIA CONTÁBIL QUARESMA LTDA"), Natureza::Servicos);
    const int socio = cad.servidor(QStringLiteral("SÓCIO-ADMINISTRADOR"));
    const int informatica = cad.servidor(QStringLiteral("DIRETOR DE INFORMÁTICA"));
    const int contador =
        cad.novo(P::Servidor, NomePessoa(a), {}, QStringLiteral("CONTADOR"), {},
                 QStringLiteral("RS-0%1/O-%2").arg(a.entre(40000, 99999)).arg(a.entre(1, 9)));
    const QStringList colsCad = {"SEQUENCIA",
                                 "EMPRESA",
                                 "CODIF_RESPENTE",
                                 "CODIF_RESPENTE_EPOCA",
                                 "CODIF_EMPRESA_PREST",
                                 "CODIF_RESPEMP_PREST",
                                 "CODIF_RESPGERADADOS",
                                 "CODIF_CONTABILISTA",
                                 "CODIF_CONTRINT",
                                 "OBS",
                                 "OBS30"};
    // Indexing cargos by entity requires as many titles as entities, currently three. Each entity
    // gets a current head, a previous head with the same title and an internal controller.
    for (size_t i = 0; i < m.entidades.size(); ++i) {
        const int atual = cad.servidor(cargos[qsizetype(i)]);
        const int anterior = cad.servidor(cargos[qsizetype(i)]);
        const int controle = cad.servidor(QStringLiteral("CONTROLADOR INTERNO"));
        // Only the first entity's row carries observations; the others leave both columns NULL.
        const bool comObs = i == 0;
        g.linha("TCERS_CADASTRO", colsCad,
                {int(i) + 1, m.entidades[i].codigo, atual, anterior, escritorio, socio, informatica, contador,
                 controle,
                 comObs ? QVariant(QStringLiteral("DADOS CONFERIDOS PELO CONTROLE INTERNO ANTES DO ENVIO."))
                        : Nulo(),
                 comObs ? QVariant(QStringLiteral("CONFERIDO PELO CONTROLE")) : Nulo()});
    }

    // Servers who sit on committees and follow contracts.
    const qint64 servidores = m.ex.registros(12);
    for (qint64 i = 0; i < servidores; ++i)
        cad.servidor(CargoServidor());

    // Suppliers by what they sell, and persons who render small services.
    struct Ramo {
        Natureza natureza;
        int base;
    };
    // The branches run in a fixed order, so supplier codes stay grouped by nature for a given
    // scale.
    for (const Ramo r : {Ramo{Natureza::Material, 36}, Ramo{Natureza::Servicos, 28}, Ramo{Natureza::Obras, 8},
                         Ramo{Natureza::Equipamentos, 12}}) {
        const qint64 n = m.ex.registros(r.base);
        for (qint64 i = 0; i < n; ++i)
            cad.novo(P::Fornecedor, NomeEmpresa(a, r.natureza), r.natureza);
    }
    const qint64 pfs = m.ex.registros(20);
    for (qint64 i = 0; i < pfs; ++i)
        cad.novo(P::PessoaFisica, NomePessoa(a), Natureza::ServicosPF);
    // A foreign supplier, who only bids in the pension fund's procurements.
    cad.novo(P::Estrangeiro, QStringLiteral("EQUIPOS DEL PLATA S.R.L."), Natureza::Equipamentos);
}

// One movement account per entity and resource (more in a large city), an
// investment account and a judicial-deposit account that the cash-account
// file leaves out.
void gravaContas(Municipio& m, Gravador& g, Aleatorio& a)
{
    // Each entity lists the four-digit resource codes it keeps accounts for. Every code must exist
    // in m.recursos.
    struct Uso {
        int empresa;
        QStringList recursos;
    };
    const Uso usos[] = {
        {1, {"0001", "0020", "0031", "0040", "1008", "4500", "1091"}}, {2, {"0001"}}, {3, {"0001", "0050"}}};
    // porRecurso grows with the integer square root of the scale. Scale 1 gives 0/3 + 1 = 1, scale
    // 9 gives 3/3 + 1 = 2 and scale 36 gives 6/3 + 1 = 3.
    const int porRecurso = int(RaizInteira(m.ex.escala) / 3) + 1;
    int sequencia = 1000;
    const auto grava = [&](int empresa, int recurso, qint64 balcoTce, const QString& balco, bool movimento) {
        // The number always has six digits. Since 37 shares no factor with 900000, the first
        // 900000 calls never repeat one. The first call gives 1001 × 37 = 37037, which with 100000
        // added makes 137037.
        const QString numero = QStringLiteral("%1").arg(++sequencia * 37 % 900000 + 100000);
        const int dv = a.entre(0, 10);
        // The check digit is drawn from 0 to 10, and 10 is written as X.
        const QString digito = dv == 10 ? QStringLiteral("X") : QString::number(dv);
        ContaBancaria c{QStringLiteral("06.%1.0-%2").arg(numero, digito), empresa, recurso, balcoTce,
                        movimento};
        const Entidade& e = m.entidade(empresa);
        const Recurso& r = m.recursos[size_t(recurso)];
        // The prefecture's accounts at odd resource indexes get bank "104", and all others "041".
        // The branch is "0" followed by 300 + 11 × entity code, so the prefecture's is "0311".
        const QString banco = empresa == 1 && recurso % 2 ? QStringLiteral("104") : QStringLiteral("041");
        g.linha("DESCON",
                {"CONTA", "CONTAC", "EMPRESA", "BANCO", "AGENCIA", "BALCO", "BALCO_TCE", "ORGAO_TCE",
                 "UNIDADE_TCE"},
                {c.conta, QStringLiteral("06%10%2").arg(numero, digito), empresa, banco,
                 QStringLiteral("0%1").arg(300 + empresa * 11), balco, QString::number(balcoTce), e.orgao,
                 e.unidade});
        g.linha("DESCON_DETALHE", {"CONTA", "BALCO_TCE", "VINGRUPO", "VINCODIGO", "FONCODIGO"},
                {c.conta, QString::number(balcoTce), r.vingrupo, r.vincodigo, r.codigo()});
        m.contas.push_back(c);
    };
    for (const Uso& u : usos)
        for (const QString& codigo : u.recursos) {
            int recurso = 0;
            // A linear search with no end check: a code absent from m.recursos would run past the
            // vector.
            while (m.recursos[size_t(recurso)].codigo() != codigo)
                ++recurso;
            const bool livre = codigo == QLatin1String("0001");
            // Each listed resource gets porRecurso movement accounts. The free resource and "0050"
            // also get one account with the second BALCO_TCE.
            for (int i = 0; i < porRecurso; ++i)
                grava(u.empresa, recurso, 111110200000000,
                      livre ? QStringLiteral("31110100001") : QStringLiteral("31120100001"), true);
            if (livre || codigo == QLatin1String("0050"))
                grava(u.empresa, recurso, 111115000000000, QStringLiteral("31140100001"), true);
        }
    // A single account for the prefecture on resource index 0, created with movimento set to
    // false.
    grava(1, 0, 113510100000000, QStringLiteral("31150100001"), false);
}

}  // namespace

// Each step fills the Municipio members that the following steps read.
void GeraCadastros(Municipio& m, Gravador& g)
{
    Aleatorio a = m.raiz.ramo("cadastros");
    Documentos docs(a);
    defineEntidades(m, docs);
    gravaEntidades(m, g);
    gravaParametros(m, g);
    gravaRecursos(m, g);
    gravaCredores(m, g, a, docs);
    gravaContas(m, g, a);
}
