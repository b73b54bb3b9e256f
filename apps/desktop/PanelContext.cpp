#include "PanelContext.h"

#include <algorithm>

#include "localization/LanguageLocalizationGame.h"
#include "panels/ScrollList.h"

namespace qv {

bool PanelContext::Gate::Open() const {
    if (!view || !view->active) {
        return false;
    }
    if (shown) {
        return IsShown(*view);
    }
    return view->HasBool(state) && view->GetBool(state);
}

bool PanelContext::FirstLook(const void* key) {
    return trace && trace->seen.insert({contract, key}).second;
}

void PanelContext::Note(bool declared, std::string_view kind, std::string_view name) {
    if (!trace) {
        return;
    }
    const std::string panel = contract ? std::string(contract->panel) : std::string("(no panel)");
    trace->looked.insert(panel + ": " + std::string(name));
    if (!declared) {
        trace->undeclared.insert(panel + ": " + std::string(kind) + " " + std::string(name));
    }
}

View* PanelContext::Find(const ViewName& name) {
    if (FirstLook(&name)) {
        Note(contract && std::any_of(contract->views.begin(), contract->views.end(),
                                     [&](const ViewName& v) { return v.path == name.path; }),
             "view", name.path);
    }
    return world.Views().Find(name.path);
}

View* PanelContext::Find(const IndexedViewName& list, int i) {
    if (FirstLook(&list)) {
        Note(contract && std::any_of(contract->lists.begin(), contract->lists.end(),
                                     [&](const IndexedViewName& l) { return l.pattern == list.pattern; }),
             "views", list.pattern);
    }
    return world.Views().Find(list.At(i));
}

View* PanelContext::Find(const IndexedViewName& list, int i, int j) {
    if (FirstLook(&list)) {
        Note(contract && std::any_of(contract->lists.begin(), contract->lists.end(),
                                     [&](const IndexedViewName& l) { return l.pattern == list.pattern; }),
             "views", list.pattern);
    }
    return world.Views().Find(list.At(i, j));
}

Animator* PanelContext::FindAnimator(const ViewName& name) {
    Find(name);  // the same name: noted as a view of the contract
    return world.Views().FindAnimator(name.path);
}

Animator* PanelContext::FindAnimator(const IndexedViewName& list, int i) {
    Find(list, i);
    return world.Views().FindAnimator(list.At(i));
}

void PanelContext::ForEach(const ViewFamily& family, const std::function<void(const View&)>& visit) {
    const std::string suffix = "/" + std::string(family.field);
    if (FirstLook(&family)) {
        Note(contract && std::any_of(contract->families.begin(), contract->families.end(),
                                     [&](const ViewFamily& f) {
                                         return f.prefix == family.prefix && f.field == family.field;
                                     }),
             "views", std::string(family.prefix) + "…" + suffix);
    }
    world.Views().ForEach(family.prefix, [&](const View& view) {
        const std::string& path = view.Path();
        if (path.size() > family.prefix.size() + suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            path.find('/') == path.size() - suffix.size()) {
            visit(view);
        }
    });
}

View* PanelContext::Sibling(const ViewFamily& family, const View& member, std::string_view field) {
    const std::string& path = member.Path();
    const size_t slash = path.find('/');
    if (FirstLook(field.data())) {
        Note(contract && std::any_of(contract->families.begin(), contract->families.end(),
                                     [&](const ViewFamily& f) {
                                         return f.prefix == family.prefix && f.field == field;
                                     }),
             "views", std::string(family.prefix) + "…/" + std::string(field));
    }
    if (slash == std::string::npos) {
        return nullptr;
    }
    return world.Views().Find(path.substr(0, slash + 1) + std::string(field));
}

Animator* PanelContext::AnimatorOf(const ViewFamily&, const View& member) {
    return world.Views().FindAnimator(member.Path());
}

std::string PanelContext::Text(const TextName& entry) {
    if (FirstLook(&entry)) {
        Note(contract && std::any_of(contract->texts.begin(), contract->texts.end(),
                                     [&](const TextName& t) { return t.entry == entry.entry; }),
             "text", entry.entry);
    }
    World::Scope scope(world);
    return LLG::Get(entry.entry);
}

bool PanelContext::IsShown(const View& view) {
    if (!view.active) {
        return false;
    }
    if (view.HasBool("IsShow") && !view.GetBool("IsShow")) {
        return false;
    }
    return !view.HasBool("IsOpen") || view.GetBool("IsOpen");
}

bool PanelContext::GatesOpen() const {
    return std::all_of(gates.begin(), gates.end(), [](const Gate& g) { return g.Open(); });
}

PanelContext::ButtonState PanelContext::Button(const View& view, const char* element, ImVec2 min, ImVec2 max,
                                               const ImRect* clip, bool enabled, const char* id) {
    ButtonState state;
    const ImRect whole(min, max);
    ImRect r = whole;
    const bool open = GatesOpen();
    const bool live = view.active && view.interactable && enabled;
    if (clip) {
        r.ClipWith(*clip);
        if (r.GetWidth() < 1.0f || r.GetHeight() < 1.0f) {
            // Scrolled out of its list: no pointer reaches it, the keyboard still does.
            if (scrollList && live && open) {
                hits.Add(element, view.Path(), whole.Min, whole.Max);
                hits.SetLastRole(HitMap::Role::Button);
                hits.SetLastScrolled(scrollList->Revealer(whole), false, clip->Min, clip->Max);
            }
            return state;
        }
    }
    hits.Add(element, view.Path(), r.Min, r.Max);
    if (clip && scrollList && (r.Min.y > whole.Min.y || r.Max.y < whole.Max.y)) {
        hits.SetLastScrolled(scrollList->Revealer(whole), true, clip->Min, clip->Max);
    }
    // While its panel fades out a button keeps the look it had, but takes nothing.
    std::string key = view.Path() + "#enabled";
    if (id) {
        key += id;
    }
    state.enabled = transitions.Hold(key, live, !open);
    const bool clickable = live && open;
    if (clickable) {
        hits.SetLastRole(HitMap::Role::Button);
    }
    ImGui::SetCursorScreenPos(r.Min);
    ImGui::BeginDisabled(!clickable);
    ImGui::PushID(id ? id : "");
    const bool pressed = ImGui::InvisibleButton(
        view.Path().c_str(), ImVec2(std::max(1.0f, r.GetWidth()), std::max(1.0f, r.GetHeight())));
    state.hovered = ImGui::IsItemHovered();
    state.held = ImGui::IsItemActive();
    ImGui::PopID();
    ImGui::EndDisabled();
    if (pressed && clickable) {
        state.clicked = true;
        Click(view);
    }
    return state;
}

void PanelContext::Element(const char* element, std::string_view viewPath, ImVec2 min, ImVec2 max) {
    if (min.x > max.x || min.y > max.y) {
        return;  // cut away whole by its list
    }
    hits.Add(element, std::string(viewPath), min, max);
}

std::optional<ImVec2> PanelContext::Anchor(std::string_view name) const {
    auto it = anchors.find(name);
    if (it == anchors.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace qv
