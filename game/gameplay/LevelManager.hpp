#pragma once
// The level's script, one per level object: its instructions (tasks), its prop chain, the settings the rest
// of the level reads (completion delay, skip-button delay, the layers of door-task volumes, the car-drive
// flag, the music) and its completion event list. `instance` names the current level's manager from the
// moment its copy is made.
//
// Rules:
// - A task has no condition: every progress event (UpdateTask) moves to the next instruction; past the
//   end the last instruction stays and only the index grows.
// - GetNextProp hands out the chain in order: the first call returns props[1] (props[0] starts the chain).
// - CheckTaskTrigger consumes at most one door-task volume within kDoorTaskRadius of an operated object.
// - The first frame starts the level: analytics start, music, the completion-event check, the level's
//   path holders, the guide's text, the first instruction, and on two levels an object already in hand.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/GameEnums.hpp"

namespace hs {
class Transform;
}  // namespace hs

class PlayerPathWayEffects;
class ProgressTriggers;
class PropController;
class TaskColliders;

class LevelManager : public hs::Component {
  public:
    static constexpr float kDoorTaskRadius = 5.0f;

    struct Task {
        std::string instruction;  // empty: the instruction background hides
    };
    struct TaskSystem {
        std::string levelNo;  // a label for the designer
        std::string levelDescription;
        GuideExpressionsType expressionType = GuideExpressionsType::NONE;
        std::vector<Task> task;
        std::vector<hs::Ref<PropController>> props;
    };

    static inline hs::Ref<LevelManager> instance;

    TaskSystem currentTaskSystem;
    float levelCompleteDelay = 3.0f;    // s
    float skipLevelButtonTimer = 0.0f;  // s after the HUD opens
    hs::LayerMask doorTaskMask;
    hs::Ref<hs::GameObject> grabbedObjReference;
    bool isCarDriveLevel = false;
    hs::Ref<PlayerPathWayEffects> pathwayEffect;  // found at start
    hs::Ref<ProgressTriggers> progressTriggers;   // found at start
    hs::Ref<TaskColliders> taskColliders;         // found at start
    hs::EventList OnLevelCompleteEvent;
    bool isEventNull = true;
    MusicStates currentMusicState = MusicStates::MOM;

    void Awake() override;
    void Start() override;

    void UpdateTask();
    PropController* GetNextProp();
    void CheckTaskTrigger(glm::vec3 position);
    void LoadCutScene(int buildIndex);
    void TouchPadTutorial();

    int currentTaskIndex() const { return currentTaskIndex_; }
    int propIndex() const { return propIndex_; }
    // The instruction on screen now (the last one once the index has passed the end).
    std::string CurrentInstruction() const;

  private:
    void StartWithObjectInHand();

    int currentTaskIndex_ = 0;
    int propIndex_ = 0;
};
