#include "game/gameplay/GameplayManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/References.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

void Switch(const char* menu) {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu(menu);
}

int Episode() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->currentEpisode : 0;
}

}  // namespace

std::shared_ptr<hs::Material> GameplayManager::MakePreviewMaterial() {
    auto material = std::make_shared<hs::Material>();
    material->isTransparent = true;
    material->isUnlit = true;
    material->baseColor = glm::vec4(0.2f, 1.0f, 0.3f, 0.45f);
    material->SetColor("_Color", material->baseColor);
    return material;
}

void GameplayManager::SetLevel() {
    Set_UI_For_Gameplay();
    PlaceLevelData();
    SetPlayerPosition();
}

void GameplayManager::Set_UI_For_Gameplay() {
    Switch("GuideMenu");
}

void GameplayManager::InvokeUI() {
    Switch("GuideMenu");
}

void GameplayManager::PlaceLevelData() {
    const int episode = Episode(), level = Variables::selectedLevel;
    if (episode < 0 || episode >= static_cast<int>(episodes.size()) || level < 0 ||
        level >= static_cast<int>(episodes[episode].levelsPerEpisode.size())) {
        hs::Log::Error("GameplayManager: no level data for episode " + std::to_string(episode) + ", level " +
                       std::to_string(level));
        return;
    }
    data_ = &episodes[episode].levelsPerEpisode[level];
    if (const hs::GameObject* original = data_->levelData.Get()) {
        hs::GameObject* copy = hs::Instantiate(*original, nullptr);
        copy->SetActive(true);
        currentLevelData = hs::Ref<hs::GameObject>(copy);
    }
    References* hub = References::Instance.Get();
    if (!hub) return;
    hub->SetVariables();
    if (hub->isCarDriveLevel) return;
    if (hs::GameObject* player = hub->player.Get()) {
        if (auto* senses = player->GetComponent<PlayerCollisionController>()) {
            senses->SetPlayerOutsideStatus(data_->isPlayerOutside);
        }
    }
}

void GameplayManager::SetPlayerPosition() {
    const int episode = Episode(), level = Variables::selectedLevel;
    hs::Transform* spot = nullptr;
    if (episode >= 0 && episode < static_cast<int>(episodes.size())) {
        if (hs::GameObject* holder = episodes[episode].playerTransformParent.Get())
            spot = holder->transform().GetChild(level);
    }
    if (!spot) {
        hs::Log::Error("Player Transform for this Level is not assigned");
        return;
    }
    References* hub = References::Instance.Get();
    if (!hub) return;
    hs::GameObject* walker = hub->isCarDriveLevel ? hub->backupPlayer.Get() : hub->player.Get();
    if (!walker) return;
    walker->transform().SetPosition(spot->position());
    walker->transform().SetRotation(spot->rotation());
}

void GameplayManager::AudioSetup() {
    if (UserPrefs::isSound) GameSounds::Get().UnMuteSound();
    if (UserPrefs::isMusic) GameSounds::Get().UnMuteMusic();
}

void GameplayManager::LevelComplete() {
    Switch("LevelComplete");
}
