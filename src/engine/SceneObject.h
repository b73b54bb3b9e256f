#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

namespace qv {

class Scene;

// An object of a scene: a name, an active flag, children, and the behaviours attached to it.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, SceneObject* parent);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_name; }
    Scene& GetScene() const { return *m_scene; }
    SceneObject* Parent() const { return m_parent; }
    const std::vector<SceneObject*>& Children() const { return m_children; }

    bool ActiveSelf() const { return m_active; }
    // Active itself and every parent too; kept up to date by SetActive, so the frame loop reads one flag.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Switching an object on for the first time wakes its behaviours (and those of its children).
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }
    // Destroys the object, its behaviours and its children; the memory goes at the end of the frame.
    void Destroy();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& b : m_behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return m_behaviours; }

private:
    friend class Scene;
    friend class World;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void WakeAll();
    // Takes the parent's flag again and passes a change down to the children.
    void RefreshActiveInHierarchy();

    Scene* m_scene;
    std::string m_name;
    SceneObject* m_parent;
    std::vector<SceneObject*> m_children;
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
    bool m_active = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
};

}  // namespace qv
