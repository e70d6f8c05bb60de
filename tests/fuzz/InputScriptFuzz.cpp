// A scripted input as --input reads it, then played for a few frames when it parses.
#include "engine/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script =
      engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  engine::PointerState pointer;
  constexpr long kFrames = 8;
  for (long frame = 1; frame <= kFrames; ++frame) script->BeginFrame(frame, frame / 60.0, pointer);
  return 0;
}
