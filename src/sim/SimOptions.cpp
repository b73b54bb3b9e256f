/*
 * Checks a simulation run's settings and turns command-line text into them, reporting trouble as a
 * SimOptionError that starts with the option's name. SetUntil and ParseVideos check their own
 * text. Validate covers values that were set directly, so the person and baby limits are tested in
 * both places.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <cmath>

#include "balance/BalanceDatabase.h"
#include "sim/PlayerProfile.h"

namespace qv {

namespace {

constexpr int kPersons = BalanceDatabase::kPersonCount;
constexpr int kBabies = BalanceDatabase::kBabiesPerPerson;

// "person 0 to 4 and baby 1 to 3", from the balance's counts.
std::string UntilRange() {
    return "person 0 to " + std::to_string(kPersons - 1) + " and baby 1 to " + std::to_string(kBabies);
}

// Accepts text only when from_chars consumes all of it: "12" passes, while "12x", " 12" and "+12"
// fail.
bool ParseInt(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

void SimOptions::Validate() const {
    if (!PlayerProfile::Find(profile)) {
        throw SimOptionError("--profile: no profile \"" + profile + "\" (" + PlayerProfile::Names() + ")");
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(fps >= 1.0 && fps <= 1000.0)) {
        throw SimOptionError("--fps: must be between 1 and 1000 frames a second");
    }
    if (!(hours > 0.0 && hours <= 24.0 * 3650.0) || !std::isfinite(hours)) {
        throw SimOptionError("--hours: must be more than 0 and at most ten years of simulated time");
    }
    // With untilPerson at -1 there is no target, so untilBaby is not looked at.
    if (untilPerson != -1 &&
        (untilPerson < 0 || untilPerson >= kPersons || untilBaby < 1 || untilBaby > kBabies)) {
        throw SimOptionError("--until: " + UntilRange());
    }
}

void SimOptions::SetUntil(std::string_view text) {
    const size_t colon = text.find(':');
    int person = 0;
    int baby = 0;
    // The split is at the first colon, so "0:1:2" leaves "1:2" for the baby and is refused.
    if (colon == std::string_view::npos || !ParseInt(text.substr(0, colon), person) ||
        !ParseInt(text.substr(colon + 1), baby)) {
        throw SimOptionError("--until: \"" + std::string(text) + "\" is not person:baby (e.g. 0:1)");
    }
    if (person < 0 || person >= kPersons || baby < 1 || baby > kBabies) {
        throw SimOptionError("--until: \"" + std::string(text) + "\": " + UntilRange());
    }
    // Assigned only after both checks, so a refused text leaves the former target in place.
    untilPerson = person;
    untilBaby = baby;
}

SimVideos SimOptions::ParseVideos(std::string_view text) {
    if (text == "none") {
        return SimVideos::None;
    }
    if (text == "upgrades") {
        return SimVideos::Upgrades;
    }
    if (text == "all") {
        return SimVideos::All;
    }
    throw SimOptionError("--videos: \"" + std::string(text) + "\" is not none, upgrades or all");
}

const char* SimOptions::VideosName(SimVideos videos) {
    switch (videos) {
        case SimVideos::None:
            return "none";
        case SimVideos::Upgrades:
            return "upgrades";
        case SimVideos::All:
            break;
    }
    return "all";
}

}  // namespace qv
