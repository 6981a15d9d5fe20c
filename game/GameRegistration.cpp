#include "game/GameRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "game/shell/GameEnums.hpp"
#if __has_include("game/shell/ShellRegistration.hpp")
#include "game/shell/ShellRegistration.hpp"
#define HS_HAS_SHELL 1
#endif

namespace {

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
#ifdef HS_HAS_SHELL
    RegisterShellTypes();
#endif
}
