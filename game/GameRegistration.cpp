/*
 * Fills the data registry with the game's shared enumerations, then calls the eight subsystem
 * functions that add their own types, from shell to services.
 */
#include "game/GameRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "game/audio/AudioGameRegistration.hpp"
#include "game/economy/EconomyRegistration.hpp"
#include "game/effects/EffectsRegistration.hpp"
#include "game/knife/KnifeRegistration.hpp"
#include "game/gameplay/GameplayRegistration.hpp"
#include "game/services/ServicesRegistration.hpp"
#include "game/shell/GameEnums.hpp"
#include "game/shell/ShellRegistration.hpp"
#include "game/story/StoryRegistration.hpp"

namespace {

// Takes the names from EnumTable<E>, so they are spelled in one place, and builds a std::string
// from each because the registry is given a vector of strings.
template <class E>
void AddEnum() {
    auto names = EnumTable<E>::Names();
    hs::Registry::Get().AddEnum<E>(std::vector<std::string>(names.begin(), names.end()));
}

}  // namespace

void RegisterGameTypes() {
    AddEnum<Object_Type>();
    AddEnum<SoundState>();
    AddEnum<MusicStates>();
    AddEnum<GameGraphics>();
    AddEnum<SceneType>();
    AddEnum<GuideExpressionsType>();
    AddEnum<TutorialTypes>();
    RegisterShellTypes();
    RegisterAudioGameTypes();
    RegisterStoryTypes();
    RegisterEffectsTypes();
    RegisterEconomyTypes();
    RegisterKnifeTypes();
    RegisterGameplayTypes();
    RegisterServicesTypes();
}
