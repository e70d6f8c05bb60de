// Where a component's fields write their values for a dump. The field lists are compiled into
// nearly every source; writing through this interface keeps the dump's format (and the JSON
// library, one of the slowest headers to compile) out of all of them but the dump's own.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class FieldWriter {
 public:
  virtual void Null() = 0;
  virtual void Bool(bool value) = 0;
  virtual void Integer(std::int64_t value) = 0;
  virtual void Unsigned(std::uint64_t value) = 0;
  virtual void Float(float value) = 0;
  virtual void Text(std::string_view value) = 0;
  // Values written until the matching End() are the array's elements.
  virtual void BeginArray() = 0;
  // Each member is a Key() followed by its value.
  virtual void BeginObject() = 0;
  virtual void Key(std::string_view key) = 0;
  // Closes the array or object begun last.
  virtual void End() = 0;

 protected:
  ~FieldWriter() = default;
};

}  // namespace engine
