#include "rooms/RoomKidsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "localization/TextCatalogue.h"
#include "progression/Person.h"
#include "progression/ProgressionSaveKeys.h"
#include "progression/WeekManager.h"
#include "rooms/RoomRender.h"
#include "rooms/RoomsSaveKeys.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {

constexpr int kLastWeek = 40;

bool ValidType(int c) {
    return c >= 0 && c < RoomKidsManager::kCategories;
}
bool ValidId(int id) {
    return id >= 0 && id < RoomKidsManager::kVariants;
}
int C(RoomItemType type) {
    return static_cast<int>(type);
}

const char* TypeNameOf(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "an int";
        case SaveStore::Type::Float:
            return "a float";
        case SaveStore::Type::String:
            return "a text";
        case SaveStore::Type::None:
            break;
    }
    return "nothing";
}

Person* CurrentPerson() {
    GameManager* game = GameManager::InstanceIfInitialized();
    return game ? game->currentPerson : nullptr;
}

int CurrentWeek() {
    WeekManager* weeks = WeekManager::InstanceIfInitialized();
    return weeks ? weeks->HackWeek : 1;
}

}  // namespace

const char* RoomKidsManager::CategoryEntry(RoomItemType type) {
    switch (type) {
        case RoomItemType::BedKey:
            return "roomCategory.bed";
        case RoomItemType::PonieKey:
            return "roomCategory.toy";
        case RoomItemType::CarpetKey:
            return "roomCategory.carpet";
        case RoomItemType::ChildChairKey:
            return "roomCategory.chair";
        case RoomItemType::ClockKey:
            return "roomCategory.clock";
        case RoomItemType::ClosetKey:
            return "roomCategory.cupboard";
        case RoomItemType::CurtainKey:
            return "roomCategory.curtains";
        case RoomItemType::ComodKey:
            return "roomCategory.comod";
        case RoomItemType::ShelfKey:
            return "roomCategory.shelf";
        case RoomItemType::RoomWallKey:
            return "roomCategory.room";
        case RoomItemType::WindowKey:
            return "roomCategory.window";
    }
    return "roomCategory.toy";
}

const char* RoomKidsManager::TitleEntry(int id) {
    static constexpr const char* kTitles[] = {
        "roomTitle.azure",  "roomTitle.berry",       "roomTitle.caramel",   "roomTitle.forest",
        "roomTitle.grotto", "roomTitle.lavender",    "roomTitle.lemon",     "roomTitle.lollipop",
        "roomTitle.marine", "roomTitle.marshmallow", "roomTitle.meringues", "roomTitle.snowy",
        "roomTitle.starry", "roomTitle.sweet",
    };
    return id >= 0 && id < static_cast<int>(std::size(kTitles)) ? kTitles[id] : "roomTitle.tender";
}

void RoomKidsManager::Bind(ViewRegistry& views, int persons) {
    using namespace RoomsViews;
    for (int c = 0; c < kCategories; ++c) {
        newRoomData[c].key = static_cast<RoomItemType>(c);
        for (int i = 0; i < kVariants; ++i) {
            View& object = views.Get(fmt::format(fmt::runtime(kVariantObject), c, i));
            object.SetActive(false);
            object.layer = 30;
            newRoomData[c].list[i] = &object;
        }
        itemAnimators[c] = &views.Get(fmt::format(fmt::runtime(kItemAnimator), c));
    }
    for (int i = 0; i < kVariants; ++i) {
        visibleBed[i] = &views.Get(fmt::format(fmt::runtime(kVisibleBed), i));
        visibleChair[i] = &views.Get(fmt::format(fmt::runtime(kVisibleChair), i));
        visibleBed[i]->SetActive(false);
        visibleChair[i]->SetActive(false);
    }
    startBed = &views.Get(kStartBed);
    startChair = &views.Get(kStartChair);
    startRoom = &views.Get(kStartRoom);
    startVisibleBed = &views.Get(kStartVisibleBed);
    startVisibleChair = &views.Get(kStartVisibleChair);
    anyRoomObject = &views.Get(kAnyRoomObject);
    raycastCamera = &views.Get(kRaycastCamera);
    raycastCamera->SetActive(false);
    auto kids = [&](std::string_view pattern, int person) {
        std::array<View*, 6> v{};
        for (size_t f = 0; f < kChildFigures.size(); ++f) {
            v[f] = &views.Get(fmt::format(fmt::runtime(pattern), person, kChildFigures[f]));
            v[f]->SetActive(false);
        }
        return KidsData{v[0], v[1], v[2], v[3], v[4], v[5]};
    };
    m_data.clear();
    m_dataInRoom.clear();
    for (int p = 0; p < persons; ++p) {
        m_data.push_back(kids(kChildOnMain, p));
        m_dataInRoom.push_back(kids(kChildInRoom, p));
    }
}

void RoomKidsManager::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    LoadState();
    _timeToAddPassiveDecorProcent = world().Time().time + _passiveDecorProcentInterval;
    TryShowDefaultVisibleDecor();
    const int person = CurrentPersonNumber();
    if (person >= 0 && person < PersonCount()) {
        ShowVariant(visibleBed, m_selected[person][C(RoomItemType::BedKey)]);
        ShowVariant(visibleChair, m_selected[person][C(RoomItemType::ChildChairKey)]);
    }
    HideAllNewRoom();
    if (anyRoomObject) {
        anyRoomObject->SetActive(false);
    }
}

int RoomKidsManager::ReadInt(const std::string& key, int low, int high, int fallback) const {
    const SaveStore& store = world().Store();
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return fallback;
    }
    if (type != SaveStore::Type::Int) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {}, not an int; read as {} and left as it is", key,
                        TypeNameOf(type), fallback));
        return fallback;
    }
    const int value = store.GetInt(key, fallback);
    if (value < low || value > high) {
        const int clamped = std::clamp(value, low, high);
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {}, outside {} to {}; read as {} and left as it is", key,
                        value, low, high, clamped));
        return clamped;
    }
    return value;
}

void RoomKidsManager::LoadState() {
    GameManager* game = GameManager::Instance();
    const int persons = game ? static_cast<int>(game->persons.size()) : 0;
    m_selected.assign(persons, {});
    m_owned.assign(persons, {});
    SaveStore& store = world().Store();
    for (int c = 0; c < kCategories; ++c) {
        const RoomsSaveKeys::CategoryKeys& keys = RoomsSaveKeys::kCategories[c];
        for (int i = 0; i < kVariants; ++i) {
            // Counts above a variant's videos are kept: the count is shared, and each person still needs a
            // video of her own once the count is full.
            m_adWatched[c][i] = ReadInt(keys.isAdWatched(i), 0, 1'000'000, 0);
        }
        for (int p = 0; p < persons; ++p) {
            for (int i = 0; i < kVariants; ++i) {
                m_owned[p][c][i] = ReadInt(keys.isBuyed(p, i), 0, 1, 0) == 1;
            }
            int selected = ReadInt(keys.current(p), -1, kVariants - 1, -1);
            if (selected >= 0 && !m_owned[p][c][selected]) {
                world().GetLog().Error(
                    fmt::format("save key \"{}\" selects variant {}, which person {} does not own; read as "
                                "-1 and left as "
                                "it is",
                                keys.current(p), selected, p));
                selected = -1;
            }
            m_selected[p][c] = selected;
        }
    }
    // Every selection key is in the save from the first start on.
    store.InOneChange([&] {
        for (int c = 0; c < kCategories; ++c) {
            for (int p = 0; p < persons; ++p) {
                const std::string key = RoomsSaveKeys::kCategories[c].current(p);
                if (!store.HasKey(key)) {
                    store.SetInt(key, -1);
                }
            }
        }
    });
}

int RoomKidsManager::CurrentPersonNumber() const {
    Person* person = CurrentPerson();
    return person ? person->personNum : -1;
}

const RoomItemData* RoomKidsManager::Item(RoomItemType type, int id) const {
    const FirebaseParser* balance = FirebaseParser::Instance();
    const int c = C(type);
    if (!balance || !ValidType(c) || !ValidId(id) || c >= static_cast<int>(balance->roomItemDatas.size())) {
        return nullptr;
    }
    const std::vector<RoomItemData>& items = balance->roomItemDatas[c].array;
    return id < static_cast<int>(items.size()) ? &items[id] : nullptr;
}

bool RoomKidsManager::IsBuyed(int person, RoomItemType type, int id) const {
    const int c = C(type);
    return person >= 0 && person < PersonCount() && ValidType(c) && ValidId(id) && m_owned[person][c][id];
}

bool RoomKidsManager::IsBuyed(RoomItemType type, int id) const {
    return IsBuyed(CurrentPersonNumber(), type, id);
}

bool RoomKidsManager::IsAdRequired(RoomItemType type, int id) const {
    const RoomItemData* item = Item(type, id);
    return item && item->adWatchToOpen > 0;
}

int RoomKidsManager::AdWatched(RoomItemType type, int id) const {
    const int c = C(type);
    return ValidType(c) && ValidId(id) ? m_adWatched[c][id] : 0;
}

int RoomKidsManager::GetCountOfAdWatchToOpen(RoomItemType type, int id) const {
    const RoomItemData* item = Item(type, id);
    return item ? item->adWatchToOpen - AdWatched(type, id) : 0;
}

int RoomKidsManager::Selected(int person, RoomItemType type) const {
    const int c = C(type);
    return person >= 0 && person < PersonCount() && ValidType(c) ? m_selected[person][c] : -1;
}

int RoomKidsManager::CurrentSelected(RoomItemType type) const {
    return Selected(CurrentPersonNumber(), type);
}

bool RoomKidsManager::IsPersonSelectedDecor(int person, RoomItemType type, int id) const {
    return Selected(person, type) == id;
}

bool RoomKidsManager::IsCurrentSelectedDecor(RoomItemType type, int id) const {
    return IsPersonSelectedDecor(CurrentPersonNumber(), type, id);
}

bool RoomKidsManager::IsOffered(int person, int id) const {
    if (!ValidId(id)) {
        return false;
    }
    auto it = awailableDecorIndexes.find(person);
    return it == awailableDecorIndexes.end() ||
           std::find(it->second.begin(), it->second.end(), id) != it->second.end();
}

bool RoomKidsManager::IsOffered(int id) const {
    return IsOffered(CurrentPersonNumber(), id);
}

bool RoomKidsManager::CheckCanBuyDecor(RoomItemType type, int id) const {
    const RoomItemData* item = Item(type, id);
    MainData* data = MainData::InstanceIfInitialized();
    return item && data && item->adWatchToOpen <= 0 && !IsBuyed(type, id) && item->price <= data->diamonds;
}

bool RoomKidsManager::CheckForNewDecor() const {
    for (int c = 0; c < kCategories; ++c) {
        for (int i = 0; i < kVariants; ++i) {
            if (IsOffered(i) && CheckCanBuyDecor(static_cast<RoomItemType>(c), i)) {
                return true;
            }
        }
    }
    return false;
}

bool RoomKidsManager::TryBuyDecor(RoomItemType type, int id) {
    isShouldUpdate = true;
    const RoomItemData* item = Item(type, id);
    MainData* data = MainData::Instance();
    const int person = CurrentPersonNumber();
    if (!item || !data || person < 0 || person >= PersonCount() || IsBuyed(type, id) ||
        item->adWatchToOpen > 0) {
        return false;
    }
    if (!(item->price <= data->StoredDiamonds())) {
        return false;  // not covered: the buy button is off then anyway
    }
    bool bought = false;
    InOneDecorChange([&] {
        // The stored balance decides: a price it does not cover takes nothing.
        if (!data->SpendDiamonds(item->price, "decor")) {
            return;
        }
        SetAsBuyed(type, id);
        bought = true;
    });
    RefreshBadge();
    return bought;
}

void RoomKidsManager::SetAsBuyed(RoomItemType type, int id) {
    const int person = CurrentPersonNumber();
    const RoomItemData* item = Item(type, id);
    if (!item || person < 0 || person >= PersonCount()) {
        return;
    }
    world().Store().SetInt(RoomsSaveKeys::kCategories[C(type)].isBuyed(person, id), 1);
    m_owned[person][C(type)][id] = true;
    world().GetHaptics().Play(HapticStrength::Heavy);
    ReportItem("item_unlock", type, id, true);
    isShouldUpdate = true;
}

bool RoomKidsManager::AddAdWatched(RoomItemType type, int id) {
    const int c = C(type);
    const int person = CurrentPersonNumber();
    if (!ValidType(c) || !ValidId(id) || !Item(type, id) || person < 0 || person >= PersonCount() ||
        IsBuyed(type, id)) {
        return IsBuyed(type, id);
    }
    InOneDecorChange([&] {
        m_adWatched[c][id] += 1;
        world().Store().SetInt(RoomsSaveKeys::kCategories[c].isAdWatched(id), m_adWatched[c][id]);
        if (GetCountOfAdWatchToOpen(type, id) <= 0) {
            SetAsBuyed(type, id);
            TryActivateDecor(type, id);
        }
    });
    RefreshBadge();
    return IsBuyed(type, id);
}

void RoomKidsManager::InOneDecorChange(const std::function<void()>& action) {
    const auto selected = m_selected;
    const auto owned = m_owned;
    const auto adWatched = m_adWatched;
    const size_t recorded = selectedItems.size();
    MainData::InOneChange(action, [&] {
        m_selected = selected;
        m_owned = owned;
        m_adWatched = adWatched;
        selectedItems.resize(std::min(recorded, selectedItems.size()));
        isShouldUpdate = true;
        ShowForCurrentPerson();
        TryShowDefaultDecor();
    });
}

void RoomKidsManager::WriteSelection(int person, RoomItemType type, int id) {
    world().Store().SetInt(RoomsSaveKeys::kCategories[C(type)].current(person), id);
    m_selected[person][C(type)] = id;
}

bool RoomKidsManager::TryActivateDecor(RoomItemType type, int id) {
    const int c = C(type);
    const int person = CurrentPersonNumber();
    if (!ValidType(c) || person < 0 || person >= PersonCount() || (id != -1 && !ValidId(id))) {
        return false;
    }
    if (id != -1 && !IsBuyed(type, id)) {
        return false;
    }
    const int previous = m_selected[person][c];
    if (type == RoomItemType::ChildChairKey && roomRender) {
        if (id != -1 && previous == -1) {
            roomRender->MoveToChairView(kWithChair);
        } else if (id == -1 && previous != -1) {
            roomRender->MoveToChairView(!kWithChair);
        }
    }
    isShouldUpdate = true;
    switch (type) {
        case RoomItemType::BedKey:
            startBed->SetActive(false);
            break;
        case RoomItemType::ChildChairKey:
            startChair->SetActive(false);
            break;
        case RoomItemType::RoomWallKey:
            startRoom->SetActive(false);
            break;
        default:
            break;
    }
    View* animator = itemAnimators[c];
    WriteSelection(person, type, id);
    animator->SetFill(id != -1 && previous == -1 ? 0.2f : 0.0f);
    animator->SetTrigger("IsPlay");
    ShowInGroup(type, id);
    if (type == RoomItemType::BedKey) {
        ShowVariant(visibleBed, id);
    } else if (type == RoomItemType::ChildChairKey) {
        ShowVariant(visibleChair, id);
    }
    if (id != -1) {
        selectedItems.emplace_back(type, id);
        world().GetHaptics().Play(HapticStrength::Medium);
    }
    return true;
}

void RoomKidsManager::StartRecordSelectItems() {
    selectedItems.clear();
}

void RoomKidsManager::SendRecordedSelectItems() {
    for (const auto& [type, id] : selectedItems) {
        ReportItem("item_select", type, id, false);
    }
}

void RoomKidsManager::ReportItem(const char* event, RoomItemType type, int id, bool unlock) {
    const TextCatalogue& texts = TextCatalogue::Current();
    AnalyticsParams extra{{"item_category", texts.Get(CategoryEntry(type), Language::English)},
                          {"item_name", texts.Get(TitleEntry(id), Language::English)}};
    if (unlock) {
        const RoomItemData* item = Item(type, id);
        extra["gems_minus"] = item ? item->price : 0.0;
        extra["is_rewarded"] = item && item->adWatchToOpen > 0;
    }
    AnalyticsReporter::Report(event, MainData::Combine({MainData::GetStandartParameters(), extra}));
}

void RoomKidsManager::ShowVariant(std::array<View*, kVariants>& group, int id) {
    for (int i = 0; i < kVariants; ++i) {
        if (group[i]) {
            group[i]->SetActive(i == id);
        }
    }
}

void RoomKidsManager::ShowInGroup(RoomItemType type, int id) {
    const int c = C(type);
    if (ValidType(c)) {
        ShowVariant(newRoomData[c].list, id);
    }
}

void RoomKidsManager::ShowForCurrentPerson() {
    const int person = CurrentPersonNumber();
    for (int c = 0; c < kCategories; ++c) {
        ShowInGroup(static_cast<RoomItemType>(c), Selected(person, static_cast<RoomItemType>(c)));
    }
    ShowVariant(visibleBed, Selected(person, RoomItemType::BedKey));
    ShowVariant(visibleChair, Selected(person, RoomItemType::ChildChairKey));
}

void RoomKidsManager::TryShowDefaultDecor() {
    Person* person = CurrentPerson();
    const int prestige = person ? person->data.prestigeLevel : 1;
    startBed->SetActive(CurrentSelected(RoomItemType::BedKey) == -1 && prestige > 1);
    startChair->SetActive(CurrentSelected(RoomItemType::ChildChairKey) == -1 && prestige > 2);
    startRoom->SetActive(CurrentSelected(RoomItemType::RoomWallKey) == -1);
}

void RoomKidsManager::TryShowDefaultVisibleDecor() {
    Person* person = CurrentPerson();
    const int prestige = person ? person->data.prestigeLevel : 1;
    const bool lastWeek = CurrentWeek() >= kLastWeek;
    startVisibleBed->SetActive(CurrentSelected(RoomItemType::BedKey) == -1 &&
                               (prestige > 1 || (prestige == 1 && lastWeek)));
    startVisibleChair->SetActive(CurrentSelected(RoomItemType::ChildChairKey) == -1 &&
                                 (prestige > 2 || (prestige == 2 && lastWeek)));
}

int RoomKidsManager::Gender(int person, int baby) const {
    const std::string key = ProgressionSaveKeys::BabyGender(person, baby);
    const SaveStore& store = world().Store();
    if (store.TypeOf(key) != SaveStore::Type::Int) {
        return world().Rng().Range(0, 2);  // for this one display
    }
    return store.GetInt(key, 0) == 1 ? 1 : 0;
}

void RoomKidsManager::ShowChildren(bool inRoom) {
    std::vector<KidsData>& figures = inRoom ? m_dataInRoom : m_data;
    for (KidsData& kids : figures) {
        for (View* v : {kids.m_bedGirl, kids.m_bedBoy, kids.m_chairGirl, kids.m_chairBoy, kids.m_bigGirl,
                        kids.m_bigBoy}) {
            v->SetActive(false);
        }
    }
    Person* person = CurrentPerson();
    const int number = CurrentPersonNumber();
    if (!person || number < 0 || number >= static_cast<int>(figures.size())) {
        return;
    }
    const int p = person->data.prestigeLevel;
    const bool lastWeek = CurrentWeek() >= kLastWeek;
    // The baby in bed, on the chair and the big child: which baby (1..3) each one is, 0 = none.
    int bed = 0, chair = 0, big = 0;
    if (p >= 4 || (p == 3 && lastWeek)) {
        bed = 3, chair = 2, big = 1;
    } else if (p == 3) {
        bed = 2, chair = 1;
    } else if (p == 2 && lastWeek) {
        bed = inRoom ? 1 : 2;
        chair = inRoom ? 0 : 1;
    } else if (p == 2) {
        bed = 1;
    }
    KidsData& kids = figures[number];
    auto show = [&](View* girl, View* boy, int baby) {
        if (baby > 0) {
            const bool isBoy = Gender(number, baby) == 1;
            boy->SetActive(isBoy);
            girl->SetActive(!isBoy);
        }
    };
    show(kids.m_bedGirl, kids.m_bedBoy, bed);
    show(kids.m_chairGirl, kids.m_chairBoy, chair);
    show(kids.m_bigGirl, kids.m_bigBoy, big);
    const int children = (bed > 0) + (chair > 0) + (big > 0);
    const int bedSelected = Selected(number, RoomItemType::BedKey);
    const int chairSelected = Selected(number, RoomItemType::ChildChairKey);
    ShowVariant(visibleBed, children >= 1 ? bedSelected : -1);
    ShowVariant(visibleChair, children >= 2 ? chairSelected : -1);
    isShouldUpdate = true;
}

void RoomKidsManager::Show() {
    ShowChildren(false);
    TryShowDefaultVisibleDecor();
}

void RoomKidsManager::ShowInRoom() {
    ShowChildren(true);
    Person* person = CurrentPerson();
    const int prestige = person ? person->data.prestigeLevel : 1;
    if (roomRender) {
        roomRender->MoveToChairView(CurrentSelected(RoomItemType::ChildChairKey) != -1 || prestige >= 3);
    }
}

void RoomKidsManager::SuperUpdateRoomView() {
    ShowForCurrentPerson();
    TryShowDefaultDecor();
    ShowInRoom();
    Person* person = CurrentPerson();
    const int prestige = person ? person->data.prestigeLevel : 1;
    if (roomRender) {
        roomRender->MoveToChairView(CurrentSelected(RoomItemType::ChildChairKey) != -1 || prestige > 2);
    }
}

void RoomKidsManager::HideAllNewRoom() {
    for (NewRoomData& group : newRoomData) {
        ShowVariant(group.list, -1);
    }
    Show();
}

double RoomKidsManager::DecorSum() const {
    double sum = 0.0;
    for (int p = 0; p < PersonCount(); ++p) {
        for (int c = 0; c < kCategories; ++c) {
            const int selected = m_selected[p][c];
            if (const RoomItemData* item = Item(static_cast<RoomItemType>(c), selected)) {
                if (std::isfinite(item->multi) && item->multi > 0.0) {
                    sum += item->multi;
                }
            }
        }
    }
    return sum;
}

void RoomKidsManager::RecomputeBonus() {
    MainData& data = MainData::Require();
    data.SetDecorProcent(DecorSum());
    isShouldUpdate = false;
}

void RoomKidsManager::RefreshBadge() {
    MainData* data = MainData::InstanceIfInitialized();
    m_badgeDiamonds = data ? data->diamonds : 0.0;
    m_badgePerson = CurrentPersonNumber();
    if (UIManager* ui = UIManager::InstanceIfInitialized(); ui && !isOpened) {
        ui->RoomNotificationToggle(CheckForNewDecor());
    }
}

void RoomKidsManager::Update() {
    const double now = world().Time().time;
    if (now >= _timeToAddPassiveDecorProcent) {
        _timeToAddPassiveDecorProcent = now + _passiveDecorProcentInterval;
        if (isShouldUpdate) {
            RecomputeBonus();
        }
    }
    // A change of person or of her baby rebuilds what the room and the main screen show of her.
    Person* person = CurrentPerson();
    const Shown shown{CurrentPersonNumber(), person ? person->data.prestigeLevel : -1, CurrentWeek(),
                      isOpened};
    if (shown != m_shown) {
        const bool personChanged = shown.person != m_shown.person || shown.prestige != m_shown.prestige;
        m_shown = shown;
        if (personChanged && !isOpened) {
            SuperUpdateRoomView();
        } else if (!isOpened) {
            ShowInRoom();
        }
        if (!isOpened) {
            Show();  // last: the main screen shows its own count of children
        }
    }
    MainData* data = MainData::InstanceIfInitialized();
    if (data && (data->diamonds != m_badgeDiamonds || shown.person != m_badgePerson)) {
        RefreshBadge();
    }
}

}  // namespace qv
