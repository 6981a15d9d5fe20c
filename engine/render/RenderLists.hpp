#pragma once
// Internal to the render module: the enabled drawable components of the runtime's scenes, kept by the
// render system as they are enabled and disabled, so a frame visits what is drawn and never walks the
// scene. Cameras and lights keep the order they were enabled in (the first light lights the frame, the
// first camera is the fallback main camera); the other lists swap their last entry into a removed one's
// place, so their order is not meaningful.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace hs {

template <class T>
class DenseList {
  public:
    void Add(T* item) {
        if (slots_.count(item)) return;
        slots_[item] = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = slots_.find(item);
        if (it == slots_.end()) return;
        const std::size_t slot = it->second;
        slots_.erase(it);
        if (slot + 1 != items_.size()) {
            items_[slot] = items_.back();
            slots_[items_[slot]] = slot;
        }
        items_.pop_back();
    }
    void Clear() {
        items_.clear();
        slots_.clear();
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
    std::unordered_map<T*, std::size_t> slots_;
};

// Keeps the order items were added in; for the short lists where order means something.
template <class T>
class OrderedList {
  public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    void Clear() { items_.clear(); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace hs
