#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "ui/PanelGate.h"

namespace qv {

// The birth: tells the baby's sex and asks for its name, saved per person and baby.
class CongratulationsPanel : public Behaviour {
public:
    static constexpr const char* kOwner = "CongratulationsPanel";
    static constexpr size_t kMaxNameLength = 32;  // characters, not bytes

    View* namedButton = nullptr;
    View* inputFieldText = nullptr;  // the name field; the front end types into its text
    View* genderText = nullptr;
    View* panelAnimator = nullptr;
    View* caret = nullptr;  // the name field's first child
    bool panelIsOpen = false;

    void Bind(ViewRegistry& views);
    void Start() override;
    void Update() override;

    void OpenPanel();
    void BabyNamed();
    void ClosePanel();
    void CaretMoveDown() { caret->transform.position.y = 0.3f; }
    void CaretMoveUp() { caret->transform.position.y = 0.5f; }

    // The name as it is stored: control characters dropped, invalid UTF-8 replaced, at most
    // kMaxNameLength characters. Spaces are kept (a name of spaces is a name).
    static std::string CleanName(std::string_view typed);

private:
    PanelGate m_gate;
    // The baby this opening names: the person and prestige level at the birth, not at the click.
    int m_person = 0;
    int m_baby = 1;
};

// After the birth: the price of the next baby of the same woman, or that her story is complete.
class OfferRestartPanel : public Singleton<OfferRestartPanel> {
public:
    static constexpr const char* kOwner = "OfferRestartPanel";

    View* restartButton = nullptr;
    View* restartNewBabyTitleText = nullptr;
    View* completeText = nullptr;
    View* animator = nullptr;
    bool panelIsOpen = false;

    void Bind(ViewRegistry& views);
    void Update() override;

    void OpenPanel();
    void ClosePanel();

protected:
    void Initialize() override;

private:
    double m_price = 0.0;
};

}  // namespace qv
