#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/SaveSummary.h"
#include "platform/SaveBackups.h"
#include "platform/SaveStore.h"

namespace qv {

// Raised when a save code is refused; the message says why in the player's terms. Nothing was written.
class SaveCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole save as a text code the player can keep or move to another device:
// "QVNT-<version>-" and base64 of a CRC-32 of the save's JSON and the zlib-compressed JSON itself.
// Taking a code in checks everything (bounds, version, checksum, every key's type and range) before the
// save is touched.
class SaveExport {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kPrefix = "QVNT-";
    // Bounds of what is taken in: the code's length, the JSON inside, and the keys.
    static constexpr size_t kMaxCodeBytes = 512 * 1024;
    static constexpr size_t kMaxJsonBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxKeys = 20000;
    static constexpr size_t kMaxKeyBytes = 256;

    // Every value of `store` as a code. Throws SaveCodeError when a value cannot be written in one (a
    // float that is not a number).
    static std::string Export(const SaveStore& store);
    static std::string Encode(const std::vector<SavedValue>& values);

    // The values a code holds, checked whole. Throws SaveCodeError naming the first fault. Spaces and
    // line breaks in the code are ignored (codes are pasted from mail and chats).
    static std::vector<SavedValue> Decode(std::string_view code);

    // Replaces the save's values by `values` in one change: every key of the code written, every key it
    // lacks dropped. The values must come from Decode.
    static void Apply(SaveStore& store, const std::vector<SavedValue>& values);
};

}  // namespace qv
