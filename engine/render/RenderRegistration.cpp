/*
 * Ties C++ members to the text names that scene data uses, and asset type names to functions that
 * load them from a path. RegisterRenderTypes puts everything into the one registry that
 * Registry::Get returns. Enumerations and records go in first, then the asset loaders, then the
 * components whose fields use them. Each field is given as a string and a member pointer, so the
 * two can differ and nothing checks the spelling.
 */
#include "engine/render/RenderRegistration.hpp"

#include <filesystem>

#include "engine/data/Registry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GltfLoader.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MaterialFile.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"

namespace hs {

namespace {

// Index i of the result holds the name of the enum value i, so PrimitiveMesh has to run from 0 to
// kPrimitiveMeshCount - 1 without gaps. A shape beyond that count gets no name here.
std::vector<std::string> MeshNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kPrimitiveMeshCount; ++i)
        names.emplace_back(PrimitiveMeshName(static_cast<PrimitiveMesh>(i)));
    return names;
}

}  // namespace

void RegisterRenderTypes() {
    Registry& r = Registry::Get();
    r.AddEnum<PrimitiveMesh>(MeshNames());
    // Written out by hand, unlike the mesh names, so a new ParticleShape does not appear until it
    // is added to this list.
    r.AddEnum<ParticleShape>({"Sphere", "Cone"});
    // This record and the next two are the types of PostProcessVolume's last three fields, which
    // is how their values nest under one key in data.
    r.AddRecord<VignetteSettings>("VignetteSettings")
        .Field("enabled", &VignetteSettings::enabled)
        .Field("intensity", &VignetteSettings::intensity);
    r.AddRecord<AmbientOcclusionSettings>("AmbientOcclusionSettings")
        .Field("enabled", &AmbientOcclusionSettings::enabled)
        .Field("intensity", &AmbientOcclusionSettings::intensity);
    r.AddRecord<ColorGradingSettings>("ColorGradingSettings")
        .Field("enabled", &ColorGradingSettings::enabled)
        .Field("intensity", &ColorGradingSettings::intensity)
        .Field("saturation", &ColorGradingSettings::saturation)
        .Field("contrast", &ColorGradingSettings::contrast)
        .Field("warmth", &ColorGradingSettings::warmth);

    // Calls Texture::FromFile directly with its default options: the content folders and the
    // texture cache of RenderSystem::LoadTexture play no part. The shared_ptr<void> still destroys
    // a real Texture, but whoever takes it back must cast to that same type.
    r.AddAssetLoader("Texture", [](const std::string& filePath, std::string& error) -> std::shared_ptr<void> {
        std::error_code ec;
        // With an error code the check does not throw: a missing path, a folder and an unreadable
        // location all give false and end in the same message. Content is not looked at, so a text
        // file passes.
        if (!std::filesystem::is_regular_file(filePath, ec)) {
            error = "texture '" + filePath + "' is not a file";
            return nullptr;
        }
        return Texture::FromFile(filePath);
    });

    r.AddAssetLoader("Model", [](const std::string& filePath, std::string& error) -> std::shared_ptr<void> {
        GltfResult loaded = LoadGltfModel(filePath);
        // Assigned on success too, so it overwrites whatever the caller's string held.
        error = loaded.error;
        return loaded.model;
    });
    r.AddAssetLoader("Material", [](const std::string& filePath, std::string& error) -> std::shared_ptr<void> {
        // The caller's error string is handed straight on, so any message comes from
        // ReadMaterialFile.
        return ReadMaterialFile(filePath, error);
    });

    // The strings are the keys in saved scenes. A member can be renamed freely while its string
    // stays, but changing a string cuts off data written with the old one.
    r.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("isOrthographic", &Camera::isOrthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);

    // BuildFrame draws the built-in shape in mesh only when model is null. sharedMaterials is
    // indexed by slot and may be shorter than the model's slots or hold nulls: with one entry,
    // slots 1 and up have no shared material from it.
    r.Add<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("node", &MeshRenderer::node)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("textureScale", &MeshRenderer::textureScale)
        .Field("textureOffset", &MeshRenderer::textureOffset)
        .Field("emission", &MeshRenderer::emission)
        .Field("isUnlit", &MeshRenderer::isUnlit)
        .Field("isTransparent", &MeshRenderer::isTransparent)
        .Field("isDoubleSided", &MeshRenderer::isDoubleSided)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("sharedMaterial", &MeshRenderer::sharedMaterial)
        .Field("sharedMaterials", &MeshRenderer::sharedMaterials);

    r.Add<SpriteRenderer>("SpriteRenderer")
        .Field("texture", &SpriteRenderer::texture)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("uvRect", &SpriteRenderer::uvRect)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);

    // Only the first enabled light reaches the frame, and castsShadows takes effect only with a
    // main camera and a preset whose shadow map size and distance are above 0.
    r.Add<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("castsShadows", &Light::castsShadows);

    // The casts on the four steps name the form without arguments, which picks the right one
    // should a method have overloads.
    r.Add<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("isLooping", &ParticleSystem::isLooping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("isSizePerAxis", &ParticleSystem::isSizePerAxis)
        .Field("startSizeX", &ParticleSystem::startSizeX)
        .Field("startSizeY", &ParticleSystem::startSizeY)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("isWorldSpace", &ParticleSystem::isWorldSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("texture", &ParticleSystem::texture)
        .Field("isAdditive", &ParticleSystem::isAdditive)
        .Field("isFadingOut", &ParticleSystem::isFadingOut)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Step("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Step("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Step("Pause", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Pause))
        .Step("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));

    // The enabled volume with the highest priority among those containing the camera supplies all
    // the settings; volumes are not blended. With priorities 1, 3 and 3, the 3 that comes first in
    // the list wins, and that order can change as volumes are disabled, so overlapping volumes
    // need distinct priorities.
    r.Add<PostProcessVolume>("PostProcessVolume")
        .Field("isGlobal", &PostProcessVolume::isGlobal)
        .Field("size", &PostProcessVolume::size)
        .Field("priority", &PostProcessVolume::priority)
        .Field("vignette", &PostProcessVolume::vignette)
        .Field("ambientOcclusion", &PostProcessVolume::ambientOcclusion)
        .Field("colorGrading", &PostProcessVolume::colorGrading);
}

}  // namespace hs
