#include "game/SaveCodeCommands.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "game/SaveExport.h"
#include "game/SaveSummary.h"
#include "platform/SqliteSaveStore.h"

namespace qv {

namespace {

using nlohmann::json;

// The import shown and waiting for `import confirm`, per game.
struct PendingImport {
    std::optional<std::vector<SavedValue>> values;
};

json Error(const std::string& message) {
    return json{{"error", message}};
}

}  // namespace

json SaveCodeCommands::SummaryJson(const std::vector<SavedValue>& values) {
    const SaveSummary s = SaveSummary::FromValues(values);
    return json{{"keys", values.size()}, {"woman", s.woman},   {"baby", s.baby},
                {"week", s.week},        {"energy", s.energy}, {"diamonds", s.diamonds}};
}

std::string SaveCodeCommands::ReadCodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SaveCodeError("\"" + path + "\" is neither a save code nor a file that can be read");
    }
    std::string text(SaveExport::kMaxCodeBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

json SaveCodeCommands::Export(World& world, const std::vector<std::string>& args) {
    if (args.size() > 2) {
        return Error("usage: export [FILE]");
    }
    try {
        if (world.Store().Keys().empty()) {
            return Error("export: the save holds nothing yet (the game has not started)");
        }
        const std::string code = SaveExport::Export(world.Store());
        const std::vector<SavedValue> values = SaveExport::Decode(code);
        if (args.size() == 1) {
            return json{{"code", code}, {"save", SummaryJson(values)}};
        }
        // Written aside and renamed, so a file of that name is always a whole code.
        const std::filesystem::path file = args[1];
        const std::filesystem::path draft = file.string() + ".part";
        {
            std::ofstream out(draft, std::ios::binary | std::ios::trunc);
            out << code << '\n';
            if (!out.flush()) {
                std::error_code ec;
                std::filesystem::remove(draft, ec);
                return Error("export: \"" + file.string() + "\" cannot be written");
            }
        }
        std::error_code ec;
        std::filesystem::rename(draft, file, ec);
        if (ec) {
            std::filesystem::remove(draft, ec);
            return Error("export: \"" + file.string() + "\" cannot be written (" + ec.message() + ")");
        }
        return json{{"file", file.string()}, {"bytes", code.size() + 1}, {"save", SummaryJson(values)}};
    } catch (const SaveCodeError& e) {
        return Error(std::string("export: ") + e.what());
    }
}

json SaveCodeCommands::Import(World& world, const std::vector<std::string>& args) {
    PendingImport& pending = world.Statics<PendingImport>();
    if (args.size() != 2) {
        return Error("usage: import CODE|FILE, then import confirm (or import cancel)");
    }
    const std::string& what = args[1];
    if (what == "cancel") {
        const bool had = pending.values.has_value();
        pending.values.reset();
        return json{{"cancelled", had}};
    }
    if (what == "confirm") {
        if (!pending.values) {
            return Error("import confirm: no import is waiting (import CODE|FILE first)");
        }
        std::string backup;
        if (SaveBackups* backups = world.Services().backups.get()) {
            auto* store = dynamic_cast<SqliteSaveStore*>(&world.Store());
            try {
                if (store) {
                    backup = backups->Make(*store, world.Clock().NowUnixMs()).path.filename().string();
                }
            } catch (const SaveStoreError& e) {
                return Error(
                    std::string("import: the save could not be backed up first, so nothing was imported (") +
                    e.what() + ")");
            }
        }
        const std::vector<SavedValue> values = std::move(*pending.values);
        pending.values.reset();
        SaveExport::Apply(world.Store(), values);
        json answer = {{"imported", SummaryJson(values)}, {"restart", true}};
        if (!backup.empty()) {
            answer["backup"] = backup;
        }
        return answer;
    }
    try {
        const std::string code =
            std::string_view(what).starts_with(SaveExport::kPrefix) ? what : ReadCodeFile(what);
        std::vector<SavedValue> values = SaveExport::Decode(code);
        json shown = SummaryJson(values);
        pending.values = std::move(values);
        return json{{"import", shown}, {"confirm", "import confirm"}};
    } catch (const SaveCodeError& e) {
        pending.values.reset();
        return Error(std::string("import: ") + e.what() + "; nothing was changed");
    }
}

}  // namespace qv
