#pragma once

#include <cstdint>

namespace qv {

class SceneObject;
class World;

// A script on a scene object. The World calls Awake when the object is created (or first switched on),
// Start before its first Update, Update every frame while enabled, and the pause/quit calls of the app.
class Behaviour {
public:
    virtual ~Behaviour() = default;

    SceneObject* gameObject() const { return m_object; }
    World& world() const { return *m_world; }

    // Whether Update runs. Start waits until the behaviour is enabled.
    bool enabled = true;
    bool IsActiveAndEnabled() const { return enabled && m_objectActive; }
    bool IsDestroyed() const { return m_destroyed; }

    virtual void Awake() {}
    virtual void Start() {}
    // Does nothing, and tells the World so: it stops calling a behaviour whose Update is this one. A class
    // that overrides Update does not call it.
    virtual void Update() { m_noUpdate = true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* m_object = nullptr;
    World* m_world = nullptr;
    uint64_t m_order = 0;
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroyed = false;
    bool m_objectActive = false;  // the object's active-in-hierarchy flag, set by the object
    bool m_noUpdate = false;      // its Update is the one above
};

}  // namespace qv
