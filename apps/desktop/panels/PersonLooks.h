#pragma once

#include <imgui.h>

#include <string_view>

namespace qv {

// The colours of each person of the game (her skin, hair, dress), shared by the figure on the stage, the
// selector's avatars and the unlock panel's portrait, and the portrait drawing itself.
struct PersonLooks {
    struct Look {
        std::string_view name;  // the person's scene name ("velisse"), as in "Person.velisse/model"
        ImU32 skin, skinShade, hair, hairLight, dress, dressLight, dressShade, legs;
        bool man = false;
    };

    // The look of a person by scene name; the first woman's for a name without one.
    static const Look& Of(std::string_view name);
    // The same from a picture name of the game ("person_amelie").
    static const Look& OfSprite(std::string_view sprite);

    // Head and shoulders inside a circle of `radius` around `center`, facing the viewer; `alpha` fades it.
    static void Portrait(ImDrawList* dl, ImVec2 center, float radius, const Look& look, float alpha = 1.0f);
};

}  // namespace qv
