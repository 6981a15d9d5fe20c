#pragma once
// Turns (current episode, selected level) into a running level: opens the guide panel, copies the level's
// template into the scene, hands the scene's player to the level and puts the player on the level's start
// spot. Its set-up runs once, when the scene's References is made (SetLevel); the other steps are for scene
// event lists and buttons.
//
// Scene data: `episodes[episode].levelsPerEpisode[level]` names each level's template; child number `level`
// of `episodes[episode].playerTransformParent` is its start spot (position and rotation).
//
// A level that cannot be played (no entry, no template, no task list) is not started: the player is told
// that it is coming soon and goes back to the main menu, and nothing is saved. CheckLevelData names every
// such fault, and the ones a level would trip over later, for the content check.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
struct Material;
class Transform;
}  // namespace hs

class GameplayManager : public hs::Component {
  public:
    struct LevelData {
        std::string levelNumber = "Level ";  // a label for the designer
        hs::Ref<hs::GameObject> levelData;   // the level's template
        bool isPlayerOutside = false;
    };
    struct Episodes {
        std::string episodeName;
        hs::Ref<hs::GameObject> playerTransformParent;
        std::vector<LevelData> levelsPerEpisode;
    };

    std::vector<Episodes> episodes;
    std::shared_ptr<hs::Material> previewMaterial;
    hs::Ref<hs::GameObject> currentLevelData;

    void SetLevel();
    void Set_UI_For_Gameplay();
    void PlaceLevelData();
    void SetPlayerPosition();
    void InvokeUI();
    void AudioSetup();
    void LevelComplete();
    void OnGameStart() {}

    // What is wrong with the level data, one sentence per fault (empty when every level can be played).
    std::vector<std::string> CheckLevelData() const;
    // Whether the selected level of the current episode can be started.
    bool CanPlaySelectedLevel() const;

    // The look of a waiting place prop: see-through, its "_Color" pulsed by the props.
    static std::shared_ptr<hs::Material> MakePreviewMaterial();

  private:
    const LevelData* data_ = nullptr;
};
