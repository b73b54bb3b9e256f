#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "core/Utility.h"
#include "platform/NumberFormat.h"

namespace {

using qv::Language;

// What the screen shows: small counters, prices, incomes per second and late-game balances.
constexpr std::array<double, 16> kFigures = {
    0,     7,      42.5,   999,   999.7,      1000,    1500,     12345,
    99950, 123456, 999999, 2.5e9, 3.14159e14, 7.77e20, -1234567, 1.7e41,
};

constexpr std::array<Language, 8> kLanguages = {Language::English, Language::Chinese,   Language::French,
                                                Language::German,  Language::Italian,   Language::Russian,
                                                Language::Spanish, Language::Portuguese};

// Every figure of the spread in turn, with the usual arguments; one iteration is one call.
void BM_FormatK(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        auto text = qv::Utility::FormatK(kFigures[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % kFigures.size();
    }
}
BENCHMARK(BM_FormatK);

// The general upgrades' tap-value difference: ("N1", 1000, 1000, true, false).
void BM_FormatKTapDifference(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        auto text = qv::Utility::FormatK(kFigures[i], "N1", 1000, 1000, true, false);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % kFigures.size();
    }
}
BENCHMARK(BM_FormatKTapDifference);

// Full numbers in every language and decimal count.
void BM_NumberFormat(benchmark::State& state) {
    size_t i = 0;
    size_t l = 0;
    int decimals = 0;
    for (auto _ : state) {
        auto text = qv::NumberFormat::Format(kFigures[i], decimals, kLanguages[l]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % kFigures.size();
        l = (l + 1) % kLanguages.size();
        decimals = (decimals + 1) % 3;
    }
}
BENCHMARK(BM_NumberFormat);

void BM_RoundToXFromEnd(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        double price = qv::Utility::RoundToXFromEnd(kFigures[i]);
        benchmark::DoNotOptimize(price);
        i = (i + 1) % kFigures.size();
    }
}
BENCHMARK(BM_RoundToXFromEnd);

}  // namespace
