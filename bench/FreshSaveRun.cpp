#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "SaveStoreBenchOps.h"
#include "platform/SqliteSaveStore.h"

// One run of a save benchmark in a process of its own, as the game's process is: nothing else has
// allocated or freed memory before. Started by quivanta_bench; prints "p50 p99 max" in microseconds.
// `fill` and `fill-raw` make the save a run starts from (a game's keys), so that two builds can be
// timed by hand on the same saves.
//
//     quivanta_bench_fresh_save cycle|add-energy|tap|purchase|raw|raw2|raw3 SAVE OPERATIONS
//     quivanta_bench_fresh_save fill|fill-raw SAVE 0

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s cycle|add-energy|tap|purchase|raw|raw2|raw3|fill|fill-raw SAVE OPERATIONS\n",
                     argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::filesystem::path save = argv[2];
    const int operations = std::atoi(argv[3]);
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(operations));
    auto time = [&](auto&& op) {
        for (int i = 0; i < operations; ++i) {
            auto start = std::chrono::steady_clock::now();
            op(i);
            auto end = std::chrono::steady_clock::now();
            samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    };
    try {
        if (kind == "fill" || kind == "fill-raw") {
            if (kind == "fill") {
                qv::SqliteSaveStore store(save);
                qv::bench::FillLikeAGame(store);
            } else {
                qv::bench::RawSqliteSave raw(save);
                raw.FillLikeAGame();
            }
            return 0;
        }
        if (kind == "raw" || kind == "raw2" || kind == "raw3") {
            qv::bench::RawSqliteSave raw(save);
            std::string balance, earned, taps;
            time([&](int i) {
                balance = qv::FormatStoredDouble(1.5 * i);
                if (kind == "raw") {
                    raw.Upsert(qv::bench::kEnergyKey, balance);
                    return;
                }
                earned = qv::FormatStoredDouble(3.0 * i);
                if (kind == "raw2") {
                    raw.Change({{qv::bench::kEnergyKey, balance}, {qv::bench::kEarnedKey, earned}});
                    return;
                }
                taps = std::to_string(i);
                raw.Change({{qv::bench::kEnergyKey, balance},
                            {qv::bench::kEarnedKey, earned},
                            {qv::bench::kTapsKey, taps}});
            });
        } else {
            qv::SqliteSaveStore store(save);
            if (kind == "cycle") {
                time([&](int) { qv::bench::BalanceChange(store, 100.0); });
            } else if (kind == "add-energy") {
                time([&](int) { qv::bench::AddEnergy(store, 100.0); });
            } else if (kind == "tap") {
                time([&](int) { qv::bench::Tap(store); });
            } else if (kind == "purchase") {
                time([&](int) { qv::bench::Purchase(store); });
            } else {
                std::fprintf(stderr, "unknown benchmark \"%s\"\n", kind.c_str());
                return 2;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const auto summary = qv::bench::Summarize(std::move(samples));
    std::printf("%.4f %.4f %.4f\n", summary.p50, summary.p99, summary.max);
    return 0;
}
