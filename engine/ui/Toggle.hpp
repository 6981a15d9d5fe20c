#pragma once
// An on/off element: a click flips it; its graphic (a check mark) shows only while it is on. Setting the
// value it already has does nothing; a change fires onValueChanged. In a group, turning one on turns the
// others off, and the group may refuse to let the last one go off.
#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace hs {

class ToggleGroup;
void RegisterUiTypes();

class Toggle : public Selectable {
  public:
    EventList onValueChanged;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void OnClick() override;
    void OnEnable() override { ShowGraphic(); }
    void ShowGraphic();

  private:
    friend void RegisterUiTypes();
    bool isOn_ = true;
};

}  // namespace hs
