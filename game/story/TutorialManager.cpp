/*
 * Walks tutorialIndex through the configured task list. Starting a task hides its HUD objects and
 * shows its overlay; completing it reverses both, moves the index on and may start the next task.
 * Calls for another kind or on another level change nothing, so gameplay can report without
 * checking first.
 */
#include "game/story/TutorialManager.hpp"

#include "engine/core/GameObject.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/Variables.hpp"

void TutorialManager::Awake() {
    instance = hs::Ref<TutorialManager>(this);
}

void TutorialManager::OnEnable() {
    ResetTutorial();
    tutorialIndex = 0;
    InitializeTutorial(TutorialTypes::JOYSTICK);
}

bool TutorialManager::IsTutorialLevel() const {
    const GameManager* game = GameManager::Instance.Get();
    return game && game->IsEpisode1() && tutorials.level == Variables::selectedLevel;
}

bool TutorialManager::IsCurrent(TutorialTypes type) const {
    // The size test has to precede the subscript, because the index is one past the end after the
    // last task.
    return IsTutorialLevel() && tutorialIndex < static_cast<int>(tutorials.tutorialObjects.size()) &&
           tutorials.tutorialObjects[tutorialIndex].type == type;
}

bool TutorialManager::IsLastTutorialCompleted() const {
    // The first task has no predecessor, so index 0 passes without reading entry -1.
    return tutorialIndex == 0 || tutorials.tutorialObjects[tutorialIndex - 1].isComplete;
}

bool TutorialManager::IsCurrentTutorialStarted() const {
    return tutorialIndex < static_cast<int>(tutorials.tutorialObjects.size()) &&
           tutorials.tutorialObjects[tutorialIndex].isStarted;
}

void TutorialManager::InitializeTutorial(TutorialTypes type) {
    if (!IsCurrent(type)) return;
    // Set ahead of the next check, so it takes effect even when the touch pad task is already
    // running.
    if (type == TutorialTypes::TOUCHPAD) isTouchPadTutorial = true;
    if (!IsLastTutorialCompleted() || IsCurrentTutorialStarted()) return;
    TutorialTask& task = tutorials.tutorialObjects[tutorialIndex];
    HideObjectsStatus(false);
    if (hs::GameObject* overlay = task.tutorialObject.Get()) overlay->SetActive(true);
    task.isStarted = true;
}

void TutorialManager::TutorialCompleted(TutorialTypes type) {
    if (!IsCurrent(type) || !IsLastTutorialCompleted() || !IsCurrentTutorialStarted()) return;
    TutorialTask& task = tutorials.tutorialObjects[tutorialIndex];
    task.isComplete = true;
    // Has to come before the increment: HideObjectsStatus works on the task at tutorialIndex and
    // would otherwise show the next task's objects.
    HideObjectsStatus(true);
    HideAll();
    ++tutorialIndex;
    // The list is not resized, so task still refers to the finished entry. With three tasks,
    // completing entry 2 makes the index 3, which fails the size test and ends the chain.
    if (task.goToNext && tutorialIndex < static_cast<int>(tutorials.tutorialObjects.size()))
        InitializeTutorial(tutorials.tutorialObjects[tutorialIndex].type);
}

void TutorialManager::ResetTutorial() {
    if (hs::GameObject* stick = joystick.Get()) stick->SetActive(true);
    for (TutorialTask& task : tutorials.tutorialObjects) {
        task.isStarted = task.isComplete = false;
        if (hs::GameObject* overlay = task.tutorialObject.Get()) overlay->SetActive(false);
    }
}

void TutorialManager::HideAll() {
    for (TutorialTask& task : tutorials.tutorialObjects) {
        if (hs::GameObject* overlay = task.tutorialObject.Get()) overlay->SetActive(false);
    }
}

void TutorialManager::HideObjectsStatus(bool value) {
    if (tutorialIndex >= static_cast<int>(tutorials.tutorialObjects.size())) return;
    for (auto& object : tutorials.tutorialObjects[tutorialIndex].ObjectToHide) {
        if (hs::GameObject* o = object.Get()) o->SetActive(value);
    }
}
