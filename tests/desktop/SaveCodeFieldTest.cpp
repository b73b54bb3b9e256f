// The import field's text: a pasted code broken into lines that fit the box and joined back into the same
// code, the cursor kept after the same character; and a clipboard longer than any code refused whole, its
// real length told, while one of the longest length is taken whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "DesktopClipboard.h"
#include "game/SaveExport.h"
#include "panels/CodeLines.h"

namespace qv {
namespace {

class SaveCodeField : public ::testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        font = ImGui::GetIO().Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    float Width(std::string_view line) const {
        return font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    }

    ImGuiContext* context = nullptr;
    ImFont* font = nullptr;
};

TEST_F(SaveCodeField, ACodeIsBrokenIntoLinesThatFitAndJoinedBackWhole) {
    std::string code = "QVNT-1-";
    for (int i = 0; i < 3000; ++i) {
        code += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 37) % 64];
    }
    struct Case {
        const char* what;
        std::string text;
        float width;
    };
    const Case cases[] = {
        {"a code on one line", code, 300.0f},
        {"a code broken otherwise before", code.substr(0, 50) + "\n" + code.substr(50) + "\r\n", 300.0f},
        {"a narrow box", code.substr(0, 200), 40.0f},
        {"text beyond ASCII", "Спасибо-谢谢-merci", 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = CodeLines::Break(c.text, font, font->FontSize, c.width);
        EXPECT_EQ(CodeLines::Join(shown), CodeLines::Join(c.text)) << "the same code comes back";
        size_t lines = 0;
        for (size_t from = 0; from < shown.size();) {
            const size_t end = std::min(shown.find('\n', from), shown.size());
            const std::string_view line(shown.data() + from, end - from);
            EXPECT_LE(Width(line), c.width + 0.5f) << line;
            EXPECT_FALSE(line.empty());
            ++lines;
            from = end + 1;
        }
        EXPECT_GT(lines, 1u) << "no single endless line";
        EXPECT_EQ(CodeLines::Break(shown, font, font->FontSize, c.width), shown) << "broken once is broken";
    }
    // A box narrower than one character still holds one a line.
    EXPECT_EQ(CodeLines::Break("abc", font, font->FontSize, 1.0f), "a\nb\nc");
}

TEST_F(SaveCodeField, TheCursorStaysAfterTheSameCharacter) {
    struct Case {
        std::string_view from;
        int at;
        std::string_view to;
        int expected;
    };
    const Case cases[] = {
        {"abcdef", 4, "ab\ncd\nef", 5}, {"ab\ncd\nef", 6, "abcdef", 4}, {"abc", 0, "a\nbc", 0},
        {"abc", 3, "a\nb\nc", 5},       {"a\nbc", 2, "ab\nc", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodeLines::MapCursor(c.from, c.at, c.to), c.expected) << c.from << " @" << c.at;
    }
}

TEST(SaveCodeClipboard, APasteLongerThanAnyCodeIsRefusedWholeWithItsLength) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quivanta-clipboard-" + std::to_string(::getpid()));
    ASSERT_EQ(::setenv("QUIVANTA_CLIPBOARD_FILE", file.c_str(), 1), 0);
    DesktopClipboard clipboard;
    struct Case {
        size_t bytes;
        bool taken;
    };
    for (const Case c : {Case{SaveExport::kMaxCodeBytes, true}, Case{SaveExport::kMaxCodeBytes + 1, false},
                         Case{1u << 20, false}, Case{10, true}}) {
        SCOPED_TRACE(c.bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(c.bytes, 'Q');
        const DesktopClipboard::Refused before = DesktopClipboard::LastRefused();
        EXPECT_EQ(DesktopClipboard::RefuseIfTooLong(), !c.taken);
        const std::string text = clipboard.GetText();
        const DesktopClipboard::Refused after = DesktopClipboard::LastRefused();
        if (c.taken) {
            EXPECT_EQ(text.size(), c.bytes) << "taken whole";
            EXPECT_EQ(after.count, before.count);
        } else {
            EXPECT_TRUE(text.empty()) << "nothing of it taken";
            EXPECT_EQ(after.count, before.count + 2) << "the check and the paste each refused it";
            EXPECT_EQ(after.bytes, c.bytes) << "its whole length told, not a cut one";
        }
        EXPECT_EQ(std::string_view(DesktopClipboard::TextForImGui(nullptr)).size(), c.taken ? c.bytes : 0u);
    }
    ::unsetenv("QUIVANTA_CLIPBOARD_FILE");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace qv
