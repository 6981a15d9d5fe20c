#pragma once
// What a field reader needs while it reads one file: the file's name, the object being read (for
// messages), a way to find objects by path within the same file, templates and assets by content path,
// and where to put faults. A fault names the file and the object path; the reader skips what it could not
// read, so the feature stays inert.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Value.hpp"

namespace hs {

class GameObject;

struct DataFault {
    std::string file;
    std::string objectPath;
    std::string message;
    std::string Text() const;  // "file: object path: message"
};

// An event step aimed at an object of another scene by path; checked against the boot scene by the content
// check.
struct FindUse {
    std::string file;
    std::string objectPath;
    std::string path;
};

// An event step bound to an object of the same file, kept for checks that need the whole built scene (the
// content check asks whether a state or parameter an Animator step names exists). Collected only on request.
struct StepUse {
    std::string file;
    std::string objectPath;
    std::string where;
    Ref<GameObject> target;
    std::string component;
    std::string step;
    Value argument;
};

struct ReadContext {
    std::string file;
    std::string objectPath;
    std::string where;  // "component GameManager, field starsEffect"
    std::function<GameObject*(const std::string& path)> findObject;
    std::function<GameObject*(const std::string& contentPath)> findTemplate;
    std::function<std::shared_ptr<void>(const std::string& assetType, const std::string& contentPath)>
        loadAsset;
    // The layer number of a build-table layer name, -1 when none has it; unset where no table is known.
    std::function<int(const std::string& name)> layerByName;
    std::vector<DataFault>* faults = nullptr;
    std::vector<FindUse>* findUses = nullptr;
    std::vector<StepUse>* stepUses = nullptr;

    void Fault(const std::string& message) const;
};

}  // namespace hs
