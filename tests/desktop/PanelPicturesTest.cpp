// The panels' pictures against the shipped scene: every picture name the game can set has a drawing of its
// own, and every drawing puts something inside its box (never an empty tile). Drawn into a bare draw list,
// without a window.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/GameOptions.h"
#include "panels/BabyPictures.h"
#include "panels/PanelIcons.h"
#include "panels/PersonLooks.h"

namespace qv {
namespace {

nlohmann::json SceneFile(const char* name) {
    std::ifstream in(std::filesystem::path(GameOptions{}.contentDir) / "scene" / name);
    EXPECT_TRUE(in) << name;
    return nlohmann::json::parse(in);
}

// What one drawing put into the list: how many vertices and where.
struct Drawn {
    int vertices = 0;
    ImRect bounds{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
};

class Canvas {
public:
    Canvas() : m_list(&m_shared) {
        m_shared.SetCircleTessellationMaxError(0.3f);
        m_shared.ClipRectFullscreen = ImVec4(-10000.0f, -10000.0f, 10000.0f, 10000.0f);
        m_shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    }

    template <class DrawFn>
    Drawn Draw(DrawFn draw) {
        m_list._ResetForNewFrame();
        m_list.PushClipRectFullScreen();
        m_list.PushTextureID(ImTextureID{});
        draw(&m_list);
        Drawn d;
        d.vertices = m_list.VtxBuffer.Size;
        for (const ImDrawVert& v : m_list.VtxBuffer) {
            d.bounds.Add(v.pos);
        }
        return d;
    }

private:
    ImDrawListSharedData m_shared;
    ImDrawList m_list;
};

const ImVec2 kCenter{200.0f, 200.0f};
constexpr float kSize = 100.0f;

// Inside the box of `size` around the centre (with a pixel of anti-aliased fringe), and not a speck.
void ExpectFillsItsBox(const Drawn& d, float size, const std::string& what) {
    ASSERT_GT(d.vertices, 0) << what << " drew nothing";
    const float half = size * 0.5f + 1.5f;
    EXPECT_GE(d.bounds.Min.x, kCenter.x - half) << what;
    EXPECT_GE(d.bounds.Min.y, kCenter.y - half) << what;
    EXPECT_LE(d.bounds.Max.x, kCenter.x + half) << what;
    EXPECT_LE(d.bounds.Max.y, kCenter.y + half) << what;
    EXPECT_GT(std::max(d.bounds.GetWidth(), d.bounds.GetHeight()), size * 0.4f) << what << " is a speck";
}

TEST(PanelPictures, EveryUpgradePictureOfTheSceneHasItsOwnIcon) {
    const nlohmann::json persons = SceneFile("persons.json");
    std::vector<nlohmann::json> all(persons["persons"].begin(), persons["persons"].end());
    all.push_back(persons["man"]);
    ASSERT_FALSE(all.empty());
    for (const nlohmann::json& person : all) {
        const std::string name = person["name"].get<std::string>();
        std::set<PanelIcons::Upgrade> seen;
        for (const nlohmann::json& upgrade : person["upgrades"]) {
            const std::string icon = upgrade["icon"].get<std::string>();
            const PanelIcons::Upgrade u = PanelIcons::UpgradeOf(icon);
            EXPECT_NE(u, PanelIcons::Upgrade::Unknown) << name << ": " << icon;
            seen.insert(u);
        }
        // Twelve upgrades, twelve different pictures: no two rows look alike.
        EXPECT_EQ(seen.size(), person["upgrades"].size()) << name;
    }
}

TEST(PanelPictures, EveryIconDrawsInsideItsBoxPlainAndGreyed) {
    Canvas canvas;
    for (int u = 0; u <= static_cast<int>(PanelIcons::Upgrade::Unknown); ++u) {
        for (bool muted : {false, true}) {
            const Drawn d = canvas.Draw([&](ImDrawList* dl) {
                PanelIcons::DrawUpgrade(dl, static_cast<PanelIcons::Upgrade>(u), kCenter, kSize,
                                        {1.0f, muted});
            });
            ExpectFillsItsBox(d, kSize, "upgrade " + std::to_string(u) + (muted ? " greyed" : ""));
        }
    }
    for (int g = 0; g <= static_cast<int>(PanelIcons::Glyph::Weight); ++g) {
        const Drawn d = canvas.Draw([&](ImDrawList* dl) {
            PanelIcons::DrawGlyph(dl, static_cast<PanelIcons::Glyph>(g), kCenter, kSize);
        });
        ExpectFillsItsBox(d, kSize, "glyph " + std::to_string(g));
    }
}

TEST(PanelPictures, EverySizeComparisonOfTheSceneHasItsPictureInsideItsBox) {
    const nlohmann::json babies = SceneFile("babies.json");
    const auto& sprites = babies["babyInfoPanel"]["sizeLikeImages"];
    ASSERT_EQ(sprites.size(), 40u);
    Canvas canvas;
    for (const nlohmann::json& sprite : sprites) {
        const std::string name = sprite.get<std::string>();
        EXPECT_TRUE(BabyPictures::HasSizeLike(name)) << name;
        const Drawn d =
            canvas.Draw([&](ImDrawList* dl) { BabyPictures::SizeLike(dl, name, kCenter, kSize); });
        ExpectFillsItsBox(d, kSize * 1.05f, name);
    }
    // An unknown name still draws something.
    EXPECT_FALSE(BabyPictures::HasSizeLike("size_dragon_fruit"));
    ExpectFillsItsBox(
        canvas.Draw([&](ImDrawList* dl) { BabyPictures::SizeLike(dl, "size_dragon_fruit", kCenter, kSize); }),
        kSize, "unknown size");
}

TEST(PanelPictures, TheEmbryoGrowsWithItsPhaseAndEachPhaseLooksDifferent) {
    Canvas canvas;
    std::vector<Drawn> phases;
    for (int phase = 1; phase <= 8; ++phase) {
        phases.push_back(
            canvas.Draw([&](ImDrawList* dl) { BabyPictures::Embryo(dl, kCenter, kSize, phase, 0.0f); }));
        ExpectFillsItsBox(phases.back(), kSize, "phase " + std::to_string(phase));
    }
    for (size_t i = 1; i < phases.size(); ++i) {
        const bool same = phases[i].vertices == phases[i - 1].vertices &&
                          phases[i].bounds.GetWidth() == phases[i - 1].bounds.GetWidth() &&
                          phases[i].bounds.GetHeight() == phases[i - 1].bounds.GetHeight();
        EXPECT_FALSE(same) << "phase " << i + 1 << " looks like phase " << i;
    }
    // From the curled bean to the baby before birth, the figure only grows.
    for (size_t i = 2; i < phases.size(); ++i) {
        EXPECT_GE(phases[i].bounds.GetHeight() + 0.5f, phases[i - 1].bounds.GetHeight()) << "phase " << i + 1;
    }
    EXPECT_GT(phases[7].bounds.GetHeight(), phases[1].bounds.GetHeight() * 1.1f);
    // Out-of-range phases are drawn as the nearest one, never as nothing.
    EXPECT_EQ(
        canvas.Draw([&](ImDrawList* dl) { BabyPictures::Embryo(dl, kCenter, kSize, 0, 0.0f); }).vertices,
        phases.front().vertices);
    EXPECT_EQ(
        canvas.Draw([&](ImDrawList* dl) { BabyPictures::Embryo(dl, kCenter, kSize, 12, 0.0f); }).vertices,
        phases.back().vertices);
}

TEST(PanelPictures, EveryPersonOfTheSceneHasHerOwnLookFoundByNameAndByPicture) {
    const nlohmann::json persons = SceneFile("persons.json");
    std::vector<nlohmann::json> all(persons["persons"].begin(), persons["persons"].end());
    all.push_back(persons["man"]);
    std::set<ImU32> dresses;
    for (const nlohmann::json& person : all) {
        const std::string name = person["name"].get<std::string>();
        const PersonLooks::Look& look = PersonLooks::Of(name);
        EXPECT_EQ(look.name, name);
        EXPECT_EQ(&PersonLooks::OfSprite(person["sprite"].get<std::string>()), &look) << name;
        dresses.insert(look.dress);
    }
    EXPECT_EQ(dresses.size(), all.size());  // the selector tells them apart
    EXPECT_TRUE(PersonLooks::Of("nick").man);
}

}  // namespace
}  // namespace qv
