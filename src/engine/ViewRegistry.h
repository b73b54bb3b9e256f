#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/View.h"

namespace qv {

// All views and animators of a World by path. Views are created on first use and keep their address,
// so game code caches pointers at initialisation and never looks up a path per frame.
class ViewRegistry {
public:
    View& Get(std::string_view path);
    View& Get(std::string_view owner, std::string_view field);
    View& Get(std::string_view owner, std::string_view field, int index);
    View* Find(std::string_view path) const;
    void ForEach(std::string_view prefix, const std::function<void(const View&)>& visit) const;
    size_t Size() const { return m_views.size(); }

    Animator& GetAnimator(std::string_view path);
    Animator* FindAnimator(std::string_view path) const;
    void UpdateAnimators(float deltaTime);

private:
    std::map<std::string, std::unique_ptr<View>, std::less<>> m_views;
    std::map<std::string, std::unique_ptr<Animator>, std::less<>> m_animators;
    // The animators in path order for the frame loop, rebuilt after one is added (none is ever removed).
    std::vector<Animator*> m_animatorList;
    bool m_animatorAdded = false;
};

}  // namespace qv
