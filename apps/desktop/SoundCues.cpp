/*
 * Turns totals and open flags on the game's views into sound effects by comparing two snapshots.
 * Take gets the current one from Read, compares it with m_last and then stores it there, so each
 * call reports only what changed since the call before. Changes between two calls merge into at
 * most one effect of each kind. ReadSettings stands apart and touches none of that state.
 */
#include "SoundCues.h"

#include "contracts/BirthContract.h"
#include "contracts/FloatingTextContract.h"
#include "contracts/GeneralUpgradesContract.h"
#include "contracts/PersonUpgradesContract.h"
#include "contracts/RewardBurstContract.h"
#include "contracts/RewardPopupContract.h"
#include "contracts/SettingsContract.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "platform/AdService.h"

namespace qv {

namespace {

// A name with no view adds nothing, so the total can fall when a view goes away. Take tests for a
// rise only, so a fall stays silent and becomes the new baseline.
int Triggers(const ViewRegistry& views, const IndexedViewName& list, const char* trigger) {
    int count = 0;
    for (int i = 0; i < list.outer.max; ++i) {
        if (const View* view = views.Find(list.At(i))) {
            count += view->TriggerCount(trigger);
        }
    }
    return count;
}

// A missing view reads as off, so one that first appears already open still counts as an opening
// in Take.
bool StateOn(const ViewRegistry& views, const ViewName& name, const char* state) {
    const View* view = views.Find(name.path);
    return view && view->GetBool(state);
}

}  // namespace

SoundCues::Counts SoundCues::Read(World& world) {
    const ViewRegistry& views = world.Views();
    Counts c;
    c.taps = Triggers(views, floating_text::kTexts, "IsPlay");
    c.purchases = Triggers(views, person_upgrades::kButtons, "IsPlay");
    using namespace general_upgrades;
    // These buttons have names of their own rather than an indexed list; they join the same total,
    // so both kinds of upgrade share one sound.
    for (const ViewName* button : {&kTapButton, &kOfflineTimeButton, &kBonusInMinButton, &kDietButton,
                                   &kLeisureButton, &kPhysicalButton, &kRelaxationButton}) {
        if (const View* view = views.Find(button->path)) {
            c.purchases += view->TriggerCount("IsPlay");
        }
    }
    for (const ViewName* burst : {&reward_burst::kEnergyBurst, &reward_burst::kDiamondBurst}) {
        if (const View* view = views.Find(burst->path)) {
            c.rewards += view->TriggerCount("IsPlay");
        }
    }
    c.week = StateOn(views, reward_popup::kWeekAnimator, "IsOpen");
    c.birth = StateOn(views, birth::kNamingAnimator, "IsOpen");
    c.video = world.Ads().Playback().Playing();
    return c;
}

std::vector<SoundEffect> SoundCues::Take(World& world) {
    const Counts now = Read(world);
    std::vector<SoundEffect> effects;
    if (!m_first) {
        // A rise of any size gives one sound: from 4 taps to 7 is a single Tap.
        if (now.taps > m_last.taps) {
            effects.push_back(SoundEffect::Tap);
        }
        if (now.purchases > m_last.purchases) {
            effects.push_back(SoundEffect::Purchase);
        }
        if (now.rewards > m_last.rewards) {
            effects.push_back(SoundEffect::Reward);
        }
        if (now.week && !m_last.week) {
            effects.push_back(SoundEffect::Week);
        }
        if (now.birth && !m_last.birth) {
            effects.push_back(SoundEffect::Birth);
        }
        // The video sounds on its falling edge, unlike the two flags above, which sound on the
        // rising one.
        if (!now.video && m_last.video) {
            effects.push_back(SoundEffect::VideoEnd);
        }
    }
    m_first = false;
    m_last = now;
    return effects;
}

SoundCues::Settings SoundCues::ReadSettings(World& world) {
    Settings s;
    const ViewRegistry& views = world.Views();
    // The flag means sound on, despite the view's name. Without the view or the flag, the default
    // of on stays.
    if (const View* mute = views.Find(settings::kSoundMute.path); mute && mute->HasBool("IsOn")) {
        s.on = mute->GetBool("IsOn");
    }
    if (const View* volume = views.Find(settings::kSoundVolume.path)) {
        // Passed on as it is; SoundMixer::SetVolume does its own clamping.
        s.volume = volume->fill;
    }
    return s;
}

}  // namespace qv
