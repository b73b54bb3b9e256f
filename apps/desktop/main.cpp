// quivanta: the game in a desktop window (SDL2 + Dear ImGui), portrait like a phone.
#include <CLI/CLI.hpp>
#include <chrono>

#include "DesktopApp.h"
#include "DesktopOptions.h"
#ifdef __EMSCRIPTEN__
#include "WebFrameDriver.h"
#endif
#include "platform/Device.h"
#include "platform/Language.h"

// Turns the command line into one options object and hands it, by move, to the desktop app. The
// parser writes straight into that object, so the object is declared first and outlives the
// parser. Values that depend on what was given, the window height and the seed, are settled only
// after parsing. A desktop build then runs the frame loop and passes its result on as the exit
// code, while a browser build gives the app to a driver and returns.
int main(int argc, char** argv) {
    // Read before anything else, so a start-up time measured from it includes the option parsing.
    const auto started = std::chrono::steady_clock::now();
    qv::DesktopOptions options;
    CLI::App app{"Quivanta: an idle game about a pregnancy"};
    app.add_option(
        "--save", options.app.savePath,
        "Save file (SQLite); default $XDG_DATA_HOME/quivanta/save.db or ~/.local/share/quivanta/save.db");
    app.add_option("--settings", options.app.settingsPath, "Settings file (JSON)");
    app.add_option("--geolocation-url", options.app.geolocationUrl,
                   "Address of the country lookup (overrides the settings' geolocation_url)");
    app.add_option("--remote-config", options.app.remoteConfigPath,
                   "JSON file applied as the fetched remote values");
    // The check follows the CLI11 convention: an empty string accepts the value, and other text is
    // the error that ends the parse.
    app.add_option("--language", options.app.language,
                   "Interface language code (en, zh, fr, de, it, ru, es, pt)")
        ->check([](const std::string& code) {
            return qv::LanguageFromCode(code)
                       ? std::string()
                       : "unknown language \"" + code + "\" (en, zh, fr, de, it, ru, es, pt)";
        });
    // The pointer is kept so the code below can ask whether the option was given. Comparing the
    // value would not do, since `--seed 0` is a valid choice.
    auto* seed =
        app.add_option("--seed", options.seed, "Random seed; drawn from the system's entropy when not given");
    app.add_option("--clock", options.app.clockMs,
                   "Start the wall clock at this Unix time in ms (frozen unless moved), 1970 to 9999")
        ->check(CLI::Range(qv::WallClock::kEarliestUnixMs, qv::WallClock::kLatestUnixMs));
    app.add_option("--content", options.contentDir, "Folder of the game content (balance/, scene/, texts/)");
    app.add_option("--script", options.scriptPath,
                   "Console commands, one per line, run before the first frame; answers go to stdout");
    // Kept so that `--frames` can name it: giving `--frames` without `--screenshot` is a parse
    // error.
    auto* shot = app.add_option("--screenshot", options.screenshotPath,
                                "Render --frames frames, write the window as a PNG here and exit");
    app.add_option("--frames", options.frames, "Frames to render before the screenshot")
        ->check(CLI::Range(1, 1'000'000))
        ->needs(shot);
    app.add_flag("--fixed-dt", options.fixedDt,
                 "Every frame advances exactly 1/60 s (repeatable screenshots)");
    app.add_flag("--timing", options.timing, "Print the start-up time and the CPU time per frame to stderr");
    app.add_flag("--debug-overlay", options.debugOverlay,
                 "Start with the list of views open (F1 toggles it)");
    app.add_option("--dump-state", options.dumpStatePath, "Write the game state (JSON) here on exit");
    app.add_flag("--skip-tutorial", options.skipTutorial,
                 "Start past the tutorial, as a player who went through it (for tests that click freely)");
    // The limits also bound the height worked out below: 270 gives 480 and 4000 gives 7111.
    app.add_option("--size", options.width, "Window width; the height follows at 9:16")
        ->check(CLI::Range(270, 4000));
    // Used by the end-to-end tests: a click pushed as SDL mouse events at the tap area's centre.
    app.add_option("--selftest-click-tap", options.selftestClickTapFrames,
                   "Click the tap area at these frames")
        ->check(CLI::Range(1, 1'000'000))
        ->group("");
    // An empty group name hides the option from `--help`; it still parses as usual.
    app.add_option("--selftest-minimise", options.selftestMinimiseFrame, "Minimise the window at this frame")
        ->check(CLI::Range(1, 1'000'000))
        ->group("");
    app.add_option("--selftest-away-minutes", options.selftestAwayMinutes,
                   "Minutes of game clock the minimised window stays away")
        ->check(CLI::Range(0, 100'000))
        ->group("");
    app.add_option("--notifications-record", options.notificationsRecordPath,
                   "Record the reminders shown on the desktop to this file (JSON lines)")
        ->group("");
    // The macro returns from main on an error and on `--help`, so nothing below runs with
    // half-read options.
    CLI11_PARSE(app, argc, argv);
    // Multiplying first matters in integer arithmetic: 500 gives 8000 / 9 = 888, while 16 / 9 on
    // its own would be 1.
    options.height = options.width * 16 / 9;
    if (seed->count() == 0) {
        // Every player gets a game of their own: the first baby's sex is not the same for all.
        options.seed = qv::Device::EntropySeed();
    }

#ifdef __EMSCRIPTEN__
    // The page owns the loop: the game starts once the save's folder is read back from the browser's
    // storage, and main returns at once.
    qv::WebFrameDriver::Start(std::make_unique<qv::DesktopApp>(std::move(options), started));
    // This 0 says only that the game was handed over, not how it ended.
    return 0;
#else
    qv::DesktopApp desktop(std::move(options), started);
    // Declared after `desktop`, so the loop is destroyed before the app it came from.
    qv::FrameLoop run = desktop.Run();
    run.Start();
    return run.Result();
#endif
}
