/*
 * Binds the sound database's fields to their names in JSON and loads the file into a shared
 * object. Register installs Load as the asset loader, so a component field of this type gets its
 * database through the registry. Load parses the text, then lets the registry's field reader fill
 * the object, with a callback that resolves and loads each clip. Faults are gathered during
 * reading and judged at the end, so a database is returned complete or not at all.
 */
#include "game/audio/SoundDatabase.hpp"

#include <fstream>
#include <sstream>

#include "engine/audio/AudioRegistration.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/data/Registry.hpp"

void SoundDatabase::Register() {
    using D = SoundDatabase;
    hs::Registry& registry = hs::Registry::Get();
    registry.AddRecord<D>("SoundDatabase")
        .Field("buttonClickSound", &D::buttonClickSound)
        .Field("menuBGSound", &D::menuBGSound)
        .Field("gamePlayBGSound", &D::gamePlayBGSound)
        .Field("levelCompleteSound", &D::levelCompleteSound)
        .Field("levelFailSound", &D::levelFailSound)
        .Field("coinsCountSound", &D::coinsCountSound)
        .Field("powerupSound", &D::powerupSound)
        .Field("cash_register", &D::cash_register)
        .Field("swipe", &D::swipe)
        .Field("keyPress", &D::keyPress)
        .Field("babyCry", &D::babyCry)
        .Field("babyHappy", &D::babyHappy)
        .Field("clockTickingSound", &D::clockTickingSound)
        .Field("doneSound", &D::doneSound)
        .Field("liquidPour", &D::liquidPour)
        .Field("doorOpen", &D::doorOpen)
        .Field("cabinetDoor", &D::cabinetDoor)
        .Field("mainMenu", &D::mainMenu)
        .Field("child_level", &D::child_level)
        .Field("mom_level", &D::mom_level)
        .Field("car_level", &D::car_level)
        .Field("resturant", &D::resturant)
        .Field("womenSounds", &D::womenSounds);
    // The manager holds it as shared_ptr<const SoundDatabase>, whose compiler name may keep the "const".
    hs::AssetLoader loader = [](const std::string& file, std::string& error) -> std::shared_ptr<void> {
        return Load(file, error);
    };
    // Registered under both spellings, since a lookup may come from either type name. Where the
    // compiler drops the const, both calls give the same name and the same loader.
    registry.AddAssetLoader(std::string(hs::CompilerTypeName<SoundDatabase>()), loader);
    registry.AddAssetLoader(std::string(hs::CompilerTypeName<const SoundDatabase>()), loader);
}

// The caller sees failure as null with `error` set; on success `error` is left untouched.
std::shared_ptr<SoundDatabase> SoundDatabase::Load(const std::string& filePath, std::string& error) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        error = "sound database '" + filePath + "' cannot be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    hs::JsonParseResult parsed = hs::JsonReader::Parse(text.str(), true);
    if (!parsed.ok) {
        error = "sound database '" + filePath + "' is malformed at " + parsed.Where();
        return nullptr;
    }
    // Moved out of the parse result to avoid copying the whole document.
    const hs::Json doc = std::move(parsed.value);

    std::vector<hs::DataFault> faults;
    hs::ReadContext ctx;
    ctx.file = filePath;
    // Points at the local list, and the callback below captures ctx by reference, so the context
    // must not outlive this call.
    ctx.faults = &faults;
    // Clips are loaded by the registry's own clip loader, found next to this file or in the audio roots.
    ctx.loadAsset = [&](const std::string& type, const std::string& contentPath) -> std::shared_ptr<void> {
        const hs::AssetLoader* loader = hs::Registry::Get().FindAssetLoader(type);
        // The comma operator records the fault first and then makes the callback return null.
        if (!loader) return ctx.Fault("no loader for assets of type " + type), nullptr;
        std::string resolved = hs::ResolveAudioContent(contentPath, filePath);
        if (resolved.empty()) return ctx.Fault("'" + contentPath + "' is in no content folder"), nullptr;
        std::string loadError;
        auto asset = (*loader)(resolved, loadError);
        if (!asset) ctx.Fault(loadError);
        return asset;
    };
    auto database = std::make_shared<SoundDatabase>();
    hs::ReadValue(doc, *database, ctx);
    // One bad clip rejects the whole file. With several faults only the first is put in `error`,
    // so fixing it may bring up the next.
    if (!faults.empty()) {
        error = faults.front().Text();
        return nullptr;
    }
    return database;
}
