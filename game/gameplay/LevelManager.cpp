/*
 * Keeps a level's place in two separate lists, the instructions and the prop chain, each with its
 * own counter that only grows. Awake publishes the manager through the static `instance`, and
 * Start then sets up music, path holders, the guide's text and the first instruction. After that
 * other scripts drive it: UpdateTask advances the text, GetNextProp the chain, and
 * CheckTaskTrigger uses up a door volume and advances the text itself. Moving one counter does not
 * move the other.
 */
#include "game/gameplay/LevelManager.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/platform/Platform.hpp"
#include "game/gameplay/Move.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PlayerPathWayEffects.hpp"
#include "game/gameplay/ProgressTriggers.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "game/gameplay/UIController.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/Variables.hpp"
#include "game/story/Guide.hpp"
#include "game/story/TutorialManager.hpp"

namespace {

// The levels that start with an object already in the hand: (episode, level index).
bool StartsWithObjectInHand(const GameManager& game) {
    return (game.IsEpisode1() && Variables::selectedLevel == 8) ||
           (game.IsEpisode2() && Variables::selectedLevel == 11);
}

// Gives an empty reference when the level has none of the kind, so users test the pointer first,
// as CheckTaskTrigger does.
template <class T>
hs::Ref<T> FirstIn(const hs::GameObject& level) {
    const std::vector<T*> found = level.GetComponentsInChildren<T>(false);
    return hs::Ref<T>(found.empty() ? nullptr : found.front());
}

}  // namespace

void LevelManager::Awake() {
    instance = hs::Ref<LevelManager>(this);
}

void LevelManager::Start() {
    GameManager* game = GameManager::Instance.Get();
    if (game) game->GAProgressEvent(hs::ProgressionStatus::Start);
    GameSounds::Get().SetMusic(currentMusicState);
    isEventNull = true;
    // One entry with a target is enough; entries without one do not count. With three entries and
    // only the second bound, the loop stops at i = 1 with isEventNull false.
    for (int i = 0; i < OnLevelCompleteEvent.GetPersistentEventCount(); ++i) {
        if (OnLevelCompleteEvent.HasPersistentTarget(i)) {
            isEventNull = false;
            break;
        }
    }
    // The level's path holders: the first active one of each kind under the level object.
    if (!pathwayEffect) pathwayEffect = FirstIn<PlayerPathWayEffects>(*gameObject());
    // A holder assigned before Start is kept; the search fills only empty references.
    if (!progressTriggers) progressTriggers = FirstIn<ProgressTriggers>(*gameObject());
    if (!taskColliders) taskColliders = FirstIn<TaskColliders>(*gameObject());
    if (Guide* guide = Guide::instance.Get())
        guide->StartTypeWriter(currentTaskSystem.levelDescription, currentTaskSystem.expressionType);
    if (UIController* hud = UIController::instance.Get()) hud->ShowInstructionPopup(CurrentInstruction());
    if (game && StartsWithObjectInHand(*game)) StartWithObjectInHand();
}

std::string LevelManager::CurrentInstruction() const {
    const auto& tasks = currentTaskSystem.task;
    if (tasks.empty()) return {};
    // With 3 tasks and index 5 this gives min(5, 2) = 2, the last instruction. The empty check
    // must come first, since size() - 1 is unsigned and would wrap for an empty list.
    const size_t shown = std::min(static_cast<size_t>(currentTaskIndex_), tasks.size() - 1);
    return tasks[shown].instruction;
}

void LevelManager::UpdateTask() {
    ++currentTaskIndex_;
    if (currentTaskIndex_ >= static_cast<int>(currentTaskSystem.task.size())) return;
    if (UIController* hud = UIController::instance.Get())
        hud->ShowInstructionPopup(currentTaskSystem.task[currentTaskIndex_].instruction);
}

PropController* LevelManager::GetNextProp() {
    // The increment comes before the read: with three props the calls return props[1], props[2]
    // and then null, and null from then on.
    ++propIndex_;
    if (propIndex_ >= static_cast<int>(currentTaskSystem.props.size())) return nullptr;
    return currentTaskSystem.props[propIndex_].Get();
}

void LevelManager::CheckTaskTrigger(glm::vec3 position) {
    std::vector<hs::Collider*> hits;
    hs::OverlapQuery query;
    query.layerMask = doorTaskMask.value;
    query.hitTriggers = true;
    query.maxResults = 1;
    if (hs::PhysicsWorld::Get().OverlapSphere(position, kDoorTaskRadius, hits, query) == 0) return;
    // The volume is switched off before the task advances, so that one volume counts once. The
    // instruction moves on even when the level has no TaskColliders.
    hits[0]->gameObject()->SetActive(false);
    if (TaskColliders* volumes = taskColliders.Get()) volumes->UpdateTaskColliders();
    UpdateTask();
}

void LevelManager::LoadCutScene(int buildIndex) {
    hs::Runtime::Get().sceneManager.LoadScene(buildIndex);
}

void LevelManager::TouchPadTutorial() {
    if (TutorialManager* tutorial = TutorialManager::instance.Get())
        tutorial->InitializeTutorial(TutorialTypes::TOUCHPAD);
}

void LevelManager::StartWithObjectInHand() {
    const hs::GameObject* source = grabbedObjReference.Get();
    References* hub = References::Instance.Get();
    PlayerCollisionController* senses = hub ? hub->playerController.Get() : nullptr;
    if (!source || !senses || !senses->objectCatcher) return;
    // The pose comes from the same Move fields that end a pick-up flight, so the copy sits where a
    // picked-up object would.
    const Move* pose = source->GetComponent<Move>();
    hs::GameObject* copy = hs::Instantiate(*source, nullptr);
    copy->transform().SetParent(&senses->objectCatcher->transform(), true);
    if (pose) {
        copy->transform().SetLocalPosition(pose->incomingLocalPosition);
        copy->transform().SetLocalScale(pose->incomingScale);
    }
    glm::vec3 angles = copy->transform().localEulerAngles();
    angles.y += 180.0f;
    copy->transform().SetLocalEulerAngles(angles);
    // Move reads this flag to tell a put-down from a pick-up, so it must be set for the copy to
    // count as held.
    senses->isGrabed = true;
    // From here the reference names the held copy, not the source object.
    grabbedObjReference = hs::Ref<hs::GameObject>(copy);
}
