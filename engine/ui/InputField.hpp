#pragma once
// A one-line text entry. A click (or a submit while selected) gives it the keyboard focus; typed text
// (SDL text input) is appended up to characterLimit (in 16-bit code units, as the game counts text; 0:
// no limit), backspace removes the last character, Enter or a press elsewhere ends the edit and fires
// onEndEdit; every change fires onValueChanged. Escape ends the edit too without being the back key. The
// text component shows the text, and the placeholder is drawn only while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace hs {

class Text;

class InputField : public Selectable {
  public:
    std::string text;  // UTF-8
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    EventList onValueChanged;
    EventList onEndEdit;

    bool isFocused() const { return isFocused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing, as the event system delivers it to the focused field.
    void AppendText(std::string_view utf8);
    void Backspace();

    // Keeps the text component and the placeholder in step with the text.
    void SyncDisplay();

    void OnClick() override;
    void OnDisable() override;

    // Length in 16-bit code units of a UTF-8 text.
    static int Utf16Length(std::string_view utf8);

  private:
    friend class EventSystem;
    bool isFocused_ = false;
};

}  // namespace hs
