#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "balance/BalanceDatabase.h"

namespace qv::test {

inline std::filesystem::path ShippedBalanceDir() {
    return std::filesystem::path(QV_CONTENT_DIR) / "balance";
}

// A private copy of the shipped balance files that a test may damage.
class BalanceFilesCopy {
public:
    BalanceFilesCopy() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info ? info->test_suite_name() : "suite") + "_" +
                           (info ? info->name() : "test") + "_" + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        m_dir = std::filesystem::temp_directory_path() / ("qv_balance_" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        for (const std::string& file : BalanceDatabase::FileNames()) {
            std::filesystem::copy_file(ShippedBalanceDir() / file, m_dir / file);
        }
    }
    ~BalanceFilesCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    BalanceFilesCopy(const BalanceFilesCopy&) = delete;
    BalanceFilesCopy& operator=(const BalanceFilesCopy&) = delete;

    const std::filesystem::path& Dir() const { return m_dir; }
    std::string PathOf(const std::string& file) const { return (m_dir / file).lexically_normal().string(); }

    // Reads a file as JSON, lets `change` edit it, and writes it back.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        std::ifstream in(m_dir / file);
        nlohmann::json j = nlohmann::json::parse(in);
        change(j);
        Write(file, j.dump(1));
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream out(m_dir / file, std::ios::trunc);
        out << text;
    }
    void Remove(const std::string& file) const { std::filesystem::remove(m_dir / file); }

private:
    std::filesystem::path m_dir;
};

}  // namespace qv::test
