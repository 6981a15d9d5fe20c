/*
 * Describes the effect components to the registry: each gets a name, the fields that scene data
 * fills and the steps that scene events call. RegisterEffectsTypes runs three groups in turn,
 * rotation, materials, then particles and interface, and all of them write to the same global
 * registry. The shell's GameManager has to be registered earlier, because the materials group adds
 * a field to that existing entry and quietly skips it when the entry is absent.
 */
#include "game/effects/EffectsRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/data/Registry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/effects/AnimateColorTransparency.hpp"
#include "game/effects/AnimateLiquid.hpp"
#include "game/effects/AnimateMaterial.hpp"
#include "game/effects/AutoRotate.hpp"
#include "game/effects/ColorLerp.hpp"
#include "game/effects/DummyAnimation.hpp"
#include "game/effects/LookAtCamera.hpp"
#include "game/effects/UICompatibility.hpp"
#include "game/effects/MaterialManager.hpp"
#include "game/effects/ParticleSize.hpp"
#include "game/effects/RewardValue.hpp"
#include "game/effects/UIContentFitter.hpp"
#include "game/effects/UnscaledTimeParticle.hpp"
#include "game/shell/GameManager.hpp"

namespace {

void RegisterRotation(hs::Registry& registry) {
    // The names stand in the order of the enumerators' values, self for 0 and world for 1, so a
    // change to the enum's order has to be repeated here.
    registry.AddEnum<AutoRotate::Space>({"self", "world"});
    registry.AddRecord<AutoRotate::SpaceVector>("SpaceVector")
        .Field("value", &AutoRotate::SpaceVector::value)
        .Field("space", &AutoRotate::SpaceVector::space);
    using A = AutoRotate;
    // isRotate is not among the fields, so scene data cannot start the object turning; the
    // SetRotate step is the way in for a scene event.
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

void RegisterMaterials(hs::Registry& registry) {
    using L = AnimateLiquid;
    // The AnimateMaterial step is a method of AnimateLiquid, not the component of the same name
    // that is registered next.
    registry.Add<L>("AnimateLiquid")
        .Field("time", &L::time)
        .Field("min", &L::min)
        .Field("max", &L::max)
        .Field("color1", &L::color1)
        .Field("color2", &L::color2)
        .Step("AnimateMaterial", &L::AnimateMaterial)
        .Step("AnimateColor", &L::AnimateColor);
    using M = AnimateMaterial;
    registry.Add<M>("AnimateMaterial")
        .Field("animateSpeed", &M::animateSpeed)
        .Field("color1", &M::color1)
        .Field("color2", &M::color2);
    using T = AnimateColorTransparency;
    registry.Add<T>("AnimateColorTransparency")
        .Field("isTransparencyAnimation", &T::isTransparencyAnimation)
        .Field("timer", &T::timer)
        .Field("color1", &T::color1)
        .Field("color2", &T::color2);
    using C = ColorLerp;
    registry.Add<C>("ColorLerp")
        .Field("m", &C::m)
        .Field("speed", &C::speed)
        .Field("color1", &C::color1)
        .Field("color2", &C::color2);
    using OS = MaterialManager::ObjectShading;
    // no_materials is described although MaterialManager does not read it, so that scene data
    // carrying the value has a place to put it.
    registry.AddRecord<OS>("ObjectShading")
        .Field("renderer", &OS::renderer)
        .Field("no_materials", &OS::no_materials);
    using MM = MaterialManager;
    registry.Add<MM>("MaterialManager")
        .Field("objectShadings", &MM::objectShadings)
        .Field("allMaterials", &MM::allMaterials)
        .Step("SetMaterial", &MM::SetMaterial)
        .Step("SetIdle", &MM::SetIdle)
        .Step("SetVictory", &MM::SetVictory);
    // The flow controller's handle on the mother is declared by the shell, which cannot name her type.
    if (hs::ComponentType* game = registry.FindMutable("GameManager"))
        hs::TypeBuilder<GameManager>(*game).Field("womenCharacter", &GameManager::womenCharacter);
}

void RegisterParticlesAndInterface(hs::Registry& registry) {
    registry.AddEnum<ParticleSize::ParticleSizeState>({"SIZE1", "SIZE2"});
    using P = ParticleSize;
    // SetState has two overloads, so its address alone would be ambiguous; the cast picks the int
    // form, which turns 0 into SIZE1 and 1 into SIZE2. The state itself is not a field, so a
    // component begins as SIZE1 whatever the scene data holds.
    registry.Add<P>("ParticleSize")
        .Field("size1", &P::size1)
        .Field("size2", &P::size2)
        .Field("isVector2", &P::isVector2)
        .Field("divisionFactor", &P::divisionFactor)
        .Step("SetState", static_cast<void (P::*)(int)>(&P::SetState));
    // This component and the next have nothing to set: they work from their own constants and
    // lookups.
    registry.Add<UnscaledTimeParticle>("UnscaledTimeParticle");
    registry.Add<LookAtCamera>("LookAtCamera");
    registry.Add<UICompatibility>("UICompatibility").Step("SetCompatibility", &UICompatibility::SetCompatibility);
    registry.Add<UIContentFitter>("UIContentFitter")
        .Field("targetTransform", &UIContentFitter::targetTransform)
        .Field("offset", &UIContentFitter::offset);
    registry.Add<DummyAnimation>("DummyAnimation")
        .Field("min", &DummyAnimation::min)
        .Field("max", &DummyAnimation::max);
}

}  // namespace

void RegisterEffectsTypes() {
    hs::Registry& registry = hs::Registry::Get();
    RegisterRotation(registry);
    RegisterMaterials(registry);
    RegisterParticlesAndInterface(registry);
}
