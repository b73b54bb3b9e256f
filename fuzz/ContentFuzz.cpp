// Feeds arbitrary bytes to the content loader as one of the game's content files (the first byte picks
// which), in a scratch copy of the shipped content: the balance, the scene data, a text group or the view
// bindings. A broken file is refused with a ContentError naming it; nothing crashes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balance/BalanceDatabase.h"
#include "balance/ContentError.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "localization/LanguageLocalizationGame.h"
#include "localization/TextCatalogue.h"
#include "progression/SceneContent.h"

namespace {

namespace fs = std::filesystem;

struct Content {
    fs::path dir;
    std::vector<fs::path> files;  // relative to dir
};

const Content& Scratch() {
    static const Content content = [] {
        Content c;
        c.dir = fs::temp_directory_path() / ("qv-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(c.dir);
        fs::copy(QV_CONTENT_DIR, c.dir, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(c.dir)) {
            if (entry.path().extension() == ".json" && entry.path().parent_path().filename() != "report") {
                c.files.push_back(fs::relative(entry.path(), c.dir));
            }
        }
        std::sort(c.files.begin(), c.files.end());
        return c;
    }();
    return content;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const char* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

// A refusal names a file of the content (or its folder), so the player is told where the fault is.
void CheckNamed(const qv::ContentError& e, const fs::path& dir) {
    for (const std::string& m : e.Messages()) {
        if (m.find(dir.string()) != std::string::npos) {
            return;
        }
    }
    std::fprintf(stderr, "a content refusal that names no content file: %s\n", e.what());
    std::abort();
}

// The shipped texts and balance, loaded once: a changed file is read again with the shipped rest.
struct Shipped {
    qv::World world{qv::PlatformServices::WithMemoryStore()};
    qv::World::Scope scope{world};
    qv::BalanceDatabase balance;
    explicit Shipped(const fs::path& dir) {
        qv::TextCatalogue::Current().LoadFromDirectory(dir / "texts");
        balance.LoadFromDirectory(dir / "balance");
    }
};

// Reads `file` as the game does at start, with what it is checked against.
void Load(const Content& content, const fs::path& file, Shipped* shipped) {
    const std::string folder = file.parent_path().filename().string();
    try {
        if (folder == "balance") {
            qv::BalanceDatabase balance;
            balance.LoadFromDirectory(content.dir / "balance");
            qv::SceneContent::Load(content.dir / "scene", &balance, &qv::TextCatalogue::Current());
        } else if (folder == "scene") {
            qv::SceneContent::Load(content.dir / "scene", &shipped->balance, &qv::TextCatalogue::Current());
        } else if (file.filename() == "bindings.json") {
            qv::ViewRegistry views;  // fresh, so made-up view names do not pile up
            qv::LanguageLocalizationGame::ReadBindings(file, views);
        } else {
            qv::TextCatalogue texts;
            texts.LoadFromDirectory(content.dir / "texts");
            qv::SceneContent::Load(content.dir / "scene", &shipped->balance, &texts);
        }
    } catch (const qv::ContentError& e) {
        CheckNamed(e, content.dir);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const Content& content = Scratch();
    // Registered once the copy exists, so it runs before the copy's own teardown.
    static const bool removed = std::atexit([] {
                                    std::error_code ec;
                                    fs::remove_all(Scratch().dir, ec);
                                }) == 0;
    (void)removed;
    static Shipped* shipped = new Shipped(content.dir);  // before any file of the copy is changed
    const fs::path file = content.dir / content.files[data[0] % content.files.size()];
    const std::string original = Read(file);
    Write(file, reinterpret_cast<const char*>(data) + 1, size - 1);
    Load(content, file, shipped);
    Write(file, original.data(), original.size());
    return 0;
}
