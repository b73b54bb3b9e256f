#pragma once

#include <string>
#include <string_view>

#include "engine/View.h"

namespace qv {

// View-state and number-text helpers shared by the hub and the panels.
class GenericUI {
public:
    static void Show(View& view) { view.SetBool("IsShow", true); }
    static void Hide(View& view) { view.SetBool("IsShow", false); }
    static void ShowToggle(View& view) { view.SetBool("IsShow", !view.GetBool("IsShow")); }
    static void NameToggle(View& view, std::string_view name) { view.SetBool(name, !view.GetBool(name)); }
    static void PlayAnim(View& view, std::string_view name) { view.SetBool(name, true); }
    static void StopAnim(View& view, std::string_view name) { view.SetBool(name, false); }
    static void PlayAnim(View& view, std::string_view name, bool value) { view.SetBool(name, value); }
    static void TriggerAnim(View& view, std::string_view name) { view.SetTrigger(name); }
    static void ChangeText(View& text, std::string_view value) { text.SetText(value); }
    // `value` parsed as a number and written in suffix notation, then `additional`; a text that is not a
    // number is written as it is.
    static void ChangeTextFormat(View& text, std::string_view value, std::string_view additional);
    static void ChangeTextFormat(View& text, std::string_view value, std::string_view prefix,
                                 std::string_view postfix);
    static void UpdateFillAmount(View& image, float fill) { image.fill = fill; }
    static void SetSprite(View& image, std::string_view sprite) { image.sprite = sprite; }
};

}  // namespace qv
