#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/World.h"

namespace qv {

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : m_scene(&scene), m_name(std::move(name)), m_parent(parent) {
    if (m_parent) {
        m_parent->m_children.push_back(this);
        m_activeInHierarchy = m_parent->m_activeInHierarchy;
    }
}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
    const bool now = m_active && (!m_parent || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) {
        return;  // the children's flags follow ours, so they are right too
    }
    m_activeInHierarchy = now;
    for (auto& b : m_behaviours) {
        b->m_objectActive = now;
    }
    for (SceneObject* child : m_children) {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetActive(bool active) {
    if (m_active == active) {
        return;
    }
    m_active = active;
    RefreshActiveInHierarchy();
    if (active && m_scene->IsLoaded() && ActiveInHierarchy()) {
        WakeAll();
    }
}

void SceneObject::WakeAll() {
    if (m_destroyed || !ActiveInHierarchy()) {
        return;
    }
    World& world = m_scene->GetWorld();
    // Index loops: a behaviour's Awake may add components or children.
    for (size_t i = 0; i < m_behaviours.size() && !m_destroyed; ++i) {
        world.Wake(*m_behaviours[i]);
    }
    for (size_t i = 0; i < m_children.size() && !m_destroyed; ++i) {
        m_children[i]->WakeAll();
    }
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.m_object = this;
    b.m_objectActive = m_activeInHierarchy;
    m_behaviours.push_back(std::move(behaviour));
    World& world = m_scene->GetWorld();
    world.Register(b);
    if (m_scene->IsLoaded() && ActiveInHierarchy()) {
        world.Wake(b);
    }
}

void SceneObject::Destroy() {
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    World& world = m_scene->GetWorld();
    World::Scope scope(world);
    for (auto& b : m_behaviours) {
        if (!b->m_destroyed) {
            b->m_destroyed = true;
            if (b->m_awoken) {
                b->OnDestroy();
            }
            world.OnDestroyed(*b);
        }
    }
    for (SceneObject* child : m_children) {
        child->m_parent = nullptr;  // the child is freed with its scene's garbage, not through us
        child->RefreshActiveInHierarchy();
        child->Destroy();
    }
    m_children.clear();
    if (m_parent) {
        std::erase(m_parent->m_children, this);
        m_parent = nullptr;
    }
    world.m_needsGarbageCollection = true;
}

}  // namespace qv
