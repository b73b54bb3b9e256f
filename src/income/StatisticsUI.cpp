/*
 * Shows the income split, the lifetime figures and the waiting times under the price buttons, by
 * polling. Bind looks up the views and has to come first, which Initialize sees to. Update then
 * runs Refresh at intervals: the waiting times are renewed whether or not the panel is open, the
 * panel's own texts only while m_gate is open. A price becomes an AffordKey and then a text, and
 * m_affordShown keeps the last key of each slot so that unchanged texts are not rewritten. Opening
 * and closing keep m_gate, the view's "IsOpen" and the UIManager flag in step.
 */
#include "income/StatisticsUI.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/LifetimeStats.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "income/PassiveEnergy.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {

namespace {

// The women's names by number, as the game calls them.
constexpr const char* kNameEntries[StatisticsUI::kPersons] = {
    "womenNames.velisse", "womenNames.amelie", "womenNames.sara", "womenNames.abby", "womenNames.amanda"};

// Holds pointers to the registry's own views, in index order, so position i in the result is view
// i of the field.
std::vector<View*> Indexed(ViewRegistry& views, const char* field, int count) {
    std::vector<View*> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(&views.Get(StatisticsUI::kOwner, field, i));
    }
    return out;
}

std::string Amount(double value) {
    std::string text = Utility::FormatK(value).value_or("");
    // Something under one still earns: it never reads as nothing.
    return value > 0.0 && text == "0" ? "<1" : text;
}

std::string PerSecond(double value) {
    return Amount(value) + "/" + LLG::Get("global.sec");
}

}  // namespace

// Can be called ahead of Initialize with a chosen registry; Initialize binds only while panel is
// still null.
void StatisticsUI::Bind(ViewRegistry& views) {
    panel = &views.Get(kOwner, "panel");
    openButton = &views.Get(kOwner, "openButton");
    closeButton = &views.Get(kOwner, "closeButton");
    totalText = &views.Get(kOwner, "totalText");
    partTexts = Indexed(views, "partTexts", kParts);
    personNames = Indexed(views, "personNames", kPersons);
    personTexts = Indexed(views, "personTexts", kPersons);
    lifetimeTexts = Indexed(views, "lifetimeTexts", kLifetimeFigures);
    personUpgradeAffordTexts = Indexed(views, "personUpgradeAffordTexts", kPersonUpgrades);
    generalUpgradeAffordTexts = Indexed(views, "generalUpgradeAffordTexts", kGeneralUpgrades);
    groupUpgradeAffordTexts = Indexed(views, "groupUpgradeAffordTexts", kGroupUpgrades);
    panel->SetBool("IsOpen", false);
    // The gate is built from the close button, so that view has to be looked up first. View and
    // gate both start closed.
    m_gate = PanelGate{closeButton};
    m_gate.Close();
}

void StatisticsUI::Initialize() {
    if (!panel) {
        Bind(world().Views());
    }
    // Clearing first keeps a repeated Initialize from stacking listeners, which would run the
    // handlers twice for one click.
    openButton->RemoveAllListeners();
    // The way in sits on the settings: dead while they are closed.
    openButton->AddListener([this] {
        if (const SettingsPanel* settings = SettingsPanel::InstanceIfInitialized();
            settings && settings->IsShown()) {
            OpenPanel();
        }
    });
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { ClosePanel(); });
}

void StatisticsUI::OpenPanel() {
    if (m_gate.IsOpen()) {
        return;
    }
    // Opened from the settings: they make way for it.
    if (SettingsPanel* settings = SettingsPanel::InstanceIfInitialized(); settings && settings->IsShown()) {
        settings->ClosePanel();
    }
    // Checked after the settings have made way. If another panel is still open here, the settings
    // stay closed and the statistics do not appear.
    if (UIManager::PanelIsOpen()) {
        return;  // another panel covers the game; the statistics do not open over it
    }
    // The gate opens before Refresh runs, because Refresh skips the panel's texts while it is
    // closed.
    m_gate.Open();
    panel->SetBool("IsOpen", true);
    UIManager::PanelIsOpen(true);
    // Fills the texts at once; otherwise the panel could show old figures until the next timed
    // refresh.
    Refresh();
}

void StatisticsUI::ClosePanel() {
    if (!m_gate.IsOpen()) {
        return;  // not on screen: the modal flag belongs to whatever is
    }
    m_gate.Close();
    panel->SetBool("IsOpen", false);
    UIManager::PanelIsOpen(false);
}

void StatisticsUI::Update() {
    // Unscaled time keeps the texts moving when the game's time scale is slowed or zero. The
    // counter starts at the full interval, so the first Update refreshes straight away.
    m_sinceRefresh += world().Time().unscaledDeltaTime;
    if (m_sinceRefresh < kRefreshSeconds) {
        return;
    }
    m_sinceRefresh = 0.0f;
    Refresh();
}

void StatisticsUI::Refresh() {
    PassiveEnergy* income = PassiveEnergy::Instance();
    if (!income) {
        return;
    }
    // Closed, only the waits under the price buttons show: they need the total alone.
    const bool open = m_gate.IsOpen();
    // Total gives the same figure as Breakdown's total without building the row lists, which
    // matters as this runs several times a second. While closed, b stays empty and must not be
    // shown.
    const IncomeBreakdown b = open ? income->Breakdown() : IncomeBreakdown{};
    RefreshAffordTexts(open ? b.total : income->Total());
    // The stored language starts at -1, so the label is written on the first refresh and again
    // after a language change.
    if (const int language = LLG::LangID(); language != m_openLabelLanguage) {
        openButton->SetText(LLG::Get("statistics.statistics"));
        m_openLabelLanguage = language;
    }
    if (!m_gate.IsOpen()) {
        return;  // the panel's own texts only while it shows
    }
    totalText->SetText(PerSecond(b.total));
    // The order is fixed by the indices of partTexts. Together these five make up the total above,
    // apart from rounding in the texts.
    const double parts[kParts] = {b.upgradesBase, b.groupBonus, b.generalUpgrades, b.decor, b.boosters};
    for (int i = 0; i < kParts; ++i) {
        partTexts[static_cast<size_t>(i)]->SetText(PerSecond(parts[i]));
    }
    // Everyone is hidden first and only those in the breakdown are shown again, so a woman who
    // dropped out of it does not keep an old row.
    for (int i = 0; i < kPersons; ++i) {
        personNames[static_cast<size_t>(i)]->SetActive(false);
        personTexts[static_cast<size_t>(i)]->SetActive(false);
    }
    for (const IncomeBreakdown::Person& p : b.persons) {
        // Person numbers come from the upgrade data and may lie outside the panel's rows; such
        // income still counts in the total.
        if (p.person < 0 || p.person >= kPersons) {
            continue;
        }
        View& name = *personNames[static_cast<size_t>(p.person)];
        View& text = *personTexts[static_cast<size_t>(p.person)];
        name.SetActive(true);
        name.SetText(LLG::Get(kNameEntries[p.person]));
        text.SetActive(true);
        text.SetText(PerSecond(p.earned));
    }
    const LifetimeStats::Figures f = LifetimeStats::Read(world());
    // The index decides which figure a view shows: taps, energy, videos, babies, then play time.
    lifetimeTexts[0]->SetText(fmt::format("{}", f.taps));
    lifetimeTexts[1]->SetText(Amount(f.energyEarned));
    lifetimeTexts[2]->SetText(fmt::format("{}", f.videos));
    lifetimeTexts[3]->SetText(fmt::format("{}", f.babies));
    lifetimeTexts[4]->SetText(DurationText(f.playSeconds));
}

// Goes through all price buttons in a fixed order, giving slots 0 to 11 to the person rows, 12 to
// 14 to the general upgrades and 15 to 18 to the groups. The slot advances even where there is no
// price, so a view keeps its slot and its remembered key.
void StatisticsUI::RefreshAffordTexts(double income) {
    MainData* data = MainData::Instance();
    const double balance = data ? data->energy : 0.0;

    // The current woman's rows, with the price each button shows for the chosen amount.
    GameManager* game = GameManager::Instance();
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    const PersonUpgradesData* baby = nullptr;
    const PersonUpgradesState* states = nullptr;
    // Without a current person both pointers stay null, and every person row below gets no price
    // and so an empty text.
    if (game && upgrades && game->currentPerson) {
        const int person = game->currentPerson->personNum;
        const int prestige = game->currentPerson->data.prestigeLevel;
        baby = upgrades->Find(person, prestige);
        states = upgrades->FindState(person, prestige);
    }
    // A slot with no price to wait for shows nothing.
    constexpr double kNoPrice = -1.0;
    const int language = LLG::LangID();
    size_t slot = 0;
    for (int t = 0; t < kPersonUpgrades; ++t) {
        double price = kNoPrice;
        const size_t i = static_cast<size_t>(t);
        if (baby && states && i < baby->personUpgradesData.size() && i < states->upgrades.size()) {
            const PersonUpgradeState& u = states->upgrades[i];
            // Closed upgrades and those at their level cap keep kNoPrice. The cost is the cached
            // one, which saves recomputing it on each refresh.
            if (u.isOpen && u.currentLevel < baby->personUpgradesData[i].LevelCap()) {
                price = u.cacheTotalEnergyCost;
            }
        }
        SetAffordText(slot++, *personUpgradeAffordTexts[static_cast<size_t>(t)], price, balance, income,
                      language);
    }

    const GeneralUpgrades* general = GeneralUpgrades::Instance();
    // This order has to match the indices of generalUpgradeAffordTexts, just as kGroups below has
    // to match groupUpgradeAffordTexts.
    constexpr GeneralUpgrades::Type kGeneral[kGeneralUpgrades] = {
        GeneralUpgrades::Type::Tap, GeneralUpgrades::Type::OfflineTime, GeneralUpgrades::Type::BonusInMin};
    for (int i = 0; i < kGeneralUpgrades; ++i) {
        double price = kNoPrice;
        const GeneralUpgrades::Type type = kGeneral[i];
        // The data check comes first so that levels and prices are not asked for without it. A
        // level at its maximum or one that is a video level leaves the text empty.
        if (general && general->data && static_cast<float>(general->Level(type)) < general->MaxLevel(type) &&
            !general->IsVideoLevel(type, general->Level(type))) {
            price = general->Price(type);
        }
        SetAffordText(slot++, *generalUpgradeAffordTexts[static_cast<size_t>(i)], price, balance, income,
                      language);
    }

    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    constexpr GroupsUpgrades::Group kGroups[kGroupUpgrades] = {
        GroupsUpgrades::Group::Diet, GroupsUpgrades::Group::Leisure, GroupsUpgrades::Group::Physical,
        GroupsUpgrades::Group::Relaxation};
    for (int i = 0; i < kGroupUpgrades; ++i) {
        double price = kNoPrice;
        // The comparison is strict: a group already at maxLevel has no next level to save for.
        if (groups && groups->Level(kGroups[i]) < groups->Data(kGroups[i]).maxLevel) {
            price = groups->Price(kGroups[i]);
        }
        SetAffordText(slot++, *groupUpgradeAffordTexts[static_cast<size_t>(i)], price, balance, income,
                      language);
    }
}

void StatisticsUI::SetAffordText(size_t slot, View& view, double price, double balance, double income,
                                 int language) {
    // The list grows as slots are first used. New entries have language -1, which marks them as
    // never written.
    if (m_affordShown.size() <= slot) {
        m_affordShown.resize(slot + 1);
    }
    AffordKey key = AffordableKey(price, balance, income, language);
    AffordKey& shown = m_affordShown[slot];
    // A view written first (or from elsewhere) is written again; else only when its words change.
    if (shown.language >= 0 && key == shown) {
        // Balance changes that leave the rounded wait the same end here, without building a text
        // or touching the view.
        return;
    }
    view.SetText(AffordableText(key));
    shown = key;
}

// Price 500, balance 80 and income 10 give a wait of 42 seconds. The language is set for every
// kind of key, so a language change makes each text be written again.
StatisticsUI::AffordKey StatisticsUI::AffordableKey(double price, double balance, double incomePerSecond,
                                                    int language) {
    AffordKey key;
    key.language = language;
    // Covers a missing price, which is negative, and a price the balance already meets; both leave
    // kind at None and the text empty.
    if (!std::isfinite(price) || price < 0.0 || !std::isfinite(balance) || price <= balance) {
        return key;
    }
    // Written as a negated comparison so that NaN ends up here along with zero and negative
    // income. This also keeps the division below from dividing by zero.
    if (!(incomePerSecond > 0.0) || !std::isfinite(incomePerSecond)) {
        key.kind = AffordKey::Never;
        return key;
    }
    key.kind = AffordKey::Seconds;
    key.seconds = (price - balance) / incomePerSecond;
    // DurationText shows whole seconds, rounded up: waits within one second read the same.
    key.seconds = std::isfinite(key.seconds) && key.seconds >= 0.0 ? std::ceil(key.seconds) : 0.0;
    return key;
}

std::string StatisticsUI::AffordableText(const AffordKey& key) {
    switch (key.kind) {
        case AffordKey::None:
            return {};
        case AffordKey::Never:
            return LLG::Get("statistics.affordableNever");
        case AffordKey::Seconds:
            break;
    }
    // The phrase comes from the localization and the duration fills its placeholder, so each
    // language can put the time where it belongs.
    return ReplacePlaceholder(LLG::Get("statistics.affordableIn"), DurationText(key.seconds));
}

// Goes through the same key as the buttons, so a caller gets the words a button would show for
// these figures.
std::string StatisticsUI::AffordableText(double price, double balance, double incomePerSecond) {
    return AffordableText(AffordableKey(price, balance, incomePerSecond, LLG::LangID()));
}

// Picks the units by size: 42 gives "42 sec", 200 gives "3 min 20 sec" and 7500 gives "2 h 5 min",
// with the unit words taken from the current language. Negative and non-finite input reads as 0
// seconds.
std::string StatisticsUI::DurationText(double seconds) {
    const std::string sec = LLG::Get("global.sec");
    const std::string min = LLG::Get("global.min");
    const std::string h = LLG::Get("global.hourShort");
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    // A wait is never shown shorter than it is: whole seconds, rounded up.
    const double whole = std::ceil(seconds);
    // The rounded value is tested, not the raw one: 59.2 becomes 60 and reads "1 min" instead of
    // "60 sec".
    if (whole < 60.0) {
        return fmt::format("{} {}", static_cast<int>(whole), sec);
    }
    if (whole < 3600.0) {
        const long long s = static_cast<long long>(whole);
        // A zero remainder is left out, so 180 reads "3 min" and not "3 min 0 sec".
        return s % 60 == 0 ? fmt::format("{} {}", s / 60, min)
                           : fmt::format("{} {} {} {}", s / 60, min, s % 60, sec);
    }
    // Hours beyond any game's length still read as a number, not as an overflow.
    const double hours = std::floor(whole / 3600.0);
    // Handled while still a double, because converting a value too large for long long is
    // undefined.
    if (hours >= 1e6) {
        return fmt::format("{} {}", Utility::FormatK(hours).value_or("999999"), h);
    }
    // Minutes beyond the full hours: 7500 leaves 300 seconds after 2 hours, which is 5. At 0 only
    // the hours are written.
    const long long m = static_cast<long long>(whole - hours * 3600.0) / 60;
    return m == 0 ? fmt::format("{} {}", static_cast<long long>(hours), h)
                  : fmt::format("{} {} {} {}", static_cast<long long>(hours), h, m, min);
}

}  // namespace qv
