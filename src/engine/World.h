#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Input.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/PlatformServices.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ViewRegistry.h"

namespace qv {

// Progress of an asynchronous scene load or unload; done on a later frame than the request.
struct AsyncOperation {
    bool isDone = false;
    std::vector<std::function<void()>> completed;
};

// One run of the app: scenes, the frame loop, game time, views, random numbers, the main-thread
// dispatcher and the platform services. Managers find each other through the current World.
class World {
public:
    // Throws std::invalid_argument when the services hold no save store.
    explicit World(PlatformServices services, uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World being run or set up on this thread.
    static World& Current();
    static World* CurrentOrNull();
    // Makes a World current for a block (tests, set-up); restores the previous one after.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* m_previous;
    };

    // Scenes. Builders create a scene's objects; loading is additive and completes on a later frame.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Builds and wakes a scene at once (tests).
    Scene& LoadSceneNow(const std::string& name);
    Scene* GetScene(const std::string& name) const;
    Scene* ActiveScene() const { return m_activeScene; }
    bool SetActiveScene(const std::string& name);
    // Moves the object to the scene that lives for the whole run.
    void DontDestroyOnLoad(SceneObject& object);
    std::vector<std::string> LoadedSceneNames() const;

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& scene : m_scenes) {
            for (const auto& object : scene->Objects()) {
                if (!object->IsDestroyed() && object->ActiveInHierarchy()) {
                    if (auto* t = object->GetComponent<T>()) {
                        return t;
                    }
                }
            }
        }
        return nullptr;
    }

    // One frame: dispatcher, scene operations, Start, Update, animators, draw, end of frame.
    void Frame(float unscaledDeltaTime);
    void SetDrawCallback(std::function<void()> draw) { m_draw = std::move(draw); }
    // Hooks of the delayed-action service: after every Update (timed waits) and at the end of the
    // frame, after drawing (condition tests). The id removes a hook again.
    enum class HookPhase { LateUpdate, EndOfFrame };
    int AddHook(HookPhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // The app going to the background and back, and quitting.
    void Pause(bool paused);
    void Quit();
    bool IsPaused() const { return m_paused; }

    GameTime& Time() { return m_time; }
    const GameTime& Time() const { return m_time; }
    Random& Rng() { return m_random; }
    Input& GetInput() { return m_input; }
    MainThreadDispatcher& Dispatcher() { return m_dispatcher; }
    ViewRegistry& Views() { return m_views; }

    SaveStore& Store() { return *m_services.store; }
    WallClock& Clock() { return *m_services.clock; }
    Log& GetLog() { return *m_services.log; }
    Analytics& GetAnalytics() { return *m_services.analytics; }
    Haptics& GetHaptics() { return *m_services.haptics; }
    Device& GetDevice() { return *m_services.device; }
    RemoteConfigService& RemoteConfig() { return *m_services.remoteConfig; }
    RateDialog& GetRateDialog() { return *m_services.rateDialog; }
    NotificationService& Notifications() { return *m_services.notifications; }
    AdService& Ads() { return *m_services.ads; }
    GeolocationService& Geolocation() { return *m_services.geolocation; }
    const Settings& GetSettings() const { return *m_services.settings; }
    PlatformServices& Services() { return m_services; }

    // Storage of class-wide values, one per World, so two Worlds never share them. Each type has a slot
    // number of its own, so a read every frame costs an index, not a lookup by type.
    template <class T>
    T& Statics() {
        const size_t id = StaticsId<T>();
        if (id >= m_statics.size()) {
            m_statics.resize(id + 1);
        }
        if (!m_statics[id]) {
            // Made before it is stored: a constructor that reads other values may grow the list.
            std::shared_ptr<void> made(new T(), [](void* p) { delete static_cast<T*>(p); });
            m_statics[id] = std::move(made);
        }
        return *static_cast<T*>(m_statics[id].get());
    }

    // Slots of the managers' Instance; ids come from NewSingletonId.
    Behaviour*& SingletonSlot(int id) {
        if (static_cast<size_t>(id) >= m_singletons.size()) {
            m_singletons.resize(static_cast<size_t>(id) + 1, nullptr);
        }
        return m_singletons[static_cast<size_t>(id)];
    }
    static int NewSingletonId();
    template <class T>
    static size_t StaticsId() {
        static const size_t id = NewStaticsId();
        return id;
    }
    static size_t NewStaticsId();

private:
    friend class SceneObject;
    friend class Scene;
    void Register(Behaviour& behaviour);
    void Wake(Behaviour& behaviour);
    void OnDestroyed(Behaviour& behaviour);
    void RunSceneOperations();
    void CollectGarbage();
    Scene& BuildScene(const std::string& name);

    struct PendingOperation {
        bool load;
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        int64_t requestedFrame;
    };

    PlatformServices m_services;
    GameTime m_time;
    Random m_random;
    Input m_input;
    MainThreadDispatcher m_dispatcher;
    ViewRegistry m_views;

    std::unordered_map<std::string, SceneBuilder> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    std::vector<PendingOperation> m_pending;
    std::vector<SceneObject*> m_keepAliveLater;

    std::vector<Behaviour*> m_behaviours;  // creation order
    std::vector<Behaviour*> m_waiting;     // not started yet, creation order: the frame's Start pass
    std::vector<Behaviour*> m_updating;    // creation order, less those whose Update does nothing
    uint64_t m_nextOrder = 0;
    bool m_needsGarbageCollection = false;
    bool m_paused = false;

    struct Hook {
        int id;
        HookPhase phase;
        std::function<void()> run;
    };
    void RunHooks(HookPhase phase);
    std::function<void()> m_draw;
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
    std::vector<Behaviour*> m_singletons;
    std::vector<std::shared_ptr<void>> m_statics;  // by StaticsId
};

}  // namespace qv
