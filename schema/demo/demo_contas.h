/*
 * Declares the chart lookup and the 15-digit court account codes used by the journal events, plus
 * two mappings from a ficha's nature to the accounts a liquidation debits and credits. The
 * accounting step reads these codes by position. The first two digits choose the F/P attribute.
 * The first digit decides debit or credit nature, whether the balance closes in month 13 (classes
 * 3 and 4) or month 14 (5 and 6), or whether it is carried over (7 and 8).
 */
#pragma once

#include "schema/demo/demo_modelo.h"

#include <map>

// Titles of the court chart (15-digit accounts): the accounts the journal
// events use and every synthetic level above them.
const std::map<qint64, const char*>& PlanoDeContas();

// Accounts of the court chart that the journal events use.
namespace conta {

// Groups 11 and 21 are marked F; groups 12, 22 and 23 are marked P.
constexpr qint64 Bancos = 111110200000000;
constexpr qint64 Aplicacoes = 111115000000000;
constexpr qint64 DepositosJudiciais = 113510100000000;
constexpr qint64 BensMoveis = 123110100000000;
constexpr qint64 BensImoveis = 123210100000000;

constexpr qint64 PessoalAPagar = 211110100000000;
constexpr qint64 BeneficiosAPagar = 211210100000000;
constexpr qint64 Fornecedores = 213110100000000;
constexpr qint64 Consignacoes = 218810100000000;
constexpr qint64 ResultadoDoExercicio = 237110100000000;
constexpr qint64 ResultadosAnteriores = 237110200000000;

// Class 3 and 4 accounts are closed into ResultadoDoExercicio in month 13.
constexpr qint64 VpdVencimentos = 311110100000000;
constexpr qint64 VpdPatronal = 312110100000000;
constexpr qint64 VpdAposentadorias = 321110100000000;
constexpr qint64 VpdPensoes = 322110100000000;
constexpr qint64 VpdMaterial = 331110100000000;
constexpr qint64 VpdServicosPF = 332210100000000;
constexpr qint64 VpdServicosPJ = 332310100000000;
constexpr qint64 VpdRepasse = 351120100000000;
constexpr qint64 VpdFundeb = 352210100000000;

constexpr qint64 VpaImpostosPatrimonio = 411210100000000;
constexpr qint64 VpaIss = 411310100000000;
constexpr qint64 VpaTaxas = 412110100000000;
constexpr qint64 VpaContribuicaoServidor = 421110100000000;
constexpr qint64 VpaContribuicaoPatronal = 421110200000000;
constexpr qint64 VpaIluminacao = 424110100000000;
constexpr qint64 VpaRendimentos = 445110100000000;
constexpr qint64 VpaRepasse = 451120100000000;
constexpr qint64 VpaUniao = 452130100000000;
constexpr qint64 VpaEstado = 452230100000000;
constexpr qint64 VpaFundeb = 452430100000000;
constexpr qint64 VpaOutras = 499610100000000;

// Class 5 and 6 accounts are closed in month 14; the class 7 and 8 accounts below keep their
// balances.
constexpr qint64 PrevisaoInicial = 521110000000000;
constexpr qint64 AlteracaoPrevisao = 521210000000000;
constexpr qint64 DotacaoInicial = 522110100000000;
constexpr qint64 CreditoAdicional = 522120100000000;
constexpr qint64 AnulacaoDotacao = 522190100000000;
constexpr qint64 RestosInscritos = 531100000000000;
constexpr qint64 ReceitaARealizar = 621100000000000;
constexpr qint64 ReceitaRealizada = 621200000000000;
constexpr qint64 CreditoDisponivel = 622110000000000;
constexpr qint64 EmpenhadoALiquidar = 622130100000000;
constexpr qint64 LiquidadoAPagar = 622130300000000;
constexpr qint64 LiquidadoPago = 622130400000000;
constexpr qint64 RestosALiquidar = 631100000000000;
constexpr qint64 RestosPagos = 631400000000000;
constexpr qint64 ControleDisponibilidade = 721110000000000;
constexpr qint64 DdrDisponivel = 821110100000000;
constexpr qint64 DdrUtilizada = 821110400000000;

// Where a liquidation's cost goes: an expense, or an asset for investments.
inline qint64 DespesaDe(const Ficha& f)
{
    // Works and equipment are debited to asset accounts, and Extra to Consignacoes, not to an
    // expense.
    switch (f.natureza) {
        case Natureza::Pessoal:
            return VpdVencimentos;
        case Natureza::Encargos:
            return VpdPatronal;
        case Natureza::Beneficios:
            // Benefits with element "03" go to pensions; every other element goes to retirements.
            return f.elemento == QLatin1String("03") ? VpdPensoes : VpdAposentadorias;
        case Natureza::Material:
            return VpdMaterial;
        case Natureza::Servicos:
            return VpdServicosPJ;
        case Natureza::ServicosPF:
            return VpdServicosPF;
        case Natureza::Obras:
            return BensImoveis;
        case Natureza::Equipamentos:
            return BensMoveis;
        case Natureza::Extra:
            return Consignacoes;
    }
    // Reached only for a nature outside the switch.
    return VpdMaterial;
}

// The liability a liquidation creates (the commitment's BALCO_CREDITO).
inline qint64 PassivoDe(const Ficha& f)
{
    // Only personnel and benefits have their own liability. Every other nature, Extra included, is
    // credited to Fornecedores.
    switch (f.natureza) {
        case Natureza::Pessoal:
            return PessoalAPagar;
        case Natureza::Beneficios:
            return BeneficiosAPagar;
        default:
            return Fornecedores;
    }
}

}  // namespace conta
