// The owned, ordered lists of the object model: an object's children and components, a scene's
// roots. Most objects of a crowd have no children and one component, so a list of one keeps its
// entry inside itself and only a longer list takes a block of object memory; the list is half the
// size of a standard vector. Growing moves the entries, as a vector's would.
#pragma once

#include "engine/ObjectMemory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

template <class T>
class ObjectList {
 public:
  using Entry = std::unique_ptr<T>;

  ObjectList() { new (&one_) Entry(); }
  ~ObjectList() {
    clear();
    if (Inline()) {
      one_.~Entry();
    } else {
      object_memory::Free(many_, capacity_ * sizeof(Entry));
    }
  }
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Entry* data() { return Inline() ? &one_ : many_; }
  const Entry* data() const { return Inline() ? &one_ : many_; }
  Entry* begin() { return data(); }
  Entry* end() { return data() + size_; }
  const Entry* begin() const { return data(); }
  const Entry* end() const { return data() + size_; }
  Entry& operator[](std::size_t index) { return data()[index]; }
  const Entry& operator[](std::size_t index) const { return data()[index]; }
  Entry& front() { return data()[0]; }
  Entry& back() { return data()[size_ - 1]; }

  void reserve(std::size_t count) {
    if (count > capacity_) MoveTo(static_cast<std::uint32_t>(count));
  }
  void push_back(Entry entry) {
    if (size_ == capacity_) MoveTo(2 * capacity_);
    Entry* entries = data();
    if (Inline()) {
      entries[size_] = std::move(entry);  // the inline entry always exists, empty or not
    } else {
      new (entries + size_) Entry(std::move(entry));
    }
    ++size_;
  }
  // Keeps the order of the rest.
  Entry* erase(Entry* at) {
    Entry* last = end() - 1;
    for (Entry* entry = at; entry != last; ++entry) *entry = std::move(*(entry + 1));
    Drop(last);
    --size_;
    return at;
  }
  // In order, first to last; the storage stays for the next entries.
  void clear() {
    Entry* entries = data();
    for (std::uint32_t i = 0; i < size_; ++i) entries[i].reset();
    for (std::uint32_t i = 0; i < size_; ++i) Drop(entries + i);
    size_ = 0;
  }

 private:
  bool Inline() const { return capacity_ == 1; }

  // An inline entry stays constructed, empty; one in a block ends.
  void Drop(Entry* entry) {
    if (Inline()) {
      entry->reset();
    } else {
      entry->~Entry();
    }
  }

  void MoveTo(std::uint32_t capacity) {
    auto* moved = static_cast<Entry*>(object_memory::Allocate(capacity * sizeof(Entry)));
    Entry* from = data();
    for (std::uint32_t i = 0; i < size_; ++i) new (moved + i) Entry(std::move(from[i]));
    if (Inline()) {
      one_.~Entry();
    } else {
      for (std::uint32_t i = 0; i < size_; ++i) from[i].~Entry();
      object_memory::Free(many_, capacity_ * sizeof(Entry));
    }
    many_ = moved;
    capacity_ = capacity;
  }

  union {
    Entry one_;    // while the capacity is one
    Entry* many_;  // otherwise: a block of `capacity_` entries, the first `size_` of them made
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 1;
};

}  // namespace engine
