#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "rooms/RoomsViews.h"

// A front end reads (paths in rooms/RoomsViews.h): which variant object of each category is drawn in the
// room, the bed and chair beside the woman, the default pieces, the children figures, the change
// animations, and whether the room root and its pointer camera are on.

namespace qv {

class Person;
class RoomRender;

// Ownership and selection of decor per person, the decor bonus of every selected variant of every person,
// what the room and the main screen show of them, and whether something new can be bought.
class RoomKidsManager : public Singleton<RoomKidsManager> {
public:
    static constexpr int kCategories = RoomsViews::kCategories;
    static constexpr int kVariants = RoomsViews::kVariants;
    // Room camera views: the wide one frames the chair.
    static constexpr bool kWithChair = true;

    // One category's room group: the objects of its variants (index = variant).
    struct NewRoomData {
        RoomItemType key = RoomItemType::BedKey;
        std::array<View*, kVariants> list{};
    };
    // One person's six children figures.
    struct KidsData {
        View* m_bedGirl = nullptr;
        View* m_bedBoy = nullptr;
        View* m_chairGirl = nullptr;
        View* m_chairBoy = nullptr;
        View* m_bigGirl = nullptr;
        View* m_bigBoy = nullptr;
    };

    // Scene content, set when the scene is built (Bind).
    std::array<NewRoomData, kCategories> newRoomData;
    std::array<View*, kVariants> visibleBed{};
    std::array<View*, kVariants> visibleChair{};
    View* startBed = nullptr;
    View* startChair = nullptr;
    View* startRoom = nullptr;
    View* startVisibleBed = nullptr;
    View* startVisibleChair = nullptr;
    std::vector<KidsData> m_data;        // main screen, index = person number
    std::vector<KidsData> m_dataInRoom;  // room, index = person number
    std::array<View*, kCategories> itemAnimators{};
    View* anyRoomObject = nullptr;
    View* raycastCamera = nullptr;
    RoomRender* roomRender = nullptr;
    // Person number -> the variant indexes offered to her (every variant when she has no entry).
    std::map<int, std::vector<int>> awailableDecorIndexes;

    // Run-time state.
    bool isOpened = false;
    bool isShouldUpdate = true;
    float _passiveDecorProcentInterval = 1.0f;
    double _timeToAddPassiveDecorProcent = 0.0;
    std::vector<std::pair<RoomItemType, int>> selectedItems;

    // Creates the views of the room for `persons` persons.
    void Bind(ViewRegistry& views, int persons);

    // Queries, for the current person unless a person is named.
    bool IsBuyed(RoomItemType type, int id) const;
    bool IsBuyed(int person, RoomItemType type, int id) const;
    bool IsAdRequired(RoomItemType type, int id) const;
    bool CheckIsForAd(RoomItemType type, int id) const { return IsAdRequired(type, id); }
    // Videos still missing: the variant's videos minus those watched (0 or less = unlocked).
    int GetCountOfAdWatchToOpen(RoomItemType type, int id) const;
    // Videos watched towards the variant (shared by every person).
    int AdWatched(RoomItemType type, int id) const;
    bool IsCurrentSelectedDecor(RoomItemType type, int id) const;
    bool IsPersonSelectedDecor(int person, RoomItemType type, int id) const;
    // The selected variant of `person` in the category; -1 = none.
    int Selected(int person, RoomItemType type) const;
    int CurrentSelected(RoomItemType type) const;
    // Not owned by the current person, for sale for diamonds (no video variant), and covered by the diamonds.
    bool CheckCanBuyDecor(RoomItemType type, int id) const;
    // Room-button badge: something offered to the current person can be bought now.
    bool CheckForNewDecor() const;
    // Whether the variant is offered to the current person.
    bool IsOffered(int id) const;
    bool IsOffered(int person, int id) const;
    // The variant's balance record; null for a category or variant the catalogue lacks.
    const RoomItemData* Item(RoomItemType type, int id) const;
    int CurrentPersonNumber() const;
    int PersonCount() const { return static_cast<int>(m_owned.size()); }
    // The decor percent the selections give now (what the next check shows).
    double DecorSum() const;

    // Commands. A purchase takes the price and grants the variant in one change of the save; false, with
    // nothing changed, when she owns it, it is a video variant, or the diamonds do not cover it.
    bool TryBuyDecor(RoomItemType type, int id);
    // Marks the variant owned by the current person.
    void SetAsBuyed(RoomItemType type, int id);
    // A watched video towards the variant: raises the shared count; when no video is missing any more she
    // owns it and it is selected. One change of the save. Returns whether she owns it now.
    bool AddAdWatched(RoomItemType type, int id);
    // Selects variant `id` (owned) or clears the selection (-1).
    bool TryActivateDecor(RoomItemType type, int id);
    // Runs a player's decor action as one change of the save; when the save refuses it, ownership,
    // selections, video counts and the room return to what they were before, and the failure is passed on.
    void InOneDecorChange(const std::function<void()>& action);
    void StartRecordSelectItems();
    void SendRecordedSelectItems();
    void ShowForCurrentPerson();
    void TryShowDefaultDecor();
    void TryShowDefaultVisibleDecor();
    void Show();
    void ShowInRoom();
    void SuperUpdateRoomView();
    void HideAllNewRoom();
    // Shows only variant `id` of the category's room group (none with -1), leaving the selection alone.
    void ShowInGroup(RoomItemType type, int id);

    // The English texts of analytics and the localized ones of the panel.
    static const char* CategoryEntry(RoomItemType type);
    static const char* TitleEntry(int id);

    void Update() override;

protected:
    void Initialize() override;

private:
    void LoadState();
    int ReadInt(const std::string& key, int low, int high, int fallback) const;
    void WriteSelection(int person, RoomItemType type, int id);
    void ShowVariant(std::array<View*, kVariants>& group, int id);
    void ShowChildren(bool inRoom);
    int Gender(int person, int baby) const;
    void ReportItem(const char* event, RoomItemType type, int id, bool unlock);
    void RecomputeBonus();
    void RefreshBadge();

    bool m_initialized = false;
    // [person][category]: selection; [person][category][variant]: owned; [category][variant]: videos.
    std::vector<std::array<int, kCategories>> m_selected;
    std::vector<std::array<std::array<bool, kVariants>, kCategories>> m_owned;
    std::array<std::array<int, kVariants>, kCategories> m_adWatched{};
    // What the room view was last built for, so a change of person or baby rebuilds it.
    struct Shown {
        int person = -1;
        int prestige = -1;
        int week = -1;
        bool opened = false;
        bool operator==(const Shown&) const = default;
    };
    Shown m_shown;
    double m_badgeDiamonds = -1.0;
    int m_badgePerson = -1;
};

}  // namespace qv
