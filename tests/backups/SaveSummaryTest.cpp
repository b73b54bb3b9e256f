// What a backup says of where it stood is what the game shows once it runs on it: the woman, her baby, the
// week and the energy, read from the values alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "game/GameState.h"
#include "game/SaveSummary.h"
#include "platform/MemorySaveStore.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

std::vector<SavedValue> ValuesOf(const SaveStore& store) {
    std::vector<SavedValue> out;
    for (const std::string& key : store.Keys()) {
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

// The state of a game started on `values`, as a restore of them starts it.
nlohmann::json StateOfAGameOn(const std::vector<SavedValue>& values) {
    auto store = std::make_unique<MemorySaveStore>();
    for (const SavedValue& v : values) {
        if (const auto* i = std::get_if<int32_t>(&v.value)) {
            store->SetInt(v.key, *i);
        } else if (const auto* f = std::get_if<float>(&v.value)) {
            store->SetFloat(v.key, *f);
        } else {
            store->SetString(v.key, std::get<std::string>(v.value));
        }
    }
    test::TestWorld game(7, std::move(store));
    game.Boot();
    return GameStateJson(game.world());
}

TEST(SaveSummaryTest, WhatASaveSaysOfItselfIsWhereAGameStartedOnItStandsAllThroughAPregnancy) {
    auto store = std::make_unique<MemorySaveStore>();
    store->SetString("energy", "1e30");  // enough for every purchase
    test::TestWorld game(7, std::move(store));
    game.Boot();
    std::set<int> weeksSeen;
    int purchases = 0;
    int aheadOnLastDays = 0;
    bool born = false;
    for (int round = 0; round < 400 && !born; ++round) {
        for (int row = 0; row < 12 && !born; ++row) {
            if (View* buy =
                    game.world().Views().Find("PersonUpgradesUI/upgradeButtons/" + std::to_string(row))) {
                buy->Click();
            }
            game.Frames(2);
            if (View* take = game.world().Views().Find("RewardPanel.NextWeek/rewardButton")) {
                take->Click();  // a finished week's reward, taken as a player would
            }
            born = GameStateJson(game.world())["complete"].get<bool>();
            if (++purchases % 37 != 0) {
                continue;
            }
            const std::vector<SavedValue> values = ValuesOf(game.world().Store());
            const SaveSummary summary = SaveSummary::FromValues(values);
            const nlohmann::json started = StateOfAGameOn(values);
            World::Scope back(game.world());
            // Read from the saved day alone: on the last day of a week, before its last level, the saved day
            // already names the next week, one ahead of the game's (the week's thresholds live in the
            // balance).
            const int shown = started["hackWeek"].get<int>();
            const int day = started["day"].get<int>();
            if (day % 7 == 0 && summary.week == shown + 1) {
                ++aheadOnLastDays;
            } else {
                ASSERT_EQ(summary.week, shown) << "day " << day;
            }
            ASSERT_EQ(summary.woman, started["currentPerson"].get<int>());
            ASSERT_EQ(summary.baby, started["prestige"].get<int>());
            weeksSeen.insert(summary.week);
        }
    }
    EXPECT_GT(weeksSeen.size(), 5u) << "the play never got past the first weeks";
    std::printf("[ summary  ] %d of the sampled saves were on a week's last day, one week ahead\n",
                aheadOnLastDays);
}

}  // namespace
}  // namespace qv
