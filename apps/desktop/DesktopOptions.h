#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/AppServices.h"

namespace qv {

// What the desktop window is started with (the command line).
struct DesktopOptions {
    AppOptions app;          // save file, settings, language, clock
    std::string contentDir;  // shipped content; the built-in folder when empty
    uint64_t seed = 1;
    std::string scriptPath;  // console commands run before the first frame
    std::string screenshotPath;
    int frames = 0;        // with a screenshot: frames to render before it is taken
    bool fixedDt = false;  // every frame advances exactly 1/60 s (repeatable screenshots)
    bool timing = false;
    bool debugOverlay = false;  // the list of views (F1)      // start-up and per-frame figures on stderr
    std::string dumpStatePath;
    std::vector<int> selftestClickTapFrames;  // synthesized clicks on the tap area at these frames
    bool skipTutorial = false;  // start past the tutorial, as a player who went through it (tests)
    int width = 540;
    int height = 960;

    // The window minimised at this frame (-1: never), the game clock then run through this much time away
    // before the window comes back (tests of the reminders shown on the desktop).
    long long selftestMinimiseFrame = -1;
    int selftestAwayMinutes = 0;
    std::string notificationsRecordPath;  // reminders recorded here instead of shown on the desktop
};

}  // namespace qv
