#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace qv {

class World;

// A loaded scene: the objects it owns, in creation order.
class Scene {
public:
    Scene(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    World& GetWorld() const { return *m_world; }
    bool IsLoaded() const { return m_loaded; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* FindObject(const std::string& name) const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return m_objects; }

private:
    friend class World;
    friend class SceneObject;
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);

    World* m_world;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    bool m_loaded = false;
};

}  // namespace qv
