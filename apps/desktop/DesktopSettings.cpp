#include "DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace qv {

std::filesystem::path DesktopSettings::PathBeside(const std::filesystem::path& savePath) {
    std::filesystem::path path = savePath;
    path.replace_extension(".window.json");
    return path;
}

DesktopSettings DesktopSettings::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
    DesktopSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return s;
    }
    const std::string where = "window settings \"" + path.string() + "\"";
    std::string text;
    std::string why;
    nlohmann::json json;
    if (!ReadTextFile(path, text, why, kMaxFileBytes) ||
        !ParseJson(text, json, why, JsonLimits{kMaxFileBytes, 4})) {
        errors.push_back(where + ": " + why + "; the defaults are used");
        return s;
    }
    if (!json.is_object()) {
        errors.push_back(where + ": not a JSON object; the defaults are used");
        return s;
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            errors.push_back(where + ": unknown key \"" + key + "\" left out");
        }
    }
    if (auto it = json.find(kInterfaceScaleKey); it != json.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            errors.push_back(where + ": \"" + std::string(kInterfaceScaleKey) + "\" must be a number, not " +
                             it->dump() + "; 1 is used");
        } else {
            const double v = it->get<double>();
            s.interfaceScale = static_cast<float>(std::clamp(v, double{kMinScale}, double{kMaxScale}));
            if (v < kMinScale || v > kMaxScale) {
                errors.push_back(where + ": \"" + std::string(kInterfaceScaleKey) + "\" " + it->dump() +
                                 " is outside 0.75 to 2; " + nlohmann::json(s.interfaceScale).dump() +
                                 " is used");
            }
        }
    }
    if (auto it = json.find(kReducedMotionKey); it != json.end()) {
        if (it->is_boolean()) {
            s.reducedMotion = it->get<bool>();
        } else {
            errors.push_back(where + ": \"" + std::string(kReducedMotionKey) +
                             "\" must be true or false, not " + it->dump() + "; false is used");
        }
    }
    if (auto it = json.find(kPaletteKey); it != json.end()) {
        if (it->is_string() && it->get<std::string>() == kColourBlindName) {
            s.palette = Palette::Kind::ColourBlind;
        } else if (!(it->is_string() && it->get<std::string>() == kStandardName)) {
            errors.push_back(where + ": \"" + std::string(kPaletteKey) + "\" must be \"" +
                             std::string(kStandardName) + "\" or \"" + std::string(kColourBlindName) +
                             "\", not " + it->dump().substr(0, 80) + "; the standard palette is used");
        }
    }
    return s;
}

std::string DesktopSettings::Save(const std::filesystem::path& path) const {
    const nlohmann::json json = {
        {kInterfaceScaleKey, interfaceScale},
        {kReducedMotionKey, reducedMotion},
        {kPaletteKey, palette == Palette::Kind::ColourBlind ? kColourBlindName : kStandardName},
    };
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        out.flush();
        if (!out) {
            return "cannot write \"" + temporary.string() + "\"";
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot replace \"" + path.string() + "\"";
    }
    return {};
}

float DesktopSettings::SteppedScale(int direction) const {
    // On the grid of steps, whatever the file held between them.
    const float steps = std::round((interfaceScale - kMinScale) / kScaleStep) + static_cast<float>(direction);
    return std::clamp(kMinScale + steps * kScaleStep, kMinScale, kMaxScale);
}

}  // namespace qv
