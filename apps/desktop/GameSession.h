#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

#include "DesktopOptions.h"
#include "engine/World.h"
#include "game/Console.h"
#include "game/GameBoot.h"

namespace qv {

// Why the game could not start: a title for the message window and the detail (file, key, reason).
class StartError : public std::runtime_error {
public:
    // `recoverableSave`: the save file when it is no usable save, so a backup may take its place.
    StartError(std::string title, const std::string& detail, std::string recoverableSave = {})
        : std::runtime_error(detail),
          m_title(std::move(title)),
          m_recoverableSave(std::move(recoverableSave)) {}
    const std::string& Title() const { return m_title; }
    const std::string& RecoverableSave() const { return m_recoverableSave; }

private:
    std::string m_title;
    std::string m_recoverableSave;
};

// One game run behind the window: the platform services, the World booted into the game scene, and
// the console that runs the --script lines.
class GameSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Boots the game. Throws StartError for a damaged save, broken content or bad settings; the save file
    // is not written then. With `bootNow` false it stops once the loading scene is open, and ContinueBoot
    // plays the rest a few frames at a time (the browser's page, whose frames cannot block).
    explicit GameSession(const DesktopOptions& options, bool bootNow = true);
    ~GameSession();

    // Plays the boot's next frames, for at most about `budgetMs` unless a frame must wait for real time
    // (the country lookup, a service's thread); true once the game scene or the consent screen is up.
    // Throws StartError as the constructor does.
    bool ContinueBoot(double budgetMs);

    World& GetWorld() { return *m_world; }
    // Runs the console commands of `path`, one per line ('#' starts a comment), writing each answer as a
    // JSON line to `answers`. Throws StartError when the file cannot be read.
    void RunScript(const std::string& path, std::ostream& answers);
    bool QuitRequested() const { return m_console->QuitRequested(); }
    // The app quitting (window closed): the game's quit calls, once, unless a script already quit.
    void Quit();
    // The console's `state` as a JSON file.
    void DumpState(const std::string& path);

    // $XDG_DATA_HOME/quivanta/save.db, else ~/.local/share/quivanta/save.db; creates the folder.
    static std::string DefaultSavePath();

private:
    // Runs a stage of the boot, its failures turned into StartError.
    static void BootStage(const std::function<void()>& stage);

    std::unique_ptr<World> m_world;
    std::unique_ptr<GameBoot> m_boot;  // while a boot played frame by frame goes on
    std::unique_ptr<Console> m_console;
    bool m_quit = false;
};

}  // namespace qv
