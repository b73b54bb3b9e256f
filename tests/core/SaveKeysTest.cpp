#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreSaveKeys.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "engine/World.h"
#include "game/GameOptions.h"
#include "game/GameScenes.h"
#include "game/SaveKeyCatalogue.h"
#include "income/IncomeSaveKeys.h"
#include "localization/LanguageLocalizationBase.h"
#include "platform/Clock.h"
#include "platform/MemorySaveStore.h"
#include "platform/Settings.h"
#include "platform/SimulatedAdService.h"
#include "progression/Person.h"
#include "progression/ProgressionSaveKeys.h"
#include "rewards/DailyGiftSaveKeys.h"
#include "rewards/RewardsSaveKeys.h"
#include "rewards/RouletteSaveKeys.h"
#include "rooms/RoomsSaveKeys.h"
#include "services/ServicesSaveKeys.h"
#include "sim/PlayerProfile.h"
#include "sim/SimBot.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/UiSaveKeys.h"

namespace qv {
namespace {

// The declared keys that a play-through of the game as it is now never writes, each with the reason. A key
// here that the play does write fails the test, so the list stays as short as the game allows.
const std::map<std::string_view, std::string_view> kNotWrittenInPlay = {
    {ServicesSaveKeys::GdprAccepted,
     "the consent screen writes it when the player accepts; the play starts outside the consent countries"},
    {RewardsSaveKeys::FirstShow, "the rate dialog's own mark, written by the platform's dialog"},
    {RouletteSaveKeys::FirstRoulette, "the roulette opens by itself only for a player at the screen"},
    {ServicesSaveKeys::LevelFinishedCounter, "the finished-week milestone has no caller yet"},
    {UiSaveKeys::Sound, "written when the player switches the sound in the settings; the bot never does"},
    {UiSaveKeys::SoundVolume, "written when the player steps the volume in the settings; the bot never does"},
    {TutorialSaveKeys::GeneralUpgradeTutorGift,
     "paid only in the week-trigger variant of the general-upgrades step, a remote flag off in the shipped "
     "balance"},
};

// What the bot's play owns or unlocks by video depends on what it buys: those decor keys may be written or
// not.
bool IsDecorOwnershipOrVideos(std::string_view pattern) {
    for (const RoomsSaveKeys::CategoryKeys& keys : RoomsSaveKeys::kCategories) {
        if (pattern == keys.isBuyed.Pattern() || pattern == keys.isAdWatched.Pattern()) {
            return true;
        }
    }
    return false;
}

// The save the game plays on, and every key the game asked it about or wrote, in any way.
class RecordingStore : public SaveStore {
public:
    RecordingStore(MemorySaveStore& inner, std::set<std::string, std::less<>>& touched)
        : m_inner(inner), m_touched(touched) {}
    bool HasKey(std::string_view key) const override { return Touch(key).HasKey(key); }
    Type TypeOf(std::string_view key) const override { return Touch(key).TypeOf(key); }
    int32_t GetInt(std::string_view key, int32_t d = 0) const override { return Touch(key).GetInt(key, d); }
    float GetFloat(std::string_view key, float d = 0.0f) const override {
        return Touch(key).GetFloat(key, d);
    }
    std::string GetString(std::string_view key, std::string_view d = {}) const override {
        return Touch(key).GetString(key, d);
    }
    void SetInt(std::string_view key, int32_t v) override { Touch(key).SetInt(key, v); }
    void SetFloat(std::string_view key, float v) override { Touch(key).SetFloat(key, v); }
    void SetString(std::string_view key, std::string_view v) override { Touch(key).SetString(key, v); }
    void BeginChange() override { m_inner.BeginChange(); }
    void CommitChange() override { m_inner.CommitChange(); }
    void RollbackChange() override { m_inner.RollbackChange(); }

private:
    MemorySaveStore& Touch(std::string_view key) const {
        m_touched.emplace(key);
        return m_inner;
    }
    MemorySaveStore& m_inner;
    std::set<std::string, std::less<>>& m_touched;
};

std::string Describe(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        out += "\n  \"" + key + "\"";
    }
    return out;
}

// A long stretch of the real game, played by the simulator's bot with every video it is offered, in
// sessions of play with time away between them: taps, purchases of every kind, week and room rewards, births
// and names, unlocks and next babies, offline returns. Then what the bot leaves alone: the vibration
// button, the baby's info panel, a language chosen, and two balances damaged by another writer.
class SaveKeysPlaythrough : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 30.0;
    static constexpr int kLookEveryFrames = 6;
    static constexpr double kSessionSeconds = 20 * 60.0;
    static constexpr double kAwaySeconds = 3 * 3600.0;
    static constexpr int kMaxSessions = 60;
    static constexpr int64_t kStartMs = 1'767'258'000'000;

    static void SetUpTestSuite() {
        s_save = new MemorySaveStore();
        s_touched = new std::set<std::string, std::less<>>();
        Play();
    }
    static void TearDownTestSuite() {
        delete s_save;
        delete s_touched;
    }

    static void Play() {
        PlatformServices services;
        services.store = std::make_unique<RecordingStore>(*s_save, *s_touched);
        auto clock = std::make_unique<FakeClock>(kStartMs);
        FakeClock& wall = *clock;
        services.clock = std::move(clock);
        SimulatedAdService::Options ads = SimulatedAdService::OptionsFromSettings(Settings());
        ads.seed = 5;
        ads.lockstep = true;
        services.ads = std::make_unique<SimulatedAdService>(ads);
        World world(std::move(services), 5);
        World::Scope scope(world);
        // From an empty save through the tutorial, the bot pressing what each step asks for, so the
        // tutorial's keys are written and checked like the others.
        StartGame(world, GameOptions{});
        ASSERT_TRUE(RunUntilGameScene(world, static_cast<float>(kDt)));

        SimBot bot(world, *PlayerProfile::Find("active"), SimVideos::All);
        double total = 0.0;
        auto frame = [&] {
            bot.Tap(kDt);
            world.Frame(static_cast<float>(kDt));
            total += kDt;
            wall.Set(kStartMs + std::llround(total * 1000.0));
        };
        GameManager& game = *GameManager::Instance();
        auto reached = [&] {
            // The second woman unlocked and a woman's second baby on the way: past the end of the first loop.
            bool nextBaby = false;
            for (const Person* p : game.persons) {
                nextBaby = nextBaby || p->data.prestigeLevel >= 2;
            }
            return game.persons[1]->isUnlock && nextBaby;
        };
        int sessions = 0;
        for (; sessions < kMaxSessions && !reached(); ++sessions) {
            for (int64_t f = 1; f <= std::llround(kSessionSeconds / kDt); ++f) {
                frame();
                if (f % kLookEveryFrames == 0) {
                    bot.Look();
                }
            }
            world.Pause(true);
            total += kAwaySeconds;
            wall.Set(kStartMs + std::llround(total * 1000.0));
            world.Pause(false);
            for (int f = 0; f < 300; ++f) {
                frame();  // the return settles; its offline panel opens and the bot takes it
                if (f % kLookEveryFrames == 0) {
                    bot.Look();
                }
            }
        }
        ASSERT_TRUE(reached()) << "after " << sessions << " sessions";
        // The tutorial was played, not marked done: its last main step and the first bed were pressed.
        EXPECT_EQ(world.GetAnalytics().Count("tutorial_6_upgrade"), 1);
        EXPECT_EQ(s_save->GetInt(TutorialSaveKeys::RoomOpenTutorial), 2);
        const SimBot::Counters& c = bot.counters();
        EXPECT_GT(c.weekRewards, 0);
        EXPECT_GT(c.weekRewardsByVideo, 0);
        EXPECT_GT(c.offlineRewards, 0);
        EXPECT_GT(c.generalPurchases, 0);
        EXPECT_GT(c.groupPurchases, 0);
        EXPECT_GT(c.names, 0);
        EXPECT_GT(c.unlocks, 0);
        EXPECT_GT(c.newBabies, 0);

        // What the bot never does.
        ASSERT_TRUE(world.Views().Get("UIManager/vibrationButtonAndroid").Click());
        for (Person* p : game.persons) {
            if (p->isUnlock && !p->isComplete) {
                game.SelectPerson(p->personNum);
                break;
            }
        }
        // The info panel waits for the panels the bot is taking.
        ASSERT_TRUE(world.Views().Get("UIManager/openBabyInfoPanelButton").Click());
        View& info = world.Views().Get("BabyInfoPanel/panel");
        for (int f = 0; f < 600 && !info.GetBool("IsOpen"); ++f) {
            frame();
            if (f % kLookEveryFrames == 0) {
                bot.Look();
            }
        }
        ASSERT_TRUE(info.GetBool("IsOpen"));
        ASSERT_TRUE(world.Views().Get("BabyInfoPanel/closeButton").Click());
        // A language chosen with the settings' arrows.
        ASSERT_TRUE(world.Views().Get("UIManager/openSettingsPanelButton").Click());
        View& settings = world.Views().Get("SettingsPanel/panel");
        for (int f = 0; f < 600 && !settings.GetBool("IsOpen"); ++f) {
            frame();
        }
        ASSERT_TRUE(settings.GetBool("IsOpen"));
        ASSERT_TRUE(world.Views().Get("SettingsPanel/nextLanguageButton").Click());
        ASSERT_TRUE(world.Views().Get("SettingsPanel/closeSettingsPanelButton").Click());
        LanguageLocalizationBase::currentLanguage(Language::French);
        // Another writer leaves an int and a float where the balances are text; the next changes keep them
        // aside.
        s_save->SetInt(CoreSaveKeys::Energy, 5000);
        s_save->SetFloat(CoreSaveKeys::Diamonds, 3.0f);
        world.Views().Get("UIManager/energyEarnButton").Click();
        MainData::Instance()->AddDiamonds(1.0, false);
        for (int f = 0; f < 30; ++f) {
            frame();
        }
        world.Quit();
    }

    static MemorySaveStore* s_save;
    static std::set<std::string, std::less<>>* s_touched;
};

MemorySaveStore* SaveKeysPlaythrough::s_save = nullptr;
std::set<std::string, std::less<>>* SaveKeysPlaythrough::s_touched = nullptr;

TEST_F(SaveKeysPlaythrough, EveryKeyTheGameWroteOrAskedForIsDeclared) {
    ASSERT_FALSE(s_save->Keys().empty());
    std::vector<std::string> undeclared;
    for (const std::string& key : *s_touched) {
        if (!SaveKeyCatalogue::Find(key)) {
            undeclared.push_back(key);
        }
    }
    EXPECT_TRUE(undeclared.empty()) << "keys no subsystem declares:" << Describe(undeclared);
}

TEST_F(SaveKeysPlaythrough, EveryStoredKeyHoldsTheTypeItsDeclarationGives) {
    std::vector<std::string> wrong;
    for (const std::string& key : s_save->Keys()) {
        const SaveKeyCatalogue::Entry* entry = SaveKeyCatalogue::Find(key);
        if (!entry) {
            wrong.push_back(key + ": undeclared");
            continue;
        }
        const SaveStore::Type stored = s_save->TypeOf(key);
        if (entry->key.type != DeclaredSaveKey::AsFound && stored != entry->key.type) {
            wrong.push_back(key + ": stored as " + SaveStoreTypeName(stored) + ", declared " +
                            SaveStoreTypeName(entry->key.type) + " by " + std::string(entry->subsystem));
        }
    }
    EXPECT_TRUE(wrong.empty()) << Describe(wrong);
}

TEST_F(SaveKeysPlaythrough, EveryDeclaredKeyIsWrittenOrListedWithItsReason) {
    const std::vector<std::string> stored = s_save->Keys();
    std::vector<std::string> problems;
    for (const SaveKeyCatalogue::Entry& entry : SaveKeyCatalogue::All()) {
        bool written = false;
        for (const std::string& key : stored) {
            written = written || entry.key.Matches(key);
        }
        if (!written && IsDecorOwnershipOrVideos(entry.key.pattern)) {
            continue;
        }
        const bool listed = kNotWrittenInPlay.contains(entry.key.pattern);
        if (!written && !listed) {
            problems.push_back(std::string(entry.key.pattern) + " (" + std::string(entry.subsystem) +
                               "): never written, and not listed as a later feature's");
        }
        if (written && listed) {
            problems.push_back(std::string(entry.key.pattern) + ": written now; take it off the list");
        }
    }
    for (const auto& [pattern, why] : kNotWrittenInPlay) {
        bool declared = false;
        for (const SaveKeyCatalogue::Entry& entry : SaveKeyCatalogue::All()) {
            declared = declared || entry.key.pattern == pattern;
        }
        if (!declared) {
            problems.push_back(std::string(pattern) + ": listed, but no subsystem declares it");
        }
    }
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// The keys that saves on players' phones hold, spelt out: a declaration changed by mistake makes the game
// lose what they stored under the old spelling. A new key is added here as it is declared.
TEST(SaveKeyCatalogue, DeclaresExactlyTheKeysSavesRelyOn) {
    using T = SaveStore::Type;
    const std::map<std::string_view, SaveStore::Type> saved = {
        {"energy", T::String},
        {"diamonds", T::String},
        {"energy_damaged", DeclaredSaveKey::AsFound},
        {"diamonds_damaged", DeclaredSaveKey::AsFound},
        {"isVibration", T::Int},
        {"Person{0}PrestigeLevel", T::Int},
        {"CurrentPerson", T::Int},
        {"LifetimeTaps", T::Int},
        {"LifetimeEnergyEarned", T::String},
        {"LifetimeVideos", T::Int},
        {"LifetimeBabies", T::Int},
        {"LifetimePlaySeconds", T::Int},
        {"Person{0}IsUnlock", T::Int},
        {"Person{0}IsComplete", T::Int},
        {"babyLevel_{0}", T::Int},
        {"Person{0}Baby{1}Gender", T::Int},
        {"Person{0}Prestige{1}Upgrade{2}", T::Int},
        {"PassiveEnergy", T::String},
        {"CloseTime", T::String},
        {"OfflinePaidUpTo", T::String},
        {"FirstLaunch", T::String},
        {"Last Roulette Give Free Spin Time", T::String},
        {"Last Roulette Give Free Spin Time Wait", T::String},
        {"Last Reward Date Time", T::String},
        {"Last Reward Date Time Wait", T::String},
        {"Gift Give Time", T::String},
        {"Gift Give Time Wait", T::String},
        {"Gift First Take Time", T::String},
        {"Gift First Take Time Wait", T::String},
        {"tapLevel", T::Int},
        {"offlineTimeLevel", T::Int},
        {"bonusInMinLevel", T::Int},
        {"dietLevel", T::Int},
        {"leisureLevel", T::Int},
        {"physicalLevel", T::Int},
        {"relaxationLevel", T::Int},
        {"isShowNextWeek_{0}", T::Int},
        {"weekRewardsPending_{0}", T::String},
        {"weekRewardPaidUpTo_{0}", T::Int},
        {"lastRewardAppmetricaWeek", T::Int},
        {"lastRewardAppmetricaPerson", T::Int},
        {"FirstShow", T::Int},
        {"Person{0}Baby{1}Name", T::String},
        {"Gift Manager Current Index", T::Int},
        {"dailyRewardDaysCount", T::Int},
        {"lastRewardDateTime", T::String},
        {"canGetReward_{0}", T::Int},
        {"isLastGiftReward", T::Int},
        {"TakeGiftFirst", T::Int},
        {"FreeSpinsCount", T::Int},
        {"FirstRoulette", T::Int},
        {"AddEnergy_workTime", T::Float},
        {"AddEnergy_runTimer", T::Float},
        {"AddEnergy_remainingTime", T::Float},
        {"AddEnergy_step", T::Int},
        {"AddEnergy_showAgainTime", T::Float},
        {"AddEnergy_isHide", T::Float},
        {"BonusType.AddEnergy", T::Int},
        {"AddEnergyBoosterTutorial", T::Int},
        {"EnergyX2_workTime", T::Float},
        {"EnergyX2_runTimer", T::Float},
        {"EnergyX2_remainingTime", T::Float},
        {"EnergyX2_step", T::Int},
        {"EnergyX2_showAgainTime", T::Float},
        {"EnergyX2_isHide", T::Float},
        {"BonusType.EnergyX2", T::Int},
        {"EnergyX2BoosterTutorial", T::Int},
        {"AutoClick_workTime", T::Float},
        {"AutoClick_runTimer", T::Float},
        {"AutoClick_remainingTime", T::Float},
        {"AutoClick_step", T::Int},
        {"AutoClick_showAgainTime", T::Float},
        {"AutoClick_isHide", T::Float},
        {"BonusType.AutoClick", T::Int},
        {"AutoclickBoosterTutorial", T::Int},
        {"BonusType.AddDiamonds", T::Int},
        {"BonusType.AddDiamonds_workTime", T::Float},
        {"BonusType.AddDiamonds_runTimer", T::Float},
        {"BonusType.AddDiamonds_remainingTime", T::Float},
        {"BonusType.AddDiamonds_showAgainTime", T::Float},
        {"BonusType.AddDiamonds_isHide", T::Float},
        {"isTutorDone", T::Int},
        {"MaxButtonTutorial", T::Int},
        {"BabyInfoTutorial", T::Int},
        {"RoomOpenTutorial", T::Int},
        {"GeneralUpgradeTutorGift", T::Int},
        {"Language Value", T::Int},
        {"SetLanguageInSettings", T::Int},
        {"s_vibration", T::Int},
        {"s_sound", T::Int},
        {"s_soundVolume", T::Int},
        {"GDPR_accepted", T::Int},
        {"countryCode", T::String},
        {"_sesionCounter", T::Int},
        {"_adsCounter", T::Int},
        {"_levelFinishedCounter", T::Int},
        {"_firstOpenDay", T::Int},
        {"HasNotifications", T::Int},
        {"CurrentBedKey{0}", T::Int},
        {"IsBuyed_{0}_BedKey{1}", T::Int},
        {"IsAdWatchedBedKey{0}", T::Int},
        {"CurrentPonieKey{0}", T::Int},
        {"IsBuyed_{0}_PonieKey{1}", T::Int},
        {"IsAdWatchedPonieKey{0}", T::Int},
        {"CurrentCarpetKey{0}", T::Int},
        {"IsBuyed_{0}_CarpetKey{1}", T::Int},
        {"IsAdWatchedCarpetKey{0}", T::Int},
        {"CurrentChildChairKey{0}", T::Int},
        {"IsBuyed_{0}_ChildChairKey{1}", T::Int},
        {"IsAdWatchedChildChairKey{0}", T::Int},
        {"CurrentClockKey{0}", T::Int},
        {"IsBuyed_{0}_ClockKey{1}", T::Int},
        {"IsAdWatchedClockKey{0}", T::Int},
        {"CurrentClosetKey{0}", T::Int},
        {"IsBuyed_{0}_ClosetKey{1}", T::Int},
        {"IsAdWatchedClosetKey{0}", T::Int},
        {"CurrentCurtainKey{0}", T::Int},
        {"IsBuyed_{0}_CurtainKey{1}", T::Int},
        {"IsAdWatchedCurtainKey{0}", T::Int},
        {"CurrentComodKey{0}", T::Int},
        {"IsBuyed_{0}_ComodKey{1}", T::Int},
        {"IsAdWatchedComodKey{0}", T::Int},
        {"CurrentShelfKey{0}", T::Int},
        {"IsBuyed_{0}_ShelfKey{1}", T::Int},
        {"IsAdWatchedShelfKey{0}", T::Int},
        {"CurrentRoomWallKey{0}", T::Int},
        {"IsBuyed_{0}_RoomWallKey{1}", T::Int},
        {"IsAdWatchedRoomWallKey{0}", T::Int},
        {"CurrentWindowKey{0}", T::Int},
        {"IsBuyed_{0}_WindowKey{1}", T::Int},
        {"IsAdWatchedWindowKey{0}", T::Int},
    };
    std::map<std::string_view, SaveStore::Type> declared;
    for (const SaveKeyCatalogue::Entry& entry : SaveKeyCatalogue::All()) {
        EXPECT_TRUE(declared.emplace(entry.key.pattern, entry.key.type).second)
            << entry.key.pattern << " is declared twice";
    }
    for (const auto& [pattern, type] : saved) {
        auto found = declared.find(pattern);
        if (found == declared.end()) {
            ADD_FAILURE() << "\"" << pattern << "\" is no longer declared";
        } else {
            EXPECT_STREQ(SaveStoreTypeName(found->second), SaveStoreTypeName(type)) << pattern;
        }
    }
    for (const auto& [pattern, type] : declared) {
        EXPECT_TRUE(saved.contains(pattern)) << "\"" << pattern << "\" is new: add it to the keys saves hold";
    }
}

// Keys as they are spelt in saves, against the declared patterns.
TEST(SaveKeyCatalogue, FindsAKeyOnlyByItsExactSpellingWithPlainNumbers) {
    struct Case {
        const char* key;
        const char* pattern;  // null: no declared key
    };
    const Case cases[] = {
        {"energy", "energy"},
        {"Energy", nullptr},
        {"energy ", nullptr},
        {"energy_damaged", "energy_damaged"},
        {"Person0IsUnlock", "Person{0}IsUnlock"},
        {"Person14IsUnlock", "Person{0}IsUnlock"},
        {"Person04IsUnlock", nullptr},  // a leading zero is another key
        {"Person-1IsUnlock", nullptr},
        {"PersonIsUnlock", nullptr},
        {"Person1IsUnlocked", nullptr},
        {"Person1Prestige2Upgrade11", "Person{0}Prestige{1}Upgrade{2}"},
        {"Person1Prestige2Upgrade", nullptr},
        {"Person1Prestige02Upgrade3", nullptr},
        {"Person2Baby3Name", "Person{0}Baby{1}Name"},
        {"Person2Baby3Gender", "Person{0}Baby{1}Gender"},
        {"Person2PrestigeLevel", "Person{0}PrestigeLevel"},
        {"babyLevel_10", "babyLevel_{0}"},
        {"babyLevel_", nullptr},
        {"Last Roulette Give Free Spin Time Wait", "Last Roulette Give Free Spin Time Wait"},
        {"Last Roulette Give Free Spin Time", "Last Roulette Give Free Spin Time"},
        {"Language Value", "Language Value"},
        {"IsBuyed_2_BedKey14", "IsBuyed_{0}_BedKey{1}"},
        {"IsBuyed_2_bedKey14", nullptr},
        {"CurrentChildChairKey4", "CurrentChildChairKey{0}"},
        {"CurrentChildChairKey", nullptr},
        {"IsAdWatchedWindowKey07", nullptr},
    };
    for (const Case& c : cases) {
        const SaveKeyCatalogue::Entry* entry = SaveKeyCatalogue::Find(c.key);
        if (c.pattern) {
            ASSERT_NE(entry, nullptr) << c.key;
            EXPECT_EQ(entry->key.pattern, c.pattern) << c.key;
        } else {
            EXPECT_EQ(entry, nullptr) << c.key << " matched " << entry->key.pattern;
        }
    }
}

TEST(SaveKeyCatalogue, EachKeyIsDeclaredOnceAndNoTwoPatternsShareAKey) {
    const auto& all = SaveKeyCatalogue::All();
    for (const SaveKeyCatalogue::Entry& entry : all) {
        for (int number : {0, 7, 12, 101}) {
            const std::string key = entry.key.Example(number);
            int matches = 0;
            for (const SaveKeyCatalogue::Entry& other : all) {
                matches += other.key.Matches(key) ? 1 : 0;
            }
            EXPECT_EQ(matches, 1) << key << " of " << entry.key.pattern << " (" << entry.subsystem << ")";
        }
    }
}

// The key functions fill the numbers in where their declaration says, and the catalogue knows the result.
TEST(SaveKeyCatalogue, KeyFunctionsGiveKeysOfTheirOwnPattern) {
    struct Case {
        std::string key;
        const char* expected;
        DeclaredSaveKey declared;
    };
    const Case cases[] = {
        {ProgressionSaveKeys::PersonUpgradeLevel(3, 2, 11), "Person3Prestige2Upgrade11",
         ProgressionSaveKeys::PersonUpgradeLevel},
        {ProgressionSaveKeys::BabyGender(4, 1), "Person4Baby1Gender", ProgressionSaveKeys::BabyGender},
        {RewardsSaveKeys::BabyName(0, 3), "Person0Baby3Name", RewardsSaveKeys::BabyName},
        {CoreSaveKeys::PersonPrestigeLevel(2), "Person2PrestigeLevel", CoreSaveKeys::PersonPrestigeLevel},
        {RewardsSaveKeys::IsShowNextWeek(1), "isShowNextWeek_1", RewardsSaveKeys::IsShowNextWeek},
        {Person::UnlockKey(4), "Person4IsUnlock", ProgressionSaveKeys::PersonIsUnlock},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key, c.expected);
        const SaveKeyCatalogue::Entry* entry = SaveKeyCatalogue::Find(c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->key.pattern, c.declared.pattern) << c.key;
    }
}

// A pattern is checked when the game is compiled: its placeholders are {0} up to {N-1}, each once.
static_assert(DeclaredSaveKey::CountPlaceholders("energy") == 0);
static_assert(DeclaredSaveKey::CountPlaceholders("Person{0}Prestige{1}Upgrade{2}") == 3);
static_assert(DeclaredSaveKey::CountPlaceholders("Person{1}Baby{0}Name") == 2);
static_assert(DeclaredSaveKey::CountPlaceholders("Person{1}IsUnlock") == -1);
static_assert(DeclaredSaveKey::CountPlaceholders("Person{0}Baby{0}Name") == -1);
static_assert(DeclaredSaveKey::CountPlaceholders("Person{}IsUnlock") == -1);
static_assert(DeclaredSaveKey::CountPlaceholders("Person{0IsUnlock") == -1);
static_assert(DeclaredSaveKey::CountPlaceholders("Person0}IsUnlock") == -1);

}  // namespace
}  // namespace qv
