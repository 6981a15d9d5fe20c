/*
 * Switches a toggle on or off under its group's rules, then updates the graphic and notifies
 * listeners.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/ToggleGroup.hpp"

namespace hs {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.Get();
    if (g && !g->isActiveAndEnabled()) g = nullptr;
    if (!on && g && !g->allowSwitchOff) {
        // Switched off just for the query, so this toggle does not count itself among those still
        // on.
        isOn_ = false;
        bool othersOn = g->AnyTogglesOn();
        isOn_ = true;
        if (!othersOn) return;  // the group keeps one on
    }
    isOn_ = on;
    if (on && g) g->TurnOthersOff(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke();
}

void Toggle::OnClick() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetShownByToggle(isOn_);
}

}  // namespace hs
