/*
 * Brings up analytics and the saved state in Awake, before Start sends the first progression event
 * and asks for the loading menu. Switch and LoadMainCutScene are the two ways out, each loading a
 * scene named by a GameManager constant.
 */
#include "game/shell/SceneSwitch_Corvane.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"

void SceneSwitch_Corvane::Awake() {
    hs::Platform::Get().analytics().Initialize();
    UserPrefs::Load();
}

void SceneSwitch_Corvane::Start() {
    hs::Platform::Get().analytics().ProgressionEvent(hs::ProgressionStatus::Start, "GameStart");
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("Loading");
}

void SceneSwitch_Corvane::Switch() {
    hs::Runtime::Get().sceneManager.LoadScene(GameManager::kMainMenuScene);
}

void SceneSwitch_Corvane::LoadMainCutScene() {
    if (UIManager* menus = UIManager::instance.Get()) menus->CloseMenu("Loading");
    hs::Runtime::Get().sceneManager.LoadScene(GameManager::kStoryScene);
}
