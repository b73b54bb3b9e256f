#include "engine/Scene.h"

#include <algorithm>

namespace qv {

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    m_objects.push_back(std::make_unique<SceneObject>(*this, std::move(name), parent));
    return *m_objects.back();
}

SceneObject* Scene::FindObject(const std::string& name) const {
    for (const auto& object : m_objects) {
        if (!object->IsDestroyed() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    auto it =
        std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_objects.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->m_scene = this;
    m_objects.push_back(std::move(object));
}

}  // namespace qv
