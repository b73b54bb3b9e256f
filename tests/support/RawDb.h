#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace qv::test {

// Direct access to a database file, past the save store: to build the files a player might end up
// with and to read what a save holds. Failures are test failures.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql);
    // The first column of the first row as text.
    std::string Text(const std::string& sql);
    // Every row, its columns as text joined by "|".
    std::vector<std::string> Rows(const std::string& sql);

private:
    sqlite3* m_db = nullptr;
};

}  // namespace qv::test
