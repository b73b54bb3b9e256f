/*
 * Builds the name from the process id and a counter, so test processes side by side and several
 * objects in one process get different directories.
 */
#include "support/TempDir.h"

#include <unistd.h>

namespace qv::test {

TempDir::TempDir() {
    static int counter = 0;
    m_path = std::filesystem::temp_directory_path() /
             ("quivanta-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // An earlier process with the same id may have left one behind.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor must not.
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace qv::test
