/*
 * Connects the animation components to the data layer and checks content against them.
 * RegisterAnimTypes enters the enumerations, the components with their fields and steps, and the
 * loaders that turn JSON files into controllers and clips. CheckAnimContent walks a built object
 * tree, CheckAnimSteps goes through collected step uses, and CheckAnimFile parses one file by
 * itself. The first two append to the caller's list and carry on, so one run can report many
 * faults.
 */
#include "engine/anim/AnimRegistration.hpp"

#include <filesystem>

#include "engine/anim/AnimJson.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/PathTween.hpp"
#include "engine/anim/TransformTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Hash.hpp"
#include "engine/data/Registry.hpp"

namespace hs {
namespace {

// Fields hold these assets as shared_ptr<const A>, whose compiler name may keep the "const": the loader is
// entered under both spellings.
template <class A>
void AddLoader(Registry& registry, const AssetLoader& loader) {
    registry.AddAssetLoader(std::string(CompilerTypeName<A>()), loader);
    registry.AddAssetLoader(std::string(CompilerTypeName<const A>()), loader);
}

// "anim/Door.json" from ".../content/anim/Door.json": enough to name the asset in messages.
std::string ShortName(const std::string& file) {
    // generic_string gives forward slashes on every platform, so messages and controller names
    // read the same everywhere. A bare "Door.json" has no parent and comes out unchanged.
    std::filesystem::path p(file);
    return (p.parent_path().filename() / p.filename()).generic_string();
}

// Compares what the controller's clips refer to with the object the Animator sits on. The result
// depends on that object's children and components, not on the controller alone.
void CheckAnimator(const Animator& animator, const std::string& file, std::vector<DataFault>& faults) {
    GameObject& object = *animator.gameObject();
    const AnimatorController* c = animator.controller.get();
    if (!c) {
        faults.push_back({file, object.Path(), "Animator has no controller"});
        return;
    }
    for (const AnimationClip& clip : c->clips) {
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            const ClipTrack& track = clip.tracks[i];
            // An empty path is accepted without a lookup; other paths are searched from this
            // object's transform.
            if (track.path.empty() || object.transform().Find(track.path)) continue;
            faults.push_back({file, object.Path(),
                              "clip " + clip.name + " of " + c->name + ": track " + std::to_string(i) +
                                  " animates '" + track.path + "', which is no child of this object"});
        }
        for (const ClipEvent& event : clip.events) {
            if (AnimationClip::HasReceiver(object, event)) continue;
            faults.push_back(
                {file, object.Path(),
                 "clip " + clip.name + " of " + c->name + ": no component of this object has a step " +
                     event.step +
                     (std::holds_alternative<std::monostate>(event.argument) ? " taking no argument"
                                                                             : " taking one argument")});
        }
    }
}

// Recurses depth first, parent before children, so faults come out in hierarchy order. It goes
// through the whole component list, so an object with several PathTweens has each of them checked.
void CheckObject(const GameObject& object, const std::string& file, std::vector<DataFault>& faults) {
    for (const auto& c : object.components()) {
        if (auto* animator = dynamic_cast<const Animator*>(c.get())) CheckAnimator(*animator, file, faults);
        if (auto* path = dynamic_cast<const PathTween*>(c.get()); path && path->DrawnPointCount() == 0) {
            faults.push_back({file, object.Path(),
                              "PathTween has no points (children of pointsParent, or a list of points)"});
        }
    }
    for (const auto& child : object.children()) CheckObject(*child, file, faults);
}

}  // namespace

void CheckAnimContent(const GameObject& root, const std::string& file, std::vector<DataFault>& faults) {
    CheckObject(root, file, faults);
}

// Looks up the name a step passes to an Animator in the target's controller. SetBool, SetInteger
// and SetSpeed raise no fault here, as only the names given to Play, SetTrigger and ResetTrigger
// are compared.
void CheckAnimSteps(const std::vector<StepUse>& uses, const std::string& file,
                    std::vector<DataFault>& faults) {
    for (const StepUse& use : uses) {
        if (use.file != file || use.component != "Animator") continue;
        GameObject* target = use.target.Get();
        const Animator* animator = target ? target->GetComponent<Animator>() : nullptr;
        const AnimatorController* c = animator ? animator->controller.get() : nullptr;
        const std::string* name = std::get_if<std::string>(&use.argument);
        // Without a target, an Animator, a controller or a string argument there is nothing to
        // compare, so the use is passed over. CheckAnimator is the one that reports a missing
        // controller.
        if (!c || !name) continue;
        // With `where` "onOpen" and the step Play, the message begins "onOpen: Animator.Play on
        // 'Hall/Door' "; with `where` empty it begins at "Animator.".
        std::string where = (use.where.empty() ? "" : use.where + ": ") + "Animator." + use.step + " on '" +
                            target->Path() + "' ";
        if (use.step == "Play" && c->FindState(*name) < 0) {
            faults.push_back(
                {file, use.objectPath, where + "names state '" + *name + "', which " + c->name + " lacks"});
        } else if (use.step == "SetTrigger" || use.step == "ResetTrigger") {
            // Parameters are found by the hash of their name, and the type has to match as well:
            // SetTrigger "Open" is a fault when Open exists but is no Trigger. The test for p < 0
            // must come first, since a negative p would become a huge index.
            int p = c->FindParameter(StringToHash(*name));
            if (p < 0 || c->parameters[static_cast<size_t>(p)].type != AnimParameterType::Trigger)
                faults.push_back({file, use.objectPath,
                                  where + "names trigger '" + *name + "', which " + c->name + " lacks"});
        }
    }
}

std::string CheckAnimFile(const std::string& filePath) {
    std::string error;
    auto j = anim::ReadJsonFile(filePath, error);
    if (!j) return error;
    // The && binds tighter than the ?:, so an object with "states" is read as a controller, and
    // everything else, arrays and plain values included, goes to the clip reader, which then
    // supplies the error.
    bool ok = j->is_object() && j->contains("states") ? ReadAnimatorController(*j, error).has_value()
                                                      : ReadClip(*j, error).has_value();
    return ok ? std::string() : error;
}

// The strings are the names under which the registry knows these types, fields and steps, separate
// from the C++ names beside them. CheckAnimSteps compares against "Animator", "Play", "SetTrigger"
// and "ResetTrigger" literally, so those must change in both places.
void RegisterAnimTypes() {
    Registry& r = Registry::Get();
    r.AddEnum<Ease>(EaseNames());
    r.AddEnum<LoopType>(LoopTypeNames());
    r.AddEnum<TweenProperty>(TweenPropertyNames());
    r.AddEnum<PathType>(PathTypeNames());
    r.Add<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Step("SetTrigger", &Animator::SetTriggerByName)
        .Step("ResetTrigger", &Animator::ResetTriggerByName)
        .Step("SetBool", &Animator::SetBoolByName)
        .Step("SetInteger", &Animator::SetIntegerByName)
        .Step("Play", &Animator::PlayState)
        .Step("SetSpeed", &Animator::SetSpeed);
    r.Add<TransformTween>("TransformTween")
        .Field("property", &TransformTween::property)
        .Field("from", &TransformTween::from)
        .Field("to", &TransformTween::to)
        .Field("duration", &TransformTween::duration)
        .Field("delay", &TransformTween::delay)
        .Field("ease", &TransformTween::ease)
        .Field("loops", &TransformTween::loops)
        .Field("loopType", &TransformTween::loopType)
        .Field("isLocal", &TransformTween::isLocal)
        .Field("useUnscaledTime", &TransformTween::useUnscaledTime)
        .Field("playOnStart", &TransformTween::playOnStart)
        .Step("PlayForward", &TransformTween::PlayForward)
        .Step("PlayReverse", &TransformTween::PlayReverse)
        .Step("Play", &TransformTween::Play)
        .Step("Pause", &TransformTween::Pause)
        .Step("Restart", &TransformTween::Restart)
        .Step("Kill", &TransformTween::Kill);
    r.Add<PathTween>("PathTween")
        .Field("points", &PathTween::points)
        .Field("pointsParent", &PathTween::pointsParent)
        .Field("startAtCurrentPosition", &PathTween::startAtCurrentPosition)
        .Field("duration", &PathTween::duration)
        .Field("isSpeedBased", &PathTween::isSpeedBased)
        .Field("ease", &PathTween::ease)
        .Field("loops", &PathTween::loops)
        .Field("loopType", &PathTween::loopType)
        .Field("pathType", &PathTween::pathType)
        .Field("orientToPath", &PathTween::orientToPath)
        .Field("useUnscaledTime", &PathTween::useUnscaledTime)
        .Field("autoPlay", &PathTween::autoPlay)
        .Step("Play", &PathTween::Play)
        .Step("Pause", &PathTween::Pause)
        .Step("PlayForward", &PathTween::PlayForward)
        .Step("PlayReverse", &PathTween::PlayReverse)
        .Step("Restart", &PathTween::Restart)
        .Step("Kill", &PathTween::Kill);
    AddLoader<AnimatorController>(r,
                                  [](const std::string& file, std::string& error) -> std::shared_ptr<void> {
                                      auto c = LoadAnimatorController(file, error);
                                      if (!c) {
                                          error = "controller " + ShortName(file) + ": " + error;
                                          return nullptr;
                                      }
                                      // The name comes from the path and is what CheckAnimator and
                                      // CheckAnimSteps print to identify the controller. It is set
                                      // before the asset is shared, because fields hold it as
                                      // const.
                                      c->name = ShortName(file);
                                      // A shared_ptr<void> made from make_shared keeps the deleter
                                      // of the real type, so the asset is destroyed correctly by
                                      // an owner that does not know its class.
                                      return std::make_shared<AnimatorController>(std::move(*c));
                                  });
    AddLoader<AnimationClip>(r, [](const std::string& file, std::string& error) -> std::shared_ptr<void> {
        auto clip = LoadClipFile(file, error);
        if (!clip) {
            error = "clip " + ShortName(file) + ": " + error;
            return nullptr;
        }
        return std::make_shared<AnimationClip>(std::move(*clip));
    });
}

}  // namespace hs
