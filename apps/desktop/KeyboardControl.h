#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "HitMap.h"

namespace qv {

class World;

// The game played from the keyboard alone. Tab and Shift+Tab walk the buttons that take a press now (only
// those of the pop-up on top while one is open), the arrows move to the nearest button that way, Enter
// presses the one in focus; Space taps the pad, Escape presses the close button of the pop-up on top, and
// 1, 2, 3 pick the buy amount (x1, x10, Max). Keys are gathered as they come and played at the start of
// the next frame on the screen the player sees; the focus is drawn as a ring.
class KeyboardControl {
public:
    enum class Key {
        Tab,
        BackTab,
        Left,
        Right,
        Up,
        Down,
        Enter,
        Space,
        Escape,
        Amount1,
        Amount10,
        AmountMax
    };

    void Press(Key key) { m_keys.push_back(key); }
    // Plays the keys pressed since the last call on `shown` (the screen of the last frame). Runs inside
    // the World's scope, as a click from the pointer does.
    void Apply(World& world, const HitMap& shown);
    // The ring around the button in focus, when it is still on `shown`.
    void DrawFocus(ImDrawList* dl, const HitMap& shown, float scale) const;
    // The view of the button in focus; empty when none has it.
    const std::string& Focused() const { return m_focused; }

    // The buy amount's label for each of the number keys, in the order a press of its button steps.
    static constexpr const char* kAmounts[] = {"x1", "x10", "Max"};

private:
    // The buttons the keyboard can reach now, in drawing order.
    static std::vector<const HitMap::Element*> Reachable(const HitMap& shown);
    void MoveFocus(const std::vector<const HitMap::Element*>& reachable, Key key);
    static bool Press(World& world, const std::string& viewPath);
    static void Press(World& world, const HitMap::Element& element);

    std::vector<Key> m_keys;
    std::string m_focused;
};

}  // namespace qv
