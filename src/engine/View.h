#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const Vec3&) const = default;
};

struct Transform {
    Vec3 position;
    Vec3 rotation;  // Euler angles in degrees
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

// One UI element's state as the game sets it; front ends only render it and forward clicks.
// Addressed by a stable path such as "UIManager/energyText" or "PersonUpgradesUI/priceTexts/3".
class View {
public:
    explicit View(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    bool active = true;
    std::string text;
    Color color;
    float fill = 0.0f;
    std::string sprite;
    bool interactable = true;
    int sortOrder = 0;
    bool overrideSorting = false;
    int layer = 0;
    Transform transform;
    float scrollPosition = 0.0f;

    void SetActive(bool value) { active = value; }
    // Returns true when the text changed.
    bool SetText(std::string_view value);
    void SetFill(float value) { fill = value; }

    // Named bool states ("IsShow", "IsOpen") and triggers ("IsPlay", "IsReward").
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    int TriggerCount(std::string_view name) const;
    const std::vector<std::pair<std::string, bool>>& Bools() const { return m_bools; }
    const std::vector<std::pair<std::string, int>>& Triggers() const { return m_triggers; }

    // Click listeners, bound by the game when the view initialises.
    void RemoveAllListeners() { m_listeners.clear(); }
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    size_t ListenerCount() const { return m_listeners.size(); }
    // Calls every listener when the view is active and interactable; returns whether it did.
    bool Click();

private:
    std::string m_path;
    std::vector<std::pair<std::string, bool>> m_bools;
    std::vector<std::pair<std::string, int>> m_triggers;
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace qv
