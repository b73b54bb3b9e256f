#include "KeyboardControl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Theme.h"
#include "contracts/PersonUpgradesContract.h"
#include "contracts/TapAreaContract.h"
#include "engine/World.h"

namespace qv {

std::vector<const HitMap::Element*> KeyboardControl::Reachable(const HitMap& shown) {
    const std::vector<HitMap::Element>& elements = shown.Elements();
    // Only what the pop-up on top covers with its buttons: everything drawn before its cover is behind it.
    size_t from = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].role == HitMap::Role::Modal) {
            from = i + 1;
        }
    }
    std::vector<const HitMap::Element*> reachable;
    // One stop per view, where it is drawn on top: a view drawn twice (a button and a hint over it) is one
    // button to the player.
    for (size_t i = elements.size(); i-- > from;) {
        const HitMap::Element& e = elements[i];
        const bool button = e.role == HitMap::Role::Button || e.role == HitMap::Role::Close;
        if (button && std::none_of(reachable.begin(), reachable.end(),
                                   [&](const HitMap::Element* r) { return r->viewPath == e.viewPath; })) {
            reachable.push_back(&e);
        }
    }
    std::reverse(reachable.begin(), reachable.end());
    return reachable;
}

void KeyboardControl::MoveFocus(const std::vector<const HitMap::Element*>& reachable, Key key) {
    if (reachable.empty()) {
        m_focused.clear();
        return;
    }
    auto current = std::find_if(reachable.begin(), reachable.end(),
                                [&](const HitMap::Element* e) { return e->viewPath == m_focused; });
    if (key == Key::Tab || key == Key::BackTab) {
        if (current == reachable.end()) {
            m_focused = (key == Key::Tab ? reachable.front() : reachable.back())->viewPath;
            return;
        }
        const long n = static_cast<long>(reachable.size());
        long i = current - reachable.begin();
        i = (i + (key == Key::Tab ? 1 : n - 1)) % n;
        m_focused = reachable[static_cast<size_t>(i)]->viewPath;
        return;
    }
    if (current == reachable.end()) {
        m_focused = reachable.front()->viewPath;
        return;
    }
    // The nearest button whose centre lies that way, the distance across the way counting double.
    const ImVec2 from = (*current)->Center();
    const ImVec2 way = key == Key::Left    ? ImVec2(-1, 0)
                       : key == Key::Right ? ImVec2(1, 0)
                       : key == Key::Up    ? ImVec2(0, -1)
                                           : ImVec2(0, 1);
    const HitMap::Element* best = nullptr;
    float bestScore = FLT_MAX;
    for (const HitMap::Element* e : reachable) {
        const ImVec2 c = e->Center();
        const float along = (c.x - from.x) * way.x + (c.y - from.y) * way.y;
        const float across = std::fabs((c.x - from.x) * way.y - (c.y - from.y) * way.x);
        if (along < 1.0f) {
            continue;
        }
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = e;
        }
    }
    if (best) {
        m_focused = best->viewPath;
    }
}

bool KeyboardControl::Press(World& world, const std::string& viewPath) {
    View* view = world.Views().Find(viewPath);
    if (!view || !view->active || !view->interactable) {
        return false;
    }
    view->Click();
    return true;
}

void KeyboardControl::Press(World& world, const HitMap::Element& element) {
    if (element.press) {
        element.press();
    } else {
        Press(world, element.viewPath);
    }
}

void KeyboardControl::Apply(World& world, const HitMap& shown) {
    if (m_keys.empty()) {
        return;
    }
    World::Scope scope(world);
    std::vector<Key> keys;
    keys.swap(m_keys);
    for (Key key : keys) {
        // Every key of the frame acts on the screen as the player saw it.
        const std::vector<const HitMap::Element*> reachable = Reachable(shown);
        auto find = [&](std::string_view path) -> const HitMap::Element* {
            auto it = std::find_if(reachable.begin(), reachable.end(),
                                   [&](const HitMap::Element* e) { return e->viewPath == path; });
            return it == reachable.end() ? nullptr : *it;
        };
        auto reach = [&](std::string_view path) { return find(path) != nullptr; };
        switch (key) {
            case Key::Tab:
            case Key::BackTab:
            case Key::Left:
            case Key::Right:
            case Key::Up:
            case Key::Down:
                MoveFocus(reachable, key);
                // A row of a scrolled list glides whole into view when the focus comes to it.
                if (const HitMap::Element* focused = find(m_focused); focused && focused->reveal) {
                    focused->reveal();
                }
                break;
            case Key::Enter:
                if (const HitMap::Element* focused = m_focused.empty() ? nullptr : find(m_focused)) {
                    Press(world, *focused);
                }
                break;
            case Key::Space:
                if (reach(tap_area::kTapButton.path)) {
                    Press(world, std::string(tap_area::kTapButton.path));
                }
                break;
            case Key::Escape: {
                auto close = std::find_if(reachable.rbegin(), reachable.rend(), [](const HitMap::Element* e) {
                    return e->role == HitMap::Role::Close;
                });
                if (close != reachable.rend()) {
                    Press(world, **close);
                }
                break;
            }
            case Key::Amount1:
            case Key::Amount10:
            case Key::AmountMax: {
                const std::string button(person_upgrades::kBuyAmountButton.path);
                const View* label = world.Views().Find(person_upgrades::kBuyAmountText.path);
                if (!label || !reach(button)) {
                    break;
                }
                const int wanted = key == Key::Amount1 ? 0 : key == Key::Amount10 ? 1 : 2;
                int now = 0;
                while (now < 3 && label->text != kAmounts[now]) {
                    ++now;
                }
                // The button steps x1 → x10 → Max → x1; a label it does not know gets no press.
                for (int presses = now < 3 ? (wanted - now + 3) % 3 : 0; presses > 0; --presses) {
                    Press(world, button);
                }
                break;
            }
        }
    }
}

void KeyboardControl::DrawFocus(ImDrawList* dl, const HitMap& shown, float scale) const {
    if (m_focused.empty()) {
        return;
    }
    const std::vector<const HitMap::Element*> reachable = Reachable(shown);
    auto it = std::find_if(reachable.begin(), reachable.end(),
                           [&](const HitMap::Element* r) { return r->viewPath == m_focused; });
    if (it == reachable.end()) {
        return;  // gone, or behind a pop-up: no ring until the focus moves again
    }
    const HitMap::Element* e = *it;
    if (!e->inView) {
        return;  // on its way into view
    }
    const float pad = 3.0f * scale;
    const ImVec2 min(e->min.x - pad, e->min.y - pad);
    const ImVec2 max(e->max.x + pad, e->max.y + pad);
    const float rounding = std::min(max.x - min.x, max.y - min.y) * 0.25f;
    // Cut to its list, as the button is.
    dl->PushClipRect(ImVec2(std::max(e->clipMin.x, min.x - pad), std::max(e->clipMin.y, min.y - pad)),
                     ImVec2(std::min(e->clipMax.x, max.x + pad), std::min(e->clipMax.y, max.y + pad)), true);
    dl->AddRect(min, max, IM_COL32_WHITE, rounding, 0, 5.0f * scale);
    dl->AddRect(min, max, Theme::kFocus, rounding, 0, 3.0f * scale);
    dl->PopClipRect();
}

}  // namespace qv
