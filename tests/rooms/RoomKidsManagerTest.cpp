/*
 * Buys, selects and unlocks room decor through RoomKidsManager and checks the outcome in its own
 * answers, the views, the save and the analytics. Most tests price a variant with Item, fund it
 * with SetDiamonds, then buy before activating, because a variant that is not owned cannot be
 * selected. Effects that follow the game's ticks need world.Seconds or world.Frames before they
 * are asserted. The damage and restart tests build their own worlds rather than use the fixture,
 * since they must fill the save before Boot or keep one save alive over several worlds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "income/PassiveEnergy.h"
#include "localization/LanguageLocalizationBase.h"
#include "rooms/RoomsTestSupport.h"

namespace qv {
namespace {

using test::kBed;
using test::kCarpet;
using test::kChair;

class RoomKidsManagerTest : public test::RoomsTest {};

TEST_F(RoomKidsManagerTest, AFreshSaveHasEverySelectionUnsetInTheSaveAndNoBonus) {
    RoomKidsManager& kids = r().kids();
    // An assertion rather than an expectation, because the loops below index save keys and
    // selections by this count.
    ASSERT_EQ(kids.PersonCount(), static_cast<int>(r().g().game().persons.size()));
    for (int p = 0; p < kids.PersonCount(); ++p) {
        for (int c = 0; c < RoomKidsManager::kCategories; ++c) {
            const auto type = static_cast<RoomItemType>(c);
            EXPECT_EQ(kids.Selected(p, type), -1) << p << " " << c;
            const std::string key = RoomsSaveKeys::kCategories[c].current(p);
            EXPECT_EQ(world.store().TypeOf(key), SaveStore::Type::Int)
                << key << " is written at the first start";
            // The fallback is 0, not -1, so a missing key cannot pass for a stored -1.
            EXPECT_EQ(world.store().GetInt(key, 0), -1) << key;
        }
    }
    // Two seconds is longer than a bonus takes to show, so the zero is still there after a refresh
    // and is not merely the starting value.
    world.Seconds(2.0f);
    EXPECT_EQ(r().g().data().decorProcent, 0.0);
    EXPECT_EQ(r().view(RoomsViews::kDecorText).text, "+0%");
}

// The bonus of a selection shows within about a second, and the income it raises is the tick's.
TEST_F(RoomKidsManagerTest, ASelectedVariantRaisesTheBonusWithinASecondAndTheIncomeByIt) {
    test::GameView& g = r().g();
    // Pays for the first upgrade; without an income the percentage checks below would compare zero
    // with zero.
    g.GiveEnergy(1e6);
    ASSERT_TRUE(g.Buy(0));
    world.Seconds(1.5f);
    PassiveEnergy& income = *PassiveEnergy::Instance();
    const double plain = income.IncomeSum();
    // Stops the test when there is no income, since 0 * 1.05 would match 0 and prove nothing.
    ASSERT_GT(plain, 0.0);
    EXPECT_DOUBLE_EQ(income.addEnergy, plain) << "no decor yet";

    // The arguments are category, variant, diamond price and percent; an optional fifth is the
    // number of videos that open the variant instead. Here 60 - 50 leaves the 10 diamonds checked
    // below.
    r().Item(kBed, 4, 50, 5);
    r().SetDiamonds(60);
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 4));
    ASSERT_TRUE(r().kids().TryActivateDecor(kBed, 4));
    EXPECT_DOUBLE_EQ(g.data().diamonds, 10.0);
    world.Seconds(1.05f);
    EXPECT_DOUBLE_EQ(g.data().decorProcent, 5.0);
    EXPECT_EQ(r().view(RoomsViews::kDecorText).text, "+5%");
    // The percent was checked after the first wait; the income is given another interval to pick
    // it up. 5 percent means a factor of 1 + 5 / 100 = 1.05.
    world.Seconds(1.05f);
    EXPECT_NEAR(income.addEnergy, plain * 1.05, plain * 1e-9);
    // Read after the raise has settled, so the next second holds one second of raised income. The
    // tolerance is wider than above because subtracting two large balances loses digits.
    const double before = g.data().energy;
    world.Seconds(1.0f);
    EXPECT_NEAR(g.data().energy - before, plain * 1.05, plain * 1e-6) << "the tick pays the raised income";
}

// Person 0 gives 5, person 1 gives 5 + 3, so the shared bonus is 13 until the chair is cleared.
TEST_F(RoomKidsManagerTest, EveryPersonsSelectionAddsToTheOneBonus) {
    RoomKidsManager& kids = r().kids();
    r().Item(kBed, 1, 10, 5);
    r().Item(kChair, 2, 10, 3);
    r().SetDiamonds(100);
    ASSERT_TRUE(kids.TryBuyDecor(kBed, 1));
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 1));
    // The calls without a person argument act for the current person, so the same bed must be
    // bought a second time after this switch.
    r().g().game().SelectPerson(1);
    ASSERT_EQ(kids.CurrentPersonNumber(), 1);
    EXPECT_FALSE(kids.IsBuyed(kBed, 1)) << "ownership is per person";
    EXPECT_FALSE(kids.TryActivateDecor(kBed, 1)) << "she cannot select what she does not own";
    ASSERT_TRUE(kids.TryBuyDecor(kBed, 1));
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 1));
    ASSERT_TRUE(kids.TryBuyDecor(kChair, 2));
    ASSERT_TRUE(kids.TryActivateDecor(kChair, 2));
    world.Seconds(1.1f);
    EXPECT_DOUBLE_EQ(r().g().data().decorProcent, 5 + 5 + 3);
    // Variant -1 means no selection. Ownership is not needed for it, and the bonus drops from 13
    // to 10.
    ASSERT_TRUE(kids.TryActivateDecor(kChair, -1));
    world.Seconds(1.1f);
    EXPECT_DOUBLE_EQ(r().g().data().decorProcent, 10) << "clearing a selection takes its percent away";
    // Three purchases at 10 each leave 100 - 30 = 70; clearing the chair refunds nothing.
    EXPECT_DOUBLE_EQ(r().g().data().diamonds, 70);
}

TEST_F(RoomKidsManagerTest, APurchaseIsRefusedWithoutTakingAnythingWhenItIsNotForSale) {
    RoomKidsManager& kids = r().kids();
    r().Item(kCarpet, 0, 50, 1);
    r().Item(kCarpet, 1, 30, 1, 3);
    r().Item(kCarpet, 2, 30, 1);
    // Subtracting a negative price would add diamonds, and every ordered comparison with NaN is
    // false, so a plain "price is more than the balance" test would let both through.
    r().Item(kCarpet, 3, -5, 1);
    r().Item(kCarpet, 4, std::nan(""), 1);
    r().SetDiamonds(40);
    // One refused purchase, with the reason printed when a check fails.
    struct Case {
        int id;
        const char* why;
    };
    // Ids -1 and 15 lie just outside the valid range 0 to 14. Variant 1 costs 30 of the 40
    // diamonds, so its price cannot be the cause of the refusal.
    for (const Case& c :
         {Case{0, "dearer than the diamonds"}, Case{1, "opened by videos only"}, Case{3, "a negative price"},
          Case{4, "a price that is no number"}, Case{-1, "no variant"}, Case{15, "no variant"}}) {
        EXPECT_FALSE(kids.TryBuyDecor(kCarpet, c.id)) << c.why;
        EXPECT_DOUBLE_EQ(r().g().data().diamonds, 40) << c.why;
        // Asked for the ids out of range as well: the ownership query must answer false for them.
        EXPECT_FALSE(kids.IsBuyed(kCarpet, c.id)) << c.why;
    }
    // The counterpart of variant 1: same price and percent but no videos, so this purchase
    // succeeds and takes 40 down to 10.
    ASSERT_TRUE(kids.TryBuyDecor(kCarpet, 2));
    EXPECT_FALSE(kids.TryBuyDecor(kCarpet, 2)) << "owned already";
    EXPECT_DOUBLE_EQ(r().g().data().diamonds, 10);
    // One event for one success: neither the six refusals nor the repeated purchase reports an
    // unlock.
    EXPECT_EQ(r().Events("item_unlock"), 1);
}

TEST_F(RoomKidsManagerTest, AnUnlockReportsThePriceTheKindAndTheEnglishNames) {
    r().Item(kBed, 0, 25, 1);
    r().SetDiamonds(25);
    // Changes the display language, so the English names in the event cannot come from the texts
    // on screen.
    LanguageLocalizationBase::currentLanguage(Language::French);
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 0));
    // Kept as a named copy because unlock points into it; the pointer would dangle if the loop ran
    // over a temporary.
    const auto events = world.world().GetAnalytics().Events();
    const AnalyticsEvent* unlock = nullptr;
    for (const AnalyticsEvent& e : events) {
        if (e.name == "item_unlock") {
            unlock = &e;
        }
    }
    ASSERT_NE(unlock, nullptr);
    // std::get throws when the variant holds another type, so these lines check the type of each
    // parameter as well as its value.
    EXPECT_EQ(std::get<std::string>(unlock->params.at("item_category")), "Bed");
    EXPECT_EQ(std::get<std::string>(unlock->params.at("item_name")), "Azure");
    EXPECT_DOUBLE_EQ(std::get<double>(unlock->params.at("gems_minus")), 25.0);
    EXPECT_FALSE(std::get<bool>(unlock->params.at("is_rewarded")));
    EXPECT_EQ(world.world().GetHaptics().Count(HapticStrength::Heavy), 1);
}

// The room button's badge: on once an unowned variant offered to her is affordable, off once it is not.
TEST_F(RoomKidsManagerTest, TheRoomBadgeFollowsWhatTheDiamondsCanBuy) {
    // Leaves the variants priced below as the ones that can light the badge.
    r().PriceEverythingOut();
    r().Item(kBed, 3, 50, 1);
    r().Item(kCarpet, 5, 20, 1, 3);  // a video variant is not bought with diamonds
    // The list is keyed by person and holds variant ids that apply to every category, so leaving
    // out 7 withholds the chair with id 7.
    r().kids().awailableDecorIndexes[0] = {0, 1, 2, 3, 5};
    r().Item(kChair, 7, 10, 1);  // not offered to her
    View& badge = r().view(RoomsViews::kRoomBadge);
    // 40 is below the bed's 50. It would cover the carpet and the chair, but one needs videos and
    // the other is not offered.
    r().SetDiamonds(40);
    EXPECT_FALSE(badge.active);
    // Reaches exactly 50, so a price equal to the balance counts as affordable. No frame runs in
    // between: the badge must follow the change of diamonds itself.
    r().g().data().AddDiamonds(10, true);
    EXPECT_TRUE(badge.active) << "50 diamonds buy the bed";
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 3));
    EXPECT_FALSE(badge.active) << "spent: nothing else is affordable";
    r().SetDiamonds(1000);
    EXPECT_FALSE(badge.active) << "only owned, video or unoffered variants are left";
    // Editing the list directly is not a change of diamonds, so a diamond is added afterwards
    // before the badge is read. Chair 7 at 10 is then both offered and affordable.
    r().kids().awailableDecorIndexes[0].push_back(7);
    world.Frames(1);
    r().g().data().AddDiamonds(1, false);
    EXPECT_TRUE(badge.active);
}

// A damaged key is read as the nearest sound value with an error line, and the save keeps what it holds.
TEST(RoomKidsManagerDamage, DamagedKeysAreClampedInMemoryAndLeftInTheSave) {
    // One damaged key, and what the manager must report for person 0 and bed 2 after booting from
    // it.
    struct Case {
        const char* key;
        SaveStore::Type type;
        int value;
        const char* text;
        int selectedBed;  // person 0's bed as read
        bool ownsBed2;
        int videosBed2;
    };
    // Each row starts from bed 2 owned and selected. Ownership 7 is clamped to 1, so the bed stays
    // owned and selected. Ownership -2 is clamped to 0, which also drops the selection to -1, as a
    // variant that is not owned cannot stay selected. A value of the wrong type is read as unset.
    const Case cases[] = {
        {"CurrentBedKey0", SaveStore::Type::String, 0, "two", -1, true, 0},
        {"CurrentBedKey0", SaveStore::Type::Int, 99, nullptr, -1, true, 0},  // clamped to 14: not owned
        {"CurrentBedKey0", SaveStore::Type::Int, -7, nullptr, -1, true, 0},
        {"IsBuyed_0_BedKey2", SaveStore::Type::Int, 7, nullptr, 2, true, 0},
        {"IsBuyed_0_BedKey2", SaveStore::Type::Int, -2, nullptr, -1, false, 0},
        {"IsBuyed_0_BedKey2", SaveStore::Type::Float, 1, nullptr, -1, false, 0},
        {"IsAdWatchedBedKey2", SaveStore::Type::Int, -3, nullptr, 2, true, 0},
        {"IsAdWatchedBedKey2", SaveStore::Type::String, 0, "3", 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto store = std::make_unique<MemorySaveStore>();
        // The sound starting state. The damaged value is written afterwards because it must
        // replace one of these two keys in most rows.
        store->SetInt("IsBuyed_0_BedKey2", 1);
        store->SetInt("CurrentBedKey0", 2);
        switch (c.type) {
            case SaveStore::Type::Int:
                store->SetInt(c.key, c.value);
                break;
            case SaveStore::Type::Float:
                // The number 1 would be sound as an Int, so the stored type alone makes this value
                // damaged.
                store->SetFloat(c.key, static_cast<float>(c.value));
                break;
            // Handles the String rows, the ones that carry a text; the others hold a null pointer
            // there.
            default:
                store->SetString(c.key, c.text);
                break;
        }
        // Taken before the pointer is moved away. The world then owns the store, so the reference
        // is valid as long as the world lives.
        MemorySaveStore& save = *store;
        test::TestWorld world(7, std::move(store));
        world.Boot();
        RoomKidsManager& kids = *RoomKidsManager::Instance();
        EXPECT_EQ(kids.Selected(0, test::kBed), c.selectedBed);
        EXPECT_EQ(kids.IsBuyed(0, test::kBed, 2), c.ownsBed2);
        EXPECT_EQ(kids.AdWatched(test::kBed, 2), c.videosBed2);
        EXPECT_EQ(save.TypeOf(c.key), c.type) << "the damaged value stays in the save";
        // The number is compared for Int rows alone; the others are covered by the type check.
        if (c.type == SaveStore::Type::Int) {
            EXPECT_EQ(save.GetInt(c.key), c.value);
        }
        // Both the word ERROR and the key must be on the same line, so an error about another key
        // does not satisfy the check.
        bool logged = false;
        for (const std::string& line : world.world().GetLog().Lines()) {
            logged =
                logged || (line.find("ERROR") != std::string::npos && line.find(c.key) != std::string::npos);
        }
        EXPECT_TRUE(logged) << "an error line names the key";
    }
}

// Videos towards a variant are counted in the save, shared by every person; each person owns her own.
TEST(RoomKidsManagerVideos, AVideoVariantCountsItsVideosAcrossRestartsSharedByPersons) {
    // Declared outside the sessions so that it outlives each world; every session reaches it
    // through its own SharedStore.
    MemorySaveStore save;
    // Plays one session from boot to quit. The bed is set up again each time because each session
    // has a new world, while the counts and ownership must come from the shared save.
    auto run = [&](const std::function<void(test::RoomsGame&, test::TestWorld&)>& play) {
        test::TestWorld world(7, std::make_unique<test::SharedStore>(save));
        world.Boot();
        test::RoomsGame rooms(world);
        rooms.Item(kBed, 2, 70, 2, 3);
        play(rooms, world);
        world.world().Quit();
    };
    // The outcome is chosen before the click that asks for the video, and the video counts after
    // it has played out. A failed ASSERT in here leaves this lambda but not the test.
    auto watch = [](test::RoomsGame& rooms, test::TestWorld& world) {
        world.world().Ads().SetNextOutcome(AdOutcome::Watch);
        world.Seconds(2.0f);
        ASSERT_TRUE(rooms.cell(RoomsViews::kCellWatchAdButton, 2).Click());
        rooms.PlayOutVideo();
    };
    run([&](test::RoomsGame& rooms, test::TestWorld& world) {
        ASSERT_TRUE(rooms.EnterRoom());
        rooms.room().SelectCategory(0);
        EXPECT_EQ(rooms.cell(RoomsViews::kCellWatchAdText, 2).text, "0/3");
        EXPECT_FLOAT_EQ(rooms.cell(RoomsViews::kCellAdsFillImage, 2).fill, 0.0f);
        watch(rooms, world);
        EXPECT_EQ(rooms.cell(RoomsViews::kCellWatchAdText, 2).text, "1/3");
        EXPECT_NEAR(rooms.cell(RoomsViews::kCellAdsFillImage, 2).fill, 1.0f / 3.0f, 1e-6);
    });
    // The second session starts at 1 of 3. The first woman watches the second video and the second
    // woman the third, so the count is shared but the bed goes to the one who finished it.
    run([&](test::RoomsGame& rooms, test::TestWorld& world) {
        EXPECT_EQ(rooms.kids().AdWatched(kBed, 2), 1) << "the count survives a restart";
        ASSERT_TRUE(rooms.EnterRoom());
        rooms.room().SelectCategory(0);
        EXPECT_EQ(rooms.cell(RoomsViews::kCellWatchAdText, 2).text, "1/3");
        watch(rooms, world);
        // The person is changed outside the room, and entering again must show the new person's
        // cells.
        ASSERT_TRUE(rooms.LeaveRoom());
        rooms.g().game().SelectPerson(1);
        world.Frames(2);
        ASSERT_TRUE(rooms.EnterRoom());
        rooms.room().SelectCategory(0);
        EXPECT_EQ(rooms.cell(RoomsViews::kCellWatchAdText, 2).text, "2/3") << "shared by the second woman";
        watch(rooms, world);
        EXPECT_TRUE(rooms.kids().IsBuyed(kBed, 2)) << "the third video opens it";
        EXPECT_TRUE(rooms.kids().IsCurrentSelectedDecor(kBed, 2)) << "and selects it";
        EXPECT_TRUE(rooms.cell(RoomsViews::kCellUsedPanel, 2).active);
        EXPECT_FALSE(rooms.kids().IsBuyed(0, kBed, 2)) << "the first woman does not own it";
    });
    // A third session reads everything back from the save: the count, the second woman's ownership
    // and her selection.
    run([&](test::RoomsGame& rooms, test::TestWorld&) {
        EXPECT_EQ(rooms.kids().AdWatched(kBed, 2), 3);
        EXPECT_TRUE(rooms.kids().IsBuyed(1, kBed, 2));
        EXPECT_EQ(rooms.kids().Selected(1, kBed), 2);
        EXPECT_FALSE(rooms.kids().IsBuyed(0, kBed, 2));
        // Three videos needed and three watched leave none to go.
        EXPECT_EQ(rooms.kids().GetCountOfAdWatchToOpen(kBed, 2), 0);
    });
}

// Which children the room and the main screen show, by the current baby and the week.
TEST_F(RoomKidsManagerTest, TheChildrenFiguresFollowThePrestigeAndTheLastWeek) {
    // A pregnancy and week, with the figures expected in each of the two places.
    struct Case {
        int prestige;
        int week;
        bool room[3];  // bed, chair, big child shown in the room
        bool main[3];  // and on the main screen
    };
    // Bed, chair and big child hold the youngest to the oldest. With prestige 3 at week 40 that is
    // baby 3, baby 2 and baby 1. At week 40 of prestige 2 the main screen already has the new baby
    // while the room does not.
    const Case cases[] = {
        {1, 10, {false, false, false}, {false, false, false}},
        {1, 40, {false, false, false}, {false, false, false}},
        {2, 10, {true, false, false}, {true, false, false}},
        {2, 40, {true, false, false}, {true, true, false}},
        {3, 10, {true, true, false}, {true, true, false}},
        {3, 40, {true, true, true}, {true, true, true}},
    };
    // Baby 1 a boy, baby 2 a girl, baby 3 a boy.
    world.store().SetInt("Person0Baby1Gender", 1);
    world.store().SetInt("Person0Baby2Gender", 0);
    world.store().SetInt("Person0Baby3Gender", 1);
    RoomKidsManager& kids = r().kids();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("prestige {} week {}", c.prestige, c.week));
        r().g().person().data.prestigeLevel = c.prestige;
        r().g().weeks().HackWeek = c.week;
        kids.ShowInRoom();
        const RoomKidsManager::KidsData& room = kids.m_dataInRoom[0];
        // Either figure will do here, as the table is about places; the gender is checked for the
        // last row.
        EXPECT_EQ(room.m_bedGirl->active || room.m_bedBoy->active, c.room[0]);
        EXPECT_EQ(room.m_chairGirl->active || room.m_chairBoy->active, c.room[1]);
        EXPECT_EQ(room.m_bigGirl->active || room.m_bigBoy->active, c.room[2]);
        kids.Show();
        const RoomKidsManager::KidsData& main = kids.m_data[0];
        EXPECT_EQ(main.m_bedGirl->active || main.m_bedBoy->active, c.main[0]);
        EXPECT_EQ(main.m_chairGirl->active || main.m_chairBoy->active, c.main[1]);
        EXPECT_EQ(main.m_bigGirl->active || main.m_bigBoy->active, c.main[2]);
        // The figures are reused from case to case, so the one for the other gender has to be
        // turned off.
        EXPECT_FALSE(main.m_bedGirl->active && main.m_bedBoy->active) << "one figure per child";
        if (c.prestige == 3 && c.week == 40) {
            EXPECT_TRUE(main.m_bedBoy->active) << "the third baby, a boy, in the bed";
            EXPECT_TRUE(main.m_chairGirl->active) << "the second, a girl, on the chair";
            EXPECT_TRUE(main.m_bigBoy->active);
        }
        // Person 0 is the one changed here, so the others must show no baby in bed.
        for (size_t p = 1; p < kids.m_data.size(); ++p) {
            EXPECT_FALSE(kids.m_data[p].m_bedBoy->active || kids.m_data[p].m_bedGirl->active);
        }
    }
}

// Beside the woman: the default bed from her second baby (or the first at week 40), her own bed when she
// has chosen one and a child shows.
TEST_F(RoomKidsManagerTest, TheMainScreenShowsTheDefaultOrTheChosenBedAndChair) {
    RoomKidsManager& kids = r().kids();
    r().g().person().data.prestigeLevel = 1;
    r().g().weeks().HackWeek = 12;
    kids.Show();
    EXPECT_FALSE(r().view(RoomsViews::kStartVisibleBed).active);
    // Same pregnancy, now at week 40: the default bed appears, but a single baby needs no chair.
    r().g().weeks().HackWeek = 40;
    kids.Show();
    EXPECT_TRUE(r().view(RoomsViews::kStartVisibleBed).active);
    EXPECT_FALSE(r().view(RoomsViews::kStartVisibleChair).active);

    // Week 5 is far from 40, so the bed is due to the first baby alone.
    r().g().person().data.prestigeLevel = 2;
    r().g().weeks().HackWeek = 5;
    r().Item(kBed, 6, 1, 1);
    r().SetDiamonds(1);
    ASSERT_TRUE(kids.TryBuyDecor(kBed, 6));
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 6));
    kids.Show();
    EXPECT_FALSE(r().view(RoomsViews::kStartVisibleBed).active);
    EXPECT_TRUE(r().view(RoomsViews::kVisibleBed, 6).active);
    // A neighbouring id, to show that the chosen variant is displayed and not the whole set.
    EXPECT_FALSE(r().view(RoomsViews::kVisibleBed, 5).active);
    // Sets the defaults inside the room, which are separate views from the ones beside the woman
    // on the main screen.
    kids.TryShowDefaultDecor();
    EXPECT_FALSE(r().view(RoomsViews::kStartBed).active) << "a chosen bed stands in the room";
    EXPECT_TRUE(r().view(RoomsViews::kStartRoom).active) << "no wallpaper chosen: the plain walls";
    EXPECT_FALSE(r().view(RoomsViews::kStartChair).active) << "no chair before the third baby";
}

}  // namespace
}  // namespace qv
