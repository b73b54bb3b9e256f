#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/RemoteConfigService.h"
#include "progression/ProgressionTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSaveKeys.h"
#include "tutorial/TutorialViews.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv::test {

// A new game with its tutorial, and the finger of a player on the screen.
class TutorialTest : public ::testing::Test {
protected:
    using Values = std::map<std::string, RemoteConfigService::Value>;

    explicit TutorialTest(std::unique_ptr<SaveStore> store = nullptr) : world(7, std::move(store)) {}

    // Boots with the remote values `remote` (as a fetch would bring them) and lets the tutorial start.
    void Boot(Values remote = {}) {
        if (!remote.empty()) {
            auto service = std::make_unique<OfflineRemoteConfigService>();
            service->SetOnline(true);
            service->SetNextFetch(true, std::move(remote), "");
            world.world().Services().remoteConfig = std::move(service);
        }
        world.BootWithTutorial();
        world.Frames(2);
    }
    // A finger lifted over `element`: the screen names it under the pointer for one frame.
    void Touch(std::string_view element) {
        Input& input = world.world().GetInput();
        input.pointerUp = true;
        input.elementsUnderPointer = {std::string(element)};
        world.Frames(1);
        input.elementsUnderPointer.clear();
    }
    TutorialManager& tut() { return *TutorialManager::Instance(); }
    View& view(std::string_view path) { return world.world().Views().Get(path); }
    bool Background() { return view(TutorialViews::kBackground).active; }
    std::string Live() { return tut().LiveControl(); }
    int Key(const SaveKey& key) { return world.store().GetInt(key, 0); }
    double TapPrice() { return GeneralUpgrades::Instance()->GetTapPrice(); }
    int Events(const std::string& name) { return world.world().GetAnalytics().Count(name); }
    // Energy to exactly `amount`.
    void SetEnergy(double amount) {
        MainData& data = g().data();
        data.AddEnergy(amount - data.StoredEnergy(), false, false);
    }
    GameView& g() { return m_view; }

    TestWorld world;

private:
    GameView m_view{world.world()};
};

}  // namespace qv::test
