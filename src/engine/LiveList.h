// The few live components of one kind that a world has (its cameras, its canvases), in the order
// they became live, so that finding them each frame reads a short list instead of walking every
// object of a crowd. A listed component adds itself when it becomes live and leaves when it stops
// being so, or when it goes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  LiveList() { items_.reserve(kReserved); }
  LiveList(const LiveList&) = delete;
  LiveList& operator=(const LiveList&) = delete;

  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void Remove(T& item) {
    const auto found = std::find(items_.begin(), items_.end(), &item);
    if (found != items_.end()) items_.erase(found);
  }
  const std::vector<T*>& All() const { return items_; }

 private:
  static constexpr std::size_t kReserved = 16;
  std::vector<T*> items_;
};

// What a listed component keeps of its entry: the list it is in while live.
template <class T>
class LiveEntry {
 public:
  void Join(LiveList<T>& list, T& item) {
    list.Add(item);
    list_ = &list;
  }
  void Leave(T& item) {
    if (list_ != nullptr) list_->Remove(item);
    list_ = nullptr;
  }

 private:
  LiveList<T>* list_ = nullptr;
};

}  // namespace engine
