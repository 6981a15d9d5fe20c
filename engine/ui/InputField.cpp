/*
 * Edits a UTF-8 string at its end and tracks whether the field is being edited. Focus changes go
 * through the event system when there is a current UiSystem, and otherwise set the flag directly.
 * Both edits refresh the display before firing onValueChanged, so listeners find the text
 * component up to date.
 */
#include "engine/ui/InputField.hpp"

#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace hs {

namespace {

// Byte length of the UTF-8 sequence starting with `lead`.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray byte counts as one, so loops over malformed text still advance.
    return 1;
}

}  // namespace

int InputField::Utf16Length(std::string_view utf8) {
    int n = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // Four-byte sequences need a surrogate pair: an ASCII letter plus one such character
        // counts 1 + 2 = 3.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (UiSystem* ui = UiSystem::Current()) {
        ui->events().SetFocus(this);
    } else {
        isFocused_ = true;
    }
}

void InputField::DeactivateInputField() {
    if (!isFocused_) return;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->events().focused() == this) {
        ui->events().SetFocus(nullptr);
        return;
    }
    isFocused_ = false;
    onEndEdit.Invoke();
}

void InputField::AppendText(std::string_view utf8) {
    std::string added;
    int length = Utf16Length(text);
    for (size_t i = 0; i < utf8.size();) {
        size_t len = SequenceLength(static_cast<unsigned char>(utf8[i]));
        int units = len == 4 ? 2 : 1;
        // A character is taken whole or not at all: with a limit of 5 and 4 units used, one
        // needing two units ends the loop.
        if (characterLimit > 0 && length + units > characterLimit) break;
        if (static_cast<unsigned char>(utf8[i]) >= 0x20 || len > 1) added.append(utf8.substr(i, len));
        length += units;
        i += len;
    }
    if (added.empty()) return;
    text += added;
    SyncDisplay();
    onValueChanged.Invoke();
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Moves back over continuation bytes to the lead byte, so a three-byte character is erased
    // whole.
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.erase(at);
    SyncDisplay();
    onValueChanged.Invoke();
}

void InputField::SyncDisplay() {
    if (Text* t = textComponent.Get()) t->text = text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnClick() {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

}  // namespace hs
