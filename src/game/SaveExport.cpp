#include "game/SaveExport.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "game/SaveKeyCatalogue.h"
#include "game/SaveValueRules.h"
#include "platform/JsonText.h"

namespace qv {

namespace {

using nlohmann::json;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (i + 2 < bytes.size()) {
            n |= static_cast<unsigned char>(bytes[i + 2]);
        }
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::string FromBase64(std::string_view text) {
    static const std::array<int8_t, 256> values = [] {
        std::array<int8_t, 256> v{};
        v.fill(-1);
        for (int i = 0; i < 64; ++i) {
            v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
        }
        return v;
    }();
    if (text.size() % 4 != 0) {
        throw SaveCodeError("the code is cut short or has extra characters (its length is not a whole code)");
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            const int8_t v = values[static_cast<unsigned char>(c)];
            if (v < 0 || pad > 0) {
                throw SaveCodeError("the code holds a character no code has (at " +
                                    std::to_string(i + j + 1) + ")");
            }
            n = n << 6 | static_cast<uint32_t>(v);
        }
        // The bits a padded end leaves over are zero in a code this game wrote: a flipped one is damage.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) {
            throw SaveCodeError("the code's last characters are damaged");
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) {
            out += static_cast<char>((n >> 8) & 0xFF);
        }
        if (pad < 1) {
            out += static_cast<char>(n & 0xFF);
        }
    }
    return out;
}

uint32_t Crc(const std::string& bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Compress(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw SaveCodeError("the save could not be compressed");
    }
    out.resize(size);
    return out;
}

// Inflates at most kMaxJsonBytes; a stream that would give more is refused before it is held.
std::string Inflate(const std::string& data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        throw SaveCodeError("the code could not be unpacked");
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        // Block by block, so the end of the last block is seen: the bits that fill its last byte are zero
        // in a code this game wrote, and unpack to nothing, so a flipped one would pass every other check.
        rc = inflate(&z, Z_BLOCK);
        out.append(chunk.data(), chunk.size() - z.avail_out);
        const int unused = z.data_type & 7;
        if (rc == Z_OK && (z.data_type & 192) == 192 && unused > 0 &&
            (static_cast<unsigned>(z.next_in[-1]) >> (8 - unused)) != 0) {
            inflateEnd(&z);
            throw SaveCodeError("the code is damaged (its packed save ends in stray bits)");
        }
        if (out.size() > SaveExport::kMaxJsonBytes) {
            inflateEnd(&z);
            throw SaveCodeError("the code unpacks to more than " +
                                std::to_string(SaveExport::kMaxJsonBytes / (1024 * 1024)) +
                                " MiB, more than any save holds");
        }
        if (rc == Z_BUF_ERROR && z.avail_in == 0) {
            inflateEnd(&z);
            throw SaveCodeError("the code is cut short (its packed save ends early)");
        }
    }
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        throw SaveCodeError("the code is damaged (its packed save does not unpack)");
    }
    return out;
}

SavedValue ValueFromJson(const std::string& key, const std::string& kind, const json& v) {
    SavedValue out;
    out.key = key;
    if (kind == "int" && v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
            throw SaveCodeError("key \"" + key + "\" holds " + std::to_string(n) +
                                ", beyond a 32-bit integer");
        }
        out.value = static_cast<int32_t>(n);
    } else if (kind == "float" && v.is_number()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
            throw SaveCodeError("key \"" + key + "\" holds a float beyond a float's range");
        }
        out.value = static_cast<float>(d);
    } else if (kind == "text" && v.is_string()) {
        out.value = v.get<std::string>();
    } else {
        throw SaveCodeError("key \"" + key + "\" is listed as " + kind + " but holds " + v.type_name());
    }
    return out;
}

}  // namespace

std::string SaveExport::Export(const SaveStore& store) {
    std::vector<SavedValue> values;
    for (const std::string& key : store.Keys()) {
        SavedValue v;
        v.key = key;
        switch (store.TypeOf(key)) {
            case SaveStore::Type::Int:
                v.value = store.GetInt(key);
                break;
            case SaveStore::Type::Float:
                v.value = store.GetFloat(key);
                break;
            case SaveStore::Type::String:
                v.value = store.GetString(key);
                break;
            case SaveStore::Type::None:
                continue;
        }
        values.push_back(std::move(v));
    }
    return Encode(values);
}

std::string SaveExport::Encode(const std::vector<SavedValue>& values) {
    json ints = json::object(), floats = json::object(), texts = json::object();
    for (const SavedValue& v : values) {
        if (const auto* i = std::get_if<int32_t>(&v.value)) {
            ints[v.key] = *i;
        } else if (const auto* f = std::get_if<float>(&v.value)) {
            if (!std::isfinite(*f)) {
                throw SaveCodeError("key \"" + v.key +
                                    "\" holds a float that is not a number; the save cannot be "
                                    "written as a code whole");
            }
            floats[v.key] = *f;
        } else {
            texts[v.key] = std::get<std::string>(v.value);
        }
    }
    const json doc = {
        {"game", "Quivanta"}, {"version", kVersion}, {"int", ints}, {"float", floats}, {"text", texts}};
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::strict);
    const uint32_t crc = Crc(text);
    std::string packed;
    for (int shift = 24; shift >= 0; shift -= 8) {
        packed += static_cast<char>((crc >> shift) & 0xFF);
    }
    packed += Compress(text);
    return std::string(kPrefix) + std::to_string(kVersion) + "-" + Base64(packed);
}

std::vector<SavedValue> SaveExport::Decode(std::string_view code) {
    if (code.size() > kMaxCodeBytes) {
        throw SaveCodeError("the code is " + std::to_string(code.size()) +
                            " bytes long, more than a save code (" + std::to_string(kMaxCodeBytes / 1024) +
                            " KiB at most)");
    }
    std::string compact;
    compact.reserve(code.size());
    for (char c : code) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            compact += c;
        }
    }
    if (compact.empty()) {
        throw SaveCodeError("the code is empty");
    }
    if (!std::string_view(compact).starts_with(kPrefix)) {
        throw SaveCodeError("this is not a Quivanta save code (it should start with \"" +
                            std::string(kPrefix) + "\")");
    }
    const size_t dash = compact.find('-', kPrefix.size());
    const std::string version =
        compact.substr(kPrefix.size(), dash == std::string::npos ? 0 : dash - kPrefix.size());
    if (dash == std::string::npos || version.empty() || version.size() > 6 ||
        !std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw SaveCodeError("the code has no version after \"" + std::string(kPrefix) + "\"");
    }
    if (version != std::to_string(kVersion)) {
        throw SaveCodeError("the code is of version " + version + "; this game reads codes of version " +
                            std::to_string(kVersion) +
                            (std::stol(version) > kVersion ? " (it comes from a newer game)" : ""));
    }
    const std::string packed = FromBase64(std::string_view(compact).substr(dash + 1));
    if (packed.size() < 5) {
        throw SaveCodeError("the code is cut short");
    }
    uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) {
        crc = crc << 8 | static_cast<unsigned char>(packed[static_cast<size_t>(i)]);
    }
    const std::string text = Inflate(packed.substr(4));
    if (Crc(text) != crc) {
        throw SaveCodeError("the code's checksum does not match: it was changed or cut");
    }
    json doc;
    std::string why;
    if (!ParseJson(text, doc, why) || !doc.is_object()) {
        throw SaveCodeError("the save inside the code cannot be read (" +
                            (why.empty() ? "not an object" : why) + ")");
    }
    if (doc.value("game", json()) != "Quivanta" || doc.value("version", json()) != kVersion) {
        throw SaveCodeError("the save inside the code is not a Quivanta save of version " +
                            std::to_string(kVersion));
    }
    std::vector<SavedValue> values;
    std::set<std::string, std::less<>> seen;
    for (const char* kind : {"int", "float", "text"}) {
        const json& group = doc.value(kind, json::object());
        if (!group.is_object()) {
            throw SaveCodeError(std::string("the save inside the code has no list of ") + kind + " values");
        }
        for (const auto& [key, v] : group.items()) {
            if (values.size() >= kMaxKeys) {
                throw SaveCodeError("the code holds more than " + std::to_string(kMaxKeys) + " keys");
            }
            if (key.empty() || key.size() > kMaxKeyBytes) {
                throw SaveCodeError("the code holds a key of " + std::to_string(key.size()) + " bytes");
            }
            if (!seen.insert(key).second) {
                throw SaveCodeError("key \"" + key + "\" is in the code twice");
            }
            const SaveKeyCatalogue::Entry* entry = SaveKeyCatalogue::Find(key);
            if (!entry) {
                throw SaveCodeError("key \"" + key.substr(0, 64) + "\" is not one this game keeps");
            }
            SavedValue value = ValueFromJson(key, kind, v);
            if (std::string fault = SaveValueRules::Check(*entry, value); !fault.empty()) {
                throw SaveCodeError("key \"" + key + "\" " + fault);
            }
            values.push_back(std::move(value));
        }
    }
    if (values.empty()) {
        throw SaveCodeError("the code holds an empty save");
    }
    std::sort(values.begin(), values.end(),
              [](const SavedValue& a, const SavedValue& b) { return a.key < b.key; });
    return values;
}

void SaveExport::Apply(SaveStore& store, const std::vector<SavedValue>& values) {
    std::set<std::string, std::less<>> taken;
    for (const SavedValue& v : values) {
        taken.insert(v.key);
    }
    store.InOneChange([&] {
        for (const std::string& key : store.Keys()) {
            if (!taken.contains(key)) {
                store.Remove(key);
            }
        }
        for (const SavedValue& v : values) {
            if (const auto* i = std::get_if<int32_t>(&v.value)) {
                store.SetInt(v.key, *i);
            } else if (const auto* f = std::get_if<float>(&v.value)) {
                store.SetFloat(v.key, *f);
            } else {
                store.SetString(v.key, std::get<std::string>(v.value));
            }
        }
    });
}

}  // namespace qv
