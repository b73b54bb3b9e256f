// The pictures of the children's rooms, drawn into a bare draw list without a window: every variant of every
// decor category draws inside its box, the fifteen variants of a category are fifteen different pictures
// (not only recoloured), the preview turns, and the room shows each piece it is dressed with.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/GameOptions.h"
#include "panels/RoomGlyphs.h"

namespace qv {
namespace {

// What one drawing put into the list.
struct Picture {
    int vertices = 0;
    ImRect bounds{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    uint64_t look = 0;   // positions and colours
    uint64_t shape = 0;  // positions only
};

uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

class Canvas {
public:
    Canvas() : m_list(&m_shared) {
        m_shared.SetCircleTessellationMaxError(0.3f);
        m_shared.ClipRectFullscreen = ImVec4(-10000.0f, -10000.0f, 10000.0f, 10000.0f);
        m_shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    }

    template <class DrawFn>
    Picture Draw(DrawFn draw) {
        m_list._ResetForNewFrame();
        m_list.PushClipRectFullScreen();
        m_list.PushTextureID(ImTextureID{});
        draw(&m_list);
        Picture p;
        p.vertices = m_list.VtxBuffer.Size;
        p.look = p.shape = 14695981039346656037ull;
        for (const ImDrawVert& v : m_list.VtxBuffer) {
            p.bounds.Add(v.pos);
            const uint64_t x = static_cast<uint64_t>(std::lround(v.pos.x * 4.0f) & 0xFFFFF);
            const uint64_t y = static_cast<uint64_t>(std::lround(v.pos.y * 4.0f) & 0xFFFFF);
            p.shape = Mix(Mix(p.shape, x), y);
            p.look = Mix(Mix(Mix(p.look, x), y), v.col);
        }
        return p;
    }

private:
    ImDrawListSharedData m_shared;
    ImDrawList m_list;
};

const ImRect kBox(ImVec2(150.0f, 150.0f), ImVec2(250.0f, 250.0f));
const ImRect kRoomBox(ImVec2(0.0f, 0.0f), ImVec2(540.0f, 480.0f));

RoomItemType Category(int c) {
    return static_cast<RoomItemType>(c);
}

std::string Name(int c, int v) {
    return "category " + std::to_string(c) + " variant " + std::to_string(v);
}

void ExpectInside(const Picture& p, const ImRect& box, const std::string& what) {
    ASSERT_GT(p.vertices, 0) << what << " drew nothing";
    // A pixel of anti-aliased fringe is allowed.
    EXPECT_GE(p.bounds.Min.x, box.Min.x - 1.5f) << what;
    EXPECT_GE(p.bounds.Min.y, box.Min.y - 1.5f) << what;
    EXPECT_LE(p.bounds.Max.x, box.Max.x + 1.5f) << what;
    EXPECT_LE(p.bounds.Max.y, box.Max.y + 1.5f) << what;
    EXPECT_GT(std::max(p.bounds.GetWidth(), p.bounds.GetHeight()), box.GetWidth() * 0.4f)
        << what << " is a speck";
}

TEST(RoomPictures, EveryVariantOfEveryCategoryAndItsPlainPieceDrawsInsideItsBox) {
    Canvas canvas;
    for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
        for (int v = -1; v < RoomGlyphs::kVariants; ++v) {
            const Picture p =
                canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Item(dl, Category(c), v, kBox); });
            ExpectInside(p, kBox, Name(c, v));
        }
    }
}

TEST(RoomPictures, TheFifteenVariantsOfACategoryAreFifteenDifferentPicturesInMoreThanColour) {
    Canvas canvas;
    for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
        std::vector<Picture> pictures;
        for (int v = -1; v < RoomGlyphs::kVariants; ++v) {
            pictures.push_back(
                canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Item(dl, Category(c), v, kBox); }));
        }
        std::set<uint64_t> shapes;
        for (size_t i = 0; i < pictures.size(); ++i) {
            shapes.insert(pictures[i].shape);
            for (size_t j = i + 1; j < pictures.size(); ++j) {
                EXPECT_NE(pictures[i].look, pictures[j].look)
                    << "category " << c << ": variants " << static_cast<int>(i) - 1 << " and "
                    << static_cast<int>(j) - 1 << " look the same";
            }
        }
        // Colour alone is not enough: the variants take several forms and patterns.
        EXPECT_GE(shapes.size(), 6u) << "category " << c << " has too few forms";
    }
}

TEST(RoomPictures, EveryCategoryHasItsOwnShape) {
    Canvas canvas;
    for (int v : {-1, 0, 7}) {
        std::set<uint64_t> shapes;
        for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
            shapes.insert(
                canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Item(dl, Category(c), v, kBox); }).shape);
        }
        EXPECT_EQ(shapes.size(), static_cast<size_t>(RoomGlyphs::kCategories)) << "variant " << v;
    }
}

TEST(RoomPictures, ThePreviewTurnsWithItsAnglesAndStaysInItsBox) {
    Canvas canvas;
    for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
        std::set<uint64_t> seen;
        int drawn = 0;
        for (float yaw : {-30.0f, 20.0f, 95.0f, 180.0f}) {
            for (float pitch : {0.0f, 40.0f, 75.0f}) {
                const Picture p = canvas.Draw(
                    [&](ImDrawList* dl) { RoomGlyphs::Item(dl, Category(c), 4, kBox, yaw, pitch); });
                ExpectInside(p, kBox,
                             Name(c, 4) + " at " + std::to_string(yaw) + "/" + std::to_string(pitch));
                seen.insert(p.shape);
                ++drawn;
            }
        }
        // Every angle is a picture of its own.
        EXPECT_EQ(seen.size(), static_cast<size_t>(drawn)) << "category " << c;
    }
}

TEST(RoomPictures, TheRoomShowsEachPieceItIsDressedWith) {
    Canvas canvas;
    const RoomGlyphs::Dressing bare;
    for (float blend : {0.0f, 1.0f}) {
        const Picture empty =
            canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, bare, kRoomBox, blend); });
        ASSERT_GT(empty.vertices, 0);
        for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
            std::set<uint64_t> looks{empty.look};
            for (int v : {0, 8, 14}) {
                RoomGlyphs::Dressing d;
                d.variant[c] = v;
                looks.insert(
                    canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, d, kRoomBox, blend); }).look);
            }
            EXPECT_EQ(looks.size(), 4u) << "category " << c << " at blend " << blend;
        }
    }
    // A new choice pops from its base and settles back.
    {
        RoomGlyphs::Dressing d;
        d.variant[static_cast<int>(RoomItemType::BedKey)] = 3;
        const Picture rest = canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, d, kRoomBox, 0.0f); });
        d.pop[static_cast<int>(RoomItemType::BedKey)] = 0.5f;
        const Picture popped = canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, d, kRoomBox, 0.0f); });
        EXPECT_NE(popped.shape, rest.shape);
        d.pop[static_cast<int>(RoomItemType::BedKey)] = 0.0f;
        EXPECT_EQ(canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, d, kRoomBox, 0.0f); }).look,
                  rest.look);
    }
    // Each child shows where it sits or stands, a girl and a boy differently.
    for (int slot = 0; slot < RoomGlyphs::kChildren; ++slot) {
        std::set<uint64_t> looks{
            canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, bare, kRoomBox, 1.0f); }).look};
        for (RoomGlyphs::Kid kid : {RoomGlyphs::Kid::Girl, RoomGlyphs::Kid::Boy}) {
            RoomGlyphs::Dressing d;
            d.kids[slot] = kid;
            looks.insert(canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, d, kRoomBox, 1.0f); }).look);
        }
        EXPECT_EQ(looks.size(), 3u) << "child " << slot;
    }
    // The plain pieces stand where nothing is selected, and only when asked for.
    for (RoomItemType c : {RoomItemType::BedKey, RoomItemType::ChildChairKey, RoomItemType::RoomWallKey}) {
        RoomGlyphs::Dressing plain;
        plain.plain[static_cast<int>(c)] = true;
        EXPECT_NE(canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, plain, kRoomBox, 1.0f); }).look,
                  canvas.Draw([&](ImDrawList* dl) { RoomGlyphs::Room(dl, bare, kRoomBox, 1.0f); }).look)
            << static_cast<int>(c);
    }
}

TEST(RoomPictures, EveryPictureNameOfTheCatalogueNamesItsOwnCategoryAndVariant) {
    std::ifstream in(std::filesystem::path(GameOptions{}.contentDir) / "balance" / "decor.json");
    ASSERT_TRUE(in);
    const nlohmann::json decor = nlohmann::json::parse(in);
    const auto& categories = decor["roomItemDatas"];
    ASSERT_EQ(categories.size(), static_cast<size_t>(RoomGlyphs::kCategories));
    for (size_t c = 0; c < categories.size(); ++c) {
        const auto& variants = categories[c]["array"];
        ASSERT_EQ(variants.size(), static_cast<size_t>(RoomGlyphs::kVariants));
        for (size_t v = 0; v < variants.size(); ++v) {
            const std::string sprite = variants[v]["sprite"].get<std::string>();
            RoomItemType category{};
            int variant = -1;
            ASSERT_TRUE(RoomGlyphs::FromSprite(sprite, category, variant)) << sprite;
            EXPECT_EQ(static_cast<size_t>(category), c) << sprite;
            EXPECT_EQ(static_cast<size_t>(variant), v) << sprite;
        }
    }
    // Names that are not a variant's picture.
    for (const char* name : {"", "bed", "bed_", "bed_00", "bed_16", "bed_1x", "sofa_01", "bed_0001", "_01"}) {
        RoomItemType category{};
        int variant = -1;
        EXPECT_FALSE(RoomGlyphs::FromSprite(name, category, variant)) << name;
    }
}

// Where the room's camera puts a piece on screen.
ImRect OnScreen(const RoomModel& m, const RoomView& view) {
    ImRect r(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    const Point3 lo = m.Min(), hi = m.Max();
    for (int i = 0; i < 8; ++i) {
        r.Add(view.Project({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    }
    return r;
}

TEST(RoomPictures, TheCloseViewLeavesTheChairOutAndTheWideViewFramesIt) {
    for (int v = -1; v < RoomGlyphs::kVariants; ++v) {
        const RoomModel chair = RoomGlyphs::Model(RoomItemType::ChildChairKey, v, true);
        const ImRect wide = OnScreen(chair, RoomGlyphs::Camera(kRoomBox, 1.0f));
        EXPECT_TRUE(kRoomBox.Contains(wide)) << "variant " << v;
        const ImRect close = OnScreen(chair, RoomGlyphs::Camera(kRoomBox, 0.0f));
        EXPECT_FALSE(kRoomBox.Contains(close)) << "variant " << v;
    }
    // The bed, the window and the wardrobe are in both views.
    for (RoomItemType c : {RoomItemType::BedKey, RoomItemType::WindowKey, RoomItemType::ClosetKey}) {
        for (float blend : {0.0f, 1.0f}) {
            const ImRect r = OnScreen(RoomGlyphs::Model(c, 3, true), RoomGlyphs::Camera(kRoomBox, blend));
            EXPECT_TRUE(kRoomBox.Overlaps(r) && kRoomBox.Contains(r.GetCenter()))
                << static_cast<int>(c) << " at " << blend;
        }
    }
}

TEST(RoomPictures, TheCameraGlidesSmoothlyBetweenItsViews) {
    const Point3 from = RoomGlyphs::Camera(kRoomBox, 0.0f).eye, to = RoomGlyphs::Camera(kRoomBox, 1.0f).eye;
    float last = 0.0f;
    for (int i = 1; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        const float travelled = (RoomGlyphs::Camera(kRoomBox, t).eye - from).Length();
        EXPECT_GT(travelled, last) << t;
        // No jump: each twentieth of the blend moves the camera by less than a fifth of the way.
        EXPECT_LT(travelled - last, (to - from).Length() * 0.2f) << t;
        last = travelled;
    }
    // Out-of-range blends stay on the views.
    EXPECT_FLOAT_EQ((RoomGlyphs::Camera(kRoomBox, -1.0f).eye - from).Length(), 0.0f);
    EXPECT_FLOAT_EQ((RoomGlyphs::Camera(kRoomBox, 3.0f).eye - to).Length(), 0.0f);
}

}  // namespace
}  // namespace qv
