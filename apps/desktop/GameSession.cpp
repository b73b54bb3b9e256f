#include "GameSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "balance/ContentError.h"
#include "core/MainData.h"
#include "game/GameBoot.h"
#include "game/GameScenes.h"
#include "game/GameState.h"
#include "platform/Settings.h"
#include "platform/SqliteSaveStore.h"

namespace qv {

GameSession::GameSession(const DesktopOptions& options, bool bootNow) {
    AppServices app;
    try {
        AppOptions appOptions = options.app;
        appOptions.opensLinksWithSystem = true;  // the terms, the privacy page and the support mail
        app = MakeAppServices(appOptions);
    } catch (const SaveStoreError& e) {
        throw StartError("The save file cannot be opened", e.what(),
                         e.GetProblem() == SaveStoreError::Problem::Unusable ? options.app.savePath : "");
    } catch (const SettingsError& e) {
        throw StartError("The settings cannot be used", e.what());
    }
    AdjustableClock* clock = app.clock;
    m_world = std::make_unique<World>(std::move(app.services), options.seed);
    m_world->GetLog().Write("random seed " + std::to_string(options.seed) + " (--seed repeats this game)");
    m_console = std::make_unique<Console>(*m_world, *clock, 1.0f / kFrameSeconds);

    GameOptions game;
    game.rouletteOpensAtUnlock = true;
    game.dailyGiftOpensAtUnlock = true;
    game.startPastTutorial = options.skipTutorial;
    if (!options.contentDir.empty()) {
        game.contentDir = options.contentDir;
    }
    BootStage([&] {
        StartGame(*m_world, game);
        if (!bootNow) {
            m_boot = std::make_unique<GameBoot>(*m_world, kFrameSeconds);
            return;
        }
        // A first start may stop at the consent screen: the window shows it, and the loading goes on after
        // OK.
        if (!RunUntilGameScene(*m_world, kFrameSeconds) && !ConsentIsAsked(*m_world)) {
            throw StartError("The game did not start", "the game scene did not load");
        }
    });
}

bool GameSession::ContinueBoot(double budgetMs) {
    if (!m_boot) {
        return true;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
    GameBoot::Step step = GameBoot::Step::Again;
    BootStage([&] {
        do {
            step = m_boot->Next();
        } while (step == GameBoot::Step::Again && std::chrono::steady_clock::now() < until);
    });
    if (step == GameBoot::Step::TimedOut) {
        throw StartError("The game did not start", "the game scene did not load");
    }
    if (GameBoot::Ended(step)) {
        m_boot.reset();
        return true;
    }
    return false;
}

void GameSession::BootStage(const std::function<void()>& stage) {
    try {
        stage();
    } catch (const SaveDataError& e) {
        throw StartError("The save is damaged", e.what());
    } catch (const ContentError& e) {
        throw StartError("The game content is broken", e.what());
    } catch (const StartError&) {
        throw;
    } catch (const std::exception& e) {
        throw StartError("The game did not start", e.what());
    }
}

GameSession::~GameSession() = default;

void GameSession::RunScript(const std::string& path, std::ostream& answers) {
    std::ifstream in(path);
    if (!in) {
        throw StartError("The script cannot be read", "cannot open \"" + path + "\"");
    }
    std::string line;
    while (!m_console->QuitRequested() && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        answers << m_console->Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                << '\n';
    }
    answers.flush();
}

void GameSession::Quit() {
    if (!m_console->QuitRequested() && !m_quit) {
        m_world->Quit();
    }
    m_quit = true;
}

void GameSession::DumpState(const std::string& path) {
    std::ofstream out(path);
    out << GameStateJson(*m_world).dump(2) << '\n';
    if (!out) {
        throw std::runtime_error("cannot write the state to \"" + path + "\"");
    }
}

std::string GameSession::DefaultSavePath() {
    std::filesystem::path dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share";
    } else {
        dir = ".";
    }
    dir /= "quivanta";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        throw StartError("The save folder cannot be created", dir.string() + ": " + ec.message());
    }
    return (dir / "save.db").string();
}

}  // namespace qv
