// quivanta-cli: the headless game. `play` is the QA console on stdin/stdout; `sim` the balance bot.
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "core/MainData.h"
#include "game/AppServices.h"
#include "game/Console.h"
#include "game/GameScenes.h"
#include "game/SaveSummary.h"
#include "localization/LanguageLocalizationBase.h"
#include "platform/Device.h"
#include "sim/Simulator.h"

namespace {

struct PlayOptions {
    qv::AppOptions app;
    std::optional<uint64_t> seed;  // the system's entropy when not given
    float fps = 60.0f;
    bool skipTutorial = false;
    int restoreBackup = 0;  // 1 = the newest backup of the save, put in its place before the start
};

// Writes one answer as one line. The compact dump has no line breaks of its own and escapes those
// inside strings, so a reader can split the output at newlines. Invalid UTF-8 is replaced, where
// the default handler would throw, and the flush hands the line to a waiting pipe at once.
void Answer(const nlohmann::json& j) {
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One console line from `in`. Of a line longer than the console takes, one byte past the bound is kept
// (the console refuses it) and the rest is read and dropped, so no line is ever held whole. False at
// the end of the input.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() <= qv::Console::kMaxLineBytes) {
            line.push_back(static_cast<char>(c));
        }
    }
    // A last line without a newline still counts as a line; the call after it finds nothing and
    // gives false.
    return any;
}

// Runs one console session and gives the exit code: 0 after a quit or the end of input, 2 when the
// restore, the services or the start throws, 3 when the game scene is not reached. These failures
// are told on stdout as JSON, like the answers.
int Play(const PlayOptions& options) {
    using namespace qv;
    // The backup goes in before MakeAppServices is given the same path, so the game starts on the
    // restored file. If the restore fails, nothing is started.
    if (options.restoreBackup > 0) {
        try {
            SaveBackups backups(options.app.savePath);
            const int64_t now = options.app.clockMs >= 0 ? options.app.clockMs : SystemClock().NowUnixMs();
            const std::filesystem::path kept = backups.Restore(options.restoreBackup, now);
            Answer({{"restored", options.restoreBackup}, {"keptAs", kept.string()}});
        } catch (const std::exception& e) {
            Answer({{"error", e.what()}});
            return 2;
        }
    }
    AppServices app;
    try {
        app = MakeAppServices(options.app);
    } catch (const SaveStoreError& e) {
        // A save that is no usable save: its backups are listed, so one can be picked for --restore-backup.
        nlohmann::json answer = {{"error", e.what()}};
        if (e.GetProblem() == SaveStoreError::Problem::Unusable) {
            answer["recovery"] = BackupsJson(SaveBackups(options.app.savePath));
        }
        Answer(answer);
        return 2;
    } catch (const std::exception& e) {
        Answer({{"error", e.what()}});
        return 2;
    }
    AdjustableClock* clock = app.clock;
    PlatformServices services = std::move(app.services);

    const uint64_t seed = options.seed ? *options.seed : Device::EntropySeed();
    World world(std::move(services), seed);
    if (auto language = LanguageFromCode(options.app.language)) {
        World::Scope scope(world);
        LanguageLocalizationBase::ForceForThisRun(*language);
    }
    Console console(world, *clock, options.fps);
    try {
        qv::GameOptions game;
        game.startPastTutorial = options.skipTutorial;
        // The wall-clock rewards open by themselves, as in the window.
        game.rouletteOpensAtUnlock = true;
        game.dailyGiftOpensAtUnlock = true;
        StartGame(world, game);
        // The step is a 60th of a second at the default 60 fps. Missing the game scene is no error
        // while consent is asked: that screen waits for a click which the console has yet to
        // receive.
        if (!RunUntilGameScene(world, 1.0f / options.fps) && !ConsentIsAsked(world)) {
            Answer({{"error", "the game scene did not load"}});
            return 3;
        }
    } catch (const std::exception& e) {
        Answer({{"error", e.what()}});
        return 2;
    }
    // The seed is told, so a run without --seed can be repeated with it.
    nlohmann::json ready = {{"ready", true}, {"scene", world.ActiveScene()->Name()}, {"seed", seed}};
    if (ConsentIsAsked(world)) {
        // The first start's consent screen: its views are clicked like any other; the game loads after OK.
        ready["consent"] = "asked";
    }
    Answer(ready);

    std::string line;
    // Quit is tested first: after a quitting command no further line is waited for.
    while (!console.QuitRequested() && ReadLine(std::cin, line)) {
        // Blank lines get no answer, so after the ready line the answers match the non-blank lines
        // one to one, in order.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // Input with CRLF line ends leaves a carriage return here, which must not reach the
        // command.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Answer(console.Execute(line));
    }
    return 0;
}

// `until` and `videos` stay text here and are turned into options in Sim, where a bad value is
// reported like the other option errors.
struct SimArgs {
    qv::SimOptions sim;
    std::string until;
    std::string videos = "none";
    std::string out = "sim-report";
};

// Runs the balance bot and writes its report; a summary with the speed and the memory goes to stdout.
int Sim(const SimArgs& args) {
    using namespace qv;
    const auto fail = [](const std::string& message) {
        std::fprintf(stderr, "quivanta-cli sim: %s\n", message.c_str());
        return 2;
    };
    SimOptions options = args.sim;
    try {
        if (!args.until.empty()) {
            options.SetUntil(args.until);
        }
        options.videos = SimOptions::ParseVideos(args.videos);
        options.Validate();
    } catch (const SimOptionError& e) {
        return fail(e.what());
    }
    // A report directory that cannot be made is found before the run, not after it.
    std::error_code made;
    // With an error code this does not throw, and a directory that already exists is no error. The
    // return value is no use as a test, being false in that case too.
    std::filesystem::create_directories(args.out, made);
    if (made || !std::filesystem::is_directory(args.out)) {
        return fail("cannot make the report directory \"" + args.out + "\"");
    }
    try {
        // The time covers building, booting and running the simulator; it is taken before the
        // report files are written, so their writing does not lower the speeds printed.
        const auto start = std::chrono::steady_clock::now();
        Simulator simulator(options);
        simulator.Boot();
        const SimReport& report = simulator.Run();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto files = report.WriteFiles(args.out);
        rusage usage{};
        // On Linux ru_maxrss is in kilobytes, hence the division below: 204800 prints as 200.0 MB.
        // Read after the files are written, the peak includes that work.
        getrusage(RUSAGE_SELF, &usage);
        const SimReport::Summary& s = report.summary;
        std::printf("quivanta-cli sim: profile %s, seed %llu, videos %s, %g frames a second\n",
                    s.profile.c_str(), static_cast<unsigned long long>(s.seed), s.videos.c_str(), s.fps);
        std::printf("  simulated %s in all, %s of play, in %d sessions; stopped: %s\n",
                    SimReport::Duration(s.total).c_str(), SimReport::Duration(s.active).c_str(), s.sessions,
                    s.stopReason.c_str());
        // With 36000 s of play and 72000 s in all, at 60 frames a second and 20 s of wall time,
        // this prints 1800x for the play, 108000 frames a wall second and 3600x for the total.
        std::printf(
            "  wall time %.2f s: %.0fx real time for the play (%.0f frames a wall second), %.0fx for the "
            "total\n",
            wall, s.active / wall, s.active * s.fps / wall, s.total / wall);
        std::printf("  peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
        for (const auto& file : files) {
            std::printf("  wrote %s\n", file.string().c_str());
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

}  // namespace

// Binds the flags to fields of `play` and `sim`, parses, then runs the one command named. The
// parser writes through these bindings, so both structs have to live until the parse is done.
int main(int argc, char** argv) {
    CLI::App app{"Quivanta headless game: QA console and balance simulator"};
    app.require_subcommand(1);

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "Run the game headless, driven by commands on stdin");
    playCmd->add_option("--save", play.app.savePath, "Save file (SQLite); memory only when not given");
    playCmd->add_option("--settings", play.app.settingsPath, "Settings file (JSON)");
    playCmd->add_option("--geolocation-url", play.app.geolocationUrl,
                        "Address of the country lookup (overrides the settings' geolocation_url)");
    playCmd->add_option("--remote-config", play.app.remoteConfigPath,
                        "JSON file applied as the fetched remote values");
    // An optional, so --seed 0 is a seed of its own and not the same as no seed.
    playCmd->add_option("--seed", play.seed, "Random seed; drawn from the system's entropy when not given");
    playCmd
        ->add_option("--clock", play.app.clockMs,
                     "Start the wall clock at this Unix time in ms (frozen unless moved), 1970 to 9999")
        ->check(CLI::Range(qv::WallClock::kEarliestUnixMs, qv::WallClock::kLatestUnixMs));
    // The lower bound keeps the step 1/fps at a second or less and rules out a division by zero.
    playCmd->add_option("--fps", play.fps, "Frames per simulated second")->check(CLI::Range(1.0f, 1000.0f));
    playCmd->add_option("--language", play.app.language,
                        "Interface language code (en, zh, fr, de, it, ru, es, pt)");
    playCmd->add_flag(
        "--skip-tutorial", play.skipTutorial,
        "Start past the tutorial, as a player who went through it (for tests that click freely)");
    // Zero cannot be typed, so it keeps its meaning of no restore. `needs` looks --save up by
    // name, so that option has to be added before this one.
    playCmd
        ->add_option("--restore-backup", play.restoreBackup,
                     "Put backup N of the save (1 = the newest; see `backups`) in its place before starting; "
                     "the file it replaces is kept beside it")
        ->check(CLI::Range(1, qv::SaveBackups::kKept))
        ->needs(playCmd->get_option("--save"));

    SimArgs sim;
    CLI::App* simCmd = app.add_subcommand("sim", "Let a bot play the game and report the balance curve");
    simCmd->add_option("--profile", sim.sim.profile, "Player profile: " + qv::PlayerProfile::Names());
    simCmd->add_option("--seed", sim.sim.seed, "Random seed (the same seed gives the same report)");
    simCmd->add_option("--fps", sim.sim.fps, "Frames per simulated second");
    simCmd->add_option("--until", sim.until,
                       "Stop once this baby is born: person:baby, e.g. 0:1 (person 0-4)");
    simCmd->add_option("--hours", sim.sim.hours, "Simulated hours at most, play and breaks");
    simCmd->add_option("--out", sim.out,
                       "Directory of the report (report.md, weeks.csv, timeline.csv, curve.svg)");
    // The braces give the value of the bare flag: --videos writes `all`, --videos=upgrades writes
    // `upgrades`, and without the flag the `none` from SimArgs stays.
    simCmd->add_flag(
        "--videos{all}", sim.videos,
        "Watch rewarded videos: --videos (all), --videos=upgrades (general upgrade levels only)");
    simCmd->add_option("--content", sim.sim.contentDir, "Content directory (balance, scene, texts)");
    simCmd->add_option("--settings", sim.sim.settingsPath, "Settings file (JSON): the ad network's rates");
    simCmd->add_option("--remote-config", sim.sim.remoteConfigPath,
                       "JSON file applied as the fetched remote values");

    // On a bad command line, and also for --help, this macro prints the message and returns from
    // main with the parser's exit code.
    CLI11_PARSE(app, argc, argv);
    if (playCmd->parsed()) {
        return Play(play);
    }
    if (simCmd->parsed()) {
        return Sim(sim);
    }
    return 1;
}
