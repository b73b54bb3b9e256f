/*
 * Runs a table of byte strings through ToWellFormedUtf8 and compares each result with the expected
 * text written out by hand. The same loop puts IsWellFormedUtf8 on both sides of the repair, which
 * holds the two functions to one definition of well-formed. Rows whose two texts are equal must
 * pass through untouched; the others count their replacements with R.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace qv {
namespace {

constexpr const char* kFFFD = "\xEF\xBF\xBD";

std::string R(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += kFFFD;
    }
    return out;
}

// Ill-formed UTF-8 from the tables of the Unicode standard (3.9) and the usual decoder tests: each maximal
// subpart becomes one U+FFFD, well-formed text is kept byte for byte.
TEST(Utf8Test, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* what;
        std::string text;
        std::string wellFormed;
    };
    // A lead byte takes along only bytes that can still continue it: E4 B8 is a valid start, so
    // the pair gives one replacement, while 80 may not follow E0, so E0 80 AF gives three. The
    // literals are split before a "b" because a hex escape runs on through every hex digit after
    // it.
    const Case cases[] = {
        {"ASCII", "Mila", "Mila"},
        {"two, three and four bytes", "Зоя 小明 \xF0\x9F\x91\xB6", "Зоя 小明 \xF0\x9F\x91\xB6"},
        {"the ends of the code space", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},
        {"overlong slash, two bytes",
         "a\xC0\xAF"
         "b",
         "a" + R(2) + "b"},
        {"overlong slash, three bytes", "\xE0\x80\xAF", R(3)},
        {"overlong slash, four bytes", "\xF0\x80\x80\xAF", R(4)},
        {"overlong NUL", "\xC0\x80", R(2)},
        {"longest overlong of three bytes", "\xE0\x9F\xBF", R(3)},
        {"high surrogate", "\xED\xA0\x80", R(3)},
        {"low surrogate", "\xED\xBF\xBF", R(3)},
        {"surrogate pair as CESU-8", "\xED\xA0\xBD\xED\xB8\x80", R(6)},
        {"U+110000", "\xF4\x90\x80\x80", R(4)},
        {"five-byte form", "\xF8\x88\x80\x80\x80", R(5)},
        {"lead bytes F5 to FF", "\xF5\xFE\xFF", R(3)},
        {"lone continuation bytes", "\x80\xBF", R(2)},
        {"a cut-off three-byte sequence is one subpart",
         "\xE4\xB8"
         "x",
         R(1) + "x"},
        {"a cut-off four-byte sequence at the end", "ok\xF0\x9F\x91", "ok" + R(1)},
        {"a lead byte before a new lead", "\xC3\xC3\xA9", R(1) + "\xC3\xA9"},
        {"a stray byte in a name",
         "bad\xFF"
         "byte",
         "bad" + R(1) + "byte"},
    };
    for (const Case& c : cases) {
        const std::string out = ToWellFormedUtf8(c.text);
        EXPECT_EQ(out, c.wellFormed) << c.what;
        EXPECT_TRUE(IsWellFormedUtf8(out)) << c.what;
        // Input counts as well-formed exactly when its row expects no change: true for Mila, false
        // for C0 80.
        EXPECT_EQ(IsWellFormedUtf8(c.text), c.text == c.wellFormed) << c.what;
        EXPECT_EQ(ToWellFormedUtf8(out), out) << c.what << ": the repair is stable";
    }
}

}  // namespace
}  // namespace qv
