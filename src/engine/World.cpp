#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/Settings.h"
#include "platform/SimulatedAdService.h"

namespace qv {

namespace {
thread_local World* t_current = nullptr;
std::atomic<int> g_nextSingletonId{0};
std::atomic<size_t> g_nextStaticsId{0};
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

World::World(PlatformServices services, uint64_t seed) : m_services(std::move(services)), m_random(seed) {
    if (!m_services.store) {
        throw std::invalid_argument(
            "World: no save store given (a game or test that keeps nothing asks for "
            "PlatformServices::WithMemoryStore())");
    }
    if (!m_services.clock) {
        m_services.clock = std::make_unique<SystemClock>();
    }
    if (!m_services.log) {
        m_services.log = std::make_unique<Log>();
    }
    if (!m_services.analytics) {
        m_services.analytics = std::make_unique<Analytics>();
    }
    if (!m_services.haptics) {
        m_services.haptics = std::make_unique<Haptics>();
    }
    if (!m_services.device) {
        m_services.device = std::make_unique<Device>();
    }
    if (!m_services.rateDialog) {
        m_services.rateDialog = std::make_unique<RateDialog>();
    }
    if (!m_services.notifications) {
        m_services.notifications = std::make_unique<NotificationService>();
    }
    if (!m_services.remoteConfig) {
        m_services.remoteConfig = std::make_unique<OfflineRemoteConfigService>();
    }
    if (!m_services.ads) {
        m_services.ads =
            std::make_unique<SimulatedAdService>(SimulatedAdService::OptionsFromSettings(Settings()));
    }
    if (!m_services.geolocation) {
        m_services.geolocation = std::make_unique<FakeGeolocationService>("US");
    }
    if (!m_services.settings) {
        m_services.settings = std::make_unique<Settings>();
    }
    // Videos play in wall time: the service counts each frame's unscaled seconds.
    AddHook(HookPhase::LateUpdate, [this] { m_services.ads->Advance(m_time.unscaledDeltaTime); });
}

World::~World() {
    Scope scope(*this);
    // A fetch still running would post into a dispatcher that is about to go.
    m_services.remoteConfig->WaitForFetch();
    m_services.geolocation->WaitForLookup();
    // Ad events are handed to the dispatcher from the service's thread: that thread ends here too.
    m_services.ads->StopDelivery();
    // Scenes go first: their behaviours may still reach the services and class-wide values.
    m_pending.clear();
    m_behaviours.clear();
    m_waiting.clear();
    m_updating.clear();
    std::fill(m_singletons.begin(), m_singletons.end(), nullptr);
    m_activeScene = nullptr;
    m_persistentScene = nullptr;
    while (!m_scenes.empty()) {
        m_scenes.pop_back();
    }
    m_hooks.clear();
    m_draw = nullptr;
    m_statics.clear();
}

World& World::Current() {
    assert(t_current && "no current World");
    return *t_current;
}

World* World::CurrentOrNull() {
    return t_current;
}

World::Scope::Scope(World& world) : m_previous(t_current) {
    t_current = &world;
}
World::Scope::~Scope() {
    t_current = m_previous;
}

int World::NewSingletonId() {
    return g_nextSingletonId.fetch_add(1);
}

size_t World::NewStaticsId() {
    return g_nextStaticsId.fetch_add(1);
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_builders[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    m_pending.push_back({true, name, op, m_time.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    m_pending.push_back({false, name, op, m_time.frameCount});
    return op;
}

Scene& World::BuildScene(const std::string& name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        throw std::runtime_error("no scene named \"" + name + "\"");
    }
    m_scenes.push_back(std::make_unique<Scene>(*this, name));
    Scene& scene = *m_scenes.back();
    if (!m_activeScene) {
        m_activeScene = &scene;
    }
    it->second(scene);
    // All objects exist before the first Awake, so a manager woken early finds the others.
    scene.m_loaded = true;
    for (size_t i = 0; i < scene.m_objects.size(); ++i) {
        SceneObject* object = scene.m_objects[i].get();
        if (object->m_parent == nullptr) {
            object->WakeAll();
        }
    }
    auto keep = std::move(m_keepAliveLater);
    m_keepAliveLater.clear();
    for (SceneObject* object : keep) {
        if (!object->IsDestroyed()) {
            DontDestroyOnLoad(*object);
        }
    }
    return scene;
}

Scene& World::LoadSceneNow(const std::string& name) {
    Scope scope(*this);
    return BuildScene(name);
}

Scene* World::GetScene(const std::string& name) const {
    for (const auto& scene : m_scenes) {
        if (scene->Name() == name && scene->IsLoaded()) {
            return scene.get();
        }
    }
    return nullptr;
}

bool World::SetActiveScene(const std::string& name) {
    Scene* scene = GetScene(name);
    if (!scene) {
        return false;
    }
    m_activeScene = scene;
    return true;
}

std::vector<std::string> World::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (const auto& scene : m_scenes) {
        names.push_back(scene->Name());
    }
    return names;
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (!object.GetScene().IsLoaded()) {
        m_keepAliveLater.push_back(&object);  // moved once its scene has woken
        return;
    }
    if (!m_persistentScene) {
        m_scenes.push_back(std::make_unique<Scene>(*this, kPersistentSceneName));
        m_persistentScene = m_scenes.back().get();
        m_persistentScene->m_loaded = true;
    }
    SceneObject* root = &object;
    while (root->m_parent) {
        root = root->m_parent;
    }
    if (&root->GetScene() == m_persistentScene) {
        return;
    }
    // Children travel with their root.
    std::vector<SceneObject*> moving{root};
    for (size_t i = 0; i < moving.size(); ++i) {
        for (SceneObject* child : moving[i]->m_children) {
            moving.push_back(child);
        }
    }
    Scene& from = root->GetScene();
    for (SceneObject* o : moving) {
        m_persistentScene->Adopt(from.Release(*o));
    }
}

void World::Register(Behaviour& behaviour) {
    behaviour.m_world = this;
    behaviour.m_order = m_nextOrder++;
    m_behaviours.push_back(&behaviour);
    m_waiting.push_back(&behaviour);
    m_updating.push_back(&behaviour);
}

void World::Wake(Behaviour& behaviour) {
    if (behaviour.m_awoken || behaviour.m_destroyed) {
        return;
    }
    behaviour.m_awoken = true;
    Scope scope(*this);
    behaviour.Awake();
}

void World::OnDestroyed(Behaviour& behaviour) {
    for (auto& slot : m_singletons) {
        if (slot == &behaviour) {
            slot = nullptr;
        }
    }
    m_needsGarbageCollection = true;
}

void World::RunSceneOperations() {
    if (m_pending.empty()) {
        return;
    }
    std::vector<PendingOperation> ready;
    std::vector<PendingOperation> later;
    for (auto& op : m_pending) {
        (op.requestedFrame < m_time.frameCount ? ready : later).push_back(std::move(op));
    }
    m_pending = std::move(later);
    for (auto& op : ready) {
        if (op.load) {
            BuildScene(op.name);
        } else if (Scene* scene = GetScene(op.name)) {
            for (auto& object : scene->m_objects) {
                if (!object->IsDestroyed() && object->m_parent == nullptr) {
                    object->Destroy();
                }
            }
            scene->m_loaded = false;
            m_needsGarbageCollection = true;
            if (m_activeScene == scene) {
                m_activeScene = nullptr;
                for (auto& other : m_scenes) {
                    if (other.get() != scene && other.get() != m_persistentScene && other->m_loaded) {
                        m_activeScene = other.get();
                        break;
                    }
                }
            }
        }
        op.operation->isDone = true;
        for (auto& done : op.operation->completed) {
            done();
        }
    }
}

void World::Frame(float unscaledDeltaTime) {
    Scope scope(*this);
    m_time.unscaledDeltaTime = unscaledDeltaTime;
    m_time.deltaTime = unscaledDeltaTime * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += unscaledDeltaTime;
    ++m_time.frameCount;

    m_dispatcher.Drain();
    RunSceneOperations();

    // Start and Update see the behaviours that exist now; ones created during Update start next frame.
    const size_t updating = m_updating.size();
    // Only the behaviours not started yet are looked at; one made during a Start waits for the next frame.
    const size_t waiting = m_waiting.size();
    bool startedAny = false;
    for (size_t i = 0; i < waiting; ++i) {
        Behaviour* b = m_waiting[i];
        if (!b->m_started && b->m_awoken && !b->m_destroyed && b->IsActiveAndEnabled()) {
            b->m_started = true;
            startedAny = true;
            b->Start();
        }
    }
    if (startedAny) {
        std::erase_if(m_waiting, [](Behaviour* b) { return b->m_started; });
    }
    bool emptyUpdates = false;
    for (size_t i = 0; i < updating; ++i) {
        Behaviour* b = m_updating[i];
        if (b->m_started && !b->m_destroyed && b->IsActiveAndEnabled()) {
            b->Update();
            emptyUpdates |= b->m_noUpdate;
        }
    }
    if (emptyUpdates) {
        std::erase_if(m_updating, [](Behaviour* b) { return b->m_noUpdate; });
    }
    RunHooks(HookPhase::LateUpdate);
    m_views.UpdateAnimators(m_time.deltaTime);
    if (m_draw) {
        m_draw();
    }
    RunHooks(HookPhase::EndOfFrame);
    m_input.EndFrame();
    CollectGarbage();
}

int World::AddHook(HookPhase phase, std::function<void()> hook) {
    m_hooks.push_back({m_nextHookId, phase, std::move(hook)});
    return m_nextHookId++;
}

void World::RemoveHook(int id) {
    for (auto& hook : m_hooks) {
        if (hook.id == id) {
            hook.run = nullptr;
        }
    }
}

void World::RunHooks(HookPhase phase) {
    for (size_t i = 0; i < m_hooks.size(); ++i) {
        if (m_hooks[i].phase == phase && m_hooks[i].run) {
            auto run = m_hooks[i].run;  // a hook may add hooks
            run();
        }
    }
    std::erase_if(m_hooks, [](const Hook& h) { return !h.run; });
}

void World::Pause(bool paused) {
    Scope scope(*this);
    m_paused = paused;
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->m_awoken && !b->m_destroyed && b->IsActiveAndEnabled()) {
            b->OnApplicationPause(paused);
        }
    }
}

void World::Quit() {
    Scope scope(*this);
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->m_awoken && !b->m_destroyed && b->IsActiveAndEnabled()) {
            b->OnApplicationQuit();
        }
    }
}

void World::CollectGarbage() {
    if (!m_needsGarbageCollection) {
        return;
    }
    m_needsGarbageCollection = false;
    std::erase_if(m_behaviours, [](Behaviour* b) { return b->m_destroyed; });
    std::erase_if(m_waiting, [](Behaviour* b) { return b->m_destroyed; });
    std::erase_if(m_updating, [](Behaviour* b) { return b->m_destroyed; });
    for (auto& scene : m_scenes) {
        std::erase_if(scene->m_objects,
                      [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
    }
    std::erase_if(m_scenes, [this](const std::unique_ptr<Scene>& s) {
        return !s->m_loaded && s.get() != m_persistentScene && s->m_objects.empty();
    });
}

}  // namespace qv
