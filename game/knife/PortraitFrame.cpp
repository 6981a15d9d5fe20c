/*
 * Computes the largest centred area of the wanted aspect as fractions of the screen and gives it
 * to the camera, the play area and the side panels.
 */
#include "game/knife/PortraitFrame.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

void PortraitFrame::Apply() {
    const glm::vec2 screen = hs::UiSystem::CurrentScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f || aspect <= 0.0f) return;
    // At 1920 by 1080 and 9:16, width is 1080 * 0.5625 / 1920 = 0.316 and height is capped at 1,
    // so min.x is 0.342. In a window narrower than the aspect, width is capped and height shrinks
    // instead.
    const float width = std::min(1.0f, screen.y * aspect / screen.x);   // fraction of the screen's width
    const float height = std::min(1.0f, screen.x / aspect / screen.y);  // fraction of its height
    const glm::vec2 min((1.0f - width) * 0.5f, (1.0f - height) * 0.5f);
    if (playCamera) playCamera->rect = {min.x, min.y, width, height};
    if (playArea) {
        playArea->anchorMin = min;
        playArea->anchorMax = min + glm::vec2(width, height);
        playArea->sizeDelta = glm::vec2(0.0f);
        playArea->anchoredPosition = glm::vec2(0.0f);
    }
    auto place = [](hs::RectTransform* panel, glm::vec2 lo, glm::vec2 hi) {
        if (!panel) return;
        panel->anchorMin = lo;
        panel->anchorMax = hi;
        panel->sizeDelta = glm::vec2(0.0f);
        panel->anchoredPosition = glm::vec2(0.0f);
    };
    place(leftPanel.Get(), {0.0f, 0.0f}, {min.x, 1.0f});
    place(rightPanel.Get(), {min.x + width, 0.0f}, {1.0f, 1.0f});
}
