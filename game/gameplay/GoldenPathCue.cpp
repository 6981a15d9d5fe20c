/*
 * Watches the level's task index each frame and, when it changes, sends the player's golden path
 * to that task's target.
 */
#include "game/gameplay/GoldenPathCue.hpp"

#include "engine/core/GameObject.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/ShowGoldenPath.hpp"

void GoldenPathCue::Update() {
    const LevelManager* level = LevelManager::instance.Get();
    if (!level || level->currentTaskIndex() == shownTask_) return;
    // Stored before the range and null tests, so a task without a usable target is tried once, not
    // every frame.
    shownTask_ = level->currentTaskIndex();
    if (shownTask_ < 0 || shownTask_ >= static_cast<int>(targets.size())) return;
    hs::GameObject* target = targets[shownTask_].Get();
    const References* hub = References::Instance.Get();
    hs::GameObject* player = hub ? hub->player.Get() : nullptr;
    ShowGoldenPath* path = player ? player->GetComponent<ShowGoldenPath>() : nullptr;
    if (target && path) path->LeadTo(target);
}
