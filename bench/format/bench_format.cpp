// Cost of the field helpers on typical field texts: they run once per field
// of every line, and a large year has millions of lines.
#include "format/funcoes.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

const QString kCnpj = QStringLiteral("01.234.567/0001-89");
const QString kHistorico =
    QStringLiteral("Pagamento de pessoal - Secretaria de Educação / d'Oeste, ref. março");
const QString kNome = QStringLiteral("Fornecedor São João Ltda.");

void BM_CampoNumerico(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CampoNumerico(kCnpj, 14));
}
BENCHMARK(BM_CampoNumerico);

void BM_CompletaDireita(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CompletaDireita(150, kHistorico));
}
BENCHMARK(BM_CompletaDireita);

void BM_LimpaTexto(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LimpaTexto(kHistorico));
}
BENCHMARK(BM_LimpaTexto);

void BM_CampoValorDecimal(benchmark::State& state)
{
    const Decimal amount{-123456789, 2};
    for (auto _ : state)
        benchmark::DoNotOptimize(CampoValor(ValorFixo(2, amount), 13));
}
BENCHMARK(BM_CampoValorDecimal);

void BM_CampoValorDouble(benchmark::State& state)
{
    const double amount = -1234567.89;
    for (auto _ : state)
        benchmark::DoNotOptimize(CampoValor(ValorFixo(2, amount), 13));
}
BENCHMARK(BM_CampoValorDouble);

// A 700-character detail line of 40 fields: ten groups of code, cleaned
// text, amount and date, the mix of a typical layout.
void BM_DetailLine(benchmark::State& state)
{
    const std::array<QString, 3> texts = {kHistorico, kNome, QStringLiteral("Material de consumo")};
    const std::array<Decimal, 3> amounts = {Decimal{123450, 2}, Decimal{-99, 2}, Decimal{987654321012, 2}};
    const QDate date(2024, 2, 29);
    for (auto _ : state) {
        QString line;
        line.reserve(700);
        for (int g = 0; g < 10; ++g) {
            line += CampoNumerico(kCnpj, 7);
            line += CompletaDireita(42, LimpaTexto(texts[g % 3]));
            line += CampoValor(ValorFixo(2, amounts[g % 3]), 13);
            line += DataDDMMAAAA(date);
        }
        if (line.size() != 700)
            state.SkipWithError("line is not 700 characters");
        benchmark::DoNotOptimize(line);
    }
    state.counters["fields"] =
        benchmark::Counter(40.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetailLine);

}  // namespace

BENCHMARK_MAIN();
