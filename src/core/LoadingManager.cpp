#include "core/LoadingManager.h"

#include <algorithm>

#include "balance/RemoteConfigParser.h"
#include "core/CoroutineActions.h"
#include "engine/World.h"
#include "services/RemoteConfigManager.h"

namespace qv {

void LoadingManager::Update() {
    if (!progressBar) {
        return;
    }
    float f = progressBar->fill;
    float dt = std::min(1.0f, world().Time().deltaTime);
    progressBar->fill = std::clamp(f + (1.1f - f) * dt, 0.0f, 1.0f);
}

void LoadingManager::Start() {
    CoroutineActions::WaitForConditionAndDoAction(
        [] {
            RemoteConfigManager* remote = RemoteConfigManager::Instance();
            return remote && remote->fetchStatusIsUpdated;
        },
        [this] {
            if (afterGDPRCheck) {
                afterGDPRCheck->SetActive(true);
            }
            CoroutineActions::WaitForConditionAndDoAction(
                [] {
                    RemoteConfigParser* parser = RemoteConfigParser::Instance();
                    return parser && parser->isParsesComplete;
                },
                [this] {
                    auto load = world().LoadSceneAsync("Game");
                    load->completed.push_back([this] {
                        world().GetLog().Write("DestroyCollector");
                        if (collector) {
                            collector->Destroy();
                            collector = nullptr;
                        }
                        isLoaded = true;
                    });
                });
        });
    CoroutineActions::WaitForConditionAndDoAction(
        [this] { return isLoaded && progressBar && progressBar->fill >= 1.0f; },
        [this] {
            World& w = world();
            w.UnloadSceneAsync("Loading");
            w.SetActiveScene("Game");
        });
}

}  // namespace qv
