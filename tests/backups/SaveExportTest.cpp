// The save as a code: what goes out comes back whole, and anything else is refused before the save is
// touched.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "game/SaveExport.h"
#include "platform/MemorySaveStore.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

using nlohmann::json;

// Flattens a store into a list of typed values, in the order Keys() gives, so that saves can be
// compared before and after a step. The tests start from the fixture's played game and take good
// codes from SaveExport::Export. Bad ones are good codes cut or altered, or texts wrapped by
// CodeAround so that they reach the checks behind the checksum. Decode turns a code into values
// without being handed a store, and Apply does the writing, so a bad code shows as a SaveCodeError
// and a failed write as a SaveStoreError.
std::vector<SavedValue> ValuesOf(const SaveStore& store) {
    std::vector<SavedValue> out;
    for (const std::string& key : store.Keys()) {
        // The getter follows the stored type, so the number 5 and the text "5" stay different
        // values when two lists are compared.
        switch (store.TypeOf(key)) {
            case SaveStore::Type::Int:
                out.push_back({key, store.GetInt(key)});
                break;
            case SaveStore::Type::Float:
                out.push_back({key, store.GetFloat(key)});
                break;
            default:
                out.push_back({key, store.GetString(key)});
        }
    }
    return out;
}

// A code around any document, packed as the game packs one: what a tampered or foreign code looks like
// once it gets past the checksum.
std::string CodeAround(const std::string& text, int version = SaveExport::kVersion) {
    // The checksum is taken over the plain text, before packing, so it must be worked out from
    // `text` and not from `packed`.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    // `size` goes in as the room available and comes out as the bytes written; the resize below
    // then drops the unused tail, which would otherwise end up in the code.
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    packed.resize(size);
    std::string bytes;
    // Highest byte first: a checksum of 0x12345678 is written as 12 34 56 78, ahead of the packed
    // data.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((crc >> shift) & 0xFF);
    }
    bytes += packed;
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Through unsigned char first: where char is signed, a byte of 0xFF would widen to
        // 0xFFFFFFFF and spoil the bits of its neighbours.
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        b64 += a[(n >> 18) & 63];
        b64 += a[(n >> 12) & 63];
        // A short last group is padded: 5 bytes make one full group and one of two bytes, which
        // ends in a single '='; 4 bytes would end in "==".
        b64 += i + 1 < bytes.size() ? a[(n >> 6) & 63] : '=';
        b64 += i + 2 < bytes.size() ? a[n & 63] : '=';
    }
    return "QVNT-" + std::to_string(version) + "-" + b64;
}

// Each inner pair starts with a string, which is what makes nlohmann build an object here and not
// an array. Sections not passed are empty objects, so a case names just the values it is about.
json Doc(json ints, json floats = json::object(), json texts = json::object()) {
    return {{"game", "Quivanta"}, {"version", 1}, {"int", ints}, {"float", floats}, {"text", texts}};
}

// Only the document says 2. CodeAround still puts its default version in the prefix, so the
// refusal has to come from reading the document.
json NewerDoc() {
    json doc = Doc({{"tapLevel", 1}});
    doc["version"] = 2;
    return doc;
}

// GoogleTest builds a new fixture for each test, so what one test does to `game` doesn't reach the
// next.
class SaveExportTest : public ::testing::Test {
protected:
    // A game played for a while: taps, the first purchases, time.
    void SetUp() override {
        game.Boot();
        for (int i = 0; i < 40; ++i) {
            if (View* tap = game.world().Views().Find("UIManager/energyEarnButton")) {
                tap->Click();
            }
        }
        for (int i = 0; i < 6; ++i) {
            if (View* buy = game.world().Views().Find("PersonUpgradesUI/upgradeButtons/0")) {
                buy->Click();
            }
        }
        game.Seconds(20);
    }

    test::TestWorld game;
};

TEST_F(SaveExportTest, ACodeOfAPlayedGameBringsBackEveryValueAndOnlyThose) {
    const std::vector<SavedValue> saved = ValuesOf(game.store());
    // Guards the comparisons below: on a nearly empty save they would prove little.
    ASSERT_GT(saved.size(), 20u);
    const std::string code = SaveExport::Export(game.store());
    EXPECT_TRUE(code.starts_with("QVNT-1-"));
    EXPECT_EQ(SaveExport::Decode(code), saved);

    // Into another save that has keys of its own: afterwards it holds exactly the code's, in one write.
    MemorySaveStore other;
    // One key is there to be overwritten and one to be removed if the code lacks it; merging the
    // code into the old values would fail the comparison below.
    other.SetString("energy", "99999");
    other.SetInt("Person4IsUnlock", 1);
    // Counted after the two setup values, so the check below measures Apply alone.
    const uint64_t writes = other.DurableWrites();
    SaveExport::Apply(other, SaveExport::Decode(code));
    EXPECT_EQ(ValuesOf(other), saved);
    EXPECT_EQ(other.DurableWrites(), writes + 1);

    // Pasted from a mail: broken into lines, with spaces around.
    std::string wrapped = "  ";
    // A code of 150 characters becomes pieces of 60, 60 and 30, each with a line end after it.
    for (size_t i = 0; i < code.size(); i += 60) {
        wrapped += code.substr(i, 60) + "\r\n";
    }
    EXPECT_EQ(SaveExport::Decode(wrapped), saved);
}

TEST_F(SaveExportTest, EveryFlippedBitOfACodeIsRefused) {
    const std::string code = SaveExport::Export(game.store());
    int refused = 0;
    // The prefix and padding are covered too. Some flips give another valid letter, as 'a' to 'A'
    // with bit 5. Before "==" the last letter has four spare bits, so 'A' turned into 'C' would
    // decode to the same bytes and pass the checksum; such a code must be refused as well.
    for (size_t at = 0; at < code.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = code;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            // Only SaveCodeError counts as a refusal; any other exception escapes and fails the
            // test.
            try {
                SaveExport::Decode(damaged);
                ADD_FAILURE() << "a code with bit " << bit << " of character " << at << " flipped was taken";
            } catch (const SaveCodeError& e) {
                EXPECT_GT(std::string(e.what()).size(), 10u);
                ++refused;
            }
        }
    }
    EXPECT_EQ(refused, static_cast<int>(code.size()) * 8);
}

TEST_F(SaveExportTest, ACodeIsRefusedWithAReasonAndTheSaveIsLeftAsItWas) {
    const std::string good = SaveExport::Export(game.store());
    const std::vector<SavedValue> before = ValuesOf(game.store());
    // Noise from a fixed formula, the same on every run: character 0 is 0 and character 1 is 187.
    std::string garbage(1 << 20, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    // Five MiB of spaces pack into a short code, so the limit on code length lets it through and
    // the limit on unpacked size has to stop it.
    const std::string bigSpaces =
        "{\"game\":\"Quivanta\",\"version\":1,\"pad\":\"" + std::string(5 << 20, ' ') + "\"}";
    struct Case {
        const char* what;
        std::string code;
        const char* says;
    };
    // `says` must occur in the error's message; an empty one accepts any reason. The prefix
    // "QVNT-1-" is 7 characters, hence substr(7). For the whole-block cut, a code of 1007
    // characters keeps 1000 / 8 * 4 + 7 = 507, so its letters still come in fours and the length
    // alone gives nothing away.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"a megabyte of garbage", garbage, "long"},
        {"the same length of code letters", "QVNT-1-" + std::string(SaveExport::kMaxCodeBytes, 'A'), "long"},
        {"no prefix", good.substr(5), "not a Quivanta save code"},
        {"newer version", "QVNT-2-" + good.substr(7), "version 2"},
        {"no version", "QVNT--" + good.substr(7), "no version"},
        {"cut short", good.substr(0, good.size() - 8), "cut"},
        {"cut to a whole block", good.substr(0, (good.size() - 7) / 8 * 4 + 7), ""},
        {"a document of a newer version", CodeAround(NewerDoc().dump()), "version 1"},
        {"unpacks past any save", CodeAround(bigSpaces), "MiB"},
        {"not json", CodeAround("{\"game\": "), "cannot be read"},
        {"another game", CodeAround(json{{"game", "Other"}, {"version", 1}}.dump()), "not a Quivanta save"},
        {"empty save", CodeAround(Doc(json::object()).dump()), "empty"},
        {"unknown key", CodeAround(Doc({{"cheat", 1}}).dump()), "\"cheat\" is not one this game keeps"},
        {"balance below zero", CodeAround(Doc(json::object(), json::object(), {{"energy", "-5"}}).dump()),
         "below zero"},
        {"balance not a number",
         CodeAround(Doc(json::object(), json::object(), {{"diamonds", "1e999"}}).dump()), "not a number"},
        {"balance as an int", CodeAround(Doc({{"energy", 5}}).dump()), "stored as int"},
        {"woman out of range", CodeAround(Doc({{"CurrentPerson", 99}}).dump()), "outside 0 to 4"},
        {"baby out of range", CodeAround(Doc({{"Person0PrestigeLevel", 4}}).dump()), "outside 1 to 3"},
        {"day past the pregnancy", CodeAround(Doc({{"babyLevel_0", 400}}).dump()), "outside 0 to 275"},
        {"a flag of 7", CodeAround(Doc({{"Person1IsUnlock", 7}}).dump()), "outside 0 to 1"},
        {"negative level", CodeAround(Doc({{"tapLevel", -3}}).dump()), "outside"},
        {"past 32 bits", CodeAround(Doc({{"tapLevel", 1LL << 40}}).dump()), "32-bit"},
        {"int listed as text", CodeAround(Doc(json::object(), json::object(), {{"tapLevel", "3"}}).dump()),
         "stored as string"},
        {"float past a float",
         CodeAround(Doc(json::object(), {{"BonusType.AddDiamonds_runTimer", 1e300}}).dump()), "range"},
        {"text where a number is", CodeAround(Doc({{"tapLevel", "x"}}).dump()), "holds string"},
        {"a huge name",
         CodeAround(
             Doc(json::object(), json::object(), {{"Person0Baby1Name", std::string(5000, 'n')}}).dump()),
         "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SaveExport::Decode(c.code);
            // Doesn't end the test, so the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const SaveCodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ValuesOf(game.store()), before);
}

TEST_F(SaveExportTest, AnImportThatCannotBeWrittenWholeLeavesTheSaveAsItWas) {
    const std::vector<SavedValue> incoming = SaveExport::Decode(SaveExport::Export(game.store()));
    MemorySaveStore target;
    // Two values of its own, so that both a lost old value and a stray new one would show.
    target.SetString("energy", "12");
    target.SetInt("Person3IsUnlock", 1);
    const std::vector<SavedValue> before = ValuesOf(target);
    target.FillDiskAfter(5);
    // The values decoded well, so the error must be the store's own and not a SaveCodeError.
    EXPECT_THROW(SaveExport::Apply(target, incoming), SaveStoreError);
    target.FreeDisk();
    // Exactly the two old values again, with nothing left from the part of the import that came
    // before the failure.
    EXPECT_EQ(ValuesOf(target), before);
}

}  // namespace
}  // namespace qv
