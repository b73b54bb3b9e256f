/*
 * Loads the camera positions and the decor offers of each person from one JSON file and checks
 * them against the number of persons. A file that cannot be read, parsed or taken as an object
 * throws at once, because nothing further can be checked. Faults in single fields are collected
 * instead and thrown together at the end, so a caller gets either fully checked content or an
 * error listing them.
 */
#include "rooms/RoomSceneContent.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "balance/ContentError.h"
#include "platform/JsonText.h"
#include "rooms/RoomsViews.h"

namespace qv {

namespace {

// Writes out only after all three elements have proved to be numbers, so a failed read leaves the
// previous value in place.
bool ReadVec3(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) {
        return false;
    }
    for (const auto& v : j) {
        if (!v.is_number()) {
            return false;
        }
    }
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

}  // namespace

RoomSceneContent RoomSceneContent::Load(const std::filesystem::path& directory, int persons) {
    const std::filesystem::path path = directory / kFile;
    const std::string file = path.string();
    std::vector<std::string> errors;
    RoomSceneContent content;
    std::string text, why;
    nlohmann::json j;
    if (!ReadTextFile(path, text, why)) {
        throw ContentError({file + ": " + why});
    }
    if (!ParseJson(text, j, why)) {
        throw ContentError({file + ": not valid JSON: " + why});
    }
    if (!j.is_object()) {
        throw ContentError({file + ": must be a JSON object"});
    }
    for (const char* view : {"withChairView", "withoutChairView"}) {
        Vec3& out = std::string(view) == "withChairView" ? content.withChairView : content.withoutChairView;
        if (!j.contains(view) || !ReadVec3(j[view], out)) {
            errors.push_back(fmt::format("{}: {}: must be a list of three numbers", file, view));
        }
    }
    // A missing field becomes a null value here, which is no array, so it is reported the same way
    // as a field of the wrong type.
    const nlohmann::json offers = j.value("offers", nlohmann::json());
    if (!offers.is_array()) {
        errors.push_back(file + ": offers: must be a list");
    } else {
        for (size_t k = 0; k < offers.size(); ++k) {
            const std::string at = fmt::format("{}: offers[{}]", file, k);
            const nlohmann::json& offer = offers[k];
            if (!offer.is_object() || !offer.contains("personNum") ||
                !offer["personNum"].is_number_integer()) {
                errors.push_back(at + ".personNum: must be a person number");
                continue;
            }
            const int person = offer["personNum"].get<int>();
            // With persons at 0 no number passes this check, so any offer that reaches it is an
            // error.
            if (person < 0 || person >= persons) {
                errors.push_back(
                    fmt::format("{}.personNum: {} is no person (0 to {})", at, person, persons - 1));
                continue;
            }
            // Relies on the map entry made further down, once an offer's list has passed its
            // check.
            if (content.awailableDecorIndexes.contains(person)) {
                errors.push_back(fmt::format("{}.personNum: person {} is offered twice", at, person));
                continue;
            }
            const nlohmann::json list = offer.value("awailableDecorIndexes", nlohmann::json());
            if (!list.is_array() || list.empty()) {
                errors.push_back(at + ".awailableDecorIndexes: must be a list of variant indexes");
                continue;
            }
            std::set<int> seen;
            std::vector<int>& indexes = content.awailableDecorIndexes[person];
            for (size_t i = 0; i < list.size(); ++i) {
                // Anything but an integer becomes -1 and so fails the range check below. For the
                // list [3, 3, 15] the first 3 is kept, the second is reported as a repeat and 15
                // as outside 0 to 14.
                const int v = list[i].is_number_integer() ? list[i].get<int>() : -1;
                if (v < 0 || v >= RoomsViews::kVariants) {
                    errors.push_back(fmt::format("{}.awailableDecorIndexes[{}]: must be a variant 0 to {}",
                                                 at, i, RoomsViews::kVariants - 1));
                } else if (!seen.insert(v).second) {
                    errors.push_back(fmt::format("{}.awailableDecorIndexes[{}]: variant {} twice", at, i, v));
                } else {
                    indexes.push_back(v);
                }
            }
        }
    }
    if (!errors.empty()) {
        throw ContentError(std::move(errors));
    }
    return content;
}

}  // namespace qv
