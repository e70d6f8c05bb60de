#include "engine/FieldJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

nlohmann::ordered_json FloatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

void JsonFieldWriter::End() {
  Container closed = std::move(open_.back());
  open_.pop_back();
  key_ = std::move(closed.key);
  Put(std::move(closed.value));
}

void JsonFieldWriter::Put(nlohmann::ordered_json value) {
  if (open_.empty()) {
    result_ = std::move(value);
  } else if (open_.back().value.is_array()) {
    open_.back().value.push_back(std::move(value));
  } else {
    open_.back().value[key_] = std::move(value);
  }
}

void JsonFieldWriter::Open(nlohmann::ordered_json container) {
  open_.push_back({std::move(key_), std::move(container)});
}

}  // namespace engine
