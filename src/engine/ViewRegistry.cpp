#include "engine/ViewRegistry.h"

#include <string>

namespace qv {

View& ViewRegistry::Get(std::string_view path) {
    auto it = m_views.find(path);
    if (it == m_views.end()) {
        it = m_views.emplace(std::string(path), std::make_unique<View>(std::string(path))).first;
    }
    return *it->second;
}

View& ViewRegistry::Get(std::string_view owner, std::string_view field) {
    std::string path;
    path.reserve(owner.size() + field.size() + 1);
    path.append(owner).append("/").append(field);
    return Get(path);
}

View& ViewRegistry::Get(std::string_view owner, std::string_view field, int index) {
    std::string path;
    path.append(owner).append("/").append(field).append("/").append(std::to_string(index));
    return Get(path);
}

View* ViewRegistry::Find(std::string_view path) const {
    auto it = m_views.find(path);
    return it == m_views.end() ? nullptr : it->second.get();
}

void ViewRegistry::ForEach(std::string_view prefix, const std::function<void(const View&)>& visit) const {
    for (auto it = m_views.lower_bound(prefix); it != m_views.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) {
            break;
        }
        visit(*it->second);
    }
}

Animator& ViewRegistry::GetAnimator(std::string_view path) {
    auto it = m_animators.find(path);
    if (it == m_animators.end()) {
        it = m_animators.emplace(std::string(path), std::make_unique<Animator>(std::string(path))).first;
        m_animatorAdded = true;
    }
    return *it->second;
}

Animator* ViewRegistry::FindAnimator(std::string_view path) const {
    auto it = m_animators.find(path);
    return it == m_animators.end() ? nullptr : it->second.get();
}

void ViewRegistry::UpdateAnimators(float deltaTime) {
    if (m_animatorAdded) {
        m_animatorAdded = false;
        m_animatorList.clear();
        for (auto& [path, animator] : m_animators) {
            m_animatorList.push_back(animator.get());
        }
    }
    for (Animator* animator : m_animatorList) {
        animator->Update(deltaTime);
    }
}

}  // namespace qv
