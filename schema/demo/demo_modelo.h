#pragma once

#include "schema/demo/demo_aleatorio.h"

#include <QDate>
#include <QString>
#include <vector>

// The in-memory picture of the fictional municipality that the generation
// steps share: registries that later steps refer to, and the accounting
// events that the journal is made from.

// The year being generated: the year's database holds twelve months, the
// previous year's one December of movements.
struct Exercicio {
    int ano = 2017;
    int mesInicial = 1;
    int escala = 1;

    QDate inicio() const { return QDate(ano, 1, 1); }
    QDate fim() const { return QDate(ano, 12, 31); }
    QDate inicioMovimento() const { return QDate(ano, mesInicial, 1); }
    int meses() const { return 13 - mesInicial; }
    // Movements grow with the scale, registries with its square root.
    qint64 volume(qint64 porAno) const { return std::max<qint64>(1, porAno * escala * meses() / 12); }
    qint64 registros(qint64 base) const { return base * RaizInteira(qint64(escala) * 10000) / 100; }
};

// Entities of the municipality. The first is the prefecture, the default
// entity of the demo; the third keeps the deliberate data problems that the
// pre-check and the file checks report.
struct Entidade {
    int codigo = 0;
    int tipo = 0;  // 1 prefecture, 2 chamber, 5 pension fund
    QString nome;
    QString cnpj;  // digits
    int poder = 0;
    QString orgao;  // its own budget unit (TIPO_TCE4 = orgao + unidade)
    QString unidade;
    int codif = 0;        // the entity as a creditor (payroll, contributions)
    int partePorMil = 0;  // its share of the municipality's movements
};

struct Recurso {
    QString vingrupo;  // three digits, the third is the first digit of the resource
    QString vincodigo;
    QString nome;
    QString codigo() const { return vingrupo.mid(2, 1) + vincodigo; }
};

enum class Natureza {
    Pessoal,
    Encargos,
    Beneficios,
    Material,
    Servicos,
    ServicosPF,
    Obras,
    Equipamentos,
    Extra
};

struct Ficha {
    int numero = 0;
    int empresa = 0;
    int poder = 0;
    QString orgao, unidade, funcao, subfuncao, programa, projativ;
    QString categoria, grupo, modalidade, elemento;
    int recurso = 0;  // index in Municipio::recursos
    Natureza natureza = Natureza::Material;
    QString balco;                           // suite ledger account of extra-budgetary fichas
    QString credito = QStringLiteral("OR");  // OR initial budget, ES special, EX extraordinary credit
    int peso = 1;                            // share of the entity's ordinary commitments
    bool listadaNoEmpenho = true;            // extra fichas only count on the 3211/3212 accounts
    // Filled by the expense step.
    qint64 empenhado = 0;
    qint64 dotacao = 0;
    qint64 alteracoes = 0;

    bool extra() const { return natureza == Natureza::Extra; }
    // The element code with a subdivision, C.G.MM.EE.DD.
    QString catec(const QString& desdobro) const
    {
        return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento + u'.' + desdobro;
    }
    QString codlo() const
    {
        return QStringLiteral("%1").arg(poder, 2, 10, QLatin1Char('0')) + orgao + unidade;
    }
    QString cfpro() const { return funcao + u'.' + subfuncao + u'.' + programa + u'.' + projativ; }
};

// The position of the servers who sit on committees and follow contracts.
inline QString CargoServidor()
{
    return QStringLiteral("SERVIDOR PÚBLICO MUNICIPAL");
}

// Creditors and persons of DESFOR.
struct Credor {
    enum class Papel { Fornecedor, PessoaFisica, Servidor, Entidade, Estrangeiro };
    int codif = 0;
    Papel papel = Papel::Fornecedor;
    QString nome;
    QString documento;  // digits
    QString insmf;      // punctuated
    QString cargo;
    Natureza ramo = Natureza::Material;  // what a supplier sells
};

struct ContaBancaria {
    QString conta;
    int empresa = 0;
    int recurso = 0;
    qint64 balcoTce = 0;
    bool movimento = true;  // payments and revenue go through it (not judicial deposits)
};

// A procurement won by a supplier: the expense step commits against it.
struct Compra {
    int empresa = 0;
    int ficha = 0;
    int numlic = 0;  // CADLICITACAO.NLICITACAO (equal to CADLIC.NUMLIC)
    QString proclic;
    int codif = 0;
    qint64 valor = 0;
    QDate data;  // commitments start after it
};

// A commitment of an earlier year still to be paid, carried into the year.
struct RestoAPagar {
    int ano = 0;
    int nempg = 0;
    QDate data;
    int ficha = 0;
    int codif = 0;
    qint64 valor = 0;
};

// Accounting events: the journal step turns each into a debit and a credit
// line of CONDIA_TCE.
enum class Fato : quint8 {
    Abertura,
    PrevisaoReceita,
    DotacaoInicial,
    RestosInscritos,
    CreditoAdicional,
    AnulacaoDotacao,
    AlteracaoPrevisao,
    Empenho,
    AnulacaoEmpenho,
    Liquidacao,
    Retencao,
    EstornoLiquidacao,
    Pagamento,
    EstornoPagamento,
    Receita,
    DeducaoReceita,
    Repasse,
    ResumoReceita,
    ResumoLiquidacao,
    ResumoPagamento,
    ResumoRestos,
    DdrArrecadacao,
    DdrPagamento,
};

struct Lancamento {
    QDate data;
    qint64 debito = 0;  // accounts of the court chart, 15 digits
    qint64 credito = 0;
    qint64 valor = 0;   // cents, positive
    qint32 numero = 0;  // document number
    qint32 ref = 0;     // creditor, ficha or entry of the event
    qint16 ug = 0;
    qint16 recurso = -1;  // resource of the resource-control lines
    Fato fato = Fato::Abertura;
};

struct Municipio {
    explicit Municipio(const Exercicio& e, quint64 semente) : ex(e), raiz(semente) {}

    Exercicio ex;
    Aleatorio raiz;
    std::vector<Entidade> entidades;
    std::vector<Recurso> recursos;
    std::vector<Ficha> fichas;
    std::vector<Credor> credores;
    std::vector<ContaBancaria> contas;
    std::vector<Compra> compras;
    std::vector<RestoAPagar> restosAnteriores;  // carried into this year
    std::vector<RestoAPagar> restosDoAno;       // left unpaid at the end of this year
    std::vector<Lancamento> lancamentos;

    const Entidade& entidade(int codigo) const;
    const Ficha& ficha(int numero) const;
    Ficha& ficha(int numero);
    const Credor& credor(int codif) const;
    // The entity's bank accounts for a resource (at least one exists).
    std::vector<const ContaBancaria*> contasDe(int empresa, int recurso) const;
    void lanca(const Lancamento& l) { lancamentos.push_back(l); }
};
