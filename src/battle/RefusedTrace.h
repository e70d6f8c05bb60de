// The sign of a stroke the line drawer refuses because the last batch of soldiers is still being
// placed: a grey trace follows the finger, a short soft sound plays as it starts, and the trace
// fades away once the finger is lifted. It changes nothing of the battle. One trace is kept and
// started over by each refused stroke; its points are reserved with the battle.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/PolylineRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class RefusedTrace : public engine::Component {
  ENGINE_COMPONENT(RefusedTrace)
 public:
  engine::Ref<engine::PolylineRenderer> _line;  // on a child, which is shown only with a trace
  engine::Ref<engine::SoundSource> sound;
  glm::vec4 color{0.55f, 0.55f, 0.58f, 0.85f};  // while the finger is down
  float fadeSec = 0.5f;                         // real seconds from the release to gone
  int maxPoints = 256;                          // a longer stroke leaves the rest untraced
  bool following = false;                       // the refused finger is still down
  float fadeLeft = 0.0f;                        // real seconds of fading left
  ENGINE_FIELDS(_line, sound, color, fadeSec, maxPoints, following, fadeLeft)

  // A refused press: the trace starts over under this point of the game view (pixels, origin
  // bottom left).
  void Begin(glm::vec2 screenPoint);
  // The refused finger moved there; nothing unless a trace is following it.
  void Follow(glm::vec2 screenPoint);
  // The finger is lifted: the trace begins to fade.
  void Release();

  void OnCreate() override;
  void OnFrame() override;
};
