// Feeds arbitrary lines to the QA console of a booted headless game (memory save, frozen wall clock, the
// simulated ad network in lockstep). Every line answers one JSON object that can be written out, and the
// game takes whatever the lines do to it. The World is booted once and reused (a boot per input would be
// most of the time); it is booted again after `quit` and every kFreshAfter inputs, so state from earlier
// inputs reaches only so far.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "game/Console.h"
#include "game/GameScenes.h"
#include "platform/MemorySaveStore.h"
#include "platform/SimulatedAdService.h"

namespace {

constexpr int kFreshAfter = 500;
constexpr int kMaxLines = 16;
// A command may run a second of game time here, not hours: the fuzzer wants many commands.
constexpr long long kMaxFrames = 60;

struct Game {
    std::unique_ptr<qv::World> world;
    qv::FakeClock* clock = nullptr;
    std::unique_ptr<qv::Console> console;
    int inputs = 0;
};

std::unique_ptr<Game> Boot() {
    auto game = std::make_unique<Game>();
    qv::PlatformServices services;
    services.store = std::make_unique<qv::MemorySaveStore>();
    auto clock = std::make_unique<qv::FakeClock>();
    game->clock = clock.get();
    services.clock = std::move(clock);
    services.ads = std::make_unique<qv::SimulatedAdService>(qv::SimulatedAdService::Options{});
    game->world = std::make_unique<qv::World>(std::move(services), 1);
    game->world->GetLog().SetEchoToStderr(false);
    qv::StartGame(*game->world);
    if (!qv::RunUntilGameScene(*game->world, 1.0f / 60.0f)) {
        std::fprintf(stderr, "the game scene did not load\n");
        std::abort();
    }
    game->console = std::make_unique<qv::Console>(*game->world, *game->clock, 60.0f, kMaxFrames);
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Game> game;
    if (!game || game->console->QuitRequested() || ++game->inputs > kFreshAfter) {
        game.reset();
        game = Boot();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int line = 0; line < kMaxLines && start <= text.size() && !game->console->QuitRequested(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const nlohmann::json answer = game->console->Execute(std::string(text.substr(start, end - start)));
        if (!answer.is_object() || answer.empty()) {
            std::fprintf(stderr, "a console line without a JSON object for its answer\n");
            std::abort();
        }
        // What the console writes to its output must always be writable.
        answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        start = end + 1;
    }
    return 0;
}
