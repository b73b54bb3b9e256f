// Feeds arbitrary bytes to the game as a save code to import. No crash, no sanitizer report; a code taken
// holds only declared keys with values their rules allow, and writing it again gives the same values. An
// input whose first byte is odd is taken as the save inside a code instead, packed with a good checksum,
// so the checks past the checksum see arbitrary documents too.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/SaveExport.h"
#include "game/SaveKeyCatalogue.h"
#include "game/SaveValueRules.h"

namespace {

std::string Packed(const std::string& text) {
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(4 + size, '\0');
    for (int i = 0; i < 4; ++i) {
        out[static_cast<size_t>(i)] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    }
    compress2(reinterpret_cast<Bytef*>(out.data() + 4), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 1);
    out.resize(4 + size);
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string code = "QVNT-1-";
    for (size_t i = 0; i < out.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(out[i])) << 16;
        if (i + 1 < out.size()) {
            n |= static_cast<uint32_t>(static_cast<unsigned char>(out[i + 1])) << 8;
        }
        if (i + 2 < out.size()) {
            n |= static_cast<unsigned char>(out[i + 2]);
        }
        code += a[(n >> 18) & 63];
        code += a[(n >> 12) & 63];
        code += i + 1 < out.size() ? a[(n >> 6) & 63] : '=';
        code += i + 2 < out.size() ? a[n & 63] : '=';
    }
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && (static_cast<unsigned char>(input[0]) & 1) != 0) {
        input = Packed(input.substr(1));
    }
    std::vector<qv::SavedValue> values;
    try {
        values = qv::SaveExport::Decode(input);
    } catch (const qv::SaveCodeError& e) {
        if (std::string(e.what()).empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    for (const qv::SavedValue& v : values) {
        const qv::SaveKeyCatalogue::Entry* entry = qv::SaveKeyCatalogue::Find(v.key);
        if (!entry || !qv::SaveValueRules::Check(*entry, v).empty()) {
            std::abort();
        }
    }
    if (qv::SaveExport::Decode(qv::SaveExport::Encode(values)) != values) {
        std::abort();
    }
    return 0;
}
