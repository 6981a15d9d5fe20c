#pragma once
// Turns (current episode, selected level) into a running level: opens the guide panel, copies the level's
// template into the scene, hands the scene's player to the level and puts the player on the level's start
// spot. Its set-up runs once, when the scene's References is made (SetLevel); the other steps are for scene
// event lists and buttons.
//
// Scene data: `episodes[episode].levelsPerEpisode[level]` names each level's template; child number `level`
// of `episodes[episode].playerTransformParent` is its start spot (position and rotation).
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

    // The look of a waiting place prop: see-through, its "_Color" pulsed by the props.
    static std::shared_ptr<hs::Material> MakePreviewMaterial();

  private:
    const LevelData* data_ = nullptr;
};
