#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/World.h"

namespace qv {

// The console's `export [FILE]` and `import CODE|FILE|confirm|cancel`: an import is checked and shown
// first, and written only on `import confirm`, after a backup of the save as it was. The game then
// restarts on the imported save (the console session ends without the quit calls, so nothing of the old
// game is written over it).
class SaveCodeCommands {
public:
    static nlohmann::json Export(World& world, const std::vector<std::string>& args);
    static nlohmann::json Import(World& world, const std::vector<std::string>& args);

    // The code in a file the player names; at most one byte past the longest code is read.
    static std::string ReadCodeFile(const std::string& path);
    static nlohmann::json SummaryJson(const std::vector<SavedValue>& values);
};

}  // namespace qv
