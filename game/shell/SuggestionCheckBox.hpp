#pragma once
// One suggestion the rate-us dialog offers: its check box and its label, whose text is what gets sent.
// Either may be empty in the scene data; an empty toggle reads as not ticked.
#include "engine/core/Ref.hpp"

namespace hs {
class Toggle;
class Text;
}  // namespace hs

struct SuggestionCheckBox {
    hs::Ref<hs::Toggle> toggle;
    hs::Ref<hs::Text> text;
};
