// Sound through OpenAL Soft on the default output device. The backend itself lives in the source
// file, so that no OpenAL header reaches the code that opens it.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class OpenAlAudio {
 public:
  // None when there is no output device or it will not take a context; `error` then says why in
  // one line, for the caller to report before falling back to SilentAudio.
  static std::unique_ptr<AudioBackend> Open(std::string& error);
};

}  // namespace engine
