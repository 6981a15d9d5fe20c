#pragma once
// The path holders' shared step: a holder's direct children, in child order, optionally hidden as they are
// gathered (task volumes, progress volumes, path effects).
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

inline std::vector<hs::Ref<hs::GameObject>> GatherChildren(const hs::Transform& holder, bool hide) {
    std::vector<hs::Ref<hs::GameObject>> children;
    for (int i = 0; i < holder.childCount(); ++i) {
        hs::GameObject* child = holder.GetChild(i)->gameObject();
        children.push_back(hs::Ref<hs::GameObject>(child));
        if (hide) child->SetActive(false);
    }
    return children;
}
