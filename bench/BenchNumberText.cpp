#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace {

// Doubles of every magnitude (random bit patterns, no NaN), as balances and time stamps may hold.
const std::vector<double>& Values() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(3);
        std::vector<double> v;
        while (v.size() < 4096) {
            const double d = std::bit_cast<double>(random());
            if (d == d) {
                v.push_back(d);
            }
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& PreciseTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (double d : Values()) {
            t.push_back(qv::NumberText::Precise(d));
        }
        return t;
    }();
    return texts;
}

// The helper's shortest digits against the standard library's, on the same values.
void BM_NumberTextShortest(benchmark::State& state) {
    const auto& values = Values();
    char buf[qv::NumberText::kMaxChars];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::NumberText::WriteShortest(buf, values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_NumberTextShortest);

void BM_StdToCharsShortest(benchmark::State& state) {
    const auto& values = Values();
    char buf[64];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::scientific).ptr);
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_StdToCharsShortest);

// The save's 17-digit format.
void BM_NumberTextPrecise(benchmark::State& state) {
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::NumberText::Precise(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_NumberTextPrecise);

void BM_StdToCharsPrecise(benchmark::State& state) {
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        char buf[64];
        auto end = std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::general, 17).ptr;
        benchmark::DoNotOptimize(std::string(buf, end));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_StdToCharsPrecise);

void BM_NumberTextParse(benchmark::State& state) {
    const auto& texts = PreciseTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::NumberText::Parse(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_NumberTextParse);

void BM_StdFromChars(benchmark::State& state) {
    const auto& texts = PreciseTexts();
    size_t i = 0;
    for (auto _ : state) {
        double value = 0.0;
        const std::string& t = texts[i];
        benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), value).ptr);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_StdFromChars);

}  // namespace
