// Feeds arbitrary bytes to the game as its save file: the bytes are written to a scratch path, opened with
// the save store, and every stored value is read as the game reads values (balances as stored numbers,
// texts as JSON where the game keeps JSON); then one change is written and read back. A damaged save is
// refused with a SaveStoreError naming the file; nothing crashes, and a refused file is left byte for byte.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/StoredNumber.h"
#include "platform/JsonText.h"
#include "platform/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& SavePath() {
    static const fs::path path =
        fs::temp_directory_path() / ("qv-fuzz-save-" + std::to_string(::getpid()) + ".db");
    return path;
}

void RemoveSave() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".new", ".lock"}) {
        fs::remove(SavePath().string() + suffix, ec);
    }
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The keys of the file, read beside the store (the store itself is asked by key only).
std::vector<std::string> Keys(const fs::path& path) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM save_values LIMIT 1000", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                if (const unsigned char* text = sqlite3_column_text(stmt, 0)) {
                    keys.emplace_back(reinterpret_cast<const char*>(text),
                                      static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SavePath();
    static const bool removed = std::atexit(RemoveSave) == 0;  // after the path exists, so before it goes
    (void)removed;
    RemoveSave();
    const std::string given(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc)
            .write(given.data(), static_cast<std::streamsize>(size));
    }
    try {
        qv::SqliteSaveStore store(SavePath());
        // A save the store opens is sound: a damaged one must be refused, not played on (its writes could
        // land where no read finds them).
        if (const std::string check = store.IntegrityCheck(); check != "ok") {
            std::fprintf(stderr, "a damaged save was opened: %s\n", check.c_str());
            std::abort();
        }
        for (const std::string& key : Keys(SavePath())) {
            switch (store.TypeOf(key)) {
                case qv::SaveStore::Type::Int:
                    store.GetInt(key);
                    break;
                case qv::SaveStore::Type::Float:
                    store.GetFloat(key);
                    break;
                case qv::SaveStore::Type::String: {
                    const std::string text = store.GetString(key);
                    qv::ParseStoredDouble(text);
                    nlohmann::json j;
                    std::string why;
                    qv::ParseJson(text, j, why);
                    break;
                }
                case qv::SaveStore::Type::None:
                    break;
            }
        }
        // A change to a save that opened is written, or refused with a SaveStoreError.
        try {
            store.SetString("energy", "100");
            if (store.GetString("energy") != "100") {
                std::fprintf(stderr, "a written balance did not read back\n");
                std::abort();
            }
        } catch (const qv::SaveStoreError&) {
        }
    } catch (const qv::SaveStoreError& e) {
        if (std::string(e.what()).find(SavePath().string()) == std::string::npos) {
            std::fprintf(stderr, "a save refusal that does not name the file: %s\n", e.what());
            std::abort();
        }
        if (Bytes(SavePath()) != given) {
            std::fprintf(stderr, "a refused save was changed: %s\n", e.what());
            std::abort();
        }
    }
    RemoveSave();
    return 0;
}
