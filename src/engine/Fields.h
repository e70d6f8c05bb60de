// Field lists: every component names its fields once, with ENGINE_FIELDS(a, b, c) under the
// fields. Cloning, the state dump and authored values all walk that one list, so adding a field
// and listing it is a single edit and no second list can drift out of step.
#pragma once

#include "engine/FieldWriter.h"
#include "engine/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Maps handles of an original tree to the handles of its copy; handles outside the tree map to
// themselves. A sorted array, so that a map kept for the next clone is emptied without giving
// its memory back and cloning in play does not reach the heap.
class CloneMap {
 public:
  void Add(Handle original, Handle copy) {
    const Entry entry{Key(original), copy};
    // Originals are mostly met in the order they were made, so the place is nearly always last.
    auto at = entries_.end();
    while (at != entries_.begin() && (at - 1)->key > entry.key) --at;
    if (at != entries_.begin() && (at - 1)->key == entry.key) {
      (at - 1)->copy = copy;
    } else {
      entries_.insert(at, entry);
    }
  }
  Handle Map(Handle handle) const {
    const std::uint64_t key = Key(handle);
    auto found =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const Entry& entry, std::uint64_t k) { return entry.key < k; });
    return found == entries_.end() || found->key != key ? handle : found->copy;
  }
  void Clear() { entries_.clear(); }
  void Reserve(std::size_t count) { entries_.reserve(count); }

 private:
  struct Entry {
    std::uint64_t key;
    Handle copy;
  };
  static std::uint64_t Key(Handle h) { return (std::uint64_t{h.index} << 32) | h.generation; }
  std::vector<Entry> entries_;
};

class FieldList;

// How a field of type T is copied into a clone and written into a dump.
template <class T, class = void>
struct FieldTraits;

template <class T>
concept FieldRecord = requires(T record, FieldList& list) {
  record.ListFields(list);
};

struct FieldOps {
  void (*copy)(void* destination, const void* source, const CloneMap& map);
  void (*write)(const void* value, FieldWriter& writer);
};

template <class T>
inline constexpr FieldOps kFieldOpsFor = {
    [](void* destination, const void* source, const CloneMap& map) {
      FieldTraits<T>::Copy(*static_cast<T*>(destination), *static_cast<const T*>(source), map);
    },
    [](const void* value, FieldWriter& writer) {
      FieldTraits<T>::Write(*static_cast<const T*>(value), writer);
    }};

struct FieldSlot {
  const char* name;
  void* value;
  const FieldOps* ops;
};

// Lists are made for every clone and every dump of a component; the fields of nearly every
// component fit the list's own room, so that making one does not reach the heap.
class FieldList {
 public:
  template <class T>
  FieldList& Add(const char* name, T& value) {
    const FieldSlot slot{name, &value, &kFieldOpsFor<T>};
    if (count_ < kInlineSlots) {
      inline_[count_] = slot;
    } else {
      overflow_.push_back(slot);
    }
    ++count_;
    return *this;
  }
  std::size_t Size() const { return count_; }
  const FieldSlot& operator[](std::size_t i) const {
    return i < kInlineSlots ? inline_[i] : overflow_[i - kInlineSlots];
  }

  // Copies every field of `source` into this list's fields; both lists come from the same type.
  void CopyFrom(const FieldList& source, const CloneMap& map) const;
  // Writes the fields as one object, each under its name.
  void Write(FieldWriter& writer) const;

 private:
  static constexpr std::size_t kInlineSlots = 24;
  std::array<FieldSlot, kInlineSlots> inline_;
  std::vector<FieldSlot> overflow_;
  std::size_t count_ = 0;
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
  static void Copy(T& destination, const T& source, const CloneMap&) { destination = source; }
  static void Write(const T& value, FieldWriter& writer) {
    if constexpr (std::is_same_v<T, bool>) {
      writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
      FieldTraits<std::underlying_type_t<T>>::Write(static_cast<std::underlying_type_t<T>>(value),
                                                    writer);
    } else if constexpr (std::is_signed_v<T>) {
      writer.Integer(value);
    } else {
      writer.Unsigned(value);
    }
  }
};

template <>
struct FieldTraits<float> {
  static void Copy(float& destination, const float& source, const CloneMap&) {
    destination = source;
  }
  static void Write(float value, FieldWriter& writer) { writer.Float(value); }
};

template <>
struct FieldTraits<std::string> {
  static void Copy(std::string& destination, const std::string& source, const CloneMap&) {
    destination = source;
  }
  static void Write(const std::string& value, FieldWriter& writer) { writer.Text(value); }
};

template <glm::length_t N, glm::qualifier Q>
struct FieldTraits<glm::vec<N, float, Q>> {
  using Vec = glm::vec<N, float, Q>;
  static void Copy(Vec& destination, const Vec& source, const CloneMap&) { destination = source; }
  static void Write(const Vec& value, FieldWriter& writer) {
    writer.BeginArray();
    for (glm::length_t i = 0; i < N; ++i) writer.Float(value[i]);
    writer.End();
  }
};

template <>
struct FieldTraits<glm::quat> {
  static void Copy(glm::quat& destination, const glm::quat& source, const CloneMap&) {
    destination = source;
  }
  static void Write(const glm::quat& value, FieldWriter& writer) {
    writer.BeginArray();
    for (const float part : {value.x, value.y, value.z, value.w}) writer.Float(part);
    writer.End();
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Copy(Ref<T>& destination, const Ref<T>& source, const CloneMap& map) {
    destination = Ref<T>::FromHandle(map.Map(source.GetHandle()));
  }
  static void Write(const Ref<T>& value, FieldWriter& writer) {
    const Object* target = Object::Resolve(value.GetHandle());
    if (target == nullptr) {
      writer.Null();
    } else {
      writer.Text(target->Describe());
    }
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Copy(std::vector<T>& destination, const std::vector<T>& source, const CloneMap& map) {
    destination.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      FieldTraits<T>::Copy(destination[i], source[i], map);
    }
  }
  static void Write(const std::vector<T>& value, FieldWriter& writer) {
    writer.BeginArray();
    for (const T& element : value) FieldTraits<T>::Write(element, writer);
    writer.End();
  }
};

// A plain record with its own field list (for example a bonus record held by a component).
template <FieldRecord T>
struct FieldTraits<T> {
  static void Copy(T& destination, const T& source, const CloneMap& map) {
    FieldList to, from;
    destination.ListFields(to);
    const_cast<T&>(source).ListFields(from);
    to.CopyFrom(from, map);
  }
  static void Write(const T& value, FieldWriter& writer) {
    FieldList fields;
    const_cast<T&>(value).ListFields(fields);
    fields.Write(writer);
  }
};

// Shared read-only data (meshes, materials, sprites, clips, records read from data files): a
// clone shares it; a dump names a resource and writes out a record.
template <class T>
struct FieldTraits<std::shared_ptr<const T>> {
  static void Copy(std::shared_ptr<const T>& destination, const std::shared_ptr<const T>& source,
                   const CloneMap&) {
    destination = source;
  }
  static void Write(const std::shared_ptr<const T>& value, FieldWriter& writer) {
    if (!value) {
      writer.Null();
    } else if constexpr (FieldRecord<T>) {
      FieldTraits<T>::Write(*value, writer);
    } else {
      writer.Text(value->name);
    }
  }
};

inline void FieldList::CopyFrom(const FieldList& source, const CloneMap& map) const {
  for (std::size_t i = 0; i < count_ && i < source.count_; ++i) {
    (*this)[i].ops->copy((*this)[i].value, source[i].value, map);
  }
}

inline void FieldList::Write(FieldWriter& writer) const {
  writer.BeginObject();
  for (std::size_t i = 0; i < count_; ++i) {
    const FieldSlot& slot = (*this)[i];
    writer.Key(slot.name);
    slot.ops->write(slot.value, writer);
  }
  writer.End();
}

}  // namespace engine

// ENGINE_FOR_EACH(m, a, b, c) expands to m(a) m(b) m(c), for up to 256 arguments.
#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) \
  ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) \
  ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) \
  ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) \
  ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__
#define ENGINE_FOR_EACH(macro, ...) \
  __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_FOR_EACH_HELPER(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(macro, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_HELPER
#define ENGINE_FIELD_ENTRY(name) fields.Add(#name, name);

// The field list of a component (overrides Component::ListFields).
#define ENGINE_FIELDS(...)                                \
  void ListFields(::engine::FieldList& fields) override { \
    ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY, __VA_ARGS__)      \
  }

// The field list of a plain record held inside a component.
#define ENGINE_RECORD_FIELDS(...) \
  void ListFields(::engine::FieldList& fields) { ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY, __VA_ARGS__) }
