// quivanta-cli: the headless game. `play` is the QA console on stdin/stdout; `sim` the balance bot.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "core/MainData.h"
#include "game/Console.h"
#include "game/GameScenes.h"
#include "game/AppServices.h"
#include "localization/LanguageLocalizationBase.h"

namespace {

struct PlayOptions {
    qv::AppOptions app;
    uint64_t seed = 1;
    float fps = 60.0f;
};

void Answer(const nlohmann::json& j) {
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Play(const PlayOptions& options) {
    using namespace qv;
    AppServices app;
    try {
        app = MakeAppServices(options.app);
    } catch (const std::exception& e) {
        Answer({{"error", e.what()}});
        return 2;
    }
    AdjustableClock* clock = app.clock;
    PlatformServices services = std::move(app.services);

    World world(std::move(services), options.seed);
    if (auto language = LanguageFromCode(options.app.language)) {
        World::Scope scope(world);
        LanguageLocalizationBase::ForceForThisRun(*language);
    }
    Console console(world, *clock, options.fps);
    try {
        StartGame(world);
        if (!RunUntilGameScene(world, 1.0f / options.fps)) {
            Answer({{"error", "the game scene did not load"}});
            return 3;
        }
    } catch (const std::exception& e) {
        Answer({{"error", e.what()}});
        return 2;
    }
    Answer({{"ready", true}, {"scene", world.ActiveScene()->Name()}});

    std::string line;
    while (!console.QuitRequested() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Answer(console.Execute(line));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quivanta headless game: QA console and balance simulator"};
    app.require_subcommand(1);

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "Run the game headless, driven by commands on stdin");
    playCmd->add_option("--save", play.app.savePath, "Save file (SQLite); memory only when not given");
    playCmd->add_option("--settings", play.app.settingsPath, "Settings file (JSON)");
    playCmd->add_option("--remote-config", play.app.remoteConfigPath, "JSON file applied as the fetched remote values");
    playCmd->add_option("--seed", play.seed, "Random seed");
    playCmd->add_option("--clock", play.app.clockMs, "Start the wall clock at this Unix time in ms (frozen unless moved)");
    playCmd->add_option("--fps", play.fps, "Frames per simulated second")->check(CLI::Range(1.0f, 1000.0f));
    playCmd->add_option("--language", play.app.language, "Interface language code (en, zh, fr, de, it, ru, es, pt)");

    CLI::App* simCmd = app.add_subcommand("sim", "Let a bot play the game and report the balance curve");

    CLI11_PARSE(app, argc, argv);
    if (playCmd->parsed()) {
        return Play(play);
    }
    if (simCmd->parsed()) {
        std::fprintf(stderr, "quivanta-cli sim: the balance bot is not part of this build yet\n");
        return 2;
    }
    return 1;
}
