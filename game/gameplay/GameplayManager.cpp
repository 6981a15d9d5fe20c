/*
 * Starts the selected level and checks the level data it starts from. SetLevel tests the selection
 * first, then opens the guide, copies the template and moves the player, in that order.
 * CheckLevelData walks the whole table instead and collects faults as text. Both judge a template
 * by WhyNotPlayable, so the content check and the running game agree on what can be started. The
 * selection itself lives outside, in GameManager's currentEpisode and Variables::selectedLevel,
 * and is read again by each step.
 */
#include "game/gameplay/GameplayManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "game/gameplay/ComingSoon.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

void Switch(const char* menu) {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu(menu);
}

// Without a GameManager the first episode (0) is used, so a scene run on its own still has a
// selection.
int Episode() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->currentEpisode : 0;
}

}  // namespace

// Each call builds a new material, so changing one does not show on another. baseColor and the
// "_Color" property start from the same value; its alpha of 0.45 needs isTransparent to show.
std::shared_ptr<hs::Material> GameplayManager::MakePreviewMaterial() {
    auto material = std::make_shared<hs::Material>();
    material->isTransparent = true;
    material->isUnlit = true;
    material->baseColor = glm::vec4(0.2f, 1.0f, 0.3f, 0.45f);
    material->SetColor("_Color", material->baseColor);
    return material;
}

namespace {

// Why a level template cannot be played, or empty.
std::string WhyNotPlayable(const hs::GameObject* level) {
    // Each test guards the next: the level must exist before its component is looked up, and the
    // manager before its task list is read. The text completes a sentence that begins with the
    // place, as in "episodes[0].levelsPerEpisode[2] has no level template".
    if (!level) return "has no level template";
    const LevelManager* manager = level->GetComponent<LevelManager>();
    if (!manager) return "its template has no LevelManager on its root";
    if (manager->currentTaskSystem.task.empty()) return "its LevelManager has an empty task list";
    return {};
}

// A level's later faults: a chain that ends on a pick-up (the object in hand would have nowhere to go) and
// door-task volumes on layers the level's door-task mask leaves out (no door would ever consume them).
void CheckLevel(const hs::GameObject& level, const std::string& where, std::vector<std::string>& faults) {
    // Used without a null test: the caller passes only levels that WhyNotPlayable accepted, which
    // proves the root has a LevelManager.
    const LevelManager* manager = level.GetComponent<LevelManager>();
    const auto& props = manager->currentTaskSystem.props;
    for (size_t i = 0; i < props.size(); ++i) {
        if (!props[i])
            faults.push_back(where + ": prop " + std::to_string(i) + " of the chain names no prop");
    }
    // An empty chain is allowed and skips this test and the next. A null first or last entry is
    // skipped too, as the loop above has already reported it.
    if (!props.empty() && props.front() && !props.front()->prop.isActive)
        faults.push_back(where + ": the chain's first prop '" + props.front()->gameObject()->name +
                         "' is not marked isActive, so the chain never starts");
    // Only a true pick-up is a fault at the end: a place (isPreview) receives the object, and a
    // button leaves nothing in the hand.
    if (!props.empty() && props.back()) {
        const PropController::Prop& last = props.back()->prop;
        if (last.isGrabbable && !last.isPreview && last.type != Object_Type::PROP_BUTTON)
            faults.push_back(where + ": the chain ends on the pick-up '" + props.back()->gameObject()->name +
                             "', which leaves its object in the hand with nowhere to go");
    }
    // Passing true includes inactive objects, which matters because templates and their volumes
    // may be switched off.
    for (const TaskColliders* volumes : level.GetComponentsInChildren<TaskColliders>(true)) {
        for (int i = 0; i < volumes->transform().childCount(); ++i) {
            const hs::GameObject* volume = volumes->transform().GetChild(i)->gameObject();
            // Progress and completion volumes are walked into rather than matched with a door, so
            // the mask does not concern them.
            if (volume->tag() == "ProgressTrigger" || volume->tag() == "completeTrigger") continue;
            if (!manager->doorTaskMask.Contains(volume->layer))
                faults.push_back(where + ": the door-task volume '" + volume->name + "' lies on layer " +
                                 std::to_string(volume->layer) + ", which doorTaskMask leaves out");
        }
    }
}

}  // namespace

std::vector<std::string> GameplayManager::CheckLevelData() const {
    std::vector<std::string> faults;
    for (size_t e = 0; e < episodes.size(); ++e) {
        const Episodes& episode = episodes[e];
        const std::string name = "episodes[" + std::to_string(e) + "]";
        // An episode beyond the end of the constant list is expected to have 0 levels, so it
        // cannot be reported as short.
        const int expected = e < Constants::levelsPerEpisode.size() ? Constants::levelsPerEpisode[e] : 0;
        if (static_cast<int>(episode.levelsPerEpisode.size()) < expected)
            faults.push_back(name + " has " + std::to_string(episode.levelsPerEpisode.size()) +
                             " levels; the level selection offers " + std::to_string(expected));
        const hs::GameObject* spots = episode.playerTransformParent.Get();
        for (size_t l = 0; l < episode.levelsPerEpisode.size(); ++l) {
            const std::string where = name + ".levelsPerEpisode[" + std::to_string(l) + "]";
            const hs::GameObject* level = episode.levelsPerEpisode[l].levelData.Get();
            if (std::string why = WhyNotPlayable(level); !why.empty()) {
                faults.push_back(where + " " + why);
                // The remaining checks need a usable template, so an unplayable level yields this
                // one fault and the loop goes on to the next.
                continue;
            }
            // Level index 3 needs at least 4 children. A missing parent is reported for each
            // playable level, since none of them has a spot.
            if (!spots || static_cast<int>(l) >= spots->transform().childCount())
                faults.push_back(where + " has no start spot (child " + std::to_string(l) +
                                 " of playerTransformParent)");
            CheckLevel(*level, where, faults);
        }
    }
    return faults;
}

// Both indices are tested for range before use, negative values included. A missing start spot
// does not count against the level here; SetPlayerPosition logs it and leaves the player in place.
bool GameplayManager::CanPlaySelectedLevel() const {
    const int episode = Episode(), level = Variables::selectedLevel;
    if (episode < 0 || episode >= static_cast<int>(episodes.size())) return false;
    const auto& levels = episodes[episode].levelsPerEpisode;
    if (level < 0 || level >= static_cast<int>(levels.size())) return false;
    return WhyNotPlayable(levels[level].levelData.Get()).empty();
}

void GameplayManager::SetLevel() {
    if (!CanPlaySelectedLevel()) {
        hs::Log::Error("GameplayManager: episode " + std::to_string(Episode()) + ", level " +
                       std::to_string(Variables::selectedLevel) +
                       " cannot be played: no playable level data");
        // The test keeps a repeated SetLevel from adding a second ComingSoon to this object.
        if (!GetComponent<ComingSoon>()) gameObject()->AddComponent<ComingSoon>();
        return;
    }
    Set_UI_For_Gameplay();
    // Must come before SetPlayerPosition, which reads the hub's player references and
    // isCarDriveLevel after PlaceLevelData has run the hub's SetVariables.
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
    // Tested again although SetLevel has done so, because this public method can also be called
    // directly.
    if (episode < 0 || episode >= static_cast<int>(episodes.size()) || level < 0 ||
        level >= static_cast<int>(episodes[episode].levelsPerEpisode.size())) {
        hs::Log::Error("GameplayManager: no level data for episode " + std::to_string(episode) + ", level " +
                       std::to_string(level));
        return;
    }
    // Points into `episodes`, so resizing or replacing that list afterwards would leave data_
    // dangling.
    data_ = &episodes[episode].levelsPerEpisode[level];
    if (const hs::GameObject* original = data_->levelData.Get()) {
        // The template stays untouched, and the copy is switched on explicitly so that an inactive
        // template still gives a running level.
        hs::GameObject* copy = hs::Instantiate(*original, nullptr);
        copy->SetActive(true);
        currentLevelData = hs::Ref<hs::GameObject>(copy);
    }
    References* hub = References::Instance.Get();
    if (!hub) return;
    // Runs after the copy exists and before the hub's fields are read below.
    hub->SetVariables();
    // A car level skips the outside status, which is set on the walking player's senses.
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
    // In a car level the spot is applied to backupPlayer instead of player.
    hs::GameObject* walker = hub->isCarDriveLevel ? hub->backupPlayer.Get() : hub->player.Get();
    if (!walker) return;
    walker->transform().SetPosition(spot->position());
    walker->transform().SetRotation(spot->rotation());
}

// Only lifts mutes: with a preference off, the matching channel is left as it is.
void GameplayManager::AudioSetup() {
    if (UserPrefs::isSound) GameSounds::Get().UnMuteSound();
    if (UserPrefs::isMusic) GameSounds::Get().UnMuteMusic();
}

void GameplayManager::LevelComplete() {
    Switch("LevelComplete");
}
