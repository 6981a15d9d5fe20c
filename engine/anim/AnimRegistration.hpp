#pragma once
// Where the animation module meets the data layer: registration of its components (Animator,
// TransformTween, PathTween), their enumerations and the asset loaders ("AnimatorController" and
// "AnimationClip" from JSON files under content/anim/), and the content check of what only a whole object
// shows (see CheckAnimContent).
#include <memory>
#include <string>
#include <vector>

#include "engine/data/ReadContext.hpp"

namespace hs {

class GameObject;

// Safe to call more than once.
void RegisterAnimTypes();

// Checks `root` and its descendants, as built from `file`: every Animator has a controller whose clips'
// tracks name objects under it and whose events some component of its object takes; every PathTween has
// points. Each fault names the file and the object path.
void CheckAnimContent(const GameObject& root, const std::string& file, std::vector<DataFault>& faults);

// Checks the event steps of `file` (collected by its content library) that drive an Animator by name:
// Play must name a state, SetTrigger and ResetTrigger a trigger of the target's controller.
void CheckAnimSteps(const std::vector<StepUse>& uses, const std::string& file,
                    std::vector<DataFault>& faults);

// Checks a file of content/anim/ on its own: a controller (a record with "states") or a clip. Empty when
// it loads.
std::string CheckAnimFile(const std::string& filePath);

}  // namespace hs
