#pragma once
// The tutorial of one configured level of the mom episode: an ordered list of tasks (move with the joystick,
// press the action button, use the touch pad), each with an overlay and HUD objects hidden while it runs.
// Gameplay asks whether a kind may start now (InitializeTutorial) and reports that the player did what a
// kind teaches (TutorialCompleted); tasks start and finish strictly in list order, each once.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/GameEnums.hpp"

namespace hs {
class GameObject;
}

class TutorialManager : public hs::Component {
  public:
    struct TutorialTask {
        bool isStarted = false;
        bool isComplete = false;
        bool goToNext = false;
        hs::Ref<hs::GameObject> tutorialObject;
        TutorialTypes type = TutorialTypes::NONE;
        std::vector<hs::Ref<hs::GameObject>> ObjectToHide;
    };
    struct TutorialData {
        int level = 0;
        std::vector<TutorialTask> tutorialObjects;
    };

    static inline hs::Ref<TutorialManager> instance;

    TutorialData tutorials;
    int tutorialIndex = 0;
    bool isTouchPadTutorial = false;
    hs::Ref<hs::GameObject> joystick;  // shown again by ResetTutorial

    void Awake() override;
    void OnEnable() override;

    void InitializeTutorial(TutorialTypes type);
    void TutorialCompleted(TutorialTypes type);
    void ResetTutorial();
    void HideAll();
    void HideObjectsStatus(bool value);
    bool IsTutorialLevel() const;
    bool IsLastTutorialCompleted() const;
    bool IsCurrentTutorialStarted() const;

  private:
    bool IsCurrent(TutorialTypes type) const;
};
