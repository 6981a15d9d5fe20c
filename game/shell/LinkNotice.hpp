#pragma once
// Tells the player in the game when a link could not be opened (no browser opener on this desktop, or an
// address the settings file spoils): a notice with the address to type in by hand, which closes by its
// button, by the back key's next press on the menus or by itself after `showSeconds` of real time (a paused
// game still closes it). It sits on the menu canvas, which lives for the whole process, and listens to the
// platform's link opener from its creation to its destruction; a later failure replaces the text shown.
//
// Scene data: panel (the notice, inactive until needed), address (the text that shows the address).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
class Text;
}  // namespace hs

class LinkNotice : public hs::Component {
  public:
    hs::Ref<hs::GameObject> panel;
    hs::Ref<hs::Text> address;
    float showSeconds = 8.0f;  // real seconds, > 0

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Show(const std::string& link);
    void Hide();
    bool IsShowing() const;

  private:
    float shownFor_ = 0.0f;
};
