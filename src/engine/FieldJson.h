// Fields as the state dump writes them: JSON, with floats at the precision they have.
#pragma once

#include "engine/FieldWriter.h"
#include "engine/Fields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Floats are written with the precision they have, so a dump shows 0.1 rather than
// 0.10000000149011612; a value that is no number is null.
nlohmann::ordered_json FloatToJson(float value);

// Builds one JSON value from the calls of a field's Write.
class JsonFieldWriter final : public FieldWriter {
 public:
  void Null() override { Put(nullptr); }
  void Bool(bool value) override { Put(value); }
  void Integer(std::int64_t value) override { Put(value); }
  void Unsigned(std::uint64_t value) override { Put(value); }
  void Float(float value) override { Put(FloatToJson(value)); }
  void Text(std::string_view value) override { Put(std::string(value)); }
  void BeginArray() override { Open(nlohmann::ordered_json::array()); }
  void BeginObject() override { Open(nlohmann::ordered_json::object()); }
  void Key(std::string_view key) override { key_ = key; }
  void End() override;

  // The value written, once every array and object is closed.
  nlohmann::ordered_json Take() { return std::move(result_); }

 private:
  void Put(nlohmann::ordered_json value);
  void Open(nlohmann::ordered_json container);

  struct Container {
    std::string key;  // its place in the enclosing object
    nlohmann::ordered_json value;
  };
  std::vector<Container> open_;  // innermost last
  std::string key_;              // of the member whose value comes next
  nlohmann::ordered_json result_;
};

template <class T>
nlohmann::ordered_json FieldToJson(const T& value) {
  JsonFieldWriter writer;
  FieldTraits<T>::Write(value, writer);
  return writer.Take();
}

inline nlohmann::ordered_json FieldsToJson(const FieldList& fields) {
  JsonFieldWriter writer;
  fields.Write(writer);
  return writer.Take();
}

}  // namespace engine
