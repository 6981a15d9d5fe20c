/*
 * Copies the first entries of the component's lists into the images and the marker it refers to.
 * Each assignment has its own guard, so a missing reference or a short list skips just that part.
 */
#include "game/story/EnvironmentTransition.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

void EnvironmentTransition::Start() {
    if (yellowDotPositions.empty() || greenDotsPosition.empty() || environmentSprites.size() < 2)
        hs::Log::Warning("EnvironmentTransition: its lists need a marker place, a fill and two pictures");
    if (hs::RectTransform* dot = yellowDot.Get(); dot && !yellowDotPositions.empty())
        dot->anchoredPosition = yellowDotPositions[0];
    if (hs::Image* track = greenDots.Get(); track && !greenDotsPosition.empty())
        track->SetFillAmount(greenDotsPosition[0]);
    if (hs::Image* current = currentEnvImage.Get(); current && !environmentSprites.empty())
        current->sprite = environmentSprites[0];
    // Entry 1 is read here, hence the test for two; a list of one still sets the current picture.
    if (hs::Image* next = nextEnvImage.Get(); next && environmentSprites.size() >= 2)
        next->sprite = environmentSprites[1];
}
