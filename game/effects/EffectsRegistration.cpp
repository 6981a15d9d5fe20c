#include "game/effects/EffectsRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/data/Registry.hpp"
#include "game/effects/AutoRotate.hpp"
#include "game/effects/RewardValue.hpp"

void RegisterEffectsTypes() {
    hs::Registry& registry = hs::Registry::Get();
    registry.AddEnum<AutoRotate::Space>({"self", "world"});
    registry.AddRecord<AutoRotate::SpaceVector>("SpaceVector")
        .Field("value", &AutoRotate::SpaceVector::value)
        .Field("space", &AutoRotate::SpaceVector::space);
    using A = AutoRotate;
    registry.Add<A>("AutoRotate")
        .Field("moveUnitsPerSecond", &A::moveUnitsPerSecond)
        .Field("rotateDegreesPerSecond", &A::rotateDegreesPerSecond)
        .Field("ignoreTimescale", &A::ignoreTimescale)
        .Field("fasterWithTime", &A::fasterWithTime)
        .Field("incrementFactor", &A::incrementFactor)
        .Field("source", &A::source)
        .Step("SetRotate", &A::SetRotate);
    registry.Add<RewardValue>("RewardValue").Field("multiplierValue", &RewardValue::multiplierValue);
}
