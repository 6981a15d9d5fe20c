/*
 * Shows the address of a link that failed to open and hides it once the time counted by Update
 * reaches the limit; each Show restarts that count.
 */
#include "game/shell/LinkNotice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Text.hpp"

void LinkNotice::Awake() {
    // The listener holds a Ref instead of a bare this, so a call after the notice is gone finds
    // null and does nothing.
    hs::Ref<LinkNotice> self(this);
    hs::Platform::Get().links().SetFailureListener([self](const std::string& link, const hs::LinkResult&) {
        if (LinkNotice* notice = self.Get()) notice->Show(link);
    });
}

void LinkNotice::OnDestroy() {
    hs::Platform::Get().links().SetFailureListener(nullptr);
}

void LinkNotice::Show(const std::string& link) {
    if (address) address->text = link;
    if (panel) panel->SetActive(true);
    shownFor_ = 0.0f;
}

void LinkNotice::Hide() {
    if (panel) panel->SetActive(false);
}

bool LinkNotice::IsShowing() const {
    return panel && panel->activeInHierarchy();
}

void LinkNotice::Update() {
    if (!IsShowing()) return;
    shownFor_ += hs::Time::unscaledDeltaTime();
    if (shownFor_ >= showSeconds) Hide();
}
