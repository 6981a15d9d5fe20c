#pragma once
// A scene: a build index, a name and the root objects it owns. Three kinds exist at run time: the current
// scene (replaced by each load), the persistent scene (objects that survive loads) and holding scenes that
// are never live (templates waiting to be copied, a scene being built before it replaces the current one).
// Objects in a scene that is not live are never active in the hierarchy and get no hooks.
#include <memory>
#include <string>
#include <vector>

namespace hs {

class GameObject;

class Scene {
  public:
    Scene(int buildIndex, std::string name, bool isLive)
        : buildIndex(buildIndex), name(std::move(name)), isLive_(isLive) {}
    ~Scene();

    int buildIndex;
    std::string name;
    std::string file;  // content path it was read from, when it came from a file

    bool isLive() const { return isLive_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool isLive_;
};

}  // namespace hs
