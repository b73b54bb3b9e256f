#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/JsonText.h"

namespace qv {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    text += "1";
    text += std::string(static_cast<size_t>(depth), '}');
    return text;
}

TEST(JsonTextTest, NestingIsBoundedBeforeTheTextIsParsed) {
    struct Case {
        const char* what;
        std::string text;
        const char* refusal;  // a part of the reason; null when the text is taken
    };
    const int max = JsonLimits::kMaxDepth;
    const char* deep = "nested deeper than 64 levels";
    const Case cases[] = {
        {"arrays at the bound", Nested(max), nullptr},
        {"arrays one past the bound", Nested(max + 1), deep},
        {"objects at the bound", NestedObjects(max), nullptr},
        {"objects one past the bound", NestedObjects(max + 1), deep},
        {"a remote text of 70,000 nested arrays", "{\"boosters\": " + Nested(70'000) + "}",
         "nested deeper than 64 levels at line 1, column 77"},  // the object is the first level
        {"brackets inside a text do not nest", "{\"name\": \"" + std::string(1000, '[') + "\"}", nullptr},
        {"an escaped quote does not end the text", "[\"\\\"" + std::string(100, '{') + "\"]", nullptr},
        {"the line of the deep bracket", "[\n" + Nested(max + 1) + "]", "at line 2, column 64"},
        {"closing brackets beyond the opening ones", "]]]]" + Nested(3), "syntax error"},
    };
    for (const Case& c : cases) {
        nlohmann::json j;
        std::string why;
        EXPECT_EQ(ParseJson(c.text, j, why), c.refusal == nullptr) << c.what << ": " << why;
        if (c.refusal) {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.what << ": " << why;
        }
    }
}

TEST(JsonTextTest, TheSizeIsBoundedAndTheReasonNamesIt) {
    const std::string big = "[" + std::string(JsonLimits::kMaxBytes, ' ') + "]";
    nlohmann::json j;
    std::string why;
    EXPECT_FALSE(ParseJson(big, j, why));
    EXPECT_NE(why.find(std::to_string(big.size()) + " bytes"), std::string::npos) << why;

    JsonLimits small{16, 4};
    EXPECT_TRUE(ParseJson("[1, 2, 3]", j, why, small));
    EXPECT_FALSE(ParseJson("[1, 2, 3, 4, 5, 6, 7]", j, why, small));
    EXPECT_FALSE(ParseJson(Nested(5), j, why, small));
    EXPECT_TRUE(ParseJson(Nested(4), j, why, small));
}

TEST(JsonTextTest, ATextThatIsNotJsonNamesLineAndColumn) {
    nlohmann::json j;
    std::string why;
    EXPECT_FALSE(ParseJson("{\n  \"a\": x}", j, why));
    EXPECT_NE(why.find("line 2, column 8"), std::string::npos) << why;
    EXPECT_EQ(why.find("[json.exception"), std::string::npos) << why;
}

TEST(JsonTextTest, AFileIsReadUpToTheBoundAndNoFurther) {
    const auto dir = std::filesystem::temp_directory_path() / ("qv-jsontext-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto small = dir / "small.json";
    const auto large = dir / "large.json";
    std::ofstream(small) << "{\"a\": 1}";
    std::ofstream(large) << std::string(200'000, ' ');
    std::string text;
    std::string why;
    ASSERT_TRUE(ReadTextFile(small, text, why)) << why;
    EXPECT_EQ(text, "{\"a\": 1}");
    EXPECT_TRUE(ReadTextFile(large, text, why, 200'000)) << "a file at the bound is read";
    EXPECT_EQ(text.size(), 200'000u);
    EXPECT_FALSE(ReadTextFile(large, text, why, 199'999));
    EXPECT_NE(why.find("199999"), std::string::npos) << why;
    EXPECT_FALSE(ReadTextFile(dir / "absent.json", text, why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
    EXPECT_FALSE(ReadTextFile(dir, text, why)) << "a folder is not a text";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv
